#!/bin/sh
# The RAPI link's benchmark (make bench), on the Windows build: starts the
# default device and the PC, runs the benchmark on the PC and ends the Wine
# servers and displays of the run again.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${MV_BUILD_DIR:-$ROOT/build/win}
RUN="$ROOT/tools/wine-run.sh"

trap '"$RUN" --shutdown' EXIT
sh "$ROOT/tools/device.sh" start >/dev/null
MV_MACHINE=pc sh "$ROOT/tools/device.sh" start >/dev/null
MV_MACHINE=pc MV_RAPI_DEVICE=device-vga \
    MV_DEVICE_ROOT="Z:${MV_WINE_DIR:-$ROOT/build/wine}/device-vga/drive_c" \
    "$RUN" "$BUILD/bin/rapi_link_bench.exe"
