#!/bin/sh
# The device's screen as a user sees it: a screenshot of the running shell has
# the device's size, the taskbar across the top (as high as the DPI makes
# it), the Today screen below it and the soft-key bar at the bottom.
#   screen_test.sh WIDTH HEIGHT BAR_HEIGHT
set -eu

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WIDTH=$1 HEIGHT=$2 BAR=$3
SHOT="${TMPDIR:-/tmp}/screen_test.$$.png"
trap 'rm -f "$SHOT"' EXIT

# The colours the shell paints, as a 16-bit display shows them.
TASKBAR="0,48,148"
TODAY="255,255,255"
SOFTKEYS="49,48,49"

pixel() { # x y -> r,g,b
    convert "$SHOT" -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

failures=0
expect() { # what x y colour
    got=$(pixel "$2" "$3")
    if [ "$got" != "$4" ]; then
        echo "FAIL: $1 at ($2,$3): expected $4, got $got"
        failures=$((failures + 1))
    fi
}

sh "$ROOT/tools/device.sh" screenshot "$SHOT"
size=$(identify -format '%wx%h' "$SHOT")
[ "$size" = "${WIDTH}x$HEIGHT" ] || { echo "FAIL: screen is $size, expected ${WIDTH}x$HEIGHT"; exit 1; }

x=$((WIDTH * 2 / 5))
expect "taskbar, top row" "$x" 0 "$TASKBAR"
expect "taskbar, last row" "$x" $((BAR - 1)) "$TASKBAR"
expect "Today screen below the taskbar" "$x" "$BAR" "$TODAY"
expect "Today screen, middle" "$x" $((HEIGHT / 2)) "$TODAY"
expect "soft-key bar" $((WIDTH / 8)) $((HEIGHT - BAR / 2)) "$SOFTKEYS"
[ "$failures" -eq 0 ]
