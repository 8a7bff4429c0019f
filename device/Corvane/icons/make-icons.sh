#!/bin/sh
# Draws the lockdown client's icon (32 and 64 pixels, for 96 and 192 DPI)
# with ImageMagick. The .ico file is committed; run again after a change.
set -eu
cd "$(dirname "$0")"
# A closed padlock in blue.
convert -size 64x64 xc:none -fill none -stroke '#1d3f6e' -strokewidth 7 \
    -draw 'arc 16,6 48,38 180,360' -draw 'line 16,22 16,30' -draw 'line 48,22 48,30' \
    -stroke none -fill '#3a6ea5' -draw 'roundrectangle 8,28 56,60 6,6' \
    -fill white -draw 'rectangle 29,38 35,52' \
    -define icon:auto-resize=64,32 client.ico
