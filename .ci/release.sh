#!/bin/bash
# The release, as tools/release.sh makes it, from two fresh clones of this
# commit in two folders, one after the other and with SOURCE_DATE_EPOCH
# unset, so that the command sets it; the second clone made and released
# under a hostile git configuration (CR LF line ends on checkout and in
# archives, tar.umask=user) and umask 002: both must give the same bytes.
# The first is kept in release/, its source tarball must name this commit,
# and every file in it is tried as a player would (tests/release/trial.sh)
# against the built program. A clone with a change not committed, and a
# changelog dated before the commit, must be refused. Last, the unit tests
# for arm64 and armhf under qemu-user.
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
command -v aarch64-linux-gnu-g++ >/dev/null || need+=(g++-aarch64-linux-gnu)
command -v arm-linux-gnueabihf-g++ >/dev/null || need+=(g++-arm-linux-gnueabihf)
command -v qemu-aarch64-static >/dev/null && command -v qemu-arm-static >/dev/null || need+=(qemu-user-static)
command -v lintian >/dev/null || need+=(lintian)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
# The page trial drives chromium as the page's tests do.
bash .ci/web-packages.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/hostile"
cat >"$work/hostile/.gitconfig" <<'EOF'
[core]
	autocrlf = true
	eol = crlf
[tar]
	umask = user
EOF
git clone -q "$PWD" "$work/one/tavrin"
rm -rf release
SECONDS=0
env -u SOURCE_DATE_EPOCH bash "$work/one/tavrin/tools/release.sh" "$PWD/release" >"$work/one.log" 2>&1 \
  || { tail -40 "$work/one.log" >&2; exit 1; }
grep -E '^== release|^   \(' "$work/one.log"
echo "the release took $SECONDS s"
(umask 002 && export HOME="$work/hostile" && git clone -q "$PWD" "$work/another/folder/tavrin" &&
  env -u SOURCE_DATE_EPOCH bash "$work/another/folder/tavrin/tools/release.sh" "$work/second") \
  >"$work/second.log" 2>&1 || { tail -40 "$work/second.log" >&2; exit 1; }
cat release/SHA256SUMS
if ! cmp release/SHA256SUMS "$work/second/SHA256SUMS"; then
  diff release/SHA256SUMS "$work/second/SHA256SUMS" >&2 || true
  fail "two release builds of one commit differ"
fi
for f in release/*; do
  cmp "$f" "$work/second/$(basename "$f")"
done
echo "ok      two release builds, in two folders at two times, one under core.autocrlf=true, core.eol=crlf,"
echo "        tar.umask=user and umask 002, are the same bytes"
version=$(sed -n 's/^project(tavrin VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
gzip -dc "release/tavrin-$version.tar.gz" >"$work/source.tar"
[ "$(git get-tar-commit-id <"$work/source.tar")" = "$(git rev-parse HEAD)" ] || fail "the source tarball names another commit"

# What the release refuses, each in a clone of its own, before anything is built.
git clone -q "$PWD" "$work/changed"
echo "# a change" >>"$work/changed/README.md"
if bash "$work/changed/tools/release.sh" "$work/changed/out" >"$work/changed.log" 2>&1; then
  fail "the release of a clone with a change not committed was made"
fi
grep -q '^release: changes not committed, which the release would not hold:$' "$work/changed.log" \
  || fail "a change not committed: $(cat "$work/changed.log")"
git -C "$work/changed" checkout -q README.md
sed -i '0,/^ -- /s/^\( -- .*>  \).*/\1Mon, 01 Jan 2001 00:00:00 +0000/' "$work/changed/doc/changelog"
git -C "$work/changed" -c user.name=ci -c user.email=ci@invalid commit -qam "the changelog dated before the commit"
if bash "$work/changed/tools/release.sh" "$work/changed/out" >"$work/changed.log" 2>&1; then
  fail "the release of a commit with a changelog dated before it was made"
fi
grep -q "^release: the changelog's newest entry is dated Mon, 01 Jan 2001 00:00:00 +0000, before the commit" \
  "$work/changed.log" || fail "a changelog dated before the commit: $(cat "$work/changed.log")"
echo "ok      a clone with a change not committed, and a changelog dated before the commit, are refused"
bash tests/release/trial.sh release "$built"
bash tests/release/cross_unit_tests.sh .
