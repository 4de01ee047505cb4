#!/usr/bin/env bash
# Start-up time, resident memory and idle CPU of the desktop host in a real window under Xvfb.
#   bench/desktop_figures.sh [BUILD_DIR] [-- HOST OPTIONS...]
# BUILD_DIR defaults to build/release (build it first: cmake --preset release && cmake --build
# --preset release). Needs xvfb and x11-utils (scripts/deps --bench).
#
# Start-up: from just before the program is started to its first frame on screen (the host
# prints the wall-clock time of that frame with --first-frame-report), the median of several
# starts after one warm-up start (which also fills the cache of decoded pictures).
# Memory: VmRSS and VmHWM of the running game, from /proc. Idle CPU: utime + stime of the
# process over 10 s while the game sits untouched, as a share of one core.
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
for tool in Xvfb xdpyinfo; do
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

start_game
cold=$total_ms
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

echo "first start (cold picture cache): $cold ms to the first frame"
echo "start to first frame: median $(median "${launch[@]}") ms over $starts starts (all: ${launch[*]}); inside the program: median $(median "${inside[@]}") ms"
awk -v r="$rss" -v ri="$rss_idle" -v h="$hwm" 'BEGIN { printf "resident memory: %.1f MiB after start, %.1f MiB after idling, peak %.1f MiB\n", r / 1024, ri / 1024, h / 1024 }'
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "idle CPU: %.2f %% of one core over %d s (%d ticks)\n", (b - a) / hz / s * 100, s, b - a }'
