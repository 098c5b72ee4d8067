#!/bin/bash
# One version: the CMake project's is the one in the manual page's header
# and at the top of the changelog, and, given a release folder, in the
# names of its files, the .deb's Version field and the page's footer.
#   version_test.sh VERSION SOURCE_DIR [RELEASE_DIR]
set -euo pipefail
version="$1"
src="$2"
release="${3:-}"
fail() { echo "FAIL: $*" >&2; exit 1; }

th=$(grep -m1 '^\.TH ' "$src/doc/tavrin.1")
grep -qF "\"tavrin $version\"" <<<"$th" || fail "manual page header $th, not tavrin $version"
top=$(head -1 "$src/doc/changelog")
[[ "$top" == "tavrin ($version) "* ]] || fail "changelog begins $top, not tavrin ($version)"

if [ -n "$release" ]; then
  for f in "tavrin_${version}_amd64.deb" "tavrin-$version-linux-x86_64.tar.gz" \
           "tavrin-$version-windows-x86_64.zip" "tavrin-$version.html" "tavrin-$version.tar.gz" SHA256SUMS; do
    [ -f "$release/$f" ] || fail "release holds no $f"
  done
  deb_version=$(dpkg-deb -f "$release/tavrin_${version}_amd64.deb" Version)
  [ "$deb_version" = "$version" ] || fail ".deb Version $deb_version"
  grep -q "id=\"version\">tavrin $version<" "$release/tavrin-$version.html" \
    || fail "the page's footer does not show tavrin $version"
fi
echo "version $version agrees"
