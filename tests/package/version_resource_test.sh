#!/bin/bash
# tavrin.exe's version resource, read back from the file: the project's
# version, the program's names, the licence's copyright, the commit it was
# built from, and no time stamp.
#   version_resource_test.sh TAVRIN_EXE VERSION COMMIT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="$1"
version="$2"
commit="$3"
copyright=$(head -1 "$here/../../LICENSE")
# The numbers of a development version (1.2.0~dev) are its release's.
numbers="${version%%~*}"
expected="file version: $numbers.0
product version: $numbers.0
Comments: commit $commit
FileDescription: tavrin: the season report of lap records and setups
FileVersion: $version
InternalName: tavrin
LegalCopyright: $copyright (ISC licence)
OriginalFilename: tavrin.exe
ProductName: tavrin
ProductVersion: $version
time stamp: 0"
shown=$(python3 "$here/version_resource.py" "$exe")
if [ "$shown" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$shown") >&2 || true
  echo "FAIL: $exe: its version resource is not the one expected" >&2
  exit 1
fi
echo "version resource: tavrin $version, commit $commit"
