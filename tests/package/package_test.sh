#!/bin/bash
# The install and both packages hold the program and its manual page, and
# the .deb carries a name, a version, a maintainer and a description.
#   package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/tavrin" ] || fail "install: no bin/tavrin"
[ -f "$work/prefix/share/man/man1/tavrin.1.gz" ] || fail "install: no share/man/man1/tavrin.1.gz"
"$work/prefix/bin/tavrin" -I -R -S | head -c 25 | grep -q '^01 Phoenix        81  Q: $' \
  || fail "installed program does not print the report"

(cd "$build" && cpack -B "$work/packages" >/dev/null)
deb=$(ls "$work"/packages/*.deb) || fail "no .deb"
tgz=$(ls "$work"/packages/*.tar.gz) || fail "no .tar.gz"

contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/bin/tavrin$' <<<"$contents" || fail ".deb holds no /usr/bin/tavrin"
grep -q ' ./usr/share/man/man1/tavrin.1.gz$' <<<"$contents" || fail ".deb holds no manual page"
for field in Package Version Maintainer Description; do
  value=$(dpkg-deb -f "$deb" "$field")
  [ -n "$value" ] || fail ".deb has no $field"
done
[ "$(dpkg-deb -f "$deb" Package)" = tavrin ] || fail "package name"

listing=$(tar tzf "$tgz")
grep -q '/bin/tavrin$' <<<"$listing" || fail ".tar.gz holds no bin/tavrin"
grep -q '/share/man/man1/tavrin.1.gz$' <<<"$listing" || fail ".tar.gz holds no manual page"
echo "install, .deb and .tar.gz hold the program and its manual page"
