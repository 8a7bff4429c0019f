#!/bin/sh
# Prints the figures of one make bench run side by side, each beside its
# goal and verdict as its benchmark printed them, from the outputs that
# bench/run.sh kept in the folder given.
set -eu
dir=$1

# The first line of FILE that matches PATTERN, or nothing.
line() { grep -m1 -e "$2" "$dir/$1" 2>/dev/null || true; }

# The goal and verdict that end a benchmark's line, from "goal" on.
goal() { line "$1" "$2" | sed -n 's/.*\(goal.*\)/\1/p'; }

row() { # figure, value, goal
    printf '  %-46s %-22s %s\n' "$1" "${2:-not measured}" "${3:-no goal}"
}

echo
echo "make bench, side by side"
row "settings load / TinyXML's bare parse" \
    "$(line settings.txt '^LoadSettingsXml' | awk '{print $NF}')" "$(goal settings.txt '^load goal')"
row "settings save / TinyXML's print" "$(line settings.txt '^SaveSettingsXml' | awk '{print $NF}')"
row "RAPI link, a file there and back" \
    "$(line rapi.txt 'over the link' | awk '{print $6 " MB/s"}')" "$(goal rapi.txt 'over the link')"
row "client start to kiosk, median / worst" \
    "$(line client.txt 'median .* worst' | awk '{print $5 " / " $8 " ms"}')" "$(goal client.txt 'median .* worst')"
row "policing reaction, p50 / p99" \
    "$(line client.txt 'p50 .* p99' | awk '{print $2 " / " $5 " ms"}')" "$(goal client.txt 'p50 .* p99')"
row "client idle processor time, of one core" \
    "$(line client.txt 'the larger' | awk '{print $3 " %"}' | tr -d ',')" "$(goal client.txt 'the larger')"
row "front held by a program taking it every 20 ms" \
    "$(line client.txt 'holds it' | awk '{print $3 " %"}')" "no goal: the client polices every 400 ms"
row "the day, from the studio's Build to the kiosk" \
    "$(awk '$1 == "build-to-kiosk-ms" {print $2 " ms"}' "$dir/day-time.txt" 2>/dev/null || true)"
