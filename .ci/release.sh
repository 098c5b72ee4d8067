#!/bin/bash
# The release, as tools/release.sh makes it, from two fresh clones of this
# commit in two folders, one after the other and with SOURCE_DATE_EPOCH
# unset, so that the command sets it; the second clone made and released
# under a hostile git configuration (CR LF line ends on checkout and in
# archives, tar.umask=user) and umask 002: both must give the same bytes.
# The first is kept in release/, its source tarball must name this commit
# (in its header and in cmake/archive_commit.txt, which a build reads,
# also once a packager has made the files a git clone of their own; a tar
# of the files made by hand names none),
# and every file in it is tried as a player would (tests/release/trial.sh)
# against the built program, beside a player's own Wine prefix that it must
# leave untouched. Between releases (the changelog's newest
# entry not released) the release made is the development build
# (tools/release.sh --dev). A clone with a change not committed must be
# refused; in a scratch clone, with commits dated after the newest entry,
# the development build of an entry not released is made and its release
# refused, and the release of a released entry is refused (and made from
# a commit dated before it). Last, the unit tests for arm64 and armhf under
# qemu-user.
#   .ci/release.sh BUILT_PROGRAM
set -euo pipefail
cd "$(dirname "$0")/.."
built="$(realpath "$1")"

# What the release and the trials need, from Debian's packages, when it is missing.
need=()
command -v git >/dev/null || need+=(git)
command -v unzip >/dev/null || need+=(unzip)
command -v groff >/dev/null || need+=(groff)
command -v emcmake >/dev/null || need+=(emscripten)
command -v zopfli >/dev/null || need+=(zopfli)
[ -e /usr/share/nodejs/terser ] || need+=(terser)
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || need+=(wine wine64)
command -v aarch64-linux-gnu-g++ >/dev/null || need+=(g++-aarch64-linux-gnu)
command -v arm-linux-gnueabihf-g++ >/dev/null || need+=(g++-arm-linux-gnueabihf)
command -v qemu-aarch64-static >/dev/null && command -v qemu-arm-static >/dev/null || need+=(qemu-user-static)
command -v lintian >/dev/null || need+=(lintian)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
# The page trial drives chromium as the page's tests do.
bash .ci/web-packages.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/hostile"
cat >"$work/hostile/.gitconfig" <<'EOF'
[core]
	autocrlf = true
	eol = crlf
[tar]
	umask = user
EOF
# Between releases (the changelog's newest entry not released), what is
# made and compared is the development build.
dev=
[ "$(sed -n '1s/^tavrin ([^)]*) \([^;]*\);.*/\1/p' doc/changelog)" != UNRELEASED ] || dev=--dev
git clone -q "$PWD" "$work/one/tavrin"
rm -rf release
SECONDS=0
env -u SOURCE_DATE_EPOCH bash "$work/one/tavrin/tools/release.sh" $dev "$PWD/release" >"$work/one.log" 2>&1 \
  || { tail -40 "$work/one.log" >&2; exit 1; }
grep -E '^== release|^   \(' "$work/one.log"
echo "the release took $SECONDS s"
(umask 002 && export HOME="$work/hostile" && git clone -q "$PWD" "$work/another/folder/tavrin" &&
  env -u SOURCE_DATE_EPOCH bash "$work/another/folder/tavrin/tools/release.sh" $dev "$work/second") \
  >"$work/second.log" 2>&1 || { tail -40 "$work/second.log" >&2; exit 1; }
cat release/SHA256SUMS
if ! cmp release/SHA256SUMS "$work/second/SHA256SUMS"; then
  diff release/SHA256SUMS "$work/second/SHA256SUMS" >&2 || true
  fail "two release builds of one commit differ"
fi
for f in release/*; do
  cmp "$f" "$work/second/$(basename "$f")"
done
echo "ok      two release builds, in two folders at two times, one under core.autocrlf=true, core.eol=crlf,"
echo "        tar.umask=user and umask 002, are the same bytes"
version=$(sed -n '1s/^tavrin (\([^)]*\)) .*/\1/p' doc/changelog)
gzip -dc "release/tavrin-$version.tar.gz" >"$work/source.tar"
[ "$(git get-tar-commit-id <"$work/source.tar")" = "$(git rev-parse HEAD)" ] || fail "the source tarball names another commit"
[ "$(tar -xOf "$work/source.tar" "tavrin-$version/cmake/archive_commit.txt")" = "$(git rev-parse HEAD)
$(git log -1 --format=%ct HEAD)" ] || fail "the source tarball's cmake/archive_commit.txt does not hold this commit and its time"
# A tar made by hand of the clone's files holds the file's placeholder: its
# build names no commit.
mkdir "$work/by-hand"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$work/by-hand"
cmake -S "$work/by-hand" -B "$work/by-hand/build" -DTAVRIN_TESTS=OFF >"$work/by-hand.log" 2>&1 \
  || { cat "$work/by-hand.log" >&2; fail "a tar made by hand does not configure"; }
grep -qxF -- "-- tavrin: built from commit unknown" "$work/by-hand.log" \
  || fail "a tar made by hand: $(grep 'built from' "$work/by-hand.log")"
echo "ok      the source tarball's cmake/archive_commit.txt holds this commit and its time; a tar made by hand says commit unknown"
# The source tarball made a git clone of a packager's own, as a packaging
# repository imports it: its build names the tarball's commit, not the
# packager's HEAD.
mkdir "$work/imported"
tar -xf "$work/source.tar" -C "$work/imported"
imported="$work/imported/tavrin-$version"
git -C "$imported" init -q
git -C "$imported" add -A
git -C "$imported" -c user.name=ci -c user.email=ci@invalid -c commit.gpgsign=false commit -qm "the tarball imported"
cmake -S "$imported" -B "$imported/build" -DTAVRIN_TESTS=OFF >"$work/imported.log" 2>&1 \
  || { cat "$work/imported.log" >&2; fail "the source tarball in a clone of its own does not configure"; }
grep -qxF -- "-- tavrin: built from commit $(git rev-parse HEAD | cut -c1-7)" "$work/imported.log" \
  || fail "the source tarball in a clone of its own: $(grep 'built from' "$work/imported.log")"
echo "ok      the source tarball made a clone of a packager's own still names this commit"

# What the release refuses, each in a clone of its own, before anything is built.
git clone -q "$PWD" "$work/changed"
echo "# a change" >>"$work/changed/README.md"
if bash "$work/changed/tools/release.sh" "$work/changed/out" >"$work/changed.log" 2>&1; then
  fail "the release of a clone with a change not committed was made"
fi
grep -q '^release: changes not committed, which the release would not hold:$' "$work/changed.log" \
  || fail "a change not committed: $(cat "$work/changed.log")"
git -C "$work/changed" checkout -q README.md
# commit_on DATE MESSAGE: the clone's changes committed, authored and committed on DATE.
commit_on() {
  GIT_COMMITTER_DATE="$1" git -C "$work/changed" -c user.name=ci -c user.email=ci@invalid \
    commit -qa --allow-empty --date="$1" -m "$2"
}
# entry released|unreleased DATE: the newest entry made released (VERSION,
# unstable) or not (VERSION~dev, UNRELEASED), the manual page's header
# naming it, committed on DATE; made is the version it names.
entry() {
  local numbers to
  numbers=$(sed -n '1s/^tavrin (\([0-9.]*\).*/\1/p' "$work/changed/doc/changelog")
  if [ "$1" = released ]; then made="$numbers" to="$numbers) unstable"; else made="$numbers~dev" to="$numbers~dev) UNRELEASED"; fi
  sed -i "1s/^tavrin ([^)]*) [^;]*/tavrin ($to/" "$work/changed/doc/changelog"
  sed -i "/^\.TH /s/\"tavrin [^\"]*\"/\"tavrin $made\"/" "$work/changed/doc/tavrin.1"
  commit_on "$2" "the entry $1"
}
# EXPECTED=LINE expect ARGUMENTS...: tools/release.sh --check ARGUMENTS in
# the clone (as $case says) says LINE first.
expect() {
  local said
  said=$(bash "$work/changed/tools/release.sh" --check "$@" 2>&1 | head -1) || true
  [ "$said" = "$EXPECTED" ] || fail "release.sh --check $* when the $case: said
$said
not
$EXPECTED"
}
newest=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p;T;q' "$work/changed/doc/changelog")
late=$(date -u -R -d "$newest + 2 days")
early=$(date -u -R -d "$newest - 1 hour")
entry unreleased "$late"
commit=$(git -C "$work/changed" rev-parse HEAD)
case="newest entry is not released, committed 2 days after its date"
EXPECTED="release: tavrin $made, a development build, from commit $commit would be made" expect --dev
EXPECTED="release: the changelog's newest entry, $made, is not released (UNRELEASED): a release is made from a released entry; --dev makes a development build of it" expect
entry released "$late"
case="newest entry is released, committed 2 days after its date"
EXPECTED="release: the changelog's newest entry is dated $newest, before the commit ($late): date it when the release is made" expect
EXPECTED="release: the changelog's newest entry, $made, is released: its release is made without --dev" expect --dev
entry released "$early"
commit=$(git -C "$work/changed" rev-parse HEAD)
case="newest entry is released, committed an hour before its date"
EXPECTED="release: tavrin $made from commit $commit would be made" expect
# The same with a git that writes what it shows in parts, a pause between
# them, as git writes a blob in pieces of 16 KiB (the manual page is about
# that size): a reader that has what it wants and stops early leaves the
# rest unwritten.
mkdir "$work/git-in-parts"
cat >"$work/git-in-parts/git" <<EOF
#!/bin/bash
out=\$("$(command -v git)" "\$@" && printf x) || exit
out=\${out%x}
printf '%s' "\${out:0:4096}"
[ \${#out} -le 4096 ] || { sleep 0.3; printf '%s' "\${out:4096}"; }
EOF
chmod +x "$work/git-in-parts/git"
case="newest entry is released, committed an hour before its date, shown by a git that writes in parts"
EXPECTED="release: tavrin $made from commit $commit would be made" PATH="$work/git-in-parts:$PATH" expect
sed -i '/^\.TH /s/"tavrin [^"]*"/"tavrin 0.0.1"/' "$work/changed/doc/tavrin.1"
commit_on "$early" "the manual page of another version"
case="manual page names another version"
EXPECTED="release: the manual page's header is $(grep -m1 '^\.TH ' "$work/changed/doc/tavrin.1"): not tavrin $made of $(date -u -d "$newest" +%F)" expect
echo "ok      a clone with a change not committed; an entry not released without --dev, a released one with it; a commit"
echo "        dated after its released entry, and a manual page of another version are refused; a development build of a"
echo "        commit dated after its entry is made"
# The trial runs beside a Wine prefix standing for a player's, with its
# server running and a C:\F1GP of its own, and leaves them as they were.
bash tests/release/caller_prefix_test.sh bash tests/release/trial.sh release "$built"
bash tests/release/cross_unit_tests.sh .
