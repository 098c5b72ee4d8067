#!/bin/bash
# The release, as tools/release.sh makes it, from two fresh clones of this
# commit in two folders, one after the other and with SOURCE_DATE_EPOCH
# unset, so that the command sets it: both must give the same bytes. The
# first is kept in release/, and every file in it is tried as a player
# would (tests/release/trial.sh) against the built program.
#   .ci/release.sh BUILT_PROGRAM
set -euo pipefail
cd "$(dirname "$0")/.."
built="$(realpath "$1")"

# What the release and the trials need, from Debian's packages, when it is missing.
need=()
command -v git >/dev/null || need+=(git)
command -v unzip >/dev/null || need+=(unzip)
command -v groff >/dev/null || need+=(groff)
command -v emcmake >/dev/null || need+=(emscripten)
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || need+=(wine wine64)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
# The page trial drives chromium as the page's tests do.
bash .ci/web-packages.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

git clone -q "$PWD" "$work/one/tavrin"
git clone -q "$PWD" "$work/another/folder/tavrin"
rm -rf release
env -u SOURCE_DATE_EPOCH bash "$work/one/tavrin/tools/release.sh" "$PWD/release" >"$work/one.log" 2>&1 \
  || { tail -40 "$work/one.log" >&2; exit 1; }
env -u SOURCE_DATE_EPOCH bash "$work/another/folder/tavrin/tools/release.sh" "$work/second" >"$work/second.log" 2>&1 \
  || { tail -40 "$work/second.log" >&2; exit 1; }
cat release/SHA256SUMS
if ! cmp release/SHA256SUMS "$work/second/SHA256SUMS"; then
  diff release/SHA256SUMS "$work/second/SHA256SUMS" >&2 || true
  echo "FAIL: two release builds of one commit differ" >&2
  exit 1
fi
for f in release/*; do
  cmp "$f" "$work/second/$(basename "$f")"
done
echo "ok      two release builds, in two folders at two times, are the same bytes"
bash tests/release/trial.sh release "$built"
