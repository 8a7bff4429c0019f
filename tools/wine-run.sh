#!/bin/sh
# Runs a Windows program in one of the run's Wine prefixes, the CTest emulator
# of the Windows build.
#
#   wine-run.sh PROGRAM [ARGS...]   run PROGRAM, current directory on C:;
#                                   a path like C:\... or \... runs the
#                                   program installed there (on the PC in
#                                   the program's own folder)
#   wine-run.sh --once PROGRAM ...  run PROGRAM, then end the server and
#                                   display if this call started them
#   wine-run.sh --start             only make sure prefix, display and server run
#   wine-run.sh --running           whether the machine's server runs
#   wine-run.sh --stop              end the machine's programs, server and display
#   wine-run.sh --shutdown          the same for every machine under MV_WINE_DIR
#
# MV_MACHINE picks the prefix: "device" (default), a device's own name, or
# "pc" (also "pc-NAME"), the PC. MV_WINE_DIR holds the prefixes and their
# Xvfb displays (default build/wine). The first caller makes the prefix and
# starts one persistent wineserver and one Xvfb for it; later callers reuse
# both, so Wine's start-up is paid once per run.
# MV_DEVICE_SIZE (e.g. 480x640) and MV_DEVICE_DPI (e.g. 192), given
# together, make a device's prefix a device screen of that size and DPI; a
# prefix made for another screen is made anew. The PC has a desktop screen
# of its own (1280x1024 at 96 DPI, 24 bits a pixel) and reaches the device
# named by MV_RAPI_DEVICE (default device-vga) through the RAPI link: its
# programs get in MV_RAPI_DEVICE_FILES (unless it is set) where that
# device's start writes its RAPI port and secret, which rapi.dll reads at
# each connection attempt, so that a device started later is reached.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINE_DIR=${MV_WINE_DIR:-$ROOT/build/wine}
MACHINE=${MV_MACHINE:-device}
export WINEPREFIX="$WINE_DIR/$MACHINE"
# 64-bit Wine, called directly: Debian's wine wrapper would pick the 32-bit
# loader where it is installed, and this machine cannot run it.
export WINEARCH=win64
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# The device's ANSI code page is 1252; Wine derives it from the locale.
export LC_ALL=C.UTF-8

# Descriptors the caller left open (a lock it holds, a pipe it reads) would
# live on in the servers and programs started here, and hold them after the
# caller has ended.
exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&-

mkdir -p "$WINE_DIR"

case "$MACHINE" in
pc | pc-*) IS_PC=1 ;;
*) IS_PC= ;;
esac

wait_for() { # seconds, command...
    n=$(($1 * 10)); shift
    while [ $n -gt 0 ]; do "$@" && return 0; sleep 0.1; n=$((n - 1)); done
    return 1
}

# A process as "PID START": its start time (clock ticks since boot) tells it
# from a later process that got the same pid after a reboot or a crash.
process_tag() {
    start=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20) || return 1
    [ -n "$start" ] && echo "$1 $start"
}

# Whether the pid file names the Xvfb that the runner started, still running.
our_xvfb() { # pid file
    [ -f "$1" ] || return 1
    read -r pid start <"$1" || return 1
    [ "$(process_tag "$pid")" = "$pid $start" ] &&
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]
}

# Each machine has a display of its own, as two machines have two screens.
XVFB="$WINE_DIR/$MACHINE"
xvfb_alive() {
    our_xvfb "$XVFB.xvfb.pid"
}

start_xvfb() {
    xvfb_alive && return 0
    rm -f "$XVFB.display.num"
    # Xvfb picks a free display itself and writes its number once it listens.
    # A device's has 16 bits per pixel, as Pocket PC screens do, and room
    # for its virtual desktop; the PC's is a desktop screen.
    screen=1024x768x16
    [ -z "$IS_PC" ] || screen=1280x1024x24
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp \
        3>"$XVFB.display.num" </dev/null >"$XVFB.xvfb.log" 2>&1 &
    process_tag $! > "$XVFB.xvfb.pid"
    STARTED_DISPLAY=1
    wait_for 10 test -s "$XVFB.display.num" || { echo "wine-run: Xvfb did not start" >&2; exit 1; }
    echo ":$(cat "$XVFB.display.num")" > "$XVFB.display"
}

# Every program of the prefix opens on one virtual desktop of the machine's
# screen size, so screen metrics, DPI branches and window lookups see the
# device (or the PC), and windows are managed without a window manager.
configure_screen() {
    size=${1% *}
    dpi=${1#* }
    reg="$WINEPREFIX/screen.reg"
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\n"Desktop"="%s"\n' "$MACHINE" > "$reg"
    printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n"%s"="%s"\n' "$MACHINE" "$size" >> "$reg"
    for key in 'HKEY_CURRENT_USER\Control Panel\Desktop' \
               'HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
        printf '\n[%s]\n"LogPixels"=dword:%08x\n' "$key" "$dpi" >> "$reg"
    done
    "$WINELOADER" regedit /S "$reg" </dev/null >>"$WINE_DIR/$MACHINE-boot.log" 2>&1
    echo "$size $dpi" > "$WINEPREFIX/.mv-screen"
}

wanted_screen() {
    if [ -n "$IS_PC" ]; then
        echo "1280x1024 96"
        return 0
    fi
    [ -n "${MV_DEVICE_SIZE:-}${MV_DEVICE_DPI:-}" ] || return 0
    expr "${MV_DEVICE_SIZE:-}" : '[1-9][0-9]*x[1-9][0-9]*$' >/dev/null &&
        expr "${MV_DEVICE_DPI:-}" : '[1-9][0-9]*$' >/dev/null ||
        { echo "wine-run: MV_DEVICE_SIZE must be WIDTHxHEIGHT, MV_DEVICE_DPI a number" >&2; exit 2; }
    echo "$MV_DEVICE_SIZE $MV_DEVICE_DPI"
}

prefix_ready() {
    [ -f "$WINEPREFIX/.mv-ready" ] || return 1
    screen=$(wanted_screen)
    [ -z "$screen" ] || [ "$screen" = "$(cat "$WINEPREFIX/.mv-screen" 2>/dev/null)" ]
}

start_prefix() {
    if ! prefix_ready; then
        "$WINESERVER" -k 2>/dev/null || true
        rm -rf "$WINEPREFIX" "$WINE_DIR/$MACHINE.up"
        "$WINELOADER" wineboot -i >"$WINE_DIR/$MACHINE-boot.log" 2>&1
        screen=$(wanted_screen)
        [ -z "$screen" ] || configure_screen "$screen"
        # The server that the boot started is not persistent: once it has
        # saved the registry and ended, the step below starts the one that is.
        "$WINESERVER" -w
        touch "$WINEPREFIX/.mv-ready"
    fi
    # The server and the prefix's system processes outlive this call: they
    # are started here with no output of the caller's, or CTest would wait
    # for a test's output pipe until the run ends. The server starts only
    # where none runs (else it exits with 2); one that went away mid-run is
    # started again here, not by the program, which would pass its output on.
    if "$WINESERVER" -p </dev/null >/dev/null 2>&1; then
        [ ! -f "$WINE_DIR/$MACHINE.up" ] ||
            echo "$(date +%T) the server had gone: started again" >>"$WINE_DIR/$MACHINE-boot.log"
        "$WINELOADER" wineboot </dev/null >/dev/null 2>&1 || true
        touch "$WINE_DIR/$MACHINE.up"
        STARTED_SERVER=1
    fi
    plain_profile_folders
    caption_font
    # Earlier runs made every window unmanaged; focus then moves between
    # programs differently from a desktop with a window manager.
    if [ -f "$WINEPREFIX/.mv-unmanaged" ]; then
        "$WINELOADER" reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f \
            </dev/null >>"$WINE_DIR/$MACHINE-boot.log" 2>&1 || true
        rm -f "$WINEPREFIX/.mv-unmanaged"
    fi
    unmanage
}

# A machine's file system is its C: alone. Wine links profile folders
# (Desktop, Documents, ..., AppData's Templates) to the Linux home directory;
# every symbolic link under C: becomes a plain folder of the prefix (or goes,
# when it named no folder), so that no path of the device or the PC leads out.
plain_profile_folders() {
    find "$WINEPREFIX/drive_c" -type l -exec sh -c '
        for link; do
            if [ -d "$link" ]; then rm -f "$link" && mkdir "$link"; else rm -f "$link"; fi
        done' sh {} +
}

# Title bars draw their buttons with the symbol font Wine ships, which the
# prefix does not find by itself: without it they show letters.
caption_font() {
    font=/usr/share/wine/fonts/marlett.ttf
    dest="$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
    [ -f "$dest" ] || [ ! -f "$font" ] || { mkdir -p "$(dirname "$dest")"; cp "$font" "$dest"; }
}

# Programs named in MV_UNMANAGED (file names, space-separated) get unmanaged
# windows. No window manager runs on the display, and a managed window that
# is hidden or destroyed waits 2 s for one: tests that open and close many
# windows ask for this.
unmanage() {
    for exe in ${MV_UNMANAGED:-}; do
        marker="$WINEPREFIX/.mv-unmanaged-$exe"
        [ -f "$marker" ] && continue
        "$WINELOADER" reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\X11 Driver" \
            /v Managed /d N /f </dev/null >>"$WINE_DIR/$MACHINE-boot.log" 2>&1
        touch "$marker"
    done
}

# A display that does not answer (a stale one of a remote shell, say) is
# left aside: the machine runs on a hidden display of its own.
use_display() {
    if [ -n "${DISPLAY:-}" ] && [ "${MV_OWN_DISPLAY:-}" != 1 ] &&
        ! timeout 10 xdpyinfo >/dev/null 2>&1; then
        xvfb_alive || echo "wine-run: the display $DISPLAY does not answer; $MACHINE runs on a hidden display of its own" >&2
        MV_OWN_DISPLAY=1
    fi
    if [ -z "${DISPLAY:-}" ] || [ "${MV_OWN_DISPLAY:-}" = 1 ]; then
        start_xvfb
        DISPLAY=$(cat "$XVFB.display")
        export DISPLAY MV_OWN_DISPLAY=1
    fi
}

# Ends one machine: the server ends the prefix's programs with it; the
# display is ended only while it is still the Xvfb started for it.
stop() { # machine
    prefix="$WINE_DIR/$1"
    if [ -f "$prefix/.mv-ready" ]; then
        WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null || true
        WINEPREFIX="$prefix" timeout 20 "$WINESERVER" -w 2>/dev/null || true
    fi
    if our_xvfb "$prefix.xvfb.pid"; then
        read -r pid start <"$prefix.xvfb.pid"
        kill "$pid" 2>/dev/null || true
    fi
    rm -f "$prefix.xvfb.pid" "$prefix.display" "$prefix.up" "$prefix.display.num" \
        "$prefix.rapi-port" "$prefix.rapi-secret"
}

shutdown() {
    for p in "$WINE_DIR"/*/; do
        [ -d "$p" ] && serialised "$(basename "$p")" stop "$(basename "$p")"
    done
}

program_path() {
    case "$1" in
    [A-Za-z]:\\* | \\*) printf '%s\n' "$1" ;;
    *) printf '%s/%s\n' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")" ;;
    esac
}

# A program run by a build: the machine is ended again when this call
# started it. Such calls take turns, so that none ends a server that
# another is using.
run_once() {
    exec 8>"$WINE_DIR/$MACHINE.once.lock"
    flock 8
    prepare
    connect_pc
    prog=$(program_path "$1")
    shift
    status=0
    (cd "$WINEPREFIX/drive_c" && "$WINELOADER" "$prog" "$@") || status=$?
    [ -z "${STARTED_SERVER:-}${STARTED_DISPLAY:-}" ] || serialised "$MACHINE" stop "$MACHINE"
    exit $status
}

# The device the PC is connected to: the files in which its start writes
# the port its RAPI service listens on and the secret the service asks for,
# as a Windows path without their extensions.
connect_pc() {
    [ -n "$IS_PC" ] || return 0
    if [ -z "${MV_RAPI_DEVICE_FILES:-}" ]; then
        MV_RAPI_DEVICE_FILES="Z:$(printf '%s' "$WINE_DIR/${MV_RAPI_DEVICE:-device-vga}" | tr / '\\')"
        export MV_RAPI_DEVICE_FILES
    fi
}

# Preparing is serialised for each machine: tests run in parallel and must
# not boot the same prefix or start its display twice. Machines do not wait
# for each other: a prefix made anew takes minutes on a loaded machine, and
# that wait would count against the time-out of every test of the others.
prepare() {
    wanted_screen >/dev/null
    serialised "$MACHINE" start_machine
}

start_machine() {
    use_display
    start_prefix
}

# The lock's descriptor is not handed to the command: a server or display
# started under it would hold the lock after this call has ended.
serialised() { # machine, command...
    exec 9>"$WINE_DIR/$1.lock"
    shift
    flock 9
    "$@" 9>&-
    flock -u 9
}

case "${1:-}" in
--shutdown) shutdown; exit 0 ;;
--stop) serialised "$MACHINE" stop "$MACHINE"; exit 0 ;;
--start) prepare; exit 0 ;;
--running) [ -f "$WINE_DIR/$MACHINE.up" ] || xvfb_alive; exit ;;
--once) shift; run_once "$@" ;;
"" | --*) echo "usage: wine-run.sh [--once] PROGRAM [ARGS...] | --start | --running | --stop | --shutdown" >&2; exit 2 ;;
esac

prepare
connect_pc
# A device program starts at the device's root; a PC program installed in
# the prefix starts in its own folder, as a shortcut starts it.
folder="$WINEPREFIX/drive_c"
case "$1" in
[A-Za-z]:\\* | \\*)
    prog=$1
    if [ -n "$IS_PC" ]; then
        dir=$(printf '%s' "${prog#?:}" | tr '\\' '/')
        dir=${dir%/*}
        [ ! -d "$folder$dir" ] || folder="$folder$dir"
    fi ;;
*) prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") ;;
esac
shift
cd "$folder"
exec "$WINELOADER" "$prog" "$@"
