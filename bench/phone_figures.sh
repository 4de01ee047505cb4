#!/usr/bin/env bash
# Frame times of the phone host: the module played in OpenJDK through its native methods, as
# the phone tests play it (tests/phone), on Mesa's llvmpipe through EGL without a display.
#   bench/phone_figures.sh [MODULE_BUILD_DIR] [DESKTOP_KLONDIKE] [PACK]
# Defaults: build/module (configured with KLONDIKE_DESKTOP_PROGRAM, as scripts/test does),
# build/asan/desktop/klondike and build/asan/pack. SIZES (default "1080x2400 1440x3200", Android
# frames in pixels) chooses the frame sizes.
# A draw-three deal that scripts/lib/screens-player wins (seed 18) is played touch for touch on the
# virtual display clock of 60 frames a second; a frame's time is drawFrame's (the clock step,
# the drawing, and a one-pixel read-back so that the GPU has finished). Printed per size: the
# frames, the median, the 95th percentile, the slowest (and the first, which decodes the
# pictures, apart), and how many took longer than 16.7 ms;
# the machine's load beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/module}
desktop=${2:-build/asan/desktop/klondike}
pack=${3:-build/asan/pack}
jar=$build/tests/phone/phone_player.jar
[ -f "$jar" ] || { echo "phone_figures: no $jar (build the module preset with KLONDIKE_DESKTOP_PROGRAM)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in ${SIZES:-1080x2400 1440x3200}; do
  mkdir -p "$work/$size/player" "$work/$size/store"
  printf 'klondike-settings 1\ni StartUpCount 3\nend 1\n' >"$work/$size/store/settings.txt"
  scripts/lib/screens-player "$desktop" --profile "android-$size" --seed 18 --set StartUpCount=3 \
    --store "$work/$size/player" --assets "$pack" >"$work/$size/win.txt"
  { cat "$work/$size/win.txt"; echo "wait 4.5"; echo "frames $work/$size/frames.txt"; } \
    >"$work/$size/script"
  EGL_PLATFORM=surfaceless java -Djava.awt.headless=true \
    -Djava.library.path="$build/module:$build/tests/phone" -cp "$jar" klondike.test.PhonePlayer \
    "$pack" "$work/$size/store" "$work/$size/cache" en 18 "$size" "$work/$size/script" >/dev/null
  grep -q '^i ClearCount 1$' "$work/$size/store/settings.txt" ||
    { echo "phone_figures: the game at $size was not won" >&2; exit 1; }
  python3 - "$size" "$work/$size/frames.txt" <<'PY'
import sys
size, path = sys.argv[1], sys.argv[2]
frames = [float(line) for line in open(path)]
times = sorted(frames)
n = len(times)
later = sorted(frames[1:])
print("%s: %d frames, median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms (the first, which"
      " decodes the pictures, %.2f ms; the slowest after it %.2f ms), %d over 16.7 ms"
      % (size, n, times[n // 2], times[int(n * 0.95)], times[-1], frames[0], later[-1],
         sum(t > 16.7 for t in times)))
PY
  echo "  load: $(uptime | sed 's/.*load average: //')"
done
