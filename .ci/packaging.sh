#!/bin/bash
# What packagers ran into, kept mended: a clang build that builds, installs
# stripped and packages as gcc's does; a strip that fails failing the
# install and cpack; a dynamically linked .deb that declares what it links;
# -DTAVRIN_TESTS=ON without GoogleTest naming its Debian package; strict
# mode only when asked for, whatever the environment says. Each build is in
# a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok      $*"; }
stripped() { ! readelf -S "$1" | grep ' \.symtab ' >/dev/null; }

CC=clang CXX=clang++ cmake -S . -B "$work/clang" -DTAVRIN_TESTS=OFF -DTAVRIN_STRICT=ON >/dev/null
cmake --build "$work/clang" >/dev/null
cmake --install "$work/clang" --strip --prefix "$work/clang-prefix" >/dev/null
stripped "$work/clang-prefix/bin/tavrin" || fail "clang: install --strip left the program unstripped"
bash tests/package/package_test.sh "$work/clang" "$work/clang/tavrin" >/dev/null
bash tests/package/lintian_test.sh "$work/clang" >/dev/null
ok "clang: builds, installs stripped, packages, and its .deb is lintian clean"

cmake -S . -B "$work/false-strip" -DTAVRIN_TESTS=OFF -DCMAKE_STRIP=/bin/false >/dev/null
cmake --build "$work/false-strip" >/dev/null
if cmake --install "$work/false-strip" --strip --prefix "$work/false-prefix" >"$work/log" 2>&1; then
  fail "install --strip with a strip that fails succeeded"
fi
grep -q 'tavrin: /bin/false failed on ' "$work/log" || fail "install --strip: $(cat "$work/log")"
if (cd "$work/false-strip" && cpack -G DEB -B "$work/false-packages") >/dev/null 2>&1; then
  fail "cpack with a strip that fails succeeded"
fi
ok "a strip that fails fails the install and cpack"

cmake -S . -B "$work/dynamic" -DTAVRIN_TESTS=OFF -DTAVRIN_STATIC=OFF >/dev/null
cmake --build "$work/dynamic" >/dev/null
(cd "$work/dynamic" && cpack -G DEB -B "$work/dynamic-packages" >/dev/null 2>&1)
depends=$(dpkg-deb -f "$work"/dynamic-packages/*.deb Depends)
grep -q '^libc6 ' <<<"$depends" || fail "the dynamic .deb depends on '$depends', not libc6"
bash tests/package/lintian_test.sh "$work/dynamic" warning >/dev/null
ok "the dynamically linked .deb depends on $depends, and has no lintian error or warning"

if cmake -S . -B "$work/no-gtest" -DTAVRIN_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/log" 2>&1; then
  fail "-DTAVRIN_TESTS=ON without GoogleTest configured"
fi
# CMake wraps its error messages; the words are looked for across lines.
tr -s ' \n' ' ' <"$work/log" | grep >/dev/null 'needs GoogleTest, which was not found (Debian: libgtest-dev)' || fail "-DTAVRIN_TESTS=ON without GoogleTest: $(cat "$work/log")"
ok "-DTAVRIN_TESTS=ON without GoogleTest names libgtest-dev"

CI=true cmake -S . -B "$work/ci-set" -DTAVRIN_TESTS=OFF >/dev/null
grep -qx 'TAVRIN_STRICT:BOOL=OFF' "$work/ci-set/CMakeCache.txt" || fail "the variable CI turned strict mode on"
ok "CI=true in the environment leaves strict mode off"
