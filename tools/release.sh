#!/bin/bash
# Makes the release from the commit checked out: every file a player or a
# packager downloads, in one folder, the same bytes at every run, in any
# folder and whatever the releaser's settings.
#   tools/release.sh [--dev] [--check] [FOLDER]   (default: release/ in the clone)
# The changelog's newest entry says what is made. A released entry
# (distribution unstable) makes the release of its version, and only from
# a commit made no later than the entry's date (the release's date); an
# entry not yet released (distribution UNRELEASED, version 1.2.0~dev) is
# refused, unless --dev asks for a development build of it, named by that
# version, from a commit of any date: what CI makes between releases.
# --dev with a released entry is refused too, and so is an entry whose
# version and distribution disagree (1.2.0~dev released, or 1.2.0 not
# released). --check makes the checks
# and says what would be made, building nothing.
# FOLDER then holds
#   tavrin_VERSION_amd64.deb              Debian and Ubuntu
#   tavrin_VERSION_arm64.deb              Raspberry Pi OS (64-bit), Debian on arm64
#   tavrin_VERSION_armhf.deb              Raspberry Pi OS (32-bit), Debian on armhf
#   tavrin-VERSION-linux-x86_64.tar.gz    other Linux
#   tavrin-VERSION-linux-aarch64.tar.gz   other Linux on 64-bit ARM
#   tavrin-VERSION-linux-armhf.tar.gz     other Linux on 32-bit ARM (ARMv7, hard float)
#   tavrin-VERSION-windows-x86_64.zip     Windows: tavrin.exe, tavrin.html, the examples, texts
#   tavrin-VERSION.html                   the page on its own, for any system with a browser
#   tavrin-VERSION.tar.gz                 the source, as `git archive` gives it
#   SHA256SUMS
# A development build's .debs, named by its version too, say in their
# Version the commit's time and id (1.2.0~dev+20270102.224612.abc1234),
# so that apt upgrades from one to the next.
# Everything is built from the source tarball, unpacked in a scratch
# folder, so nothing of the clone but its commit goes in; a clone with
# changes not committed is refused, and so is a manual page whose header
# is not the entry's version and day. Each file names the commit, which
# the builds read from the tarball (cmake/archive_commit.txt), as a
# packager's build of it does. SOURCE_DATE_EPOCH, when not set, is the
# commit's time; every file time in the packages is that time. Each step's
# time is printed.
# Needs git, cmake, g++, gzip, python3, groff, dpkg-deb, Debian's
# emscripten, mingw-w64 (g++-mingw-w64-x86-64-posix) and the ARM cross
# compilers (g++-aarch64-linux-gnu, g++-arm-linux-gnueabihf).
set -euo pipefail
# The builds see none of the caller's environment but the path, the home
# folder, the scratch folder, the job count and SOURCE_DATE_EPOCH: no
# CFLAGS, CC, CMAKE_* defaults, DESTDIR, GZIP options or locale reach them.
if [ -z "${TAVRIN_RELEASE_ENV:-}" ]; then
  exec env -i TAVRIN_RELEASE_ENV=1 PATH="$PATH" HOME="${HOME:-/}" ${TMPDIR:+TMPDIR="$TMPDIR"} \
    ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH"} \
    ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL"} \
    bash "$0" "$@"
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
dev= check=
while [ $# -gt 0 ]; do
  case "$1" in
  --dev) dev=1 ;;
  --check) check=1 ;;
  -*) echo "usage: tools/release.sh [--dev] [--check] [FOLDER]" >&2; exit 1 ;;
  *) break ;;
  esac
  shift
done
[ $# -le 1 ] || { echo "usage: tools/release.sh [--dev] [--check] [FOLDER]" >&2; exit 1; }
out="${1:-$root/release}"
export TZ=UTC LC_ALL=C
umask 022
since=
step() {
  [ -z "$since" ] || echo "   ($((SECONDS - since)) s)"
  since=$SECONDS
  echo "== release: $*"
}
fail() { echo "release: $*" >&2; exit 1; }

# git as the release reads the commit: no line-end conversion, the archive's
# modes fixed, no attributes but the commit's own, whatever the releaser's
# git settings say.
g() {
  GIT_CONFIG_NOSYSTEM=1 GIT_ATTR_NOSYSTEM=1 git -C "$root" -c core.autocrlf=false -c core.eol=lf \
    -c tar.umask=0002 -c core.attributesFile=/dev/null "$@"
}
# The work tree is compared with the commit under the releaser's own
# settings, with which it was checked out.
changed=$(git -C "$root" status --porcelain)
[ -z "$changed" ] || fail "changes not committed, which the release would not hold:
$changed"
commit=$(g rev-parse HEAD)
committed=$(g log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$committed}"
changelog=$(g show HEAD:doc/changelog)
version=$(sed -n '1s/^tavrin (\([^)]*\)) [^;]*;.*/\1/p' <<<"$changelog")
distribution=$(sed -n '1s/^tavrin ([^)]*) \([^;]*\);.*/\1/p' <<<"$changelog")
[ -n "$version" ] || fail "the changelog's newest entry names no version"
dated=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p;T;q' <<<"$changelog")
[ -n "$dated" ] && dated_at=$(date -d "$dated" +%s) || fail "the changelog's newest entry has no date"
# The version and the distribution say the same: a development version
# (1.2.0~dev) is not released (UNRELEASED), a release's version (1.2.0)
# is released. Said here, naming the line to change, rather than at the
# build's configure.
numbers=${version%~dev}
if [ "$version" != "$numbers" ] && [ "$distribution" != UNRELEASED ]; then
  fail "the changelog's newest entry, $version, is a development version but released ($distribution): \
to release it, name it $numbers; to keep it a development build, make its distribution UNRELEASED"
elif [ "$version" = "$numbers" ] && [ "$distribution" = UNRELEASED ]; then
  fail "the changelog's newest entry, $version, is not released (UNRELEASED) but names a release's version: \
to keep it a development build, name it $numbers~dev; to release it, make its distribution unstable"
fi
if [ "$distribution" = UNRELEASED ]; then
  [ -n "$dev" ] || fail "the changelog's newest entry, $version, is not released (UNRELEASED): \
a release is made from a released entry; --dev makes a development build of it"
  made="$version, a development build,"
else
  [ -z "$dev" ] || fail "the changelog's newest entry, $version, is released: its release is made without --dev"
  [ "$dated_at" -ge "$committed" ] || fail "the changelog's newest entry is dated $dated, before the commit \
($(date -d "@$committed" -R)): date it when the release is made"
  made="$version"
fi
# The manual page's header names the entry's version and day. The page is
# read whole first: a reader that stops at the header would leave git
# writing to a closed pipe, and the release would end there unsaid.
manual=$(g show HEAD:doc/tavrin.1)
th=$(sed -n '/^\.TH /{p;q}' <<<"$manual")
[ "$th" = ".TH TAVRIN 1 $(date -u -d "$dated" +%F) \"tavrin $version\" \"User Commands\"" ] \
  || fail "the manual page's header is $th: not tavrin $version of $(date -u -d "$dated" +%F)"
if [ -n "$check" ]; then
  echo "release: tavrin $made from commit $commit would be made"
  exit 0
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
name="tavrin-$version"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "== release: tavrin $made from commit $commit"

step "source $name.tar.gz"
g archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$work/$name.tar.gz"
mkdir "$work/src"
tar -xzf "$work/$name.tar.gz" -C "$work/src"
src="$work/src/$name"
python3 "$src/tools/tree_check.py" "$root" "$commit" "$src"

step "the page"
emcmake cmake -S "$src" -B "$work/web" >/dev/null
cmake --build "$work/web"
page="$work/web/tavrin.html"

# linux ARCH [TOOLCHAIN]: the .deb and the .tar.gz of one architecture.
linux() {
  local build="$work/linux-$1" folder="$name-linux-$1"
  cmake -S "$src" -B "$build" -DTAVRIN_TESTS=OFF -DTAVRIN_WEB_PAGE="$page" \
    ${2:+-DCMAKE_TOOLCHAIN_FILE="$src/cmake/$2.cmake"} >/dev/null
  cmake --build "$build"
  (cd "$build" && cpack -G DEB -B "$work/deb-$1" >/dev/null)
  # Named by the version, as the other files are; a development build's
  # Version inside names its commit too (cmake/deb_version.cmake).
  local deb
  deb=$(ls "$work/deb-$1"/tavrin_*.deb)
  cp "$deb" "$work/tavrin_${version}_$(dpkg-deb -f "$deb" Architecture).deb"
  # The install with the .tar.gz's README, in its terms, in place of an
  # installed program's (cmake/unix_install.cmake).
  cmake --install "$build" --strip --component Unspecified --prefix "$work/stage-$1/$folder" >/dev/null
  cmake --install "$build" --component tarball_only --prefix "$work/stage-$1/$folder" >/dev/null
  python3 "$src/tools/archive.py" "$work/$folder.tar.gz" "$work/stage-$1/$folder"
}
step "Linux: the .deb and the .tar.gz"
linux x86_64
step "Raspberry Pi, 64-bit: the arm64 .deb and the aarch64 .tar.gz"
linux aarch64 aarch64-linux-gnu
step "Raspberry Pi, 32-bit: the armhf .deb and the armhf .tar.gz"
linux armhf arm-linux-gnueabihf

step "Windows: the .zip"
cmake -S "$src" -B "$work/windows" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
  -DTAVRIN_WEB_PAGE="$page" >/dev/null
cmake --build "$work/windows"
cmake --install "$work/windows" --strip --prefix "$work/stage-windows/$name" >/dev/null
python3 "$src/tools/archive.py" "$work/$name-windows-x86_64.zip" "$work/stage-windows/$name"

step "into $out"
cp "$page" "$work/$name.html"
files=("tavrin_${version}_amd64.deb" "tavrin_${version}_arm64.deb" "tavrin_${version}_armhf.deb"
  "$name-linux-x86_64.tar.gz" "$name-linux-aarch64.tar.gz" "$name-linux-armhf.tar.gz"
  "$name-windows-x86_64.zip" "$name.html" "$name.tar.gz")
for f in "${files[@]}"; do cp "$work/$f" "$out/"; done
(cd "$out" && sha256sum "${files[@]}" | sort -k2 >SHA256SUMS && cat SHA256SUMS)
step "done"
