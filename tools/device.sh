#!/bin/sh
# The simulated device: a Wine prefix whose C: is the device's root.
#
#   device.sh create [--size WxH] [--dpi N]   make the prefix anew (480x640
#                                            at 192 DPI unless told) and
#                                            install the programs
#   device.sh install                        copy the built programs and the
#                                            device's files to their paths
#   device.sh start                          install, then start the shell
#   device.sh screenshot FILE.png            write the device's screen
#
# MV_MACHINE names the prefix (default "device"), MV_BUILD_DIR the Windows
# build whose programs are installed (default build/win). What is installed
# where is listed in sim/install.list.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINE_DIR=${MV_WINE_DIR:-$ROOT/build/wine}
MACHINE=${MV_MACHINE:-device}
BUILD=${MV_BUILD_DIR:-$ROOT/build/win}
DRIVE_C="$WINE_DIR/$MACHINE/drive_c"
RUN="$ROOT/tools/wine-run.sh"

fail() { echo "device: $*" >&2; exit 2; }

# "\Program Files\x.exe" -> the file inside the prefix.
device_file() {
    printf '%s/%s\n' "$DRIVE_C" "$(printf '%s' "${1#\\}" | tr '\\' '/')"
}

# Copied beside and renamed into place, so that a running copy keeps its file.
place() { # source, device path
    dest=$(device_file "$2")
    mkdir -p "$(dirname "$dest")"
    cp "$1" "$dest.new"
    mv -f "$dest.new" "$dest"
}

install_programs() {
    [ -d "$DRIVE_C" ] || fail "no device prefix at $WINE_DIR/$MACHINE (device.sh create)"
    grep -v '^#' "$ROOT/sim/install.list" | while read -r built path; do
        [ -n "$built" ] || continue
        [ -f "$BUILD/$built" ] || fail "not built: $BUILD/$built"
        place "$BUILD/$built" "$path"
    done
    sh "$ROOT/sim/make-wav.sh" > "$WINE_DIR/Default.WAV"
    place "$WINE_DIR/Default.WAV" '\windows\Default.WAV'
}

create() {
    size=480x640 dpi=192
    while [ $# -gt 0 ]; do
        case "$1" in
        --size) [ $# -ge 2 ] || fail "--size needs WIDTHxHEIGHT"; size=$2; shift 2 ;;
        --dpi) [ $# -ge 2 ] || fail "--dpi needs a number"; dpi=$2; shift 2 ;;
        *) fail "unknown option: $1" ;;
        esac
    done
    case "$MACHINE" in device*) ;; *) fail "MV_MACHINE must name a device prefix (device...)" ;; esac
    rm -f "$WINE_DIR/$MACHINE/.mv-ready"
    MV_DEVICE_SIZE=$size MV_DEVICE_DPI=$dpi "$RUN" --start
    install_programs
}

# The shell's /start returns once its windows exist; its output goes to a
# log so that the caller's pipes are not held by the shell that stays.
start() {
    "$RUN" --start
    install_programs
    "$RUN" 'C:\windows\shell32.exe' /start >"$WINE_DIR/$MACHINE-shell.log" 2>&1 ||
        fail "the shell did not start (see $WINE_DIR/$MACHINE-shell.log)"
}

# Each device's virtual desktop is one X window of the device's size, named
# after its prefix; the devices of a run share one display, so the window is
# raised before its content is read.
screenshot() {
    [ $# -eq 1 ] || fail "usage: device.sh screenshot FILE.png"
    [ -f "$WINE_DIR/display" ] || fail "no device display runs"
    DISPLAY=$(cat "$WINE_DIR/display"); export DISPLAY
    win=$(xdotool search --name "^$MACHINE - Wine desktop\$" 2>/dev/null | head -1) || true
    [ -n "$win" ] || fail "no screen of $MACHINE on $DISPLAY"
    xdotool windowraise "$win"
    timeout 20 import -window "$win" -depth 8 "$1"
}

case "${1:-}" in
create) shift; create "$@" ;;
install) install_programs ;;
start) start ;;
screenshot) shift; screenshot "$@" ;;
*) fail "usage: device.sh create [--size WxH] [--dpi N] | install | start | screenshot FILE.png" ;;
esac
