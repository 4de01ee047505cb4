#!/usr/bin/env bash
# The game installed into a scratch prefix, moved elsewhere after the install, and played from an
# unrelated working directory with the build tree and the sources hidden: it must find its pack
# beside itself, write its store where --store says and finish a short game with exit code 0.
#   installed_game_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
fail() { echo "installed_game_test: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"
program=$scratch/moved/bin/klondike
[ -x "$program" ] || fail "no program installed at bin/klondike"
mkdir "$scratch/elsewhere"

# Empty folders over the build tree and the sources, seen by this run only (a mount namespace of
# its own); without the rights for one the test cannot show what it must and is skipped (77).
hidden() {
  unshare --mount sh -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 &&
                         cd "$0" && exec "$@"' "$scratch/elsewhere" "$build" "$source" "$@"
}
if ! hidden true 2>/dev/null; then
  echo "installed_game_test: cannot make a mount namespace here (needs root or user namespaces)"
  exit 77
fi
hidden test ! -e "$build/CMakeCache.txt" || fail "the build tree is still in reach"

out=$(hidden "$program" --version) || fail "--version failed"
[ "$out" = "klondike $version" ] || fail "--version printed '$out', not 'klondike $version'"

# Deal, turn the stock twice, send the ace and then the two of spades to a foundation, dump.
store=$scratch/store
script='wait 3\ntap 294 457\nwait 1\ntap 294 457\nwait 1\ntap 69 356\nwait 1\ntap 159 336\nwait 1\ndump\n'
dump=$(printf "$script" | SDL_AUDIODRIVER=dummy hidden "$program" --seed 18 \
         --set StartUpCount=3 --store "$store" --script - 2>"$scratch/err") ||
  fail "the scripted game failed: $(cat "$scratch/err")"
case $dump in *missing*) fail "pictures are missing: the pack was not found: $dump" ;; esac
cards=$(grep -o '"id":' <<<"$dump" | wc -l)
[ "$cards" -eq 52 ] || fail "the dump shows $cards cards, not 52: $dump"
grep -q '"moves":4,' <<<"$dump" || fail "the four moves were not played: $dump"
[ -s "$store/settings.txt" ] || fail "no store written in $store"
grep -qx 'i StartUpCount 4' "$store/settings.txt" && grep -qx 'i GameCount 1' "$store/settings.txt" ||
  fail "the store does not count this start and game: $(cat "$store/settings.txt")"
[ ! -e "$scratch/elsewhere/settings.txt" ] || fail "a store was written in the working directory"
echo "installed_game_test: the installed game played 4 moves from $scratch/moved"
