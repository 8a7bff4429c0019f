#!/bin/sh
# Writes the device's test sound to standard output: a tenth of a second of
# a 500 Hz tone, 8-bit mono PCM at 8000 samples per second.
set -eu

SAMPLES=800

byte() { printf "\\$(printf %o "$1")"; }

le() { # value, byte count
    n=$1 i=0
    while [ "$i" -lt "$2" ]; do byte $((n % 256)); n=$((n / 256)); i=$((i + 1)); done
}

printf RIFF; le $((36 + SAMPLES)) 4; printf 'WAVEfmt '
le 16 4; le 1 2; le 1 2; le 8000 4; le 8000 4; le 1 2; le 8 2
printf data; le $SAMPLES 4
period='' i=0
while [ $i -lt 8 ]; do period="$period\\300"; i=$((i + 1)); done
while [ $i -lt 16 ]; do period="$period\\100"; i=$((i + 1)); done
i=0
while [ $i -lt $((SAMPLES / 16)) ]; do printf "$period"; i=$((i + 1)); done
