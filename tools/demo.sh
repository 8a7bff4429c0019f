#!/bin/sh
# make demo: with a display of your own that answers, the kiosk on the
# simulated device (480x640 at 192 DPI), started as a device starts it: the
# lockdown client, with the sample settings of sim/demo, starts the kiosk
# desktop; tap Unlock and type the sample admin code 2468 to end it.
# Without one, the day of the kiosk runs as its test does (the studio opens
# examples/Shop.mpj, builds and installs it, the kiosk is used and ended)
# and the screen of each step goes to build/demo/.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/build/demo"
BUILD=${MV_BUILD_DIR:-$ROOT/build/win}

mkdir -p "$OUT"
rm -f "$OUT"/*.png
# A display that does not answer (a stale one of a remote shell) is none.
if [ -n "${DISPLAY:-}" ] && ! timeout 10 xdpyinfo >/dev/null 2>&1; then
    echo "demo: the display $DISPLAY does not answer; the day runs on hidden displays" >&2
    unset DISPLAY
fi
if [ -z "${DISPLAY:-}" ] || [ "${MV_OWN_DISPLAY:-}" = 1 ]; then
    # The day test's machines are its own and its fixtures end them.
    if ! ctest --test-dir "$BUILD" -R '^day$' --output-on-failure >"$OUT/day.log" 2>&1; then
        cat "$OUT/day.log"
        echo "demo: the day stopped at the step named above; its screens are in $BUILD/day" >&2
        exit 1
    fi
    cp "$BUILD"/day/*.png "$OUT/"
    for png in "$OUT"/*.png; do echo "demo: $(basename "$png")"; done
    echo "demo: the day's screens are in $OUT"
    exit 0
fi

export MV_MACHINE=device-vga MV_DEVICE_SIZE=480x640 MV_DEVICE_DPI=192
DEVICE="sh $ROOT/tools/device.sh"
RUN="$ROOT/tools/wine-run.sh"
DRIVE_C="${MV_WINE_DIR:-$ROOT/build/wine}/$MV_MACHINE/drive_c"
LOG="$DRIVE_C/marilog.txt"
CLIENT='C:\Program Files\Marivant\MarivantClient.exe'

# The device is ended at the end only when this run started it.
"$RUN" --running || trap '"$RUN" --stop' EXIT
$DEVICE start
cp "$ROOT/sim/demo/wddevice.cfg" "$DRIVE_C/windows/wddevice.cfg"
# The sample's background image, as the studio's build would copy it.
convert -size 480x640 gradient:'#1d3f6e-#2f8f8f' "png:$DRIVE_C/windows/kd_bkimagefile"
rm -f "$LOG"
echo "demo: the kiosk runs in the device's window; tap Unlock and type 2468 to end it."
"$RUN" "$CLIENT"
echo "demo: the kiosk has ended; the device's log is $LOG"
