#!/usr/bin/env bash
# The module played through its native methods in a Java VM, as an Android app plays it.
#   phone_game_test.sh MODE LANG JAVA JAR LIBRARY_PATH DESKTOP_KLONDIKE PACK
# whole    a deal won by touches (the touches scripts/lib/screens-player finds for seed 18), with
#          the play menu and the options opened and closed by the back key: the read-backs match the
#          desktop script mode's shots of the same touches outside the labels, the back key is
#          used only where it closes something, the win is counted and the host calls come as
#          the desktop's do; then destroy
# resume   moves, pause (the store written), and a new Java VM on the same store carries the
#          game on: the same table
# context  the context lost and a new surface: the same picture again
# The read-backs and their difference pictures are kept in $PHONE_TEST_OUT when it is set.
set -euo pipefail
mode=$1 lang=$2 java=$3 jar=$4 libs=$5 desktop=$6 pack=$7
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${PHONE_TEST_OUT:-$work/out}
mkdir -p "$out" "$work/phone" "$work/desktop"
width=720 height=1280
seed=18
fail() { echo "phone_game_test: $*" >&2; exit 1; }
trap 'echo "phone_game_test: failed at line $LINENO" >&2' ERR

# Plays a script in the Java VM on the store folder given; its output in $work/NAME.out.
phone() {
  local name=$1 store=$2 script=$3
  "$java" -Djava.awt.headless=true -Djava.library.path="$libs" -cp "$jar" \
    klondike.test.PhonePlayer "$pack" "$store" "$work/cache" "$lang" "$seed" \
    "${width}x${height}" "$script" >"$work/$name.out" 2>"$work/$name.err" ||
    { cat "$work/$name.err" >&2; fail "the Java VM's run $name failed"; }
}
# The desktop script mode on the same lines (the phone's own lines left out); tree after each
# shot, for the label boxes.
desktop() {
  local script=$1
  grep -vE '^(pause|resume|lose|calls|destroy|frames)' "$script" |
    sed -E 's/^shot (.*)$/shot \1\ntree/' >"$work/desktop.script"
  sed -i "s#$work/phone/#$work/desktop/#" "$work/desktop.script"
  printf 'dump\n' >>"$work/desktop.script"
  "$desktop" --profile "android-${width}x${height}" --lang "$lang" --seed "$seed" \
    --set StartUpCount=3 --set SoundSetting=3 --store "$work/desktop-store" --assets "$pack" \
    --script "$work/desktop.script" >"$work/desktop.out" 2>"$work/desktop.err" ||
    { cat "$work/desktop.err" >&2; fail "the desktop script failed"; }
}
store() {
  mkdir -p "$1"
  printf 'klondike-settings 1\ni StartUpCount 3\ni SoundSetting 3\nend 2\n' >"$1/settings.txt"
}
# Compares the phone's shot NAME with the desktop's, outside the label boxes of tree line N (and
# the sprites of pictures whose names start with PREFIX, when given).
compare() {
  local name=$1 n=$2 prefix=${3:-} boxes
  boxes=$(grep '^{"scene"' "$work/desktop.out" | sed -n "${n}p" |
    python3 "$here/label_boxes.py" "$width" "$height" 6 "$prefix")
  cp "$work/phone/$name" "$out/$lang-$name"
  cp "$work/desktop/$name" "$out/$lang-desktop-$name"
  "$java" -Djava.awt.headless=true -cp "$jar" klondike.test.CompareShots \
    "$work/phone/$name" "$work/desktop/$name" "$out/$lang-diff-$name" "$boxes" ||
    fail "$name: the phone's frame is not the desktop's (see $out/$lang-diff-$name)"
}

case $mode in
  whole)
    store "$work/player"
    "$source_dir/scripts/lib/screens-player" "$desktop" --profile "android-${width}x${height}" \
      --lang "$lang" --seed "$seed" --set StartUpCount=3 --store "$work/player" \
      --assets "$pack" >"$work/win.txt" || fail "the player did not win seed $seed"
    {
      echo "wait 3"
      echo "shot $work/phone/deal.png"
      echo "key back"                  # during play: nothing to close
      echo "tap 160 25"                # the play menu
      echo "wait 0.5"
      echo "shot $work/phone/menu.png"
      echo "key back"                  # closes it
      echo "wait 0.5"
      echo "tap 288 25"                # the options
      echo "wait 1"
      echo "shot $work/phone/options.png"
      echo "key back"                  # closes them
      echo "wait 1"
      echo "shot $work/phone/back.png"
      grep -v "^wait 3$" "$work/win.txt"
      echo "wait 2"
      echo "shot $work/phone/win.png"
      echo "calls"
      echo "destroy"
    } >"$work/script"
    store "$work/store"
    phone whole "$work/store" "$work/script"
    desktop "$work/script"
    n=0
    for shot in deal menu options back; do
      n=$((n + 1))
      compare "$shot.png" "$n"
    done
    # The banner's pictures grow in: the phone, drawing every frame, keeps their copies made at
    # the first sizes shown, where the script mode drew them only at the shot's size.
    compare win.png 5 str/
    [ "$(grep '^back ' "$work/whole.out" | tr '\n' ' ')" = "back unused back used back used " ] ||
      fail "the back key's answers: $(grep '^back ' "$work/whole.out" | tr '\n' ' ')"
    grep -q '^i ClearCount 1$' "$work/store/settings.txt" || fail "the win was not counted"
    phone_calls=$(sed -n 's/^host //p' "$work/whole.out")
    desktop_calls=$(tail -1 "$work/desktop.out" |
      python3 -c 'import json, sys; print("\n".join(json.loads(sys.stdin.read())["host"]))')
    [ "$phone_calls" = "$desktop_calls" ] ||
      fail "host calls: phone [$phone_calls], desktop [$desktop_calls]"
    grep -q '^sound playMusic(' "$work/whole.out" || fail "no music reached the Java side"
    grep -q '^sound playEffect(' "$work/whole.out" || fail "no effect reached the Java side"
    echo "phone_game_test: $(grep '^renderer' "$work/whole.out"); a whole game won ($lang);" \
      "host calls: $(echo "$phone_calls" | tr '\n' ' '); $(grep -c '^sound ' "$work/whole.out")" \
      "sound calls, the first $(grep -m1 '^sound ' "$work/whole.out")"
    ;;
  resume)
    store "$work/store"
    printf 'wait 3\ntap 294 457\nwait 0.6\ntap 294 457\nwait 0.6\nshot %s\npause\n' \
      "$work/phone/before.png" >"$work/first"
    phone first "$work/store" "$work/first"
    [ -s "$work/store/game.txt" ] || fail "the pause left no game in the store"
    printf 'wait 3\nshot %s\n' "$work/phone/after.png" >"$work/second"
    phone second "$work/store" "$work/second"
    # The clock's label and the score's differ (time went on): compared outside the labels.
    printf 'wait 3\ntap 294 457\nwait 0.6\ntap 294 457\nwait 0.6\nshot %s\n' \
      "$work/phone/before.png" >"$work/reference"
    desktop "$work/reference"
    boxes=$(grep '^{"scene"' "$work/desktop.out" | head -1 |
      python3 "$here/label_boxes.py" "$width" "$height")
    cp "$work/phone/before.png" "$work/phone/after.png" "$out/"
    "$java" -Djava.awt.headless=true -cp "$jar" klondike.test.CompareShots \
      "$work/phone/after.png" "$work/phone/before.png" "$out/diff-resume.png" "$boxes" ||
      fail "the new process does not show the paused game"
    ;;
  context)
    store "$work/store"
    printf 'wait 3\ntap 294 457\nwait 0.6\nshot %s\nlose\nwait 0.1\nshot %s\ndestroy\n' \
      "$work/phone/before.png" "$work/phone/after.png" >"$work/script"
    phone context "$work/store" "$work/script"
    cp "$work/phone/before.png" "$work/phone/after.png" "$out/"
    "$java" -Djava.awt.headless=true -cp "$jar" klondike.test.CompareShots \
      "$work/phone/after.png" "$work/phone/before.png" "$out/diff-context.png" "" ||
      fail "after the lost context the frame differs"
    ;;
  *) fail "unknown mode $mode" ;;
esac
