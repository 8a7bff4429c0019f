#!/bin/sh
# The device's file system is its C: alone: no symbolic link under it leads
# elsewhere (Wine makes profile folders links to the Linux home directory).
set -eu

DRIVE="$MV_WINE_DIR/$MV_MACHINE/drive_c"
[ -d "$DRIVE/windows" ] || { echo "no device prefix at $DRIVE" >&2; exit 1; }
LINKS=$(find "$DRIVE" -type l)
if [ -n "$LINKS" ]; then
    echo "symbolic links under the device's C:" >&2
    echo "$LINKS" >&2
    exit 1
fi
