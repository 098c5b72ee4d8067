#!/bin/bash
# The manual page renders without a single warning, as the manual page
# and in its Windows form (MANUAL.txt of the zip, -rwindows=1).
#   man_page_test.sh doc/tavrin.1
set -euo pipefail
for form in -rwindows=0 -rwindows=1; do
  warnings=$(groff -man -Tutf8 -ww "$form" "$1" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$form: $warnings" >&2
    exit 1
  fi
  # Rendered whole before it is searched: grep -q stops at the first match
  # and would leave groff writing to a closed pipe, which fails the pipeline.
  text=$(groff -man -Tutf8 -P-cbou "$form" "$1" 2>/dev/null)
  grep -q 'EXIT STATUS' <<<"$text" || { echo "$form: no EXIT STATUS section" >&2; exit 1; }
done
