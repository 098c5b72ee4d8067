#!/bin/bash
# A changelog entry whose version and distribution disagree, a development
# version released (1.2.0~dev, unstable) or a release's version not
# released (1.2.0, UNRELEASED), is refused by tools/release.sh --check,
# with or without --dev, and by the build's configure, each naming the
# two changes that mend it; the entries that agree pass --check. Tried in
# a scratch git repository holding the release script, the changelog and
# the manual page, so that it needs no clone of the project.
#   mixed_entry_test.sh SOURCE_DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

repo="$work/repo"
mkdir -p "$repo/tools" "$repo/doc" "$repo/cmake"
cp "$src/tools/release.sh" "$repo/tools/"
cp "$src/doc/changelog" "$src/doc/tavrin.1" "$repo/doc/"
cp "$src/cmake/version.cmake" "$repo/cmake/"
numbers=$(sed -n '1s/^tavrin (\([0-9.]*\).*/\1/p' "$repo/doc/changelog")
[ -n "$numbers" ] || fail "the changelog's newest entry names no version"
# A project of the version's numbers that reads its version as the build does.
cat >"$repo/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(tavrin VERSION $numbers LANGUAGES NONE)
include(cmake/version.cmake)
message(STATUS "version \${TAVRIN_VERSION}")
EOF
git_in() { git -C "$repo" -c user.name=test -c user.email=test@invalid -c commit.gpgsign=false "$@"; }
git_in init -q
newest=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p;T;q' "$repo/doc/changelog")
# entry VERSION DISTRIBUTION: the newest entry so, the manual page's header
# naming the version, committed an hour before the entry's date.
entry() {
  sed -i "1s/^tavrin ([^)]*) [^;]*/tavrin ($1) $2/" "$repo/doc/changelog"
  sed -i "/^\.TH /s/\"tavrin [^\"]*\"/\"tavrin $1\"/" "$repo/doc/tavrin.1"
  git_in add -A
  early=$(date -u -R -d "$newest - 1 hour")
  GIT_COMMITTER_DATE="$early" git_in commit -q --allow-empty --date="$early" -m "$1 $2"
}
# says EXPECTED ARGUMENTS...: tools/release.sh --check ARGUMENTS fails and
# says EXPECTED, and nothing more.
says() {
  local expected="$1" said status=0
  shift
  said=$(bash "$repo/tools/release.sh" --check "$@" 2>&1) || status=$?
  [ "$status" -ne 0 ] || fail "release.sh --check $* approved $(head -1 "$repo/doc/changelog")"
  [ "$said" = "$expected" ] || fail "release.sh --check $* on $(head -1 "$repo/doc/changelog") said
$said
not
$expected"
}
# configures EXPECTED: the configure fails, its message holding EXPECTED.
configures() {
  local log="$work/configure.log"
  rm -rf "$work/build"
  if cmake -S "$repo" -B "$work/build" >"$log" 2>&1; then
    fail "configure approved $(head -1 "$repo/doc/changelog")"
  fi
  # CMake wraps its messages: the words are compared with the lines joined.
  tr -s ' \n' '  ' <"$log" | grep -qF -- "$1" || { cat "$log" >&2; fail "configure did not say: $1"; }
}

entry "$numbers~dev" unstable
mended="to release it, name it $numbers; to keep it a development build, make its distribution UNRELEASED"
for dev in "" --dev; do
  says "release: the changelog's newest entry, $numbers~dev, is a development version but released (unstable): $mended" $dev
done
configures "tavrin: the changelog's newest entry, $numbers~dev, is a development version but released (unstable): $mended"

entry "$numbers" UNRELEASED
mended="to keep it a development build, name it $numbers~dev; to release it, make its distribution unstable"
for dev in "" --dev; do
  says "release: the changelog's newest entry, $numbers, is not released (UNRELEASED) but names a release's version: $mended" $dev
done
configures "tavrin: the changelog's newest entry, $numbers, is not released (UNRELEASED) but names a release's version: $mended"

# The entries that agree pass, each as it is made.
entry "$numbers~dev" UNRELEASED
commit=$(git_in rev-parse HEAD)
said=$(bash "$repo/tools/release.sh" --check --dev 2>&1) || fail "release.sh --check --dev: $said"
[ "$said" = "release: tavrin $numbers~dev, a development build, from commit $commit would be made" ] \
  || fail "release.sh --check --dev on a development entry said $said"
cmake -S "$repo" -B "$work/build-dev" >"$work/dev.log" 2>&1 || { cat "$work/dev.log" >&2; fail "configure of $numbers~dev"; }
grep -qxF -- "-- version $numbers~dev" "$work/dev.log" || fail "configure of $numbers~dev: $(cat "$work/dev.log")"
entry "$numbers" unstable
commit=$(git_in rev-parse HEAD)
said=$(bash "$repo/tools/release.sh" --check 2>&1) || fail "release.sh --check: $said"
[ "$said" = "release: tavrin $numbers from commit $commit would be made" ] \
  || fail "release.sh --check on a released entry said $said"
echo "entries whose version and distribution disagree are refused, naming the change; the others pass"
