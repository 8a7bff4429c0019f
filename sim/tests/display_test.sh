#!/bin/sh
# A DISPLAY that does not answer (a stale one of a remote shell): the
# device's programs still run on a display that answers, a hidden one of
# the device's own, and the display named is not used.
set -eu

ROOT=$(cd "$(dirname "$0")/../.." && pwd)

# A display number that nothing listens on.
n=990
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
dead=":$n"
if DISPLAY=$dead timeout 10 xdpyinfo >/dev/null 2>&1; then
    echo "FAIL: $dead answers; no display to test with"
    exit 1
fi

seen=$(DISPLAY=$dead timeout 60 sh "$ROOT/tools/wine-run.sh" 'C:\windows\system32\cmd.exe' \
    /c echo %DISPLAY% </dev/null | tr -d '\r')
[ "$seen" != "$dead" ] || { echo "FAIL: the program was given $dead, which does not answer"; exit 1; }
DISPLAY=$seen timeout 10 xdpyinfo >/dev/null 2>&1 ||
    { echo "FAIL: the program was given \"$seen\", which does not answer"; exit 1; }
echo "a program run with DISPLAY=$dead was given $seen, which answers"
