#!/bin/bash
# The zip's CHANGES.txt: a made-up changelog told as plain text for
# players (cmake/dos_text.cmake -DCHANGES=1), byte for byte: each entry's
# version and day, or "not yet released", its lines as written (a ";"
# and a blank line between them included), CR LF line ends, and nothing
# of the package's syntax or addresses.
#   changes_text_test.sh SOURCE_DIR
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/changelog" <<'CHANGELOG'
tavrin (2.1.0~dev) UNRELEASED; urgency=medium

  * Laps of an hour; the report; the page.

  * A second line
    that goes on.

 -- A. Packager <a.packager@example.invalid>  Mon, 04 Jan 2027 10:00:00 +0000

tavrin (2.0.0) unstable; urgency=low

  * The first release.

 -- A. Packager <a.packager@example.invalid>  Sun, 31 Oct 2027 09:30:00 -0100
CHANGELOG
cmake -DINPUT="$work/changelog" -DOUTPUT="$work/CHANGES.txt" -DCHANGES=1 -P "$src/cmake/dos_text.cmake"
printf '%s\r\n' "tavrin 2.1.0~dev, not yet released" "" "  * Laps of an hour; the report; the page." \
  "  * A second line" "    that goes on." "" "tavrin 2.0.0, 31 October 2027" "" "  * The first release." \
  >"$work/expected"
if ! cmp -s "$work/expected" "$work/CHANGES.txt"; then
  diff "$work/expected" "$work/CHANGES.txt" >&2 || true
  echo "FAIL: the changelog is not told as the players' CHANGES.txt" >&2
  exit 1
fi
echo "CHANGES.txt as expected"
