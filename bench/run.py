#!/usr/bin/env python3
"""tavrin's start-up benchmark: each case side by side with its floor.

Builds tavrin (build-bench/), generates the inputs of every case in a
temporary folder, builds one floor program per case (bench/floor.c with the
case's output bytes compiled in, statically linked), and prints for each:
whole-process instruction counts under callgrind, their ratio, peak memory
of native runs, and wall-clock medians over repeated runs. It also builds a
dynamically linked tavrin (build-bench-dynamic/) and shows what the
dynamic link costs at start.

    python3 bench/run.py [--quick]
    python3 bench/run.py --budget

--quick uses smaller inputs. --budget is the check CI runs: the quick
inputs, instruction counts only (callgrind's are the same on every run),
failing when a case's ratio to its floor passes its target or its count
from main is more than 2% from the one doc/choices.md gives.

Every count is taken the same way whoever runs it: the programs are
copied to a new folder /tmp/tavrin-bench-XXXXXXXX (eight hex digits) and
run from there, in case folders of fixed names, with standard input from
/dev/null and an empty environment, so that the program sees only the
variables valgrind itself sets for it (a static C library's start walks
every variable, and a count would otherwise grow with the caller's
shell). The builds see only PATH and the build's job count, so that no
compiler or flags of the caller's environment change the programs
measured, and the floors are compiled by the C compiler that the
program's build found. A tool missing from PATH (cmake, cc, c++,
valgrind) is named, and nothing is measured.
"""
import os
import secrets
import shutil
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUDGET = "--budget" in sys.argv
QUICK = "--quick" in sys.argv or BUDGET

LENGTHS = [2280, 2688, 3132, 2068, 2753, 2748, 2654, 3203,
           4228, 2466, 4314, 3605, 2703, 2950, 3642, 2349]


# The environment of every program counted and timed: none. (valgrind's
# own start gives its client the few variables it always sets.)
RUN_ENV = {}

# The tools the benchmark runs, found on PATH.
TOOLS = ["cmake", "cc", "c++", "valgrind"]


def build_env():
    """The environment of the builds: PATH, and the build's job count when
    the caller sets one."""
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "CMAKE_BUILD_PARALLEL_LEVEL": os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1))}


def missing_tools():
    return [t for t in TOOLS if shutil.which(t) is None]


def sh(*args, env=None, **kw):
    return subprocess.run(args, check=True, env=build_env() if env is None else env, **kw)


def fixed_work_folder():
    """A new folder /tmp/tavrin-bench-XXXXXXXX (eight hex digits): the same
    length on every run, so that the program's path and every case folder's
    are too."""
    while True:
        folder = "/tmp/tavrin-bench-" + secrets.token_hex(4)
        try:
            os.mkdir(folder, 0o700)
            return folder
        except FileExistsError:
            continue


def records_bytes(seed):
    """A lap records file: every slot holds a made-up lap."""
    out = bytearray(b"\0\0")
    for c in range(16):
        for k in range(2):
            time_ms = 60000 + (seed * 37 + c * 1000 + k * 500) % 40000
            name = ("Driver %d-%d" % (seed, c)).encode()[:24].ljust(24, b"\0")
            team = ("Team %d" % (c % 7)).encode()[:14].ljust(14, b"\0")
            out += name + team + struct.pack("<IH", time_ms, 6000 + seed % 900)
        out += b"\0\0"
    return bytes(out)


def season_setups_bytes():
    out = bytearray(b"\x10\0")
    for k in range(2):
        for c in range(16):
            out += bytes([10 + c % 5, 9, 20, 26, 31, 36, 40, 44, k, (c % 5) - 2 & 0xff])
    return bytes(out)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_cases(work, sizes):
    """Each case: (name, folder, tavrin arguments, floor arguments, lines the
    run writes to standard error)."""
    cases = []

    d = os.path.join(work, "typical")
    os.mkdir(d)
    write(os.path.join(d, "season.set"), season_setups_bytes())
    write(os.path.join(d, "records"), records_bytes(1))
    write(os.path.join(d, "monaco.set"), bytes([24, 22, 14, 20, 26, 31, 36, 40, 1, 0xfc]))
    write(os.path.join(d, "spa.set"), bytes([4, 3, 38, 44, 49, 54, 58, 62, 2, 2]))
    write(os.path.join(d, "tavrin.ini"), (
        "# typical season\r\nS=season.set\r\nR=records\r\n24=monaco.set\r\n51=spa.set\r\n"
        "C=4 Q 0:58.500,A. Driver,Some Team\r\nC=8 R 0:59.000,B. Driver,Other Team\r\n"
        "C=12 Q 0:59.250,C. Driver,Third Team\r\nC=16 R 1:00.000,D. Driver,Fourth Team\r\n").encode())
    cases.append(("typical", d, ["-p", "pcl"],
                  ["-i", "tavrin.ini", "season.set", "records", "monaco.set", "spa.set"], 0))

    d = os.path.join(work, "bare")
    os.mkdir(d)
    cases.append(("bare", d, ["-I", "-R", "-S"], [], 0))

    for lines in sizes["ini"]:
        d = os.path.join(work, "ini%d" % lines)
        os.mkdir(d)
        write(os.path.join(d, "records"), records_bytes(2))
        kinds = ["# comment line %d\r\n", "an ignored line %d\r\n",
                 "C=%d Q 9:00.000,Slower Lap,No Change\r\n", "99=never-opened-%d\r\n"]
        text = "".join(kinds[i % 4] % (i % 16 + 1 if i % 4 == 2 else i) for i in range(lines))
        write(os.path.join(d, "tavrin.ini"), text.encode())
        cases.append(("big ini %s lines" % f"{lines:,}", d, [], ["-f", "tavrin.ini", "records"], 0))

    for lines in sizes["folder lines"]:
        # A folder of many entries, and a tavrin.ini whose names are half
        # missing (each tried as written, by DOS name, and behind c:/f1gp/)
        # and half written in other case than the entries they name.
        d = os.path.join(work, "folder%d" % lines)
        os.mkdir(d)
        for i in range(sizes["folder entries"]):
            os.close(os.open(os.path.join(d, "entry%06d" % i), os.O_CREAT | os.O_WRONLY, 0o644))
        text, floor_names = [], []
        for i in range(lines):
            text.append("S=missing%d\r\n" % i)
            floor_names += ["missing%d" % i, "c:/f1gp/missing%d" % i]
            entry = (i * 7919) % sizes["folder entries"]
            text.append("S=ENTRY%06d\r\n" % entry)
            floor_names.append("entry%06d" % entry)
        write(os.path.join(d, "tavrin.ini"), "".join(text).encode())
        cases.append(("large folder %s + %s names" % (f"{lines:,}", f"{lines:,}"), d, ["-R"],
                      ["-i", "tavrin.ini"] + floor_names, lines))

    for count in sizes["files"]:
        d = os.path.join(work, "files%d" % count)
        os.mkdir(d)
        names = []
        for i in range(count):
            name = "r%04d" % i
            write(os.path.join(d, name), records_bytes(i))
            names.append(name)
        args = ["-I"]
        for n in names:
            args += ["-r", n]
        cases.append(("many files %s" % f"{count:,}", d, args, names, 0))
    return cases


def c_compiler(build):
    """The C compiler that the program's build found (its cache), so that
    the floors are compiled as the program is, whatever cc comes first on
    a later PATH."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("CMAKE_C_COMPILER:"):
                return line.split("=", 1)[1].strip()
    raise RuntimeError("no C compiler in %s's cache" % build)


def build_floor(work, name, output):
    folder = os.path.join(work, "floor-" + name.replace(" ", "_").replace(",", ""))
    os.mkdir(folder)
    with open(os.path.join(folder, "floor_output.h"), "w") as h:
        h.write("static const unsigned char floor_output[%d] = {\n" % max(len(output), 1))
        h.write(",".join(str(b) for b in output) or "0")
        h.write("};\n")
    exe = os.path.join(folder, "floor")
    sh(c_compiler(os.path.join(ROOT, "build-bench")), "-O2", "-static", "-I", folder,
       os.path.join(ROOT, "bench", "floor.c"), "-o", exe)
    return exe


def instructions(argv, cwd, from_main=False):
    """The instructions of a run of argv: the whole process, or from_main
    those of main and all it calls (not the C library's start and exit)."""
    # valgrind by its full path, as the environment it is given has no PATH;
    # with no HOME nor VALGRIND_OPTS it reads no options of the caller's.
    only_main = ["--toggle-collect=main"] if from_main else []
    out = subprocess.run([shutil.which("valgrind"), "--tool=callgrind", "--callgrind-out-file=/dev/null"] + only_main + argv,
                         cwd=cwd, env=RUN_ENV, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, check=True)
    for line in out.stderr.splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1].strip())
    raise RuntimeError("no instruction count from callgrind")


def native(measure, argv, cwd, runs):
    """Median peak memory (KiB) and median wall-clock (microseconds) of native runs."""
    out = subprocess.run([measure, str(runs)] + argv, cwd=cwd, env=RUN_ENV, stdin=subprocess.DEVNULL,
                         capture_output=True, text=True, check=True)
    peak, median = out.stdout.split()
    return int(peak), float(median)


def build_tavrin(folder, static):
    build = os.path.join(ROOT, folder)
    sh("cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DTAVRIN_TESTS=OFF",
       "-DTAVRIN_STATIC=" + ("ON" if static else "OFF"), stdout=subprocess.DEVNULL)
    sh("cmake", "--build", build, stdout=subprocess.DEVNULL)
    return os.path.join(build, "tavrin")


def main():
    missing = missing_tools()
    if missing:
        print("bench/run.py: needs %s, not found on PATH" % ", ".join(missing), file=sys.stderr)
        return 2
    built = build_tavrin("build-bench", True)
    built_dynamic = None if BUDGET else build_tavrin("build-bench-dynamic", False)
    work = fixed_work_folder()
    try:
        return measure_all(work, built, built_dynamic)
    finally:
        shutil.rmtree(work)


def measure_all(work, built, built_dynamic):
    # The programs counted and timed run from the fixed folder.
    tavrin = os.path.join(work, "tavrin")
    shutil.copy2(built, tavrin)
    dynamic = None
    if built_dynamic:
        dynamic = os.path.join(work, "tavrin-dyn")
        shutil.copy2(built_dynamic, dynamic)
    measure = os.path.join(work, "measure")
    sh(c_compiler(os.path.join(ROOT, "build-bench")), "-O2", "-static", os.path.join(ROOT, "bench", "measure.c"),
       "-o", measure)

    sizes = {"ini": [1000000, 2000000], "files": [1000, 2000],
             "folder entries": 100000, "folder lines": [1000, 2000]}
    if QUICK:
        sizes = {"ini": [100000, 200000], "files": [100, 200],
                 "folder entries": 20000, "folder lines": [200, 400]}
    rows = []
    dynamic_rows = []
    for name, folder, args, floor_args, messages in make_cases(work, sizes):
        run = subprocess.run([tavrin] + args, cwd=folder, env=RUN_ENV, stdin=subprocess.DEVNULL,
                             capture_output=True, check=True)
        if run.stderr.count(b"\r\n") != messages:
            raise RuntimeError("%s: tavrin wrote to standard error: %r" % (name, run.stderr[:200]))
        floor = build_floor(work, name, run.stdout)
        check = subprocess.run([floor] + floor_args, cwd=folder, env=RUN_ENV, stdin=subprocess.DEVNULL,
                               capture_output=True, check=True)
        assert check.stdout == run.stdout, name
        ti, fi = instructions([tavrin] + args, folder), instructions([floor] + floor_args, folder)
        if BUDGET:
            rows.append((name, ti, fi, instructions([tavrin] + args, folder, from_main=True)))
            continue
        big = "ini" in name or "files" in name or "folder" in name
        runs = 21 if big else 201
        tm, tt = native(measure, [tavrin] + args, folder, runs)
        fm, ft = native(measure, [floor] + floor_args, folder, runs)
        rows.append((name, ti, fi, tm, fm, tt, ft))
        if not big:
            di = instructions([dynamic] + args, folder)
            _, dt = native(measure, [dynamic] + args, folder, runs)
            dynamic_rows.append((name, ti, di, tt, dt))

    # The large folder's target is its growth (below), not a ratio: its
    # floor lists no directory.
    limits = {"typical": 1.5, "bare": 1.15, "big ini": 3.0, "many files": 2.0, "large folder": None}
    if BUDGET:
        return budget(rows, limits)
    print()
    # Peak memory is the median over the runs of each run's peak resident set.
    print("| case | tavrin instructions | floor instructions | ratio | limit | tavrin peak KiB | floor peak KiB | tavrin median us | floor median us |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    verdicts = []
    for name, ti, fi, tm, fm, tt, ft in rows:
        limit = next(v for k, v in limits.items() if name.startswith(k))
        ratio = ti / fi
        shown = f"{limit}x" if limit else "-"
        print(f"| {name} | {ti:,} | {fi:,} | {ratio:.2f}x | {shown} | {tm:,} | {fm:,} | {tt:,.0f} | {ft:,.0f} |")
        if limit:
            verdicts.append((f"{name}: instructions within {limit}x of the floor", ratio <= limit))
        if name in ("typical", "bare"):
            verdicts.append((f"{name}: peak memory within floor + 1 MiB", tm <= fm + 1024))

    print()
    print("| case | static instructions | dynamic instructions | dynamic / static | static median us | dynamic median us |")
    print("|---|---:|---:|---:|---:|---:|")
    for name, si, di, st, dt in dynamic_rows:
        print(f"| {name} | {si:,} | {di:,} | {di / si:.1f}x | {st:,.0f} | {dt:,.0f} |")

    for prefix in ("big ini", "many files", "large folder"):
        pair = [r for r in rows if r[0].startswith(prefix)]
        (_, t1, _, m1, _, _, _), (_, t2, _, m2, _, _, _) = pair
        print(f"\n{prefix}: doubling the input multiplies the instructions by {t2 / t1:.3f} "
              f"and changes peak memory by {m2 - m1:+,} KiB")
        verdicts.append((f"{prefix}: linear (doubling at most doubles the count)", t2 <= 2 * t1))
        verdicts.append((f"{prefix}: memory flat (within 64 KiB when the input doubles)", m2 - m1 <= 64))

    verdicts += web_page()

    print()
    for text, ok in verdicts:
        print(("met     " if ok else "NOT MET ") + text)
    return 0 if all(ok for _, ok in verdicts) else 1


def web_page():
    """The web page's size and its time from a pick to the report on screen (the
    example season; a folder of 2,004 files; the same with a 600 MB and with a
    2.5 GB sparse file in it), when emscripten, node, chromium and the web
    tests' npm packages (tests/web/node_modules, from .ci/web.sh) are here."""
    import shutil
    modules = os.path.join(ROOT, "tests", "web", "node_modules", "puppeteer-core")
    if not (shutil.which("emcmake") and shutil.which("node") and shutil.which("chromium") and os.path.isdir(modules)):
        print("\nweb page: left out (it needs emscripten, node, chromium and .ci/web.sh's npm packages)")
        return []
    build = os.path.join(ROOT, "build-bench-web")
    # Emscripten keeps its configuration and cache by the caller's
    # environment; the page's size and times are no instruction count.
    sh("emcmake", "cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=os.environ)
    sh("cmake", "--build", build, stdout=subprocess.DEVNULL, env=os.environ)
    page = os.path.join(build, "tavrin.html")
    size = os.path.getsize(page)
    timing = subprocess.run(["node", os.path.join(ROOT, "bench", "web_timing.js"), page, "15", "7"],
                            capture_output=True, text=True, check=True)
    # Each row its name and figures; ms, each row's first figure.
    ms, figures = {}, {}
    for line in timing.stdout.splitlines():
        name, *values = line.split()
        figures[name] = values
        ms[name] = None if values[0] == "none" else float(values[0])
    shown = {k: "no report" if v is None else f"{v:.1f}" for k, v in ms.items()}
    pair = lambda name: (" / ".join(f"{float(v):.1f}" for v in figures[name][:2]) + f" ({float(figures[name][2]):.2f})"
                         if name in figures else "not measured")
    print("\n| web page | measured | target |")
    print("|---|---:|---:|")
    print(f"| tavrin.html, bytes | {size:,} | at most 130,000 |")
    print(f"| pick of the example season to its report on screen, ms (median of 15 fresh loads) | {shown['example']} | at most 50 |")
    print(f"| a rival's pick (the example's four files) to the comparison on screen, ms (median of 15) | {shown['rival']} | at most 100 |")
    print(f"| the eighth rival's pick (a lap records file) to the league of eight on screen, ms (median of 15) | {shown['league']} | at most 100 |")
    print(f"| pick of a folder of 2,004 files (20 MB) to its report, ms (median of 7) | {shown['folder']} | at most 400 |")
    print(f"| the same folder with a 600 MB file in it, ms (median of 7) | {shown['folder+600MB']} | at most 400 |")
    print(f"| the same folder with a 2.5 GB file in it, ms (median of 7) | {shown['folder+2.5GB']} | at most 400 |")
    print(f"| Run on the example after its lap records changed on disk, click to the run's end, ms (median of 15; chromium) | {shown['run-after-change']} | at most 100 |")
    print(f"| the same in firefox, which reads the file as it is now | {shown['run-after-change-firefox']} | at most 100 |")
    print(f"| the example's pick with a lap diary of 1,000 runs kept, to its report on screen, ms (median of 15) | {shown.get('example+diary', 'not measured')} | at most 50 |")
    print(f"| the same pick to the diary's view of its run on screen, ms (median of 15) | {shown.get('diary-view', 'not measured')} | at most 100 |")
    print(f"| DOMContentLoaded, chromium: the page against its scripts unpacked, ms (median of 15) | {pair('domcontentloaded-chromium')} | ratio at most 1.10 |")
    print(f"| DOMContentLoaded, firefox: the same | {pair('domcontentloaded-firefox')} | ratio at most 1.10 |")
    print(f"| a tavrin.ini of 50,000 lines naming files not there: page against native, ms | {pair('lines-50000')} | ratio at most 3 |")
    ratio = lambda name, limit: name in figures and float(figures[name][2]) <= limit
    within = lambda name, limit: ms[name] is not None and ms[name] <= limit
    # With the native program built (build/tavrin): the 50,000-line pick's
    # longest time between frames, from the pick to after its report.
    frames = []
    if "lines-50000" in figures:
        gap = float(figures["lines-50000"][3])
        print(f"| a tavrin.ini of 50,000 lines naming missing files: the longest time between frames from the pick to after its report, ms (the most of 3) | {gap:.1f} | at most 100 |")
        frames = [("web page: frames at most 100 ms apart through a 50,000-line run and its showing", gap <= 100)]
    return frames + [("web page: at most 130 KB (130,000 bytes)", size <= 130 * 1000),
            ("web page: the example season's report within 50 ms of the pick", within("example", 50)),
            ("web page: a comparison within 100 ms of the rival's pick", within("rival", 100)),
            ("web page: eight rivals' league within 100 ms of the last pick", within("league", 100)),
            ("web page: a folder of 2,004 files' report within 400 ms of the pick", within("folder", 400)),
            ("web page: with a 600 MB file too, within 400 ms", within("folder+600MB", 400)),
            ("web page: with a 2.5 GB file too, within 400 ms", within("folder+2.5GB", 400)),
            ("web page: Run after a change on disk within 100 ms of the click", within("run-after-change", 100)),
            ("web page: the same in firefox within 100 ms", within("run-after-change-firefox", 100)),
            ("web page: with a 1,000-run diary, the report within 50 ms of the pick", within("example+diary", 50)),
            ("web page: the diary's view of a 1,000-run diary within 100 ms of the pick", within("diary-view", 100)),
            ("web page: DOMContentLoaded in chromium within 10% of the unpacked page's", ratio("domcontentloaded-chromium", 1.10)),
            ("web page: DOMContentLoaded in firefox within 10% of the unpacked page's", ratio("domcontentloaded-firefox", 1.10))]


def choices_figures():
    """The instruction counts that doc/choices.md gives for the quick inputs
    (its table under "### The benchmark's rows"), by case: the whole run's
    and the count from main."""
    figures, inside = {}, False
    with open(os.path.join(ROOT, "doc", "choices.md"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                inside = line.strip() == "### The benchmark's rows"
            elif inside and line.startswith("| ") and not line.startswith("| case"):
                name, whole, from_main = [cell.strip() for cell in line.strip().strip("|").split("|")]
                figures[name] = (int(whole.replace(",", "")), int(from_main.replace(",", "")))
    return figures


def budget(rows, limits):
    """The instruction budget: each case's ratio to its floor within its
    target, and its count from main within 2% of the one doc/choices.md
    gives. The whole run's count is shown beside the one written there,
    not held to it: the static C library's start, which the floor has too,
    asks the processor of its caches and string instructions, and so takes
    another count on another processor."""
    print("| case | tavrin instructions | floor instructions | ratio | limit | from main |")
    print("|---|---:|---:|---:|---:|---:|")
    failed = 0
    for name, ti, fi, tm in rows:
        limit = next(v for k, v in limits.items() if name.startswith(k))
        ratio = ti / fi
        print(f"| {name} | {ti:,} | {fi:,} | {ratio:.2f}x | {f'{limit}x' if limit else '-'} | {tm:,} |")
        failed += limit is not None and ratio > limit
    # The large folder: doubling its lines at most doubles the count.
    (_, t1, _, _), (_, t2, _, _) = [r for r in rows if r[0].startswith("large folder")]
    print(f"large folder: doubling the lines multiplies the instructions by {t2 / t1:.3f} (limit 2)")
    failed += t2 > 2 * t1
    checks = len(rows) + 1
    figures = choices_figures()
    for name, ti, _, tm in rows:
        checks += 1
        written = figures.pop(name, None)
        if written is None:
            print(f"doc/choices.md: no count for {name} (a fresh run counts {ti:,}, {tm:,} from main)")
            failed += 1
            continue
        whole, from_main = written
        if abs(tm - from_main) > 0.02 * from_main:
            print(f"doc/choices.md: {name} is {from_main:,} from main, a fresh run counts {tm:,}: "
                  f"write the new counts there (whole run {ti:,})")
            failed += 1
        elif tm == from_main and ti != whole:
            print(f"doc/choices.md: {name}'s whole run is {whole:,} there and {ti:,} here, the same from main: "
                  f"the C library's start of another processor or valgrind (not a failure)")
    for name in figures:
        print(f"doc/choices.md: a count for {name}, which the benchmark has no case of")
        checks += 1
        failed += 1
    print(f"{checks - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
