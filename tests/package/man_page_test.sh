#!/bin/bash
# The manual page renders without a single warning.
#   man_page_test.sh doc/tavrin.1
set -euo pipefail
warnings=$(groff -man -Tutf8 -ww "$1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings" >&2
  exit 1
fi
groff -man -Tutf8 -P-cbou "$1" 2>/dev/null | grep -q 'EXIT STATUS' || { echo "no EXIT STATUS section" >&2; exit 1; }
