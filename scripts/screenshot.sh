#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Takes the README's picture of the window: builds the program, starts it with the sample
# sayings in an X server and window manager of its own, and saves the framed window to
# docs/screenshot.png.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086
install_missing_packages "the build and the screenshot need" $build_packages $window_packages \
    xvfb openbox xdotool x11-utils imagemagick
cmake --preset release >/dev/null
cmake --build build/release --parallel "$(nproc)" >/dev/null

work=$(mktemp -d)
cleanup() {
    for pid in ${program:-} ${manager:-} ${server:-}; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
cp build/release/window/TavrikFortuneCookie resources/fortunes.ini "$work/"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
sleep 1
"$work/TavrikFortuneCookie" 2>/dev/null &
program=$!
window=$(xdotool search --sync --onlyvisible --name '^The Tavrik' | head -n 1)
# Past the clock's first tick, and with the window framed and centred.
sleep 2
frame=$(xwininfo -id "$window" -frame | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width/ { w = $2 } /Height/ { h = $2 } END { print w "x" h "+" x "+" y }')
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
# shellcheck disable=SC2086 # the four extents, as words
set -- $extents
geometry=$(echo "$frame" | awk -F'[x+]' -v l="$1" -v r="$2" -v t="$3" -v b="$4" \
    '{ print $1 + l + r "x" $2 + t + b "+" $3 - l "+" $4 - t }')
mkdir -p docs
import -window root -crop "$geometry" +repage docs/screenshot.png
echo "docs/screenshot.png: $geometry"
