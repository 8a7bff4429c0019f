#!/bin/sh
# farctl through the RAPI link on one device: the screen cases of the PC's
# test, whose capture must show what a screenshot of the device's own
# display shows, then (when a filter names them) the other cases.
#   farctl_link_test.sh TEST_PROGRAM [GTEST_FILTER]
# MV_RAPI_DEVICE names the device, as for every test on the PC.
set -eu

ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
TEST=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
status=0

# The capture, kept by the test; the scene it shows stays on the screen.
MV_SCREENSHOT_OUT="Z:$WORK/devscr.bmp" "$ROOT/tools/wine-run.sh" "$TEST" \
    --gtest_filter='FarctlScreen.*' --gtest_brief=1 || status=1
if [ -f "$WORK/devscr.bmp" ]; then
    MV_MACHINE=$MV_RAPI_DEVICE sh "$ROOT/tools/device.sh" screenshot "$WORK/device.png"
    # 16-bit pixels: colours agree within one step of five bits.
    differing=$(compare -metric AE -fuzz 4% "$WORK/devscr.bmp" "$WORK/device.png" null: 2>&1) || true
    if [ "$differing" != 0 ]; then
        echo "FAIL: the capture and the device's screenshot differ: $differing"
        status=1
    fi
fi
MV_MACHINE=$MV_RAPI_DEVICE "$ROOT/tools/wine-run.sh" 'C:\windows\remote_probe.exe' close-scene || true

if [ $# -ge 2 ]; then
    "$ROOT/tools/wine-run.sh" "$TEST" --gtest_filter="$2" --gtest_brief=1 || status=1
fi
exit $status
