#!/bin/sh
# make bench: every benchmark in one run, each output kept in build/bench
# and shown as it comes, then their figures side by side. A missed goal is
# reported, not failed; a benchmark that cannot measure fails the run once
# the others have had their turn.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/build/bench"
rm -rf "$OUT" && mkdir -p "$OUT"
status=0

# Runs the command with its output kept in OUT/NAME and shown.
measure() { # name, command...
    name=$1; shift
    "$@" > "$OUT/$name" 2>&1 || { status=1; echo "bench: $name could not be measured" >> "$OUT/$name"; }
    cat "$OUT/$name"
}

measure settings.txt cmake --build "$ROOT/build/host" --target run_benchmarks
measure rapi.txt sh "$ROOT/bench/rapi_link_bench.sh"
measure client.txt sh "$ROOT/bench/client_bench.sh"
# The day's own time comes from the day test, on the test's own machines.
measure day.txt ctest --test-dir "$ROOT/build/win" -R '^day$' --output-on-failure
cp "$ROOT/build/win/day/day-time.txt" "$OUT/" 2>/dev/null || true
sh "$ROOT/bench/summary.sh" "$OUT"
exit $status
