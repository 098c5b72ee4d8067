#!/bin/bash
# The unit tests built for arm64 and armhf with Debian's cross compilers
# (GoogleTest from its sources, /usr/src/googletest) and run under
# qemu-user. They are linked statically: qemu's -L prefix, which a dynamic
# program would need, also changes where absolute paths lead, which the
# file layer's tests look at.
#   cross_unit_tests.sh SOURCE_DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for arch in aarch64-linux-gnu:qemu-aarch64-static arm-linux-gnueabihf:qemu-arm-static; do
  IFS=: read -r triple emulator <<<"$arch"
  cmake -S "$src" -B "$work/$triple" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/$triple.cmake" -DTAVRIN_TESTS=ON \
    -DTAVRIN_STRICT=ON -DTAVRIN_GTEST_SOURCE=/usr/src/googletest -DCMAKE_EXE_LINKER_FLAGS=-static >"$work/log" 2>&1 \
    && cmake --build "$work/$triple" --target unit_tests >>"$work/log" 2>&1 \
    || { tail -40 "$work/log" >&2; echo "FAIL: the unit tests for $triple do not build" >&2; exit 1; }
  "$emulator" "$work/$triple/tests/unit_tests" >"$work/log" 2>&1 \
    || { cat "$work/log" >&2; echo "FAIL: the unit tests for $triple under $emulator" >&2; exit 1; }
  echo "ok      the unit tests for $triple under $emulator: $(grep -m1 '^\[  PASSED  \]' "$work/log")"
done
