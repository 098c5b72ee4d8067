#!/usr/bin/python3
"""A program built for another processor against the x86 one, in seeded
generated cases: lap records and setups files (whole, short, odd bytes),
tavrin.ini lines of every kind with names in several cases, in sub-folders
and under c:/f1gp/, Cheat lines, options and printers. Each case is laid out
in a scratch folder and run by both programs, the other one under its
emulator (qemu-user); standard output, standard error and the exit status
must agree byte for byte. On a difference it prints the seed and the case,
and exits 1.

    cross_cases.py X86_PROGRAM EMULATOR OTHER_PROGRAM [CASES [SEED]]
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

NAMES = [b"A. Player", b"K. Varga", b"J\x84rvinen", b"\x90cole", b"M\x81ller GP", b"x", b"", b"Team Tw\x94"]
FILES = ["records", "RECORDS", "Records", "season.set", "SEASON.SET", "monaco.set", "Monaco.Set", "wet.set",
         "sub/records", "sub/dry.set", "SUB/DRY.SET", "old/rec.bak", "notes.txt", "c:/f1gp/records",
         "c:/F1GP/SEASON.SET", "C:/f1gp/Monaco.set"]
TYPED = ["records", "RECORDS", "season.set", "Season.Set", "monaco.set", "MONACO.SET", "wet.set", "sub/records",
         "Sub/Dry.Set", "SUB\\DRY.SET", "missing.set", "c:/f1gp/records", "C:\\F1GP\\SEASON.SET", "old/rec.bak",
         " records", "", "notes.txt/records"]


def records(g):
    data = bytearray(1442)
    for circuit in range(16):
        for kind in range(2):
            at = 2 + circuit * 90 + kind * 44
            if g.random() < 0.2:
                continue
            data[at:at + 24] = g.choice(NAMES)[:24].ljust(24, b"\0")
            data[at + 24:at + 38] = g.choice(NAMES)[:14].ljust(14, b"\0")
            time = 0xFFFFFFFF - g.randrange(1000) if g.random() < 0.05 else 60000 + g.randrange(60000)
            data[at + 38:at + 42] = time.to_bytes(4, "little")
            data[at + 42:at + 44] = g.randrange(65536).to_bytes(2, "little")
    return bytes(data[:g.randrange(1442)]) if g.random() < 0.1 else bytes(data)


def contents(g, name):
    lower = name.lower()
    if "rec" in lower:
        return records(g)
    size = 322 if "season" in lower else 10
    if g.random() < 0.1:
        size = g.randrange(2 * size)
    return g.randbytes(size)


def cheat_line(g):
    if g.random() < 0.15:
        return g.choice(["C=8 Q 1:20,No,Time", "C=", "C=17 Q 1:00.000,a,b", "C=3 X 1:00.000,a,b", "C=3 R 1:25.000"])
    field = lambda: g.choice(["A. Player", "Me", "J\x84rvinen", "Own Garage", "x,y", "  "])
    return "C=%d %s %d:%02d.%d,%s,%s" % (1 + g.randrange(16), g.choice("QR"), g.randrange(3), g.randrange(60),
                                         g.randrange(1000), field(), field())


def ini_line(g):
    kind = g.randrange(7)
    if kind == 0:
        return "S=" + g.choice(TYPED)
    if kind in (1, 6):
        return "R=" + g.choice(TYPED)
    if kind == 2:
        return "%02d=%s" % (g.randrange(60), g.choice(TYPED))
    if kind == 5:
        return g.choice(["# a comment", "#", " S=season.set", "s=season.set", "x", ""])
    return cheat_line(g)


def make_case(g, folder):
    """Lays out one case in `folder`; returns its argument vector."""
    for _ in range(g.randrange(6)):
        name = g.choice(FILES)
        path = os.path.join(folder, name)
        if os.path.exists(path) or any(os.path.isfile(os.path.join(folder, *name.split("/")[:i]))
                                       for i in range(1, name.count("/") + 1)):
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if not os.path.isdir(path):
            with open(path, "wb") as f:
                f.write(contents(g, name))
    if g.random() < 0.85:
        lines = [ini_line(g) for _ in range(g.randrange(7))]
        end = g.choice([b"\r\n", b"\n"])
        text = end.join(line.encode("latin1") for line in lines) + (end if g.random() < 0.7 else b"")
        with open(os.path.join(folder, g.choice(["tavrin.ini", "TAVRIN.INI", "Tavrin.Ini"])), "wb") as f:
            f.write(text)
    argv = [flag for flag, p in (("-I", 0.1), ("-R", 0.15), ("-S", 0.15)) if g.random() < p]
    for _ in range(1 + g.randrange(3) if g.random() < 0.3 else 0):
        argv += [g.choice(["-r", "-s"]), g.choice(FILES + TYPED)]
    if g.random() < 0.4:
        argv += ["-p", g.choice(["pcl", "pcl", "laser", "PCL", ""])]
    return argv


def run(command, folder, program=None):
    """(status, standard error, standard output) of one run."""
    done = subprocess.run(command, executable=program, cwd=folder, capture_output=True, env={})
    return done.returncode, done.stderr, done.stdout


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: cross_cases.py X86_PROGRAM EMULATOR OTHER_PROGRAM [CASES [SEED]]")
    x86, emulator, other = (os.path.abspath(p) if os.sep in p else p for p in sys.argv[1:4])
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 300
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else random.randrange(2 ** 31)
    g = random.Random(seed)
    root = tempfile.mkdtemp(prefix="tavrin-cross-")
    reports = 0
    try:
        for i in range(count):
            folder = os.path.join(root, str(i))
            os.mkdir(folder)
            argv = make_case(g, folder)
            # Both started as "tavrin", as from PATH.
            want = run(["tavrin"] + argv, folder, x86)
            got = run([emulator, "-0", "tavrin", other] + argv, folder)
            if want != got:
                listing = subprocess.run(["find", ".", "-type", "f"], cwd=folder, capture_output=True, text=True).stdout
                print("cross_cases: seed %d, case %d differs\nargv: %r\nfiles:\n%s" % (seed, i, argv, listing))
                for what, a, b in zip(("status", "stderr", "stdout"), want, got):
                    if a != b:
                        print("%s: x86 %r\n%s other %r" % (what, a[:300] if what != "status" else a,
                                                            " " * len(what), b[:300] if what != "status" else b))
                sys.exit(1)
            reports += want[0] == 0
            shutil.rmtree(folder)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("cross_cases: %d cases alike, %d with a report (seed %d)" % (count, reports, seed))


if __name__ == "__main__":
    main()
