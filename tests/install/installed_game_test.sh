#!/usr/bin/env bash
# The game installed into a scratch prefix, moved elsewhere after the install, and played from an
# unrelated working directory: it must find its pack beside itself (not the build tree's), write
# its store where --store says and finish a short game with exit code 0.
#   installed_game_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd) version=$3
fail() { echo "installed_game_test: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"
program=$scratch/moved/bin/klondike
[ -x "$program" ] || fail "no program installed at bin/klondike"
mkdir "$scratch/elsewhere"
# The manual page names the pack where this installation put it, whatever prefix was configured.
page=$scratch/moved/share/man/man6/klondike.6.gz
[ -f "$page" ] || fail "no manual page installed at share/man/man6/klondike.6.gz"
zcat "$page" | grep -qF "$scratch/prefix/share/klondike/pack" ||
  fail "the manual page does not name the installed pack: $(zcat "$page" | grep -F /pack | head -n 3)"

# Where the system allows a mount namespace of this run's own (root outside a chroot), empty
# folders cover the build tree and the sources; elsewhere the runs see them, and the pack
# changed below shows which pack is read.
hide=(unshare --mount sh -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 &&
                             exec "$@"' hide "$build" "$source")
if "${hide[@]}" test ! -e "$build/CMakeCache.txt" 2>/dev/null; then
  echo "installed_game_test: the build tree and the sources are hidden from the runs"
else
  echo "installed_game_test: no mount namespace here; the build tree stays in sight"
  hide=()
fi
run() { (cd "$scratch/elsewhere" && SDL_AUDIODRIVER=dummy "${hide[@]}" "$program" "$@"); }

out=$(run --version) || fail "--version failed"
[ "${out%%$'\n'*}" = "klondike $version" ] || fail "--version began with '${out%%$'\n'*}', not 'klondike $version'"

# Deal, turn the stock twice, send the ace and then the two of spades to a foundation, dump.
store=$scratch/store
script='wait 3\ntap 294 457\nwait 1\ntap 294 457\nwait 1\ntap 69 356\nwait 1\ntap 159 336\nwait 1\ndump\n'
play() {
  local store=$1
  shift
  printf "$script" | run --seed 18 --set StartUpCount=3 --store "$store" "$@" --script - 2>"$scratch/err"
}
dump=$(play "$store") || fail "the scripted game failed: $(cat "$scratch/err")"
case $dump in *missing*) fail "pictures are missing: the pack was not found: $dump" ;; esac
cards=$(grep -o '"id":' <<<"$dump" | wc -l)
[ "$cards" -eq 52 ] || fail "the dump shows $cards cards, not 52: $dump"
grep -q '"moves":4,' <<<"$dump" || fail "the four moves were not played: $dump"
grep -qx 'i StartUpCount 4' "$store/settings.txt" && grep -qx 'i GameCount 1' "$store/settings.txt" ||
  fail "the store does not count this start and game: $(cat "$store/settings.txt")"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "files were written in the working directory"

# The pack read is the one beside the program: a picture taken out of it is missed, though the
# build tree's pack still has it; --assets naming a whole copy still overrides it.
cp -r "$scratch/moved/share/klondike/pack" "$scratch/copy"
rm "$scratch/moved/share/klondike/pack/bg/f01.png"
dump=$(play "$scratch/store2") || fail "the game without a picture failed: $(cat "$scratch/err")"
grep -q 'missing picture: bg/f01.png' <<<"$dump" ||
  fail "a picture taken out of the installed pack was not missed: the game reads another pack"
dump=$(play "$scratch/store3" --assets "$scratch/copy") || fail "the game on --assets failed: $(cat "$scratch/err")"
case $dump in *missing*) fail "--assets did not override the installed pack: $dump" ;; esac
echo "installed_game_test: the installed game played 4 moves from $scratch/moved"
