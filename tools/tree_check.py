#!/usr/bin/python3
"""Checks that a folder holds exactly the files of a commit, byte for byte
as git stores them: the same names, each file's bytes hashing to its
blob's id, the programs executable, and nothing else. The release checks
its source tarball so, unpacked: no setting of the releaser's (line ends,
attributes, filters) has changed a byte of it. A file that the commit's
own .gitattributes marks export-subst is compared as git archive writes
it: its "$Format:%H$" is the commit's id and its "$Format:%ct$" the
commit's time (no other placeholder is used).

    tree_check.py CLONE COMMIT FOLDER
"""
import hashlib
import os
import subprocess
import sys


def committed(clone, commit):
    """{path: (mode, blob id)} of every file of the commit."""
    listing = subprocess.run(["git", "-C", clone, "ls-tree", "-r", "-z", "--full-tree", commit],
                             check=True, capture_output=True).stdout
    files = {}
    for entry in listing.split(b"\0"):
        if entry:
            info, path = entry.split(b"\t", 1)
            mode, kind, blob = info.split(b" ")
            if kind != b"blob":
                sys.exit("tree_check.py: the commit holds a %s at %s" % (kind.decode(), path.decode()))
            files[path.decode()] = (mode.decode(), blob.decode())
    return files


def substituted(clone, commit):
    """{path: bytes} of the commit's export-subst files, as git archive writes them."""
    attributes = subprocess.run(["git", "-C", clone, "show", commit + ":.gitattributes"],
                                capture_output=True).stdout.decode()
    files = {}
    for line in attributes.splitlines():
        words = line.split()
        if len(words) < 2 or words[0].startswith("#") or "export-subst" not in words[1:]:
            continue
        path = words[0].lstrip("/")
        data = subprocess.run(["git", "-C", clone, "show", "%s:%s" % (commit, path)],
                              check=True, capture_output=True).stdout
        time = subprocess.run(["git", "-C", clone, "log", "-1", "--format=%ct", commit],
                              check=True, capture_output=True).stdout.strip()
        text = data.replace(b"$Format:%H$", commit.encode()).replace(b"$Format:%ct$", time)
        if b"$Format:" in text:
            sys.exit("tree_check.py: %s holds a placeholder other than %%H and %%ct" % path)
        files[path] = text
    return files


def held(folder):
    """{path: (mode, blob id)} of every file under the folder."""
    files = {}
    for here, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(here, name)
            inside = os.path.relpath(path, folder)
            if os.path.islink(path):
                files[inside] = ("120000", blob_id(os.readlink(path).encode()))
                continue
            with open(path, "rb") as f:
                data = f.read()
            mode = "100755" if os.stat(path).st_mode & 0o100 else "100644"
            files[inside] = (mode, blob_id(data))
    return files


def blob_id(data):
    return hashlib.sha1(b"blob %d\0" % len(data) + data).hexdigest()


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: tree_check.py CLONE COMMIT FOLDER")
    clone, commit, folder = sys.argv[1:]
    want, have = committed(clone, commit), held(folder)
    for path, data in substituted(clone, commit).items():
        if path in want:
            want[path] = (want[path][0], blob_id(data))
    faults = ["not in the commit: " + p for p in sorted(have.keys() - want.keys())]
    faults += ["missing: " + p for p in sorted(want.keys() - have.keys())]
    faults += ["not as committed: " + p for p in sorted(want.keys() & have.keys()) if want[p] != have[p]]
    if faults:
        sys.exit("tree_check.py: %s is not commit %s:\n  %s" % (folder, commit, "\n  ".join(faults[:20])))


if __name__ == "__main__":
    main()
