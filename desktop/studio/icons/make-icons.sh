#!/bin/sh
# Draws the studio's icon (16, 32 and 48 pixels) and its toolbar's images
# with ImageMagick. The .ico and .bmp files are committed; run again after a
# change.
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

# The toolbar's eight buttons, 32 x 32 each side by side on the mask colour
# (magenta), drawn without smoothing so that no edge pixel half-blends with
# it: New, Open, Save, Build, Install, Merge, Remote, Help.
convert -size 256x32 xc:'#ff00ff' +antialias -strokewidth 1 \
    -fill white -stroke '#505050' -draw 'polygon 7,2 19,2 25,8 25,29 7,29' \
    -fill '#d8d8d8' -draw 'polygon 19,2 19,8 25,8' \
    -stroke none -fill '#3a6ea5' -draw 'rectangle 11,14 21,15' -draw 'rectangle 11,19 21,20' \
    -draw 'rectangle 11,24 18,25' \
    -fill '#c89020' -stroke '#7a5410' -draw 'polygon 35,7 45,7 48,10 60,10 60,27 35,27' \
    -fill '#f4c84c' -draw 'polygon 35,27 40,15 62,15 57,27' \
    -fill '#2c5a8c' -stroke '#183858' -draw 'rectangle 68,3 92,28' \
    -fill '#c8ccd0' -stroke none -draw 'rectangle 73,3 87,11' -fill '#2c5a8c' -draw 'rectangle 82,5 85,9' \
    -fill white -draw 'rectangle 71,16 89,27' -fill '#a0a0a0' -draw 'rectangle 73,19 87,19' \
    -draw 'rectangle 73,23 87,23' \
    -fill '#c8903c' -stroke '#6e4a18' -draw 'polygon 100,12 116,12 116,29 100,29' \
    -fill '#e0b060' -draw 'polygon 100,12 106,6 122,6 116,12' \
    -fill '#a87028' -draw 'polygon 116,12 122,6 122,23 116,29' \
    -stroke none -fill '#f0e0b0' -draw 'rectangle 106,12 109,29' -draw 'polygon 109,6 112,6 106,12 103,12' \
    -fill '#404850' -stroke '#202428' -draw 'roundrectangle 138,9 154,30 3,3' \
    -fill '#9cc8f0' -stroke none -draw 'rectangle 141,13 151,24' -fill white -draw 'rectangle 145,26 147,27' \
    -fill '#2e9a3a' -stroke '#1a5a22' -draw 'polygon 133,2 139,2 139,9 143,9 136,16 129,9 133,9' \
    -fill '#3a6ea5' -stroke '#1e3c5e' -draw 'rectangle 163,3 172,12' \
    -fill '#f0a020' -stroke '#8a5a00' -draw 'rectangle 180,3 189,12' \
    -fill '#2e9a3a' -stroke '#1a5a22' -draw 'rectangle 169,19 186,30' \
    -stroke '#303030' -strokewidth 2 -draw 'line 168,13 174,18' -draw 'line 184,13 180,18' \
    -strokewidth 1 -fill '#404850' -stroke '#202428' -draw 'roundrectangle 195,10 207,30 3,3' \
    -fill '#9cc8f0' -stroke none -draw 'rectangle 198,14 204,24' \
    -fill none -stroke '#3a6ea5' -strokewidth 2 -draw 'arc 200,3 216,19 270,360' \
    -draw 'arc 196,-1 220,23 270,360' \
    -strokewidth 1 -fill '#3a6ea5' -stroke '#1e3c5e' -draw 'circle 240,16 240,2' \
    -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 22 -annotate +233+25 '?' \
    -type TrueColor BMP3:toolbar.bmp
