#!/bin/bash
# The zip's texts for Windows players, unpacked in FOLDER: CHANGES.txt
# tells every entry of the changelog with none of the package's syntax or
# addresses, nor a Linux path, command or package; MANUAL.txt is the
# manual's Windows form, with no Linux path or command; README.txt and MANUAL.txt say how to widen a command prompt.
#   zip_texts_test.sh FOLDER SOURCE_DIR
set -euo pipefail
folder="$1"
src="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
# lacks FILE PATTERN WHAT: no line of FILE matches the extended PATTERN.
lacks() {
  if grep -nE -- "$2" "$1" >&2; then fail "$(basename "$1") holds $3"; fi
}
# holds FILE TEXT: FILE holds TEXT.
holds() {
  grep -qF -- "$2" "$1" || fail "$(basename "$1") does not say $2"
}

changes="$folder/CHANGES.txt"
lacks "$changes" '^tavrin \(|; urgency=|UNRELEASED|unstable' "a changelog entry's first line"
lacks "$changes" '^ -- |@|<[^>]*>' "a changelog trailer or an address"
lacks "$changes" '\| *head|/usr/|~/|\.deb\b|\bman tavrin' "a Linux path, command or package"
version=$(sed -n '1s/^tavrin (\([^)]*\)) .*/\1/p' "$src/doc/changelog")
[[ "$(head -1 "$changes")" == "tavrin $version, "* ]] || fail "CHANGES.txt does not begin with tavrin $version"
headings=$(grep -c '^tavrin (' "$src/doc/changelog")
[ "$(grep -cE '^tavrin [^ ]+, ' "$changes")" = "$headings" ] || fail "CHANGES.txt does not tell the changelog's $headings entries"
[ "$(grep -c '^  \* ' "$changes")" = "$(grep -c '^  \* ' "$src/doc/changelog")" ] \
  || fail "CHANGES.txt does not hold every line of the changelog"

manual="$folder/MANUAL.txt"
lacks "$manual" '/usr/|/dev/|~/|ln -s|lp -o|lp\(1\)|iconv|tr -d|c:/f1gp|Ctrl-D' "a Linux path or command"
lacks "$manual" '[a-z]/[a-z-]+\.(set|bak)|POSIX' "a path with / or the POSIX rules"
for text in 'C:\F1GP\' 'copy /b report.prn PRN' 'mode con cols=126' 'chcp 437' 'examples\' '..\tavrin.exe'; do
  holds "$manual" "$text"
done
holds "$folder/README.txt" 'mode con cols=126'
echo "the zip's CHANGES.txt, MANUAL.txt and README.txt are for Windows players"
