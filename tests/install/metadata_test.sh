#!/usr/bin/env bash
# The files a desktop reads about the game, checked as a distribution would check them.
#   metadata_test.sh desktop-entry FILE
#   metadata_test.sh metainfo FILE VERSION SCREENS_DIR
#   metadata_test.sh manual FILE PROGRAM VERSION
set -euo pipefail
fail() { echo "metadata_test: $*" >&2; exit 1; }

case $1 in
desktop-entry)
  file=$2
  desktop-file-validate "$file" || fail "desktop-file-validate refuses $file"
  for line in 'Categories=Game;CardGame;' 'Exec=klondike' 'Name[ja]=' 'Comment[ja]=' 'Comment='; do
    grep -qF -- "$line" "$file" || fail "$file has no line with $line"
  done
  ;;
metainfo)
  file=$2 version=$3 screens=$4
  appstreamcli validate --no-net --pedantic "$file" || fail "appstreamcli refuses $file"
  grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$file" || fail "no release $version in $file"
  grep -q '<content_rating type="oars-1.1"' "$file" || fail "no content rating in $file"
  # Every screenshot is a picture that docs/screens holds.
  shots=$(grep -o '<image[^>]*>[^<]*</image>' "$file" | sed 's/.*\/docs\/screens\///; s/<.*//')
  [ -n "$shots" ] || fail "no screenshots in $file"
  for shot in $shots; do
    [ -f "$screens/$shot" ] || fail "screenshot $shot is not in $screens"
  done
  ;;
manual)
  file=$2 program=$3 version=$4
  warnings=$(groff -man -ww -z -K utf8 "$file" 2>&1) || true
  [ -z "$warnings" ] || fail "groff warns about $file: $warnings"
  grep -q "^\.TH KLONDIKE 6 .*\"klondike $version\"" "$file" || fail "$file is not for version $version"
  # Every option of --help has an entry in OPTIONS: a tag line (the line after .TP) naming it,
  # written \-\-name in the page.
  tags=$(awk '/^\.SH/ { inside = ($0 == ".SH OPTIONS") } inside && tag { print } { tag = /^\.TP/ }' "$file" |
         sed 's/\\-/-/g')
  options=$("$program" --help | grep -oE '^  --[a-z-]+' | sed 's/^ *//')
  [ -n "$options" ] || fail "no options read from $program --help"
  for option in $options; do
    grep -qE -- "(^|[ \"])$option([ \",]|\$)" <<<"$tags" ||
      fail "$file lists no option $option: add it to the OPTIONS section of dist/klondike.6.in"
  done
  for section in OPTIONS 'KEYS AND MOUSE' FILES 'EXIT STATUS' EXAMPLE; do
    grep -q "^\.SH $section\$" "$file" || fail "$file has no $section section"
  done
  ;;
*) fail "unknown check $1" ;;
esac
