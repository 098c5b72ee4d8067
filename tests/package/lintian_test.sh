#!/bin/bash
# The .deb passes lintian with no finding at all, pedantic ones included;
# with "warning", with no error and no warning (a dynamically linked
# program draws lintian's informational hardening hints, which Debian's own
# build flags answer).
#   lintian_test.sh BUILD_DIR [pedantic|warning]
set -euo pipefail
build="$1"
level="${2:-pedantic}"
case "$level" in
  pedantic) flags=(--pedantic --display-level '>=pedantic' --fail-on error,warning,info,pedantic) ;;
  warning) flags=(--display-level '>=warning' --fail-on error,warning) ;;
  *) echo "lintian_test.sh: level pedantic or warning, not $level" >&2; exit 2 ;;
esac
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/*.deb)
# Overridden tags pass. As root lintian says so first; that line is no finding.
status=0
report=$(lintian "${flags[@]}" "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
if [ $status -ne 0 ] || [ -n "$report" ]; then
  echo "$report" >&2
  exit 1
fi
echo "lintian ($level): no findings"
