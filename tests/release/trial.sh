#!/bin/bash
# Every file of a release tried as a player would, each report compared
# byte for byte with the built program's on the example season:
# SHA256SUMS checked; the .tar.gz unpacked and its tavrin run on its
# examples; the .deb lintian-clean (pedantic too), unpacked with dpkg-deb -x
# and run the same way; the .zip unzipped into its one folder, its texts in
# CR LF, its tavrin.exe stripped, needing no DLL beyond the system's, run
# under Wine in its examples folder; the zip's tavrin.html and the page on
# its own opened in headless chromium on the examples; the source tarball
# built from scratch with the README's test command, and its tavrin run.
#   trial.sh RELEASE_DIR BUILT_PROGRAM
set -euo pipefail
release="$(cd "$1" && pwd)"
built="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
version=$(sed -n 's/^project(tavrin VERSION \([^ ]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
name="tavrin-$version"
work="$(mktemp -d)"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok      $*"; }

(cd "$source_dir/examples" && "$built") >"$work/expected.out" 2>"$work/expected.err"
[ -s "$work/expected.out" ] && [ ! -s "$work/expected.err" ] || fail "the built program gives no clean report"
# same_report WHAT OUT ERR: a report byte for byte the built program's, and no message.
same_report() {
  cmp -s "$2" "$work/expected.out" || fail "$1: the report differs from the built program's"
  [ ! -s "$3" ] || fail "$1: messages: $(head -c 300 "$3")"
}

bash "$here/version_test.sh" "$version" "$source_dir" "$release" >/dev/null
ok "one version, $version, in the manual page, the changelog, the file names, the .deb and the page"
(cd "$release" && sha256sum --check --quiet --strict SHA256SUMS) || fail "SHA256SUMS does not check"
listed=$(awk '{print $2}' "$release/SHA256SUMS" | tr '\n' ' ')
[ "$listed" = "$name-linux-x86_64.tar.gz $name-windows-x86_64.zip $name.html $name.tar.gz tavrin_${version}_amd64.deb " ] \
  || fail "SHA256SUMS lists $listed"
ok "SHA256SUMS checks, over the five files"

mkdir "$work/tgz"
tar -xzf "$release/$name-linux-x86_64.tar.gz" -C "$work/tgz"
top="$work/tgz/$name-linux-x86_64"
[ "$(ls "$work/tgz")" = "$name-linux-x86_64" ] || fail ".tar.gz: not one folder $name-linux-x86_64"
[ -f "$top/share/doc/tavrin/tavrin.html" ] || fail ".tar.gz holds no share/doc/tavrin/tavrin.html"
[ ! -e "$top/share/lintian" ] || fail ".tar.gz holds the .deb's lintian override"
(cd "$top/share/doc/tavrin/examples" && "$top/bin/tavrin") >"$work/tgz.out" 2>"$work/tgz.err"
same_report ".tar.gz" "$work/tgz.out" "$work/tgz.err"
ok ".tar.gz: its tavrin on its examples"

deb="$release/tavrin_${version}_amd64.deb"
report=$(lintian --pedantic --display-level '>=pedantic' --fail-on error,warning,info,pedantic "$deb" 2>&1) \
  || { echo "$report" >&2; fail ".deb: lintian"; }
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
[ -z "$report" ] || { echo "$report" >&2; fail ".deb: lintian"; }
dpkg-deb -x "$deb" "$work/root"
[ -f "$work/root/usr/share/doc/tavrin/tavrin.html" ] || fail ".deb holds no /usr/share/doc/tavrin/tavrin.html"
(cd "$work/root/usr/share/doc/tavrin/examples" && "$work/root/usr/bin/tavrin") >"$work/deb.out" 2>"$work/deb.err"
same_report ".deb" "$work/deb.out" "$work/deb.err"
ok ".deb: lintian --pedantic clean; its tavrin on its examples"

zip="$release/$name-windows-x86_64.zip"
outside=$(unzip -Z1 "$zip" | grep -v "^$name/" || true)
[ -z "$outside" ] || fail ".zip: names outside $name/: $outside"
unzip -q "$zip" -d "$work/zip"
folder="$work/zip/$name"
for f in tavrin.exe tavrin.html README.txt LICENSE.txt MANUAL.txt examples/tavrin.ini examples/records; do
  [ -f "$folder/$f" ] || fail ".zip holds no $name/$f"
done
for f in README.txt LICENSE.txt MANUAL.txt; do
  lines=$(tr -cd '\n' <"$folder/$f" | wc -c)
  [ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$folder/$f")" = "$lines" ] || fail ".zip: $f has line ends other than CR LF"
done
if x86_64-w64-mingw32-objdump -h "$folder/tavrin.exe" | grep -q '\.debug'; then
  fail ".zip: tavrin.exe is not stripped"
fi
if x86_64-w64-mingw32-objdump -p "$folder/tavrin.exe" | grep 'DLL Name' | grep -viE 'KERNEL32|msvcrt|api-ms-win'; then
  fail ".zip: tavrin.exe needs DLLs beyond the system's"
fi
export WINEDEBUG=-all WINEPREFIX="$work/wine"
wineboot --init >/dev/null 2>&1
(cd "$folder/examples" && wine ../tavrin.exe) >"$work/zip.out" 2>"$work/zip.err"
same_report ".zip" "$work/zip.out" "$work/zip.err"
ok ".zip: one folder, texts in CR LF, tavrin.exe stripped and on its own, under Wine on its examples"

for page in "$folder/tavrin.html" "$release/$name.html"; do
  node "$here/page_trial.js" "$page" "$source_dir/examples" "$work/expected.out" "$version" >/dev/null \
    || fail "the page $page"
done
ok "the zip's tavrin.html and $name.html in headless chromium on the examples"

mkdir "$work/source"
tar -xzf "$release/$name.tar.gz" -C "$work/source"
(cd "$work/source/$name" &&
  cmake -S . -B build -DTAVRIN_TESTS=ON && cmake --build build -j && ctest --test-dir build -j4 --output-on-failure) \
  >"$work/source.log" 2>&1 || { tail -40 "$work/source.log" >&2; fail "the source tarball does not build and pass its tests"; }
(cd "$work/source/$name/examples" && "$work/source/$name/build/tavrin") >"$work/source.out" 2>"$work/source.err"
same_report "source tarball" "$work/source.out" "$work/source.err"
ok "the source tarball: built with the README's test command, its tests pass, its tavrin on its examples"
