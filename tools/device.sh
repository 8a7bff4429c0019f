#!/bin/sh
# The simulated device: a Wine prefix whose C: is the device's root. The PC
# that it is connected to is a prefix of its own, made and started by the
# same commands when MV_MACHINE names it ("pc" or "pc-NAME").
#
#   device.sh create [--size WxH] [--dpi N]   make the prefix anew with a
#                                            screen of that size and DPI
#                                            (480x640 at 192 unless told)
#                                            and install the programs
#   device.sh start [--size WxH] [--dpi N]    the same on the prefix as it is
#                                            (made anew only for another
#                                            screen), then start the shell
#                                            and the RAPI service
#   device.sh install                        copy the built programs and the
#                                            device's files to their paths
#   device.sh screenshot FILE.png            write the device's screen
#   device.sh ctl VERB [VALUE]               what the world does to the
#                                            device (devctl: wakeup, battery
#                                            43, records, ...)
#   device.sh test COMMAND...                a test's start on a known device:
#                                            the programs an earlier test left
#                                            on it are ended, then COMMAND runs
#
# MV_MACHINE names the prefix (default "device-vga"), MV_BUILD_DIR the
# Windows build whose programs are installed (default build/win).
# MV_DEVICE_SIZE and MV_DEVICE_DPI stand in for the options. What is
# installed where is listed in sim/install.list (the PC's in
# sim/pc-install.list; "-" in place of a built file makes an empty folder). A device's RAPI service listens on a free port of
# the loopback address, written to build/wine/MACHINE.rapi-port once the
# service is ready, with the secret that a PC shows it in
# build/wine/MACHINE.rapi-secret (readable by its owner only); the PC's
# programs reach it through rapi.dll.
#
# The PC has no screen options, shell, service or control command: create
# and start make its prefix (a desktop screen) and install its programs.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINE_DIR=${MV_WINE_DIR:-$ROOT/build/wine}
MACHINE=${MV_MACHINE:-device-vga}
BUILD=${MV_BUILD_DIR:-$ROOT/build/win}
DRIVE_C="$WINE_DIR/$MACHINE/drive_c"
RUN="$ROOT/tools/wine-run.sh"
# The Wine runner works on the same prefix.
export MV_MACHINE="$MACHINE" MV_WINE_DIR="$WINE_DIR"
case "$MACHINE" in
pc | pc-*) IS_PC=1 INSTALL_LIST="$ROOT/sim/pc-install.list" ;;
*) IS_PC= INSTALL_LIST="$ROOT/sim/install.list" ;;
esac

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

# The PC's application manager, found by programs through its App Paths
# value, as the launcher finds it; and the shell's folder view.
register_app_paths() {
    "$RUN" 'C:\windows\system32\reg.exe' add \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\CEAppMgr.exe' \
        /ve /d 'C:\Program Files\ActiveSync\CEAppMgr.exe' /f >/dev/null 2>&1 ||
        fail "the application manager could not be registered"
    # A folder opened by its class shows in the shell's folder view, as a
    # PC's shell shows it. The prefix has no command for it, only a DDE
    # conversation that nothing answers, which holds the caller.
    "$RUN" 'C:\windows\system32\reg.exe' delete 'HKCR\Folder\shell\open\ddeexec' \
        /f >/dev/null 2>&1 || true
    "$RUN" 'C:\windows\system32\reg.exe' add 'HKCR\Folder\shell\open\command' \
        /ve /d 'C:\windows\explorer.exe "%1"' /f >/dev/null 2>&1 ||
        fail "the folder view could not be registered"
}

install_programs() {
    [ -d "$DRIVE_C" ] || fail "no prefix at $WINE_DIR/$MACHINE (device.sh create)"
    grep -v '^#' "$INSTALL_LIST" | while read -r built path; do
        [ -n "$built" ] || continue
        [ "$built" != - ] || { mkdir -p "$(device_file "$path")"; continue; }
        [ -f "$BUILD/$built" ] || fail "not built: $BUILD/$built"
        place "$BUILD/$built" "$path"
    done
    [ -z "$IS_PC" ] || { register_app_paths; return 0; }
    sh "$ROOT/sim/make-wav.sh" > "$WINE_DIR/Default.WAV"
    place "$WINE_DIR/Default.WAV" '\windows\Default.WAV'
}

# The screen options, exported for the Wine runner, which makes the prefix.
screen_options() {
    if [ -n "$IS_PC" ]; then
        [ $# -eq 0 ] || fail "the PC has no screen options"
        return 0
    fi
    MV_DEVICE_SIZE=${MV_DEVICE_SIZE:-480x640} MV_DEVICE_DPI=${MV_DEVICE_DPI:-192}
    while [ $# -gt 0 ]; do
        case "$1" in
        --size) [ $# -ge 2 ] || fail "--size needs WIDTHxHEIGHT"; MV_DEVICE_SIZE=$2; shift 2 ;;
        --dpi) [ $# -ge 2 ] || fail "--dpi needs a number"; MV_DEVICE_DPI=$2; shift 2 ;;
        *) fail "unknown option: $1" ;;
        esac
    done
    export MV_DEVICE_SIZE MV_DEVICE_DPI
}

create() {
    screen_options "$@"
    rm -f "$WINE_DIR/$MACHINE/.mv-ready"
    "$RUN" --start
    install_programs
}

# The RAPI service's /start returns once it listens, with its port and the
# secret it made for this start; a service already running is stopped first,
# as a cold boot ends it. The secret goes to a file that only its owner can
# read, never to the log.
start_rapi_service() {
    log="$WINE_DIR/$MACHINE-rapi.log"
    answer="$WINE_DIR/$MACHINE.rapi-answer"
    rm -f "$WINE_DIR/$MACHINE.rapi-port" "$WINE_DIR/$MACHINE.rapi-secret" "$answer"
    (umask 077 && : >"$answer")
    "$RUN" 'C:\windows\rapisvc.exe' /start >"$answer" 2>"$log" ||
        { rm -f "$answer"; fail "the RAPI service did not start (see $log)"; }
    port=$(tr -d '\r' <"$answer" | sed -n 's/^ready 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p')
    secret=$(tr -d '\r' <"$answer" | sed -n 's/^secret \([0-9a-f]\{64\}\)$/\1/p')
    rm -f "$answer"
    [ -n "$port" ] && [ -n "$secret" ] || fail "the RAPI service gave no port or secret (see $log)"
    (umask 077 && echo "$secret" > "$WINE_DIR/$MACHINE.rapi-secret")
    echo "$port" > "$WINE_DIR/$MACHINE.rapi-port"
}

# The shell's /start returns once its windows exist; its output goes to a
# log so that the caller's pipes are not held by the shell that stays.
start() {
    screen_options "$@"
    "$RUN" --start
    install_programs
    [ -z "$IS_PC" ] || return 0
    # A start is a cold boot: battery, signal, OS version, records and
    # registrations begin at their defaults, whatever an earlier run left.
    "$RUN" 'C:\windows\system32\reg.exe' delete 'HKLM\Software\SimDevice' /f >/dev/null 2>&1 || true
    # The security policy the client relaxes: prompt before unsigned programs.
    "$RUN" 'C:\windows\system32\reg.exe' add 'HKLM\Security\Policies\Policies' \
        /v 0000101a /t REG_DWORD /d 0 /f >/dev/null 2>&1
    "$RUN" 'C:\windows\shell32.exe' /start >"$WINE_DIR/$MACHINE-shell.log" 2>&1 ||
        fail "the shell did not start (see $WINE_DIR/$MACHINE-shell.log)"
    start_rapi_service
}

# The device's virtual desktop is one X window of the device's size on the
# device's own display: its content is the device's screen.
screenshot() {
    [ $# -eq 1 ] || fail "usage: device.sh screenshot FILE.png"
    [ -f "$WINE_DIR/$MACHINE.display" ] || fail "the display of $MACHINE does not run"
    DISPLAY=$(cat "$WINE_DIR/$MACHINE.display"); export DISPLAY
    win=$(xdotool search --name "^$MACHINE - Wine desktop\$" 2>/dev/null | head -1) || true
    [ -n "$win" ] || fail "no screen of $MACHINE on $DISPLAY"
    timeout 20 import -window "$win" -depth 8 "$1"
}

# The control command acts on the device from outside, like the world does:
# it runs from the build, not from the device's C:.
ctl() {
    [ -z "$IS_PC" ] || fail "the PC has no control command"
    "$RUN" "$BUILD/bin/devctl.exe" "$@"
}

# What runs on a device after its start: Wine's own processes, the shell
# and the RAPI service. Anything else of the prefix an earlier test left.
end_leftovers() { # machine
    prefix="$WINE_DIR/$1"
    for proc in /proc/[0-9]*; do
        # Processes come and go meanwhile, and some are not ours to read.
        { tr '\0' '\n' <"$proc/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" || continue
        name=$({ tr '\0' '\n' <"$proc/cmdline"; } 2>/dev/null | head -1 | tr '\\A-Z' '/a-z')
        case "${name##*/}" in
        services.exe | winedevice.exe | plugplay.exe | svchost.exe | rpcss.exe | explorer.exe | \
        conhost.exe | shell32.exe | rapisvc.exe) ;;
        *.exe)
            echo "device: ended ${name##*/} (pid ${proc#/proc/}), left by an earlier test" >&2
            kill -KILL "${proc#/proc/}" 2>/dev/null || true ;;
        esac
    done
}

# A PC test starts from a known device too; the PC itself is shared with
# tests that run beside it.
test_on_device() {
    if [ -n "$IS_PC" ]; then
        [ -z "${MV_RAPI_DEVICE:-}" ] || end_leftovers "$MV_RAPI_DEVICE"
    else
        end_leftovers "$MACHINE"
    fi
    exec "$@"
}

case "${1:-}" in
ctl) shift; ctl "$@" ;;
test) shift; test_on_device "$@" ;;
create) shift; create "$@" ;;
install) install_programs ;;
start) shift; start "$@" ;;
screenshot) shift; screenshot "$@" ;;
*) fail "usage: device.sh create|start [--size WxH] [--dpi N] | install | screenshot FILE.png | ctl ... | test COMMAND..." ;;
esac
