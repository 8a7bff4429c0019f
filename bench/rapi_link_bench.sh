#!/bin/sh
# The RAPI link's benchmark (make bench), on the Windows build: starts the
# default device and the PC, runs the benchmark on the PC and ends again
# the machines that this run started.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${MV_BUILD_DIR:-$ROOT/build/win}
RUN="$ROOT/tools/wine-run.sh"

started=
for machine in device-vga pc; do
    MV_MACHINE=$machine "$RUN" --running || started="$started $machine"
done
trap 'for machine in $started; do MV_MACHINE=$machine "$RUN" --stop; done' EXIT
sh "$ROOT/tools/device.sh" start >/dev/null
MV_MACHINE=pc sh "$ROOT/tools/device.sh" start >/dev/null
MV_MACHINE=pc MV_RAPI_DEVICE=device-vga \
    MV_DEVICE_ROOT="Z:${MV_WINE_DIR:-$ROOT/build/wine}/device-vga/drive_c" \
    "$RUN" "$BUILD/bin/rapi_link_bench.exe"
