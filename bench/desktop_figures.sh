#!/usr/bin/env bash
# Start-up time, resident memory, idle CPU and frame times of the desktop host in a real window
# under Xvfb.
#   bench/desktop_figures.sh [BUILD_DIR] [-- HOST OPTIONS...]
# BUILD_DIR defaults to build/release (build it first: cmake --preset release && cmake --build
# --preset release). Needs xvfb, x11-utils, xdotool and python3 (scripts/deps --bench).
# FRAMES=0 leaves out the frame times (the longest part: a whole game played, about a minute).
#
# Start-up: from just before the program is started to its first frame on screen (the host
# prints the wall-clock time of that frame with --first-frame-report), the median of several
# starts after a first start (which fills the cache of decoded pictures through the deal).
# Memory: VmRSS and VmHWM of the running game, from /proc. Idle CPU: utime + stime of the
# process over 10 s while the game sits untouched, as a share of one core.
# Frame times: a draw-three deal that scripts/screens-player wins (seed 18) is played in the
# window by xdotool, touch for touch, with the host's --frame-times; the frames are sorted into
# the deal (the first 3 s), the drags (from the press to 0.3 s after the release) and the win
# (the last second of play and 4.5 s of banner, records and fireworks). A frame's time is its
# update (clock step and input) plus its drawing, put on screen included.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    build=$1
    shift
fi
[ "${1:-}" = "--" ] && shift
program=$build/desktop/klondike
[ -x "$program" ] || { echo "desktop_figures: no $program (build it first)" >&2; exit 1; }
for tool in Xvfb xdpyinfo xdotool python3; do
    command -v $tool >/dev/null || { echo "desktop_figures: $tool missing (scripts/deps --bench)" >&2; exit 1; }
done

starts=${STARTS:-7}
idle_seconds=${IDLE_SECONDS:-10}
settle_seconds=${SETTLE_SECONDS:-4}
work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 800x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.05
done
export DISPLAY=$display XDG_CACHE_HOME=$work/cache SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Not the first start, so that the game deals at once instead of asking about the layout.
options=(--store "$work/store" --set StartUpCount=1 "$@")

# Starts the game (in this shell, so that game_pid stays known) and waits for its first frame;
# sets total_ms (from start to the frame) and own_ms (as the program counts it).
start_game() {
    local out=$work/out.$RANDOM
    # The shell's own clock: reading it costs no process (date would add its start and exit).
    local before=${EPOCHREALTIME/,/.}
    "$program" "${options[@]}" --first-frame-report >"$out" 2>"$work/err" &
    game_pid=$!
    for _ in $(seq 400); do
        grep -q '^first-frame ' "$out" 2>/dev/null && break
        sleep 0.01
    done
    local line
    line=$(grep '^first-frame ' "$out") || { echo "desktop_figures: no first frame" >&2; cat "$work/err" >&2; exit 1; }
    total_ms=$(awk -v b="$before" '{ printf "%.1f", ($2 - b) * 1000 }' <<<"$line")
    own_ms=$(awk '{ print $3 }' <<<"$line")
}

stop_game() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    sleep 0.5  # the X server tidies up after the window before the next start
}

# The first start fills the picture cache with what the deal shows, as a first game would.
start_game
cold=$total_ms
sleep "$settle_seconds"
cold_hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
cold_rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")
stop_game
launch=()
inside=()
for _ in $(seq "$starts"); do
    start_game
    launch+=("$total_ms")
    inside+=("$own_ms")
    stop_game
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

start_game
sleep "$settle_seconds"
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")
t0=$(ticks)
sleep "$idle_seconds"
t1=$(ticks)
hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
rss_idle=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")
hz=$(getconf CLK_TCK)
stop_game

echo "first start (cold picture cache): $cold ms to the first frame; $(awk -v r="$cold_rss" -v h="$cold_hwm" 'BEGIN { printf "%.1f MiB resident after the deal, peak %.1f MiB", r / 1024, h / 1024 }')"
echo "start to first frame: median $(median "${launch[@]}") ms over $starts starts (all: ${launch[*]}); inside the program: median $(median "${inside[@]}") ms"
awk -v r="$rss" -v ri="$rss_idle" -v h="$hwm" 'BEGIN { printf "resident memory: %.1f MiB after start, %.1f MiB after idling, peak %.1f MiB\n", r / 1024, ri / 1024, h / 1024 }'
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "idle CPU: %.2f %% of one core over %d s (%d ticks)\n", (b - a) / hz / s * 100, s, b - a }'

[ "${FRAMES:-1}" = "0" ] && exit 0

# The frame times of a whole game. Design units map to window pixels as the window letterboxes
# the design (320 x 568.9 on the default profile) into its client area.
seed=18
play_options=(--seed "$seed" --set StartUpCount=3 --set settingFlag=76)
scripts/screens-player "$program" --store "$work/player" "${play_options[@]}" >"$work/win.txt" || {
    echo "desktop_figures: the player did not win seed $seed" >&2
    exit 1
}
out=$work/frames.txt
"$program" --store "$work/win-store" "${play_options[@]}" --first-frame-report --frame-times \
    >"$out" 2>"$work/err" &
game_pid=$!
wid=$(xdotool search --sync --name '^Klondike$' | head -1)
for _ in $(seq 400); do
    grep -q '^first-frame ' "$out" 2>/dev/null && break
    sleep 0.01
done
eval "$(xdotool getwindowgeometry --shell "$wid")"
read -r scale ox oy < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    dw = 320; dh = 320 * 1280 / 720; s = w / dw < h / dh ? w / dw : h / dh
    print s, (w - dw * s) / 2, (h - dh * s) / 2 }')
# The window pixel of a design point: "X Y".
pixel() { awk -v x="$1" -v y="$2" -v s="$scale" -v ox="$ox" -v oy="$oy" \
    'BEGIN { printf "%d %d\n", ox + x * s, oy + (320 * 1280 / 720 - y) * s }'; }
now() { echo "${EPOCHREALTIME/,/.}"; }
phases=$work/phases.txt
first=$(awk '/^first-frame / { print $2 }' "$out")
echo "deal $first $(awk -v t="$first" 'BEGIN { printf "%.6f", t + 3 }')" >"$phases"
while read -r command a b c d; do
    case $command in
        wait) sleep "$a" ;;
        tap)
            read -r x y < <(pixel "$a" "$b")
            xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 sleep 0.02 mouseup 1
            ;;
        drag)
            # Down, a hold of 0.1 s, 18 moves over 0.3 s, up: as the script's drag.
            read -r x y < <(pixel "$a" "$b")
            moves=()
            for i in $(seq 18); do
                read -r mx my < <(pixel "$(awk -v p="$a" -v q="$c" -v i="$i" 'BEGIN { print p + (q - p) * i / 18 }')" \
                                        "$(awk -v p="$b" -v q="$d" -v i="$i" 'BEGIN { print p + (q - p) * i / 18 }')")
                moves+=(mousemove --window "$wid" "$mx" "$my" sleep 0.0167)
            done
            start=$(now)
            xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 sleep 0.1 "${moves[@]}" mouseup 1
            echo "drag $start $(awk -v t="$(now)" 'BEGIN { printf "%.6f", t + 0.3 }')" >>"$phases"
            ;;
    esac
done < <(grep -v '^#' "$work/win.txt")
end=$(now)
sleep 4.5
echo "win $(awk -v t="$end" 'BEGIN { printf "%.6f %.6f", t - 1, t + 4.5 }')" >>"$phases"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
grep -q '^i ClearCount 1$' "$work/win-store/settings.txt" || {
    echo "desktop_figures: the game in the window was not won (touches out of step?)" >&2
    exit 1
}
awk -v budget=16.7 '
    FNR == NR { kind[NR] = $1; from[NR] = $2; to[NR] = $3; n = NR; next }
    $1 == "frame" {
        ms = $3 + $4
        for (i = 1; i <= n; ++i) {
            if ($2 >= from[i] && $2 <= to[i]) { hit[kind[i]] = 1 }
        }
        hit["whole game"] = 1
        for (k in hit) {
            frames[k]++
            if (ms > worst[k]) { worst[k] = ms; upd[k] = $3; drw[k] = $4 }
            if (ms > budget) { over[k]++ }
        }
        delete hit
    }
    END {
        split("deal drag win", order, " "); order[4] = "whole game"
        for (j = 1; j <= 4; ++j) {
            k = order[j]
            printf "frames, %s: %d, slowest %.2f ms (update %.2f, draw %.2f), over %.1f ms: %d\n",
                k, frames[k], worst[k], upd[k], drw[k], budget, over[k]
        }
    }' "$phases" "$out"
