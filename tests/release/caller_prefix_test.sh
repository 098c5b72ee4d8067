#!/bin/bash
# A command that runs Wine leaves the caller's own Wine alone: run with
# WINEPREFIX naming a prefix that stands for a player's (a scratch one,
# made here) with its Wine server running and a C:\F1GP holding files of
# its own, the command finds its server still running, the same process,
# and every file of its C:\F1GP as it was, and nothing new in drive_c,
# whether the command passed or failed.
#   caller_prefix_test.sh [--may-fail] COMMAND ARGUMENT...
# With --may-fail the command's own verdict is not asked (a trial given
# no release, which fails early, as a trial ended by a fault does), and
# what it says is shown only when this test fails; without it the command
# must pass.
set -euo pipefail
may_fail=
[ "${1:-}" != --may-fail ] || { may_fail=1; shift; }
[ $# -gt 0 ] || { echo "usage: caller_prefix_test.sh [--may-fail] COMMAND ARGUMENT..." >&2; exit 2; }
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in wine wineboot wineserver; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done
work="$(mktemp -d)"
caller="$work/caller"
# At the end the caller's server is stopped, and what a command that may
# fail said is shown when this test fails.
finish() {
  local status=$?
  [ ! -d "$caller" ] || WINEPREFIX="$caller" wineserver -k 2>/dev/null || true
  [ "$status" -eq 0 ] || [ ! -f "$work/said" ] || cat "$work/said" >&2
  rm -rf "$work"
}
trap finish EXIT

export WINEDEBUG=-all WINEPREFIX="$caller"
wineboot --init >/dev/null 2>&1 </dev/null
# Once the server of the prefix's making has gone, one that stays, as a
# player's running program keeps it.
wineserver -w
wineserver -p >/dev/null 2>&1 </dev/null
# The caller's server: the wineserver whose folder is named by the
# prefix's device and inode.
server_of() {
  local key pid
  key=$(printf 'server-%x-%x' $(stat -c '%d %i' "$1"))
  for pid in $(pgrep -u "$(id -u)" wineserver || true); do
    [[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" != */"$key" ]] || { echo "$pid"; return 0; }
  done
  return 1
}
server=$(server_of "$caller") || fail "the caller's Wine server did not start"
# A player's C:\F1GP: lap records, a setup, a tavrin.ini, a folder.
mkdir -p "$caller/drive_c/f1gp/saves"
printf 'the caller'"'"'s lap records\n' >"$caller/drive_c/f1gp/records"
printf 'the caller'"'"'s setup\n' >"$caller/drive_c/f1gp/saves/monaco.set"
printf 'R=records\r\n' >"$caller/drive_c/f1gp/tavrin.ini"
# The names at the top of drive_c, and every name, kind, size, time and
# content under C:\F1GP.
listing() {
  (cd "$caller/drive_c" && ls -a && find f1gp -printf '%y %s %T@ %p\n' | sort &&
    find f1gp -type f -exec sha256sum {} + | sort)
}
listing >"$work/before"

status=0
if [ -n "$may_fail" ]; then
  # What a command that may fail says is kept for a failure of this test.
  WINEPREFIX="$caller" "$@" >"$work/said" 2>&1 || status=$?
else
  WINEPREFIX="$caller" "$@" || status=$?
fi
[ -n "$may_fail" ] || [ "$status" -eq 0 ] || fail "${*:1:2} failed (status $status)"

what="${*:1:2}"
sleep 1  # a server told to end has gone by now
now=$(server_of "$caller") && kill -0 "$server" 2>/dev/null || fail "$what ended the caller's Wine server"
[ "$now" = "$server" ] || fail "$what left the caller's prefix another Wine server"
listing >"$work/after"
if ! cmp -s "$work/before" "$work/after"; then
  diff "$work/before" "$work/after" >&2 || true
  fail "$what changed the caller's drive_c"
fi
echo "$what (status $status) left the caller's Wine server running and its C: drive as it was"
