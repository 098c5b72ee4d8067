#!/bin/bash
# The double-click trial: tavrin.exe started under Wine in a console window
# of its own, by its full path as Explorer starts a program a player
# double-clicks, on a virtual display (Xvfb). A probe (console_probe.c) reads the console back
# (size, the window's top row, code page, text), the display is
# photographed, and the probe presses Shift (the window stays) and then a
# key (the program ends). Tried: where it unpacks (nothing to read: the
# hint), the example season (the window at least 125 x 36 from the first
# line), a lap of ten minutes (126 columns). A run from a prompt (cmd /k)
# is read too: unchanged, and no prompt to close.
#   tests/windows/console_trial.sh TAVRIN_EXE [OUTPUT_DIR]
# OUTPUT_DIR (default build-trial/) receives the probe's logs and, when
# ImageMagick is there, the screenshots (own-missing.png, own-report.png,
# own-long-lap.png, prompt-report.png). It takes about 25 seconds.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

if [ "${1:-}" != --on-display ]; then
  exe="$(realpath "$1")"
  out="$(realpath -m "${2:-build-trial}")"
  mkdir -p "$out"
  for tool in x86_64-w64-mingw32-gcc wine xvfb-run; do
    command -v "$tool" >/dev/null || { echo "console trial: $tool is missing" >&2; exit 1; }
  done
  x86_64-w64-mingw32-gcc -O2 -Wall -Wextra -Werror -o "$out/console_probe.exe" "$here/console_probe.c"
  # A display that holds the whole report, then one 400 pixels tall that
  # holds 24 rows of the console.
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --on-display "$exe" "$out" tall
  exec xvfb-run -a -s "-screen 0 1280x400x24" bash "$0" --on-display "$exe" "$out" short
fi
exe="$2"
out="$3"
display="$4"

export WINEDEBUG=-all
# A German system, whose consoles start in code page 850, so that the
# change to 437 shows; the program's own messages are the same in any.
export LC_ALL=de_DE.UTF-8
export WINEPREFIX="$(mktemp -d)/wine"
work="$(dirname "$WINEPREFIX")"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
# The prefix is made before any window is looked at.
wine cmd /c exit >/dev/null 2>&1 </dev/null || true

failures=0
check() {  # check LOG TEXT: TEXT is a line of LOG
  if ! grep -qxF -- "$2" "$1"; then
    echo "console trial: $(basename "$1") lacks: $2" >&2
    failures=$((failures + 1))
  fi
}

# trial NAME FOLDER COMMAND-LINE: the probe's log in NAME.log, the display
# in NAME.png while the command line waits (or once its text stands still).
trial() {
  local name="$1" folder="$2" command="$3"
  rm -f "$work/ready" "$work/go" "$out/$name.log"
  (cd "$folder" && wine "$out/console_probe.exe" "$(winepath -w "$out/$name.log")" \
     "$(winepath -w "$work/ready")" "$(winepath -w "$work/go")" "$command" \
     </dev/null >/dev/null 2>&1) &
  local probe=$!
  for _ in $(seq 600); do
    [ -e "$work/ready" ] && break
    kill -0 "$probe" 2>/dev/null || break
    sleep 0.1
  done
  sleep 0.5  # the window's last paint
  # The screenshot is for a person to look at (ImageMagick's import); the
  # checks read the probe's log.
  if command -v import >/dev/null; then
    import -window root "$out/$name.png" || echo "console trial: no screenshot for $name" >&2
  fi
  touch "$work/go"
  wait "$probe" || true
  cat "$out/$name.log" 2>/dev/null || echo "console trial: $name wrote no log" >&2
}

# window LOG NAME COLUMNS ROWS FIRST: the window LOG read back is at least
# COLUMNS wide and ROWS tall, and its top row begins with FIRST.
window() {
  local log="$1" name="$2" columns="$3" rows="$4" first="$5" shown left right top bottom
  shown=$(sed -n 's/^window: columns \([0-9]*\)-\([0-9]*\), rows \([0-9]*\)-\([0-9]*\)$/\1 \2 \3 \4/p' "$log")
  read -r left right top bottom <<<"${shown:-0 -1 0 -1}"
  if [ $((right - left + 1)) -lt "$columns" ] || [ $((bottom - top + 1)) -lt "$rows" ]; then
    echo "console trial: $name's window is $((right - left + 1)) x $((bottom - top + 1)), not at least $columns x $rows" >&2
    failures=$((failures + 1))
  fi
  if ! grep -q "^window's top row: $first" "$log"; then
    echo "console trial: $name's window does not begin with its first line: $(grep "^window's top row" "$log")" >&2
    failures=$((failures + 1))
  fi
}

# explorer FOLDER: the command line with which Explorer starts FOLDER's
# tavrin.exe double-clicked: its full Windows path, quoted. The program
# names itself by that path in its messages, as a player sees them.
explorer() { printf '"%s"' "$(winepath -w "$1/tavrin.exe")"; }

season="$work/season"
mkdir -p "$season"
cp "$exe" "$root/examples/records" "$root/examples/season.set" "$root/examples/monaco.set" \
  "$root/examples/tavrin.ini" "$season/"

if [ "$display" = short ]; then
  # The window as tall as the display holds, scrolled back to the first line.
  trial own-report-short "$season" "$(explorer "$season")"
  check "$out/own-report-short.log" "after a: ended, status 0"
  window "$out/own-report-short.log" own-report-short 125 20 "01 Phoenix"
  if ! grep -qE '^window: columns 0-124, rows 0-(2[0-9]|3[0-4])$' "$out/own-report-short.log"; then
    echo "console trial: own-report-short's window is not shorter than the report: $(grep '^window:' "$out/own-report-short.log")" >&2
    failures=$((failures + 1))
  fi
  [ "$failures" -eq 0 ] || exit 1
  echo "console trial: passed on a display of 24 rows"
  exit 0
fi

# Where it unpacks: nothing to read, and a hint of what to do.
missing="$work/missing"
mkdir -p "$missing"
cp "$exe" "$missing/tavrin.exe"
trial own-missing "$missing" "$(explorer "$missing")"
shown=$(sed -n '/^text:$/,/^end of text$/p' "$out/own-missing.log")
expected='text:
'"$(winepath -w "$missing/tavrin.exe")"': warning, can'"'"'t find "tavrin.ini"
records: No such file or directory
tavrin reads the simulation'"'"'s files in the folder it runs in.
Copy tavrin.exe into the simulation'"'"'s folder (where RECORDS is), or open tavrin.html and pick that folder.
Press any key to close this window.
end of text'
if [ "$shown" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$shown") >&2 || true
  echo "console trial: own-missing does not show the messages, the hint and the question" >&2
  failures=$((failures + 1))
fi
window "$out/own-missing.log" own-missing 125 36 "$(winepath -w "$missing/tavrin.exe" | sed 's/[][\\.*^$]/\\&/g'): warning"
check "$out/own-missing.log" "output code page: 437"
check "$out/own-missing.log" "after Shift: running"
check "$out/own-missing.log" "after a: ended, status 1"

# A team whose name holds byte 0xEA: an omega in code page 437, U with a
# circumflex in 850, the German console's own.
printf 'C=1 Q 1:20.000,K. Varga,\352 Racing\r\n' >> "$season/tavrin.ini"
trial own-report "$season" "$(explorer "$season")"
check "$out/own-report.log" "Press any key to close this window."
check "$out/own-report.log" "output code page: 437"
check "$out/own-report.log" "after a: ended, status 0"
if ! grep -q 'K\. Varga  *Ω Racing  *1:20\.000' "$out/own-report.log"; then
  echo "console trial: own-report does not show byte 0xEA as code page 437 does" >&2
  failures=$((failures + 1))
fi
if ! grep -qE '^buffer: (12[5-9]|1[3-9][0-9]|[2-9][0-9][0-9]) x' "$out/own-report.log"; then
  echo "console trial: own-report's buffer is not widened to 125 columns" >&2
  failures=$((failures + 1))
fi
window "$out/own-report.log" own-report 125 36 "01 Phoenix"

# A lap of ten minutes makes a line of 125 characters: the window is 126
# columns wide, so that the line does not wrap into an empty row.
long="$work/long"
mkdir -p "$long"
cp "$exe" "$root/examples/records" "$root/examples/season.set" "$root/examples/monaco.set" \
  "$root/examples/tavrin.ini" "$long/"
# Circuit 1's kind Q lap (its time at byte 40): 10:21.000, 621,000 ms.
printf '\310\171\011\000' | dd of="$long/records" bs=1 seek=40 conv=notrunc status=none
trial own-long-lap "$long" "$(explorer "$long")"
check "$out/own-long-lap.log" "after a: ended, status 0"
window "$out/own-long-lap.log" own-long-lap 126 36 "01 Phoenix"
if ! grep -q '^01 Phoenix .*K\. Varga  *Arrowfield  *10:21\.000  013\.2  1995/02/11$' "$out/own-long-lap.log"; then
  echo "console trial: own-long-lap does not show its line of 125 characters" >&2
  failures=$((failures + 1))
fi

trial prompt-report "$season" "cmd /k tavrin.exe"
if grep -q "Press any key" "$out/prompt-report.log"; then
  echo "console trial: a run from a prompt asked for a key" >&2
  failures=$((failures + 1))
fi
check "$out/prompt-report.log" "output code page: 850"
check "$out/prompt-report.log" "  Û Racing       1:20.000  102.6   <unsaved>"
if grep -qE '^buffer: (12[5-9]|1[3-9][0-9]|[2-9][0-9][0-9]) x' "$out/prompt-report.log" ||
   ! grep -q '^01 ' "$out/prompt-report.log"; then
  echo "console trial: the run from a prompt changed the console, or its report is not there" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "console trial: passed"
