#!/bin/bash
# The install and both packages hold the program, its manual page, the
# licence and the example season; the lintian override is in the .deb alone; the .deb carries a name, a version
# (a development build's naming its commit), a maintainer and a description; and the program unpacked from the .deb
# prints the installed example season's report exactly as the built one
# prints the example season.
#   package_test.sh BUILD_DIR BUILT_PROGRAM
set -euo pipefail
build="$1"
built="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/tavrin share/man/man1/tavrin.1.gz share/doc/tavrin/copyright share/doc/tavrin/changelog.gz \
         share/doc/tavrin/examples/tavrin.ini share/doc/tavrin/examples/records; do
  [ -e "$work/prefix/$f" ] || fail "install: no $f"
done
[ ! -e "$work/prefix/share/lintian" ] || fail "install: the .deb's lintian override is in a plain install"
"$work/prefix/bin/tavrin" -I -R -S | head -c 25 | grep -q '^01 Phoenix        81  Q: $' \
  || fail "installed program does not print the report"

(cd "$build" && cpack -B "$work/packages" >/dev/null)
deb=$(ls "$work"/packages/*.deb) || fail "no .deb"
tgz=$(ls "$work"/packages/*.tar.gz) || fail "no .tar.gz"

contents=$(dpkg-deb -c "$deb")
for f in usr/bin/tavrin usr/share/man/man1/tavrin.1.gz usr/share/doc/tavrin/copyright \
         usr/share/doc/tavrin/examples/tavrin.ini; do
  grep -q " ./$f\$" <<<"$contents" || fail ".deb holds no /$f"
done
for field in Package Version Maintainer Description; do
  value=$(dpkg-deb -f "$deb" "$field")
  [ -n "$value" ] || fail ".deb has no $field"
done
[ "$(dpkg-deb -f "$deb" Package)" = tavrin ] || fail "package name"
# The Version: the build's version, and for a development build of a
# known commit that commit's time (UTC) and id after it, as the clone or
# the source tarball's cmake/archive_commit.txt tells them.
read -r _ version commit <"$build/README"
commit=${commit#(commit }
commit=${commit%)}
expected="$version"
if [[ "$version" == *~dev ]] && [ "$commit" != unknown ]; then
  time=$(git -C "$source_dir" log -1 --format=%ct "$commit" 2>/dev/null || sed -n 2p "$source_dir/cmake/archive_commit.txt")
  [[ "$time" =~ ^[0-9]+$ ]] && expected="$version+$(date -u -d "@$time" +%Y%m%d.%H%M%S).$commit"
fi
[ "$(dpkg-deb -f "$deb" Version)" = "$expected" ] || fail ".deb Version $(dpkg-deb -f "$deb" Version), not $expected"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section"

grep -q ' ./usr/share/lintian/overrides/tavrin$' <<<"$contents" || fail ".deb holds no lintian override"

listing=$(tar tzf "$tgz")
! grep -q '/share/lintian/' <<<"$listing" || fail ".tar.gz holds the .deb's lintian override"
grep -q '/bin/tavrin$' <<<"$listing" || fail ".tar.gz holds no bin/tavrin"
grep -q '/share/man/man1/tavrin.1.gz$' <<<"$listing" || fail ".tar.gz holds no manual page"
# Each README in its package's terms: the .deb's of the installed program
# and its manual, the .tar.gz's of bin/tavrin and the manual by its path;
# the .tar.gz's own command, run in its unpacked folder, prints the report.
top=$(head -1 <<<"$listing" | cut -d/ -f1)
mkdir "$work/tgz"
tar -xzf "$tgz" -C "$work/tgz"
tgz_readme="$work/tgz/$top/share/doc/tavrin/README"
grep -qF 'bin/tavrin' "$tgz_readme" || fail ".tar.gz's README does not name bin/tavrin"
grep -qF 'man -l share/man/man1/tavrin.1.gz' "$tgz_readme" || fail ".tar.gz's README does not say how to read the manual"
! grep -qE 'man tavrin|run tavrin' "$tgz_readme" || fail ".tar.gz's README speaks of an installed tavrin"
[ "$(head -1 "$tgz_readme")" = "$(head -1 "$build/README")" ] || fail ".tar.gz's README names another version or commit"
command=$(sed -n 's/^    \(cd .*\)$/\1/p' "$tgz_readme")
[ -n "$command" ] || fail ".tar.gz's README gives no command to try it"
(cd "$work/tgz/$top" && bash -c "$command") >"$work/tgz.out" 2>"$work/tgz.err" || fail ".tar.gz's README's command failed"

# The package unpacked into a scratch root, run as a player would run it.
dpkg-deb -x "$deb" "$work/root"
(cd "$work/root/usr/share/doc/tavrin/examples" && "$work/root/usr/bin/tavrin") \
  >"$work/installed.out" 2>"$work/installed.err" || fail "installed program failed on the example season"
(cd "$source_dir/examples" && "$built") >"$work/built.out" 2>"$work/built.err"
[ ! -s "$work/installed.err" ] || fail "installed program wrote to standard error: $(cat "$work/installed.err")"
cmp -s "$work/installed.out" "$work/built.out" || fail "installed example report differs from the built program's"
cmp -s "$work/tgz.out" "$work/built.out" && [ ! -s "$work/tgz.err" ] || fail "the .tar.gz's README's command does not print the example report"
grep -qF 'man tavrin' "$work/root/usr/share/doc/tavrin/README" || fail ".deb's README does not name its manual"
[ -s "$work/built.out" ] || fail "no report at all"
echo "install, .deb and .tar.gz hold the program, its manual page and the example season, and it runs"
