#!/bin/bash
# The folders that the commands of README.md and CONTRIBUTING.md make in
# the clone (each -B build folder and each relative --prefix), and the
# default output folders of the release and the double-click trial, are
# ones git ignores: a documented command leaves the clone clean, so that
# tools/release.sh, which refuses changes not committed, still runs after
# it. The clone's .gitignore is read in a scratch repository of its own.
#   documented_folders_test.sh SOURCE_DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

git -C "$work" init -q
cp "$src/.gitignore" "$work/"
folders=$(cat "$src/README.md" "$src/CONTRIBUTING.md" | grep -oE -- '(--prefix|-B) [^ )`;&|]+' | cut -d' ' -f2 \
  | grep -v '^[/$~]' | sort -u)
[ -n "$folders" ] || fail "no command of README.md or CONTRIBUTING.md makes a folder"
grep -qx build <<<"$folders" || fail "README.md and CONTRIBUTING.md name no build folder: $folders"
unclean=
for folder in $folders release build-trial; do
  git -C "$work" check-ignore -q "$folder/some-file" || unclean+=" $folder"
done
[ -z "$unclean" ] || fail "git does not ignore the folders the documented commands make:$unclean"
echo "git ignores every folder the documented commands make: $(tr '\n' ' ' <<<"$folders")release build-trial"
