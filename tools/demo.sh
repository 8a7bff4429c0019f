#!/bin/sh
# make demo: the kiosk desktop on the simulated device (480x640 at 192 DPI),
# from the sample settings in sim/demo. Writes what the device shows, step by
# step, to build/demo/*.png, then ends the device.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/build/demo"
export MV_MACHINE=device-vga MV_DEVICE_SIZE=480x640 MV_DEVICE_DPI=192
DEVICE="sh $ROOT/tools/device.sh"
RUN="$ROOT/tools/wine-run.sh"
DRIVE_C="${MV_WINE_DIR:-$ROOT/build/wine}/$MV_MACHINE/drive_c"

# The colour of one screen pixel, as ImageMagick names it.
pixel() { # x y
    $DEVICE screenshot "$OUT/probe.png" &&
        convert "$OUT/probe.png" -format "%[pixel:p{$1,$2}]" info:
}

# Whether an "srgb(r,g,b)" is within 8 of r g b in each channel: a 16-bit
# screen rounds colours.
near() { # pixel r g b
    echo "$1" | tr -c '0-9\n' ' ' | awk -v r="$2" -v g="$3" -v b="$4" '
        function d(a, e) { return a > e ? a - e : e - a }
        { exit !(d($1, r) <= 8 && d($2, g) <= 8 && d($3, b) <= 8) }'
}

# Polls the screen until the pixel shows the colour, for at most 20 s.
wait_for_pixel() { # x y r g b
    n=100
    while [ $n -gt 0 ]; do
        near "$(pixel "$1" "$2")" "$3" "$4" "$5" && return 0
        sleep 0.2; n=$((n - 1))
    done
    echo "demo: the device never showed $3,$4,$5 at $1,$2" >&2
    return 1
}

shot() { # name, what it shows
    $DEVICE screenshot "$OUT/$1.png"
    echo "demo: $OUT/$1.png  $2"
}

mkdir -p "$OUT"
trap '"$RUN" --shutdown' EXIT
$DEVICE start
cp "$ROOT/sim/demo/wddevice.cfg" "$DRIVE_C/windows/wddevice.cfg"
shot shell "the device's own shell before the kiosk"

"$RUN" 'C:\Program Files\Marivant\Vistrel.exe' </dev/null >"$OUT/vistrel.log" 2>&1 &
# The title strip, in the sample's bar colour 0xA56E3A, marks the desktop.
wait_for_pixel 4 26 58 110 165
shot desktop "the kiosk desktop: title strip, icons, indicator bar"

$DEVICE ctl battery 18 >/dev/null
$DEVICE ctl acline offline >/dev/null
$DEVICE ctl wifi -60 >/dev/null
sleep 3 # the WiFi indicator shows the mean of its samples, one every 2 s
shot indicators "on battery at 18 %, WiFi at -60 dBm"
