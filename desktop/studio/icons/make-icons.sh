#!/bin/sh
# Draws the studio's icon (16, 32 and 48 pixels) with ImageMagick. The .ico
# file is committed; run again after a change.
set -eu
cd "$(dirname "$0")"
# A handheld in a blue square, locked by an orange padlock.
convert -size 64x64 xc:none -fill '#3a6ea5' -draw 'roundrectangle 2,2 61,61 10,10' \
    -fill white -draw 'roundrectangle 16,8 40,56 4,4' -fill '#3a6ea5' \
    -draw 'rectangle 19,13 37,45' -fill white -draw 'circle 28,51 28,53' \
    -fill none -stroke '#8a5a00' -strokewidth 4 -draw 'arc 38,26 54,42 180,360' \
    -stroke none -fill '#f0a020' -draw 'roundrectangle 35,34 57,54 3,3' \
    -fill '#8a5a00' -draw 'rectangle 45,39 47,48' \
    -define icon:auto-resize=48,32,16 studio.ico
