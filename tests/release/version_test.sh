#!/bin/bash
# One version: the CMake project's is the one in the manual page's header
# and at the top of the changelog, whose newest entry dates the manual
# page, each entry dated no earlier than the one below it; and, given a release folder, in the names of its files, the .debs'
# Version fields (a development build's with its commit's time and id
# after it) and the page's footer. One commit, the one the source
# tarball's header names (git archive writes it there): in the page's
# footer, in every program (a string of the file; tavrin.exe's version
# resource too), in the zip's README.txt and the Linux packages' README.
#   version_test.sh VERSION SOURCE_DIR [RELEASE_DIR]
set -euo pipefail
version="$1"
src="$2"
release="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }

th=$(grep -m1 '^\.TH ' "$src/doc/tavrin.1")
grep -qF "\"tavrin $version\"" <<<"$th" || fail "manual page header $th, not tavrin $version"
top=$(head -1 "$src/doc/changelog")
[[ "$top" == "tavrin ($version) "* ]] || fail "changelog begins $top, not tavrin ($version)"
dated=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p;T;q' "$src/doc/changelog")
day=$(date -u -d "$dated" +%F) || fail "the changelog's newest entry has no date: $dated"
[ "$(cut -d' ' -f4 <<<"$th")" = "$day" ] || fail "manual page header $th, not dated $day as the changelog"
# Each entry dated no earlier than the one below it, the one it follows.
later= above=
while read -r dated; do
  at=$(date -u -d "$dated" +%s) || fail "the changelog's entry dated $dated has no date"
  [ -z "$later" ] || [ "$at" -le "$later" ] || fail "the changelog's entry dated $above is above one dated later, $dated"
  later=$at above=$dated
done < <(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$src/doc/changelog")
[ -z "$release" ] && { echo "version $version agrees"; exit 0; }

debs=("tavrin_${version}_amd64.deb" "tavrin_${version}_arm64.deb" "tavrin_${version}_armhf.deb")
tgzs=("tavrin-$version-linux-x86_64.tar.gz" "tavrin-$version-linux-aarch64.tar.gz" "tavrin-$version-linux-armhf.tar.gz")
zip="tavrin-$version-windows-x86_64.zip"
for f in "${debs[@]}" "${tgzs[@]}" "$zip" "tavrin-$version.html" "tavrin-$version.tar.gz" SHA256SUMS; do
  [ -f "$release/$f" ] || fail "release holds no $f"
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
gzip -dc "$release/tavrin-$version.tar.gz" >"$work/source.tar"
full=$(git get-tar-commit-id <"$work/source.tar") || fail "the source tarball names no commit"
commit=${full:0:7}
[[ "$commit" =~ ^[0-9a-f]{7}$ ]] || fail "the source tarball names commit $full"
ident="tavrin $version (commit $commit)"
# names IN WHAT: the file IN holds the program's string naming the version and commit.
names() {
  strings "$1" >"$work/strings"
  grep -qxF "$ident" "$work/strings" || fail "$2 does not hold \"$ident\""
}

# A development build's .debs name the commit after the version, its
# time (UTC) first, which the source tarball holds beside its id, so that
# apt upgrades from one development build to the next.
deb_expected="$version"
if [[ "$version" == *~dev ]]; then
  time=$(tar -xOf "$work/source.tar" "tavrin-$version/cmake/archive_commit.txt" | sed -n 2p)
  [[ "$time" =~ ^[0-9]+$ ]] || fail "the source tarball's cmake/archive_commit.txt holds no commit time: $time"
  deb_expected="$version+$(date -u -d "@$time" +%Y%m%d.%H%M%S).$commit"
fi
for deb in "${debs[@]}"; do
  deb_version=$(dpkg-deb -f "$release/$deb" Version)
  [ "$deb_version" = "$deb_expected" ] || fail "$deb: Version $deb_version, not $deb_expected"
  rm -rf "$work/root"
  dpkg-deb -x "$release/$deb" "$work/root"
  names "$work/root/usr/bin/tavrin" "$deb's tavrin"
  grep -qxF "tavrin $version (commit $commit)" "$work/root/usr/share/doc/tavrin/README" \
    || fail "$deb's README does not name tavrin $version (commit $commit)"
  grep -q "id=\"version\">tavrin $version, commit $commit<" "$work/root/usr/share/doc/tavrin/tavrin.html" \
    || fail "$deb's page does not name tavrin $version, commit $commit"
done
for tgz in "${tgzs[@]}"; do
  tar -xzOf "$release/$tgz" "${tgz%.tar.gz}/bin/tavrin" >"$work/tavrin"
  names "$work/tavrin" "$tgz's tavrin"
done
unzip -p "$release/$zip" "tavrin-$version/tavrin.exe" >"$work/tavrin.exe"
names "$work/tavrin.exe" "$zip's tavrin.exe"
bash "$here/../package/version_resource_test.sh" "$work/tavrin.exe" "$version" "$commit" >/dev/null
unzip -p "$release/$zip" "tavrin-$version/README.txt" >"$work/README.txt"
[ "$(head -1 "$work/README.txt")" = $'tavrin '"$version"' for Windows (commit '"$commit"$')\r' ] \
  || fail "$zip's README.txt does not begin by naming tavrin $version and commit $commit"
unzip -p "$release/$zip" "tavrin-$version/CHANGES.txt" >"$work/CHANGES.txt"
[[ "$(head -1 "$work/CHANGES.txt")" == "tavrin $version, "* ]] || fail "$zip's CHANGES.txt does not begin with $version"
grep -q "id=\"version\">tavrin $version, commit $commit<" "$release/tavrin-$version.html" \
  || fail "the page's footer does not show tavrin $version, commit $commit"
grep -qF "<summary>What's new in $version</summary>" "$release/tavrin-$version.html" \
  || fail "the page has no What's new in $version"
# Its items travel packed with the page's scripts: the trial in a browser
# (page_trial.js) counts them as the page shows them.
echo "version $version and commit $commit agree"
