#!/bin/sh
# The lockdown client's benchmark (make bench), on the Windows build: starts
# the default device, runs the benchmark there and ends the device again
# when this run started it.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
export MV_BUILD_DIR=${MV_BUILD_DIR:-$ROOT/build/win}
RUN="$ROOT/tools/wine-run.sh"

export MV_MACHINE=device-vga
"$RUN" --running || trap '"$RUN" --stop' EXIT
sh "$ROOT/tools/device.sh" start >/dev/null
"$RUN" "$MV_BUILD_DIR/bin/client_bench.exe"
