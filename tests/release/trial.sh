#!/bin/bash
# Every file of a release tried as a player would, each report compared
# byte for byte with the built program's on the example season:
# SHA256SUMS checked; each .tar.gz unpacked and its tavrin run on its
# examples; each .deb lintian-clean (pedantic too), unpacked with
# dpkg-deb -x and run the same way; the arm programs static and stripped,
# run under qemu-user, and against the built program in generated cases
# too (cross_cases.py); the .zip unzipped into its one folder, its texts in
# CR LF, its README.txt the players' own, its tavrin.exe stripped, needing
# no DLL beyond the system's, run under Wine in its examples folder; the zip's tavrin.html and the page on
# its own opened in headless chromium on the examples; the source tarball
# built from scratch with the README's test command, and its tavrin run.
#   trial.sh RELEASE_DIR BUILT_PROGRAM
set -euo pipefail
release="$(cd "$1" && pwd)"
built="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
version=$(sed -n '1s/^tavrin (\([^)]*\)) .*/\1/p' "$source_dir/doc/changelog")
name="tavrin-$version"
work="$(mktemp -d)"
# Wine runs in a prefix of the trial's own, made before anything can end
# the trial, and at the end only that prefix's server is stopped: the
# caller's own Wine and its C: drive are never touched.
export WINEDEBUG=-all WINEPREFIX="$work/wine"
trap '[ ! -d "$work/wine" ] || WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok      $*"; }

(cd "$source_dir/examples" && "$built") >"$work/expected.out" 2>"$work/expected.err"
[ -s "$work/expected.out" ] && [ ! -s "$work/expected.err" ] || fail "the built program gives no clean report"
# same_report WHAT OUT ERR: a report byte for byte the built program's, and no message.
same_report() {
  cmp -s "$2" "$work/expected.out" || fail "$1: the report differs from the built program's"
  [ ! -s "$3" ] || fail "$1: messages: $(head -c 300 "$3")"
}

agree=$(bash "$here/version_test.sh" "$version" "$source_dir" "$release")
commit=$(sed -n 's/^version .* and commit \([0-9a-f]*\) agree$/\1/p' <<<"$agree")
ok "one version, $version, in the manual page, the changelog, the file names, the .debs and the page;
        one commit, $commit, in the page, every program and the README files"
(cd "$release" && sha256sum --check --quiet --strict SHA256SUMS) || fail "SHA256SUMS does not check"
listed=$(awk '{print $2}' "$release/SHA256SUMS" | tr '\n' ' ')
[ "$listed" = "$name-linux-aarch64.tar.gz $name-linux-armhf.tar.gz $name-linux-x86_64.tar.gz \
$name-windows-x86_64.zip $name.html $name.tar.gz tavrin_${version}_amd64.deb tavrin_${version}_arm64.deb \
tavrin_${version}_armhf.deb " ] || fail "SHA256SUMS lists $listed"
ok "SHA256SUMS checks, over the nine files"

# Each Linux architecture as its name in the .tar.gz's, Debian's name, and
# what runs its programs here.
for arch in x86_64:amd64: aarch64:arm64:qemu-aarch64-static armhf:armhf:qemu-arm-static; do
  IFS=: read -r linux debian emulator <<<"$arch"
  tgz="$name-linux-$linux"
  mkdir "$work/tgz-$linux"
  tar -xzf "$release/$tgz.tar.gz" -C "$work/tgz-$linux"
  top="$work/tgz-$linux/$tgz"
  [ "$(ls "$work/tgz-$linux")" = "$tgz" ] || fail "$tgz.tar.gz: not one folder $tgz"
  [ -f "$top/share/doc/tavrin/tavrin.html" ] || fail "$tgz.tar.gz holds no share/doc/tavrin/tavrin.html"
  [ ! -e "$top/share/lintian" ] || fail "$tgz.tar.gz holds the .deb's lintian override"
  (cd "$top/share/doc/tavrin/examples" && ${emulator:+$emulator} "$top/bin/tavrin") >"$work/tgz.out" 2>"$work/tgz.err"
  same_report "$tgz.tar.gz" "$work/tgz.out" "$work/tgz.err"
  readelf -S "$top/bin/tavrin" >"$work/sections"
  ! grep -qE ' \.(symtab|debug)' "$work/sections" || fail "$tgz.tar.gz: bin/tavrin is not stripped"
  readelf -l "$top/bin/tavrin" >"$work/segments"
  ! grep -qE 'INTERP|DYNAMIC' "$work/segments" || fail "$tgz.tar.gz: bin/tavrin is not statically linked"
  # Its README in its own terms: bin/tavrin run by its path, the manual
  # read by its path; the command it gives prints the report.
  readme="$top/share/doc/tavrin/README"
  grep -qF 'man -l share/man/man1/tavrin.1.gz' "$readme" && ! grep -qE 'man tavrin|run tavrin' "$readme" \
    || fail "$tgz.tar.gz: its README speaks of an installed program"
  command=$(sed -n 's/^    \(cd .*bin\/tavrin\)$/\1/p' "$readme")
  [ -n "$command" ] || fail "$tgz.tar.gz: its README gives no command to try it"
  if [ -z "$emulator" ]; then
    (cd "$top" && bash -c "$command") >"$work/tgz.out" 2>"$work/tgz.err"
    same_report "$tgz.tar.gz's README's command" "$work/tgz.out" "$work/tgz.err"
  fi
  ok "$tgz.tar.gz: its tavrin static and stripped, on its examples${emulator:+ under $emulator}; its README in its terms"

  deb="tavrin_${version}_$debian.deb"
  [ "$(dpkg-deb -f "$release/$deb" Architecture)" = "$debian" ] || fail "$deb: not for $debian"
  report=$(lintian --pedantic --display-level '>=pedantic' --fail-on error,warning,info,pedantic "$release/$deb" 2>&1) \
    || { echo "$report" >&2; fail "$deb: lintian"; }
  report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
  [ -z "$report" ] || { echo "$report" >&2; fail "$deb: lintian"; }
  root="$work/root-$debian"
  dpkg-deb -x "$release/$deb" "$root"
  [ -f "$root/usr/share/doc/tavrin/tavrin.html" ] || fail "$deb holds no /usr/share/doc/tavrin/tavrin.html"
  (cd "$root/usr/share/doc/tavrin/examples" && ${emulator:+$emulator} "$root/usr/bin/tavrin") \
    >"$work/deb.out" 2>"$work/deb.err"
  same_report "$deb" "$work/deb.out" "$work/deb.err"
  ok "$deb: lintian --pedantic clean; its tavrin on its examples${emulator:+ under $emulator}"
  if [ -n "$emulator" ]; then
    python3 "$here/cross_cases.py" "$built" "$emulator" "$top/bin/tavrin" "${TAVRIN_CROSS_CASES:-300}" >"$work/cases" \
      || { cat "$work/cases" >&2; fail "$tgz: a generated case differs from the built program"; }
    ok "$tgz: $(cat "$work/cases")"
  fi
done

zip="$release/$name-windows-x86_64.zip"
outside=$(unzip -Z1 "$zip" | grep -v "^$name/" || true)
[ -z "$outside" ] || fail ".zip: names outside $name/: $outside"
unzip -q "$zip" -d "$work/zip"
folder="$work/zip/$name"
for f in tavrin.exe tavrin.html README.txt LICENSE.txt MANUAL.txt CHANGES.txt examples/tavrin.ini examples/records; do
  [ -f "$folder/$f" ] || fail ".zip holds no $name/$f"
done
! grep -qiE 'cmake|ctest|build' "$folder/README.txt" || fail ".zip: README.txt speaks of building or tests"
for f in README.txt LICENSE.txt MANUAL.txt CHANGES.txt; do
  lines=$(tr -cd '\n' <"$folder/$f" | wc -c)
  [ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$folder/$f")" = "$lines" ] || fail ".zip: $f has line ends other than CR LF"
done
bash "$here/zip_texts_test.sh" "$folder" "$source_dir" >/dev/null
if x86_64-w64-mingw32-objdump -h "$folder/tavrin.exe" | grep '\.debug' >/dev/null; then
  fail ".zip: tavrin.exe is not stripped"
fi
if x86_64-w64-mingw32-objdump -p "$folder/tavrin.exe" | grep 'DLL Name' | grep -viE 'KERNEL32|msvcrt|api-ms-win'; then
  fail ".zip: tavrin.exe needs DLLs beyond the system's"
fi
wineboot --init >/dev/null 2>&1
(cd "$folder/examples" && wine ../tavrin.exe) >"$work/zip.out" 2>"$work/zip.err"
same_report ".zip" "$work/zip.out" "$work/zip.err"
ok ".zip: one folder, texts in CR LF for Windows players (README.txt, CHANGES.txt, MANUAL.txt), tavrin.exe stripped and
        on its own, under Wine on its examples"

# What's new holds the changelog's newest entry, item by item.
news_items=$(sed -n '/^ -- /q;/^  \* /p' "$source_dir/doc/changelog" | wc -l)
for page in "$folder/tavrin.html" "$release/$name.html"; do
  node "$here/page_trial.js" "$page" "$source_dir/examples" "$work/expected.out" "$version" "$commit" "$news_items" >/dev/null \
    || fail "the page $page"
done
ok "the zip's tavrin.html and $name.html in headless chromium on the examples"

mkdir "$work/source"
tar -xzf "$release/$name.tar.gz" -C "$work/source"
(cd "$work/source/$name" &&
  cmake -S . -B build -DTAVRIN_TESTS=ON && cmake --build build -j4 && ctest --test-dir build -j4 --output-on-failure) \
  >"$work/source.log" 2>&1 || { tail -40 "$work/source.log" >&2; fail "the source tarball does not build and pass its tests"; }
(cd "$work/source/$name/examples" && "$work/source/$name/build/tavrin") >"$work/source.out" 2>"$work/source.err"
same_report "source tarball" "$work/source.out" "$work/source.err"
# Built without options, it names its commit, from the tarball's own file.
grep -qxF -- "-- tavrin: built from commit $commit" "$work/source.log" \
  || fail "the source tarball's build does not say it is built from commit $commit"
strings "$work/source/$name/build/tavrin" >"$work/source.strings"
grep -qxF "tavrin $version (commit $commit)" "$work/source.strings" \
  || fail "the source tarball's tavrin does not name tavrin $version (commit $commit)"
ok "the source tarball: built with the README's test command, its tests pass, its tavrin on its examples and
        naming commit $commit"
