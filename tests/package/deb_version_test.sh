#!/bin/bash
# The .deb's Version (cmake/deb_version.cmake): a release's is its
# version; a development build's names its commit's time (UTC) and id, so
# that dpkg, and so apt, orders successive development builds as they were
# committed, each after the release before it and before the release it
# leads to; one of a commit or time unknown keeps the bare version.
#   deb_version_test.sh SOURCE_DIR
set -euo pipefail
src="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
# deb VERSION COMMIT TIME: the Version said.
deb() { cmake -DVERSION="$1" -DCOMMIT="$2" -DTIME="$3" -P "$src/cmake/deb_version.cmake" 2>&1; }

# Sat, 02 Jan 2027 22:46:12 UTC, and one second and a day later.
t=1798929972
while IFS='|' read -r version commit time expected; do
  said=$(deb "$version" "$commit" "$time")
  [ "$said" = "$expected" ] || fail "$version of commit $commit at $time: Version $said, not $expected"
done <<'CASES'
1.2.0~dev|fe01234|1798929972|1.2.0~dev+20270102.224612.fe01234
1.2.0~dev|0a12345|1798929973|1.2.0~dev+20270102.224613.0a12345
1.2.0~dev|abc1234|1799016372|1.2.0~dev+20270103.224612.abc1234
1.2.0~dev|abc1234|0|1.2.0~dev+19700101.000000.abc1234
1.2.0|abc1234|1798929972|1.2.0
1.2.0~dev|unknown||1.2.0~dev
1.2.0~dev|abc1234||1.2.0~dev
CASES
# The order apt upgrades in: each Version before the next. The commit ids
# run against the order of time, so an order by id would not hold.
order=(1.1.0 "$(deb 1.2.0~dev fe01234 $t)" "$(deb 1.2.0~dev 0a12345 $((t + 1)))"
  "$(deb 1.2.0~dev 0012345 $((t + 86400)))" 1.2.0 "$(deb 1.3.0~dev 0000001 $((t + 90000)))" 1.3.0)
for ((i = 1; i < ${#order[@]}; ++i)); do
  dpkg --compare-versions "${order[i - 1]}" lt "${order[i]}" || fail "dpkg orders ${order[i - 1]} after ${order[i]}"
done
# The same commit, built at any time, gives the same Version.
[ "$(SOURCE_DATE_EPOCH=5 deb 1.2.0~dev abc1234 $t)" = "$(deb 1.2.0~dev abc1234 $t)" ] \
  || fail "the Version follows SOURCE_DATE_EPOCH"
echo "the .deb's Version orders development builds by their commits, between the releases"
