#!/usr/bin/env bash
# The game's start against the least a program must do to show a frame, measured in one run:
#   the page against a bare WebGL page (download before the first frame and in all, time from
#     navigation to the first frame; headless chromium, bench/floor_figures.js);
#   the desktop window against a bare SDL window (bench/floors/sdl_window_floor.cpp), in
#     software and with OpenGL ES: time from launch to the first frame on screen, resident
#     memory and its peak after the deal, with an empty picture cache (the first start on a
#     machine) and a filled one.
# Prints every figure, the ratio of ours to the floor and the goal beside it.
#   bench/floor_figures.sh            (builds the release preset and the page first)
# RUNS (default 7) starts of each; SIZE (default 720x1280) the desktop frame; RENDERERS (default
# "software gles") the window's renderers; WEB=0 or DESKTOP=0
# leaves a part out. The machine's load is printed beside each part: on a shared machine read the
# figures with it. Needs Xvfb, xdotool and python3 (scripts/deps --bench), node and chromium
# (scripts/deps --web-tests).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-7}
size=${SIZE:-720x1280}
build=build/release

if [ -z "${FIGURES_ON_XVFB:-}" ]; then
    scripts/deps --bench
    cmake --preset release >/dev/null
    cmake --build --preset release --target klondike asset_pack sdl_window_floor -- -j"${JOBS:-$(nproc)}" >/dev/null
    if [ "${WEB:-1}" != 0 ]; then
        scripts/deps --web-tests
        scripts/web --build-only --pack "$build/pack"
        echo "== the page, load average $(cut -d' ' -f1-3 /proc/loadavg)"
        KLONDIKE_WEB_DIR=$PWD/build/web/web RUNS=$runs node bench/floor_figures.js
    fi
    [ "${DESKTOP:-1}" = 0 ] && exit 0
    exec env FIGURES_ON_XVFB=1 scripts/lib/with-xvfb -s 1600x3600 "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
width=${size%x*} height=${size#*x}
settle=3  # seconds after the first frame: the deal has run and shown every picture of the table

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
status_mib() { awk -v f="$1" '$1 == f ":" { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }

# Starts a program that prints "first-frame WALL MS", waits for that line and then for the deal,
# and sets ms (launch to first frame), rss and peak (MiB, after the deal).
measure() {
    local out=$work/out
    local before=${EPOCHREALTIME/,/.}
    "$@" >"$out" 2>"$work/err" &
    pid=$!
    for _ in $(seq 3000); do
        grep -q '^first-frame ' "$out" 2>/dev/null && break
        sleep 0.01
    done
    local line
    line=$(grep '^first-frame ' "$out") || { echo "floor_figures: no first frame from $1" >&2; cat "$work/err" >&2; exit 1; }
    ms=$(awk -v b="$before" '{ printf "%.1f", ($2 - b) * 1000 }' <<<"$line")
    sleep "$settle"
    rss=$(status_mib VmRSS)
    peak=$(status_mib VmHWM)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    sleep 0.3  # the X server tidies up after the window
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v goal="$2" 'BEGIN { print (v <= goal ? "met" : "not met") }'; }

for renderer in ${RENDERERS:-software gles}; do
    echo "== the window, $renderer, $size, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    declare -a f_ms=() f_rss=() c_ms=() c_rss=() c_peak=() w_ms=() w_rss=() w_peak=()
    for run in $(seq "$runs"); do
        measure "$build/bench/sdl_window_floor" "$renderer" "$width" "$height"
        f_ms+=("$ms") f_rss+=("$rss")
        options=(--store "$work/store" --set StartUpCount=1 --profile "android-$size"
                 --renderer "$renderer" --first-frame-report)
        export XDG_CACHE_HOME=$work/cache-$renderer-$run  # empty: the first start on a machine
        measure "$build/desktop/klondike" "${options[@]}"
        c_ms+=("$ms") c_rss+=("$rss") c_peak+=("$peak")
        measure "$build/desktop/klondike" "${options[@]}"  # the same cache, now filled
        w_ms+=("$ms") w_rss+=("$rss") w_peak+=("$peak")
    done
    fm=$(median "${f_ms[@]}") fr=$(median "${f_rss[@]}")
    wm=$(median "${w_ms[@]}") wr=$(median "${w_rss[@]}") wp=$(median "${w_peak[@]}")
    cm=$(median "${c_ms[@]}") cr=$(median "${c_rss[@]}") cp=$(median "${c_peak[@]}")
    echo "floor (bare SDL window): first frame $fm ms (${f_ms[*]}), resident $fr MiB"
    echo "ours, picture cache filled: first frame $wm ms (${w_ms[*]}), resident $wr MiB, peak $wp MiB"
    echo "ours, picture cache empty:  first frame $cm ms (${c_ms[*]}), resident $cr MiB, peak $cp MiB (${c_peak[*]})"
    echo "ratios: first frame $(ratio "$wm" "$fm") x the floor (empty cache $(ratio "$cm" "$fm") x), resident $(ratio "$wr" "$fr") x"
    if [ "$renderer" = software ]; then
        echo "goals: resident at most 1.5 x the floor: $(verdict "$(ratio "$wr" "$fr")" 1.5);" \
             "empty-cache peak at most 35 MiB: $(verdict "$cp" 35)"
    else
        echo "goal: first frame at most 1.2 x the floor: $(verdict "$(ratio "$wm" "$fm")" 1.2)"
    fi
    unset f_ms f_rss c_ms c_rss c_peak w_ms w_rss w_peak
done
