#!/usr/bin/env bash
# Start-up time, resident memory, idle CPU and frame times of the desktop host in a real window
# under Xvfb, for each renderer and frame size.
#   bench/desktop_figures.sh [BUILD_DIR] [-- HOST OPTIONS...]
# BUILD_DIR defaults to build/release (build it first: cmake --preset release && cmake --build
# --preset release). Needs xvfb, x11-utils, xdotool and python3 (scripts/deps --bench).
# RENDERERS (default "gles software") and SIZES (default "720x1280 1080x1920 1440x2560
# 1440x3200", Android frames in pixels, the window unscaled) choose what is measured.
# FRAMES=0 leaves out the frame times (the longest part: a whole game played, about a minute).
# The whole run gets an Xvfb display of its own (scripts/lib/with-xvfb: a free display number,
# and a loud stop when Xvfb cannot start), large enough for the tallest window unscaled.
#
# Start-up: from just before the program is started to its first frame on screen (the host
# prints the wall-clock time of that frame with --first-frame-report): the first start with an
# empty picture cache (cold), then the median of several starts (warm).
# Memory: VmRSS and VmHWM of the running game, from /proc: after the deal and at the end of the
# won game. Idle CPU: utime + stime of the process over 10 s while the game sits untouched (the
# clock runs), as a share of one core.
# Frame times: a draw-three deal that scripts/lib/screens-player wins (seed 18) is played in the
# window by xdotool (scripts/lib/window-play), touch for touch, with the host's --frame-times; the
# frames are sorted into the deal (the first 3 s), the drags (from the press to 0.3 s after the
# release) and the win (the last second of play and 4.5 s of banner, records and fireworks). A
# frame's time is its update (clock step and input) plus its drawing, put on screen included;
# the GPU renderer's draw calls per frame are counted too.
# The machine's load (uptime) is printed beside every set of figures.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${FIGURES_ON_XVFB:-}" ]; then
    exec env FIGURES_ON_XVFB=1 scripts/lib/with-xvfb -s 1600x3600 "$0" "$@"
fi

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
renderers=${RENDERERS:-gles software}
sizes=${SIZES:-720x1280 1080x1920 1440x2560 1440x3200}
work=$(mktemp -d)
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
extra=("$@")

# Starts the game (in this shell, so that game_pid stays known) and waits for its first frame;
# sets total_ms (from start to the frame) and own_ms (as the program counts it).
start_game() {
    local out=$work/out.$RANDOM
    # The shell's own clock: reading it costs no process (date would add its start and exit).
    local before=${EPOCHREALTIME/,/.}
    "$program" "${options[@]}" "$@" --first-frame-report >"$out" 2>"$work/err" &
    game_pid=$!
    for _ in $(seq 1000); do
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
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
status() { awk -v f="$1" '$1 == f ":" { print $2 }' "/proc/$game_pid/status"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
now() { echo "${EPOCHREALTIME/,/.}"; }

seed=18
play_options=(--seed "$seed" --set StartUpCount=3 --set settingFlag=76)

for size in $sizes; do
for renderer in $renderers; do
    width=${size%x*} height=${size#*x}
    design_height=$(awk -v w="$width" -v h="$height" 'BEGIN { print 320 * h / w }')
    run=$work/$renderer-$size
    mkdir -p "$run"
    export XDG_CACHE_HOME=$run/cache
    # Not the first start, so that the game deals at once instead of asking about the layout.
    options=(--store "$run/store" --set StartUpCount=1 --profile "android-$size"
             --renderer "$renderer" --log - "${extra[@]}")
    echo "== $renderer, android-$size, load average $(cut -d' ' -f1-3 /proc/loadavg)"

    # The first start fills the picture cache with what the deal shows, as a first game would.
    start_game
    cold=$total_ms
    grep -q 'no OpenGL ES' "$work/err" && { echo "desktop_figures: the GPU renderer is not available:" >&2; cat "$work/err" >&2; exit 1; }
    stop_game
    launch=()
    inside=()
    for _ in $(seq "$starts"); do
        start_game
        launch+=("$total_ms")
        inside+=("$own_ms")
        stop_game
    done

    start_game
    sleep "$settle_seconds"
    t0=$(ticks)
    sleep "$idle_seconds"
    t1=$(ticks)
    hz=$(getconf CLK_TCK)
    stop_game

    echo "first frame: cold picture cache $cold ms; warm median $(median "${launch[@]}") ms over $starts starts (all: ${launch[*]}); inside the program: median $(median "${inside[@]}") ms"
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "idle CPU: %.2f %% of one core over %d s (%d ticks)\n", (b - a) / hz / s * 100, s, b - a }'

    [ "${FRAMES:-1}" = "0" ] && continue

    # The commands that win the deal on this frame's design (its height follows the frame's).
    scripts/lib/screens-player "$program" --store "$run/player" "${play_options[@]}" \
        --profile "android-$size" >"$run/win.txt" || {
        echo "desktop_figures: the player did not win seed $seed on android-$size" >&2
        exit 1
    }
    out=$run/frames.txt
    "$program" --store "$run/win-store" "${play_options[@]}" --profile "android-$size" \
        --renderer "$renderer" --log - --first-frame-report --frame-times "${extra[@]}" \
        >"$out" 2>"$work/err" &
    game_pid=$!
    wid=$(xdotool search --sync --name '^Klondike$' | head -1)
    for _ in $(seq 1000); do
        grep -q '^first-frame ' "$out" 2>/dev/null && break
        sleep 0.01
    done
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] || echo "desktop_figures: the window is ${WIDTH}x$HEIGHT, not unscaled" >&2
    phases=$run/phases.txt
    first=$(awk '/^first-frame / { print $2 }' "$out")
    echo "deal $first $(awk -v t="$first" 'BEGIN { printf "%.6f", t + 3 }')" >"$phases"
    # The memory after the deal: the first play waits 3 s for it.
    (sleep 3.5; awk '$1 == "VmRSS:" { print $2 }' "/proc/$game_pid/status" >"$run/rss-deal") &
    rss_pid=$!
    scripts/lib/window-play "$wid" "$design_height" "$run/win.txt" "$phases"
    end=$(now)
    sleep 4.5
    echo "win $(awk -v t="$end" 'BEGIN { printf "%.6f %.6f", t - 1, t + 4.5 }')" >>"$phases"
    rss_end=$(status VmRSS)
    hwm=$(status VmHWM)
    wait "$rss_pid" || true
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    echo "resident memory: $(mib "$(cat "$run/rss-deal")") MiB after the deal, $(mib "$rss_end") MiB at the end, peak $(mib "$hwm") MiB"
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
                if ($4 > 0) { drawn[k]++; calls[k] += $5; if ($5 > most[k]) { most[k] = $5 } }
            }
            delete hit
        }
        END {
            split("deal drag win", order, " "); order[4] = "whole game"
            for (j = 1; j <= 4; ++j) {
                k = order[j]
                printf "frames, %s: %d, slowest %.2f ms (update %.2f, draw %.2f), over %.1f ms: %d",
                    k, frames[k], worst[k], upd[k], drw[k], budget, over[k]
                if (most[k] > 0) { printf "; draw calls per drawn frame %.1f on average, at most %d", calls[k] / drawn[k], most[k] }
                printf "\n"
            }
        }' "$phases" "$out"
    grep -q '^i ClearCount 1$' "$run/win-store/settings.txt" || {
        echo "desktop_figures: the game in the window was not won (touches out of step?)" >&2
        [ -n "${KEEP:-}" ] && cp -r "$run" "$KEEP"
        exit 1
    }
done
done
