#!/bin/bash
# The Windows build: tavrin.exe cross-compiled with mingw-w64, statically
# linked (no DLLs beside it), its version resource and the string naming its
# version and commit read back, the end-to-end tests run against it under
# Wine (in a prefix of their own, leaving the caller's untouched), and the
# double-click trial (tests/windows/console_trial.sh).
# Installs what it needs from Debian's packages.
#   .ci/windows.sh LINUX_BUILD_DIR   (where e2e_tests was built)
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build="$1"

need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || need+=(wine wine64)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTAVRIN_STRICT=ON
cmake --build build-windows -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
exe="$PWD/build-windows/tavrin.exe"
if x86_64-w64-mingw32-objdump -p "$exe" | grep 'DLL Name' | grep -viE 'KERNEL32|msvcrt|api-ms-win'; then
  echo "tavrin.exe needs DLLs beyond the system's" >&2
  exit 1
fi
# The version and the commit, in the version resource and as a string of the file.
version=$(sed -n '1s/^tavrin (\([^)]*\)) .*/\1/p' doc/changelog)
commit=unknown
[ "$(git rev-parse --show-toplevel 2>/dev/null)" != "$(pwd -P)" ] || commit=$(git rev-parse HEAD | cut -c1-7)
bash tests/package/version_resource_test.sh "$exe" "$version" "$commit"
strings "$exe" >"$exe.strings"
grep -qxF "tavrin $version (commit $commit)" "$exe.strings" || { echo "tavrin.exe does not name tavrin $version (commit $commit)" >&2; exit 1; }

export WINEDEBUG=-all
# The end-to-end tests make a Wine prefix of their own; they are run here
# beside a prefix standing for a player's, with its Wine server running
# and a C:\F1GP of its own, which they must leave as they found them. So
# must the release's trial, here ended early by a release folder that
# holds nothing.
bash tests/release/caller_prefix_test.sh \
  env TAVRIN_TEST_WINE="$(command -v wine)" TAVRIN_TEST_PROGRAM="$exe" "$linux_build/tests/e2e_tests"
nothing="$(mktemp -d)"
bash tests/release/caller_prefix_test.sh --may-fail bash tests/release/trial.sh "$nothing" "$linux_build/tavrin"
rmdir "$nothing"
# A double-clicked tavrin.exe in a console window of its own, on a virtual
# display.
bash tests/windows/console_trial.sh "$exe" build-windows/console-trial
