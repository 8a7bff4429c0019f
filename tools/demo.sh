#!/bin/sh
# make demo: the kiosk on the simulated device (480x640 at 192 DPI), started
# as a device starts it: the lockdown client, with the sample settings of
# sim/demo, starts the kiosk desktop. With a display of your own the
# device's window is left to you (tap Unlock and type the sample admin code
# 2468 to end the kiosk); without one, a short scripted tour taps through
# the kiosk and writes what the device shows at each step to build/demo/.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/build/demo"
export MV_MACHINE=device-vga MV_DEVICE_SIZE=480x640 MV_DEVICE_DPI=192
DEVICE="sh $ROOT/tools/device.sh"
RUN="$ROOT/tools/wine-run.sh"
WINE_DIR=${MV_WINE_DIR:-$ROOT/build/wine}
DRIVE_C="$WINE_DIR/$MV_MACHINE/drive_c"
LOG="$DRIVE_C/marilog.txt"
CLIENT='C:\Program Files\Marivant\MarivantClient.exe'

# Polls for at most 20 s until the command succeeds.
wait_until() { # what it waits for, command...
    what=$1; shift
    n=100
    while [ $n -gt 0 ]; do
        "$@" && return 0
        sleep 0.2; n=$((n - 1))
    done
    echo "demo: the device never showed $what" >&2
    exit 1
}

# Whether the screen's pixel is within 8 of r g b in each channel: the
# device's 16-bit screen rounds colours.
pixel_is() { # x y r g b
    $DEVICE screenshot "$OUT/probe.png" &&
        convert "$OUT/probe.png" -format "%[pixel:p{$1,$2}]" info: | tr -c '0-9\n' ' ' |
        awk -v r="$3" -v g="$4" -v b="$5" '
            function d(a, e) { return a > e ? a - e : e - a }
            { exit !(d($1, r) <= 8 && d($2, g) <= 8 && d($3, b) <= 8) }'
}

logged() { # text a line of the device's log holds
    grep -aq "$1" "$LOG" 2>/dev/null
}

client_ended() {
    ! kill -0 "$CLIENT_JOB" 2>/dev/null
}

shot() { # name, what it shows
    $DEVICE screenshot "$OUT/$1.png"
    printf 'demo: %s.png  %s\n' "$1" "$2"
}

# The device's screen, for xdotool: a tap is a click on it.
screen_window() {
    DISPLAY=$(cat "$WINE_DIR/$MV_MACHINE.display") \
        xdotool search --name "^$MV_MACHINE - Wine desktop\$" | head -1
}

tap() { # x y
    DISPLAY=$(cat "$WINE_DIR/$MV_MACHINE.display") \
        xdotool mousemove --window "$SCREEN" "$1" "$2" click 1
}

mkdir -p "$OUT"
rm -f "$OUT"/*.png
# The device is ended at the end only when this run started it.
"$RUN" --running || trap '"$RUN" --stop' EXIT
$DEVICE start
cp "$ROOT/sim/demo/wddevice.cfg" "$DRIVE_C/windows/wddevice.cfg"
# The sample's background image, as the studio's build would copy it.
convert -size 480x640 gradient:'#1d3f6e-#2f8f8f' "png:$DRIVE_C/windows/kd_bkimagefile"
rm -f "$LOG"

if [ -n "${DISPLAY:-}" ] && [ "${MV_OWN_DISPLAY:-}" != 1 ]; then
    echo "demo: the kiosk runs in the device's window; tap Unlock and type 2468 to end it."
    "$RUN" "$CLIENT"
    echo "demo: the kiosk has ended; the device's log is $LOG"
    exit 0
fi

"$RUN" "$CLIENT" </dev/null >"$OUT/client.log" 2>&1 &
CLIENT_JOB=$!
SCREEN=$(screen_window)
# The title strip in the sample's bar colour 0xA56E3A.
wait_until "the kiosk desktop" pixel_is 4 26 58 110 165
shot 1-kiosk "the lockdown client started the kiosk desktop: title, icons, indicators"

tap 225 90
# The test application, made full-screen by the client: white to the bottom.
wait_until "the test application" pixel_is 240 600 255 255 255
shot 2-icon-tapped "Test App tapped: the kiosk desktop started it, the client made it full-screen"
# Closed as its own close button would (the stand-in has none on show).
"$RUN" 'C:\windows\system32\taskkill.exe' /im testapp.exe >/dev/null
wait_until "the kiosk desktop again" pixel_is 4 26 58 110 165

"$RUN" 'C:\windows\cprog.exe' </dev/null >/dev/null 2>&1 &
wait_until "the phone program policed" logged 'Unauthorized Window'
wait_until "the kiosk desktop again" pixel_is 4 26 58 110 165
shot 3-pushed-back "the phone program, not allowed, pushed back; the log says: $(grep -a 'Unauthorized Window' "$LOG" | tail -1 | cut -d' ' -f3-)"
"$RUN" 'C:\windows\system32\taskkill.exe' /im cprog.exe >/dev/null

tap 225 240
# The keypad's colour 0xE7A652 in the "0" key.
wait_until "the admin logon keypad" pixel_is 20 60 82 166 231
shot 4-admin-logon "Unlock tapped: the admin logon keypad"
tap 296 94
tap 62 188
tap 296 188
DISPLAY=$(cat "$WINE_DIR/$MV_MACHINE.display") xdotool mousemove --window "$SCREEN" 179 294 mousedown 1
# Held down, the key's edge is drawn sunken: dark at its top left.
wait_until "the key held down" pixel_is 130 252 106 105 106
shot 5-code-typed "2, 4, 6 typed and 8 held down: the sample admin code 2468 on the keypad"
DISPLAY=$(cat "$WINE_DIR/$MV_MACHINE.display") xdotool mouseup 1
tap 155 391
wait_until "the kiosk ended" client_ended
wait "$CLIENT_JOB"
# The shell's taskbar in its own colour at the top of the screen.
wait_until "the device's own shell" pixel_is 300 10 0 48 144
shot 6-restored "the right code ended the kiosk: the device's own shell is back"
cp "$LOG" "$OUT/marilog.txt"
rm -f "$OUT/probe.png"
echo "demo: the screens and the device's log (marilog.txt) are in $OUT"
