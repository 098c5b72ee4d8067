#!/bin/bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS
# (default 30) from a copy of its seed corpus. Exits non-zero on any
# finding; a crashing input is left as fuzz/findings/<target>/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTAVRIN_FUZZ=ON -DTAVRIN_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
while read -r target; do
  mkdir -p "$work/$target" "fuzz/findings/$target"
  cp fuzz/corpus/$target/* "$work/$target/"
  if build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$PWD/fuzz/findings/$target/" "$work/$target" \
      </dev/null >"$work/$target.log" 2>&1; then
    runs=$(grep -o 'number_of_executed_units: [0-9]*' "$work/$target.log" | grep -o '[0-9]*$')
    echo "fuzz_$target: $runs runs, no findings"
  else
    echo "fuzz_$target: FINDING"; tail -40 "$work/$target.log"; status=1
  fi
  rmdir "fuzz/findings/$target" 2>/dev/null || true
done < fuzz/targets
rmdir fuzz/findings 2>/dev/null || true
exit $status
