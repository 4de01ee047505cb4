#!/usr/bin/env bash
# The desktop window on a display of its own (run it under scripts/lib/with-xvfb).
#   window_test.sh KLONDIKE gpu       a whole won game (seed 18) played in the window by xdotool,
#                                     drawn by the GPU renderer (--renderer gles): the store must
#                                     count the win
#   window_test.sh KLONDIKE fallback  GL refused (SDL cannot load its GL library): the window
#                                     says so in one line and shows its frames in software
#   window_test.sh KLONDIKE resize RENDERER   the window (gles or software) made larger than it
#                                     opened, then smaller, wider and taller, with a move and a
#                                     draw after each: it must go on running and answer touches
#   window_test.sh KLONDIKE screen    the first moves of that game played in the window on the
#                                     GPU (each frame drawn again only where it changed and put
#                                     on the screen in parts): what the window shows must be the
#                                     script mode's shot of the same touches (this mode starts
#                                     an Xvfb of its own, which keeps its screen in a file)
#   window_test.sh KLONDIKE desktop ENTRY
#                                     GL is Mesa's software rasteriser: by default the window draws
#                                     in software and says so in one line, --renderer gles keeps
#                                     the GPU; the window's X11 class is the StartupWMClass of the
#                                     desktop entry ENTRY, it shows an icon (_NET_WM_ICON), and
#                                     Ctrl+N deals a new game
set -euo pipefail
program=$1 mode=$2
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_test: $*" >&2; [ -f "$work/err" ] && sed 's/^/  | /' "$work/err" >&2; exit 1; }
export XDG_CACHE_HOME=$work/cache SDL_AUDIODRIVER=dummy
options=(--seed 18 --set StartUpCount=3 --set settingFlag=76)

# Starts the window and waits for its first frame.
start_window() {
    "$program" --store "$work/store" "${options[@]}" --log - --first-frame-report "$@" >"$work/out" \
        2>"$work/err" &
    game_pid=$!
    for _ in $(seq 600); do
        grep -q '^first-frame ' "$work/out" 2>/dev/null && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the program ended before its first frame"
        sleep 0.05
    done
    fail "no first frame within 30 s"
}

# xdotool plays the touches on the wall clock. On a few cores Mesa's software GL draws this
# sanitizer build's frames too slowly for that (seen on 2: touches landed while the cards were
# still moving and the game was not won), so there the GPU cases are skipped.
skip_on_few_cores() {
    local cores
    cores=$(nproc)
    if [ "$cores" -lt 8 ]; then
        echo "window_test: skipped: $cores cores are too few for a real-time game on software GL"
        exit 77
    fi
}
case $mode in
    gpu)
        skip_on_few_cores
        scripts/lib/screens-player "$program" --store "$work/player" "${options[@]}" >"$work/win.txt" ||
            fail "the player did not win seed 18"
        start_window --renderer gles
        grep -q 'the window draws with OpenGL ES' "$work/err" || fail "the window is not on the GPU"
        wid=$(xdotool search --sync --onlyvisible --name '^Klondike$' | head -1)
        scripts/lib/window-play "$wid" "$(awk 'BEGIN { print 320 * 1280 / 720 }')" "$work/win.txt"
        sleep 1
        grep -q '^i ClearCount 1$' "$work/store/settings.txt" 2>/dev/null ||
            fail "the game in the window was not won"
        echo "window_test: a whole game won in the window on the GPU ($(grep -o 'OpenGL ES.*' "$work/err" | head -1))"
        ;;
    fallback)
        SDL_OPENGL_LIBRARY=/nonexistent/libGL.so start_window
        lines=$(grep -c 'no OpenGL ES 2.0 context' "$work/err" || true)
        [ "$lines" = 1 ] || fail "expected one line about the missing context, got $lines"
        ! grep -q 'the window draws with OpenGL ES' "$work/err" || fail "the window is on the GPU"
        wid=$(xdotool search --sync --onlyvisible --name '^Klondike$' | head -1)
        # A tap on the Game button opens the play menu: the window goes on drawing in software.
        printf 'wait 3\ntap 160 25\nwait 0.6\n' >"$work/menu.txt"
        scripts/lib/window-play "$wid" "$(awk 'BEGIN { print 320 * 1280 / 720 }')" "$work/menu.txt"
        kill -0 "$game_pid" 2>/dev/null || fail "the window died drawing in software"
        echo "window_test: $(grep -o 'no OpenGL ES 2.0 context.*' "$work/err")"
        ;;
    screen)
        skip_on_few_cores
        if [ -z "${WINDOW_TEST_SCREEN:-}" ]; then
            mkdir "$work/screen"
            WINDOW_TEST_SCREEN=$work/screen scripts/lib/with-xvfb -f "$work/screen" "$0" "$program" screen
            exit
        fi
        scripts/lib/screens-player "$program" --store "$work/player" "${options[@]}" >"$work/win.txt" ||
            fail "the player did not win seed 18"
        # Ten moves: taps and drags of cards and runs, the stock dealt and turned.
        head -20 "$work/win.txt" >"$work/moves.txt"
        start_window --renderer gles
        grep -q 'the window draws with OpenGL ES' "$work/err" || fail "the window is not on the GPU"
        wid=$(xdotool search --sync --onlyvisible --name '^Klondike$' | head -1)
        scripts/lib/window-play "$wid" "$(awk 'BEGIN { print 320 * 1280 / 720 }')" "$work/moves.txt"
        sleep 2
        { cat "$work/moves.txt"; echo "wait 2"; echo "shot $work/shot.png"; } |
            "$program" --store "$work/script" "${options[@]}" --script - >/dev/null 2>&1 ||
            fail "the script mode did not play the same touches"
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        # The panel's row (from the top to below its labels) is left out: the window's clock
        # runs on the wall clock, the script's on its own.
        python3 tests/gles/tools/window_matches_shot.py "$WINDOW_TEST_SCREEN/Xvfb_screen0" \
            "$X" "$Y" "$WIDTH" "$HEIGHT" "$work/shot.png" 180 ||
            fail "the window does not show the frame the script mode draws"
        ;;
    resize)
        renderer=${3:?window_test: resize needs a renderer (gles or software)}
        start_window --renderer "$renderer"
        if [ "$renderer" = gles ]; then
            grep -q 'the window draws with OpenGL ES' "$work/err" || fail "the window is not on the GPU"
        fi
        wid=$(xdotool search --sync --onlyvisible --name '^Klondike$' | head -1)
        # Larger than it opened in each direction (as a maximise does), then smaller again.
        for size in "800 1280" "720 1400" "1000 1500" "600 900" "720 1280"; do
            # shellcheck disable=SC2086
            xdotool windowsize --sync "$wid" $size 2>/dev/null || true
            sleep 0.5
            kill -0 "$game_pid" 2>/dev/null || fail "the window ended when it was made $size"
            # A touch on the stock's corner of the table and the Game button: cards move and a
            # menu opens and closes, so frames are drawn in parts again.
            printf 'wait 1\ntap 294 457\nwait 0.6\ntap 160 25\nwait 0.6\ntap 160 25\nwait 0.6\n' \
                >"$work/touches.txt"
            # (xdotool fails too when the window is gone: the check below says so.)
            scripts/lib/window-play "$wid" "$(awk 'BEGIN { print 320 * 1280 / 720 }')" \
                "$work/touches.txt" 2>/dev/null || true
            kill -0 "$game_pid" 2>/dev/null || fail "the window ended drawing at $size"
        done
        ! grep -q 'X Error' "$work/err" || fail "an X error"
        echo "window_test: the window on $renderer took every size"
        ;;
    desktop)
        entry=$3
        start_window
        lines=$(grep -c 'OpenGL is a software rasteriser here' "$work/err" || true)
        [ "$lines" = 1 ] || fail "expected one line about the software rasteriser, got $lines"
        ! grep -q 'the window draws with OpenGL ES\|no OpenGL ES 2.0 context' "$work/err" ||
            fail "the window is not on the software renderer"
        wid=$(xdotool search --sync --onlyvisible --name '^Klondike$' | head -1)
        class=$(sed -n 's/^StartupWMClass=//p' "$entry")
        [ -n "$class" ] || fail "the desktop entry $entry names no StartupWMClass"
        shown=$(xprop -id "$wid" WM_CLASS)
        [ "$shown" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] ||
            fail "the window's class is not the entry's $class: $shown"
        # The icon comes once the first frame is up. (xprop's whole output is taken: cut short by
        # a pipe, it would end on SIGPIPE.)
        for _ in $(seq 100); do
            icon=$(xprop -id "$wid" _NET_WM_ICON)
            case $icon in *"Icon (64 x 64)"*) break ;; esac
            sleep 0.05
        done
        case $icon in *"Icon (64 x 64)"*) ;; *) fail "the window shows no icon: ${icon%%$'\n'*}" ;; esac
        # A keyboard shortcut in the window: Ctrl+N taps the Game button and the menu's New Game,
        # and the store counts a second game. Pressed again until the deal's animation is over
        # and the bar takes taps.
        for _ in $(seq 40); do
            grep -q 'save_game_count:[2-9]' "$work/err" && break
            xdotool key --window "$wid" ctrl+n
            sleep 0.5
        done
        grep -q 'save_game_count:[2-9]' "$work/err" || fail "Ctrl+N in the window dealt no new game"
        software=$(grep -o 'OpenGL is a software rasteriser here ([^)]*)' "$work/err")
        kill "$game_pid" && wait "$game_pid" 2>/dev/null || true
        game_pid=""
        start_window --renderer gles
        grep -q 'the window draws with OpenGL ES' "$work/err" ||
            fail "--renderer gles did not keep the window on the GPU"
        ! grep -q 'software rasteriser' "$work/err" || fail "--renderer gles was overruled"
        echo "window_test: $software: the window drew in software; with --renderer gles" \
            "on the GPU; class $class, a 64 x 64 icon, Ctrl+N dealt a new game"
        ;;
    *) echo "window_test: mode gpu, fallback, resize, screen or desktop" >&2; exit 2 ;;
esac
