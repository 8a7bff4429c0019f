#!/bin/sh
# Draws the kiosk desktop's own icons (32 and 64 pixels, for 96 and 192 DPI)
# with ImageMagick. The .ico files are committed; run again after a change.
set -eu
cd "$(dirname "$0")"
SIZES="-define icon:auto-resize=64,32"

# The desktop: four tiles on a blue ground.
convert -size 64x64 xc:none -fill '#3a6ea5' -draw 'roundrectangle 2,2 61,61 10,10' \
    -fill white -draw 'rectangle 12,12 29,29' -draw 'rectangle 34,12 51,29' \
    -draw 'rectangle 12,34 29,51' -draw 'rectangle 34,34 51,51' $SIZES desktop.ico
# Unlock: an open padlock in orange.
convert -size 64x64 xc:none -fill none -stroke '#8a5a00' -strokewidth 7 \
    -draw 'arc 14,6 44,36 180,360' -stroke none -fill '#f0a020' \
    -draw 'roundrectangle 8,28 56,60 6,6' -fill '#8a5a00' -draw 'rectangle 29,38 35,52' \
    $SIZES unlock.ico
# An application without an icon of its own: a plain grey window.
convert -size 64x64 xc:none -fill '#d0d0d0' -stroke '#505050' -strokewidth 3 \
    -draw 'rectangle 6,8 57,55' -stroke none -fill '#505050' -draw 'rectangle 6,8 57,18' \
    $SIZES default_app.ico
