#!/bin/bash
# Makes the release from the commit checked out: every file a player or a
# packager downloads, in one folder, the same bytes at every run and in any
# folder.
#   tools/release.sh [FOLDER]          (default: release/ in the clone)
# FOLDER then holds
#   tavrin_VERSION_amd64.deb              Debian and Ubuntu
#   tavrin-VERSION-linux-x86_64.tar.gz    other Linux
#   tavrin-VERSION-windows-x86_64.zip     Windows: tavrin.exe, tavrin.html, the examples, texts
#   tavrin-VERSION.html                   the page on its own, for any system with a browser
#   tavrin-VERSION.tar.gz                 the source, as `git archive` gives it
#   SHA256SUMS
# Everything is built from the source tarball, unpacked in a scratch
# folder, so nothing of the clone but its commit goes in (changes not
# committed are not in the release). SOURCE_DATE_EPOCH, when not set, is
# the commit's time; every file time in the packages is that time.
# Needs git, cmake, g++, gzip, python3, groff, dpkg-deb, Debian's
# emscripten and mingw-w64 (g++-mingw-w64-x86-64-posix).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/release}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct HEAD)}"
export TZ=UTC LC_ALL=C
umask 022
version=$(git -C "$root" show HEAD:CMakeLists.txt | sed -n 's/^project(tavrin VERSION \([^ ]*\) .*/\1/p')
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt's project()" >&2; exit 1; }
name="tavrin-$version"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
step() { echo "== release: $*"; }

step "source $name.tar.gz"
git -C "$root" archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$work/$name.tar.gz"
mkdir "$work/src"
tar -xzf "$work/$name.tar.gz" -C "$work/src"
src="$work/src/$name"

step "the page"
emcmake cmake -S "$src" -B "$work/web" >/dev/null
cmake --build "$work/web"
page="$work/web/tavrin.html"

step "Linux: the .deb and the .tar.gz"
cmake -S "$src" -B "$work/linux" -DTAVRIN_TESTS=OFF -DTAVRIN_WEB_PAGE="$page" >/dev/null
cmake --build "$work/linux"
(cd "$work/linux" && cpack -G DEB -B "$work/deb" >/dev/null)
linux="$name-linux-x86_64"
cmake --install "$work/linux" --strip --prefix "$work/stage/$linux" >/dev/null
python3 "$root/tools/archive.py" "$work/$linux.tar.gz" "$work/stage/$linux"

step "Windows: the .zip"
cmake -S "$src" -B "$work/windows" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
  -DTAVRIN_WEB_PAGE="$page" >/dev/null
cmake --build "$work/windows"
cmake --install "$work/windows" --strip --prefix "$work/stage-windows/$name" >/dev/null
python3 "$root/tools/archive.py" "$work/$name-windows-x86_64.zip" "$work/stage-windows/$name"

step "into $out"
files=("tavrin_${version}_amd64.deb" "$linux.tar.gz" "$name-windows-x86_64.zip" "$name.html" "$name.tar.gz")
cp "$work/deb/tavrin_${version}_amd64.deb" "$work/$linux.tar.gz" "$work/$name-windows-x86_64.zip" \
  "$work/$name.tar.gz" "$out/"
cp "$page" "$out/$name.html"
(cd "$out" && sha256sum "${files[@]}" | sort -k2 >SHA256SUMS && cat SHA256SUMS)
