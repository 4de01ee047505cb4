#!/usr/bin/env bash
# Every screen of scripts/screens drawn by the software renderer and by the GPU renderer, then
# compared pixel by pixel (compare_frames prints the figures and writes difference images).
# Usage: compare_screens.sh KLONDIKE COMPARE_FRAMES OUT_DIR
set -euo pipefail
program=$1 compare=$2 out=$3
cd "$(dirname "$0")/../.."
rm -rf "$out"
mkdir -p "$out"
KLONDIKE=$program scripts/screens "$out/software" >/dev/null
KLONDIKE=$program RENDERER=gles scripts/screens "$out/gles" >/dev/null
"$compare" "$out/software" "$out/gles" "$out/differences"
