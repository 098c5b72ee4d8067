#!/bin/bash
# The .deb passes lintian with no error and no warning.
#   lintian_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/*.deb)
# Errors and warnings only; informational tags and overridden ones pass.
# As root lintian says so first; that line is no finding.
status=0
report=$(lintian --fail-on error,warning --display-level '>=warning' "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
if [ $status -ne 0 ] || [ -n "$report" ]; then
  echo "$report" >&2
  exit 1
fi
echo "lintian: no errors, no warnings"
