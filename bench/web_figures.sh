#!/usr/bin/env bash
# The web host's figures in headless chromium: download size (raw and gzip), navigation to the
# first frame, the frames of a won game played by touches in real time at 720 x 1280, memory.
# Builds the page (scripts/web --build-only) and the release program (whose player finds the
# winning touches), then runs bench/web_figures.js.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps --web-tests
scripts/deps --screens
cmake --preset release >/dev/null
cmake --build --preset release --target klondike asset_pack web_icons >/dev/null
scripts/web --build-only --pack build/release/pack
KLONDIKE_WEB_DIR=$PWD/build/web/web KLONDIKE=$PWD/build/release/desktop/klondike \
  exec node bench/web_figures.js
