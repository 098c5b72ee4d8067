#!/bin/bash
# The Windows players' texts made from this source as the Windows build
# makes them (README.txt, CHANGES.txt from the changelog, MANUAL.txt from
# the manual page's Windows form), held to what the zip's texts must be
# (tests/release/zip_texts_test.sh): Windows terms only.
#   players_texts_test.sh SOURCE_DIR GROFF
set -euo pipefail
src="$(cd "$1" && pwd)"
groff="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sed 's/@TAVRIN_VERSION@/0.0.0/;s/@TAVRIN_COMMIT_NAME@/0000000/' "$src/doc/readme-windows.txt.in" >"$work/readme.txt"
cmake -DINPUT="$work/readme.txt" -DOUTPUT="$work/README.txt" -P "$src/cmake/dos_text.cmake"
cmake -DINPUT="$src/doc/changelog" -DOUTPUT="$work/CHANGES.txt" -DCHANGES=1 -P "$src/cmake/dos_text.cmake"
cmake -DINPUT="$src/doc/tavrin.1" -DOUTPUT="$work/MANUAL.txt" -DGROFF="$groff" -P "$src/cmake/dos_text.cmake"
bash "$src/tests/release/zip_texts_test.sh" "$work" "$src"
