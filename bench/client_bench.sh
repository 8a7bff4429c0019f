#!/bin/sh
# The lockdown client's benchmark (make bench), on the Windows build: starts
# the default device, runs the benchmark there and ends the Wine servers and
# displays of the run again.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
export MV_BUILD_DIR=${MV_BUILD_DIR:-$ROOT/build/win}
RUN="$ROOT/tools/wine-run.sh"

trap '"$RUN" --shutdown' EXIT
sh "$ROOT/tools/device.sh" start >/dev/null
MV_MACHINE=device-vga "$RUN" "$MV_BUILD_DIR/bin/client_bench.exe"
