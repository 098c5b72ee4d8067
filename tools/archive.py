#!/usr/bin/python3
"""Packs a folder into a .tar.gz or a .zip that is the same file at every
run: the folder itself is the one folder inside, members are in sorted
order, and each has the time SOURCE_DATE_EPOCH, owner root and mode 0755
(folders and programs) or 0644 (everything else).

    SOURCE_DATE_EPOCH=... tools/archive.py OUT.tar.gz|OUT.zip FOLDER
"""
import gzip
import io
import os
import sys
import tarfile
import time
import zipfile


def members(folder):
    """(name inside, path, is folder) for the folder and all it holds, sorted."""
    top = os.path.basename(os.path.normpath(folder))
    found = [(top, folder, True)]
    for here, dirs, files in os.walk(folder):
        inside = os.path.relpath(here, os.path.dirname(os.path.normpath(folder)))
        for d in dirs:
            found.append((inside + "/" + d, os.path.join(here, d), True))
        for f in files:
            path = os.path.join(here, f)
            if os.path.islink(path) or not os.path.isfile(path):
                sys.exit("archive.py: not a plain file: " + path)
            found.append((inside + "/" + f, path, False))
    return sorted(found)


def mode(path, is_folder):
    return 0o755 if is_folder or os.stat(path).st_mode & 0o100 else 0o644


def write_tar(out, entries, when):
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.GNU_FORMAT) as tar:
        for name, path, is_folder in entries:
            info = tarfile.TarInfo(name)
            info.mtime, info.mode = when, mode(path, is_folder)
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            if is_folder:
                info.type = tarfile.DIRTYPE
                tar.addfile(info)
            else:
                info.size = os.path.getsize(path)
                with open(path, "rb") as f:
                    tar.addfile(info, f)
    # No name and no time in the gzip header.
    with open(out, "wb") as f, gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as z:
        z.write(raw.getvalue())


def write_zip(out, entries, when):
    # A zip entry's time is a calendar time with no zone, from 1980 on; it
    # is the UTC time of SOURCE_DATE_EPOCH.
    stamp = time.gmtime(max(when, 315532800))[:6]
    with zipfile.ZipFile(out, "w") as z:
        for name, path, is_folder in entries:
            info = zipfile.ZipInfo(name + "/" if is_folder else name, stamp)
            info.create_system = 3  # Unix, so that the modes below are read
            info.external_attr = ((0o40000 if is_folder else 0o100000) | mode(path, is_folder)) << 16
            if is_folder:
                info.external_attr |= 0x10
                z.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as f:
                    z.writestr(info, f.read(), compresslevel=9)


def main():
    if len(sys.argv) != 3 or "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit("usage: SOURCE_DATE_EPOCH=... archive.py OUT.tar.gz|OUT.zip FOLDER")
    out, folder = sys.argv[1], sys.argv[2]
    when = int(os.environ["SOURCE_DATE_EPOCH"])
    entries = members(folder)
    if out.endswith(".tar.gz"):
        write_tar(out, entries, when)
    elif out.endswith(".zip"):
        write_zip(out, entries, when)
    else:
        sys.exit("archive.py: the name ends neither in .tar.gz nor in .zip: " + out)


if __name__ == "__main__":
    main()
