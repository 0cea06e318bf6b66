#!/usr/bin/env bash
# Figures of `stavora --calculate` (a timed script, not a test): frames a second from a CSV of
# generated users' frames to CSV on one core, and the resident memory at 10,000, 100,000 and
# 1,000,000 rows. Usage: bench/cli_figures.sh [BUILD_DIR] (GNU time and taskset are needed).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A peak
printf '%10s %9s %14s %12s\n' rows seconds frames/second 'peak RSS'
for rows in 10000 100000 1000000; do
    "$build/bench/frame_csv_generate" "$rows" >"$work/frames.csv"
    best=
    for _ in 1 2 3; do
        status=0
        /usr/bin/time -f '%e %M' -o "$work/time" taskset -c 0 \
            "$build/app/stavora" --calculate "$work/frames.csv" >"$work/results.csv" \
            2>"$work/stderr" || status=$?
        # Exit status 1: the input check rejected some frames, as it should.
        if [ "$status" -gt 1 ]; then
            cat "$work/stderr" >&2
            exit 1
        fi
        read -r seconds kilobytes < <(tail -n 1 "$work/time")
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$seconds
        fi
        peak[$rows]=$kilobytes
    done
    [ "$(wc -l <"$work/results.csv")" -eq $((rows + 1)) ] || { echo "rows missing" >&2; exit 1; }
    awk -v r="$rows" -v s="$best" -v k="${peak[$rows]}" \
        'BEGIN { printf "%10d %9.2f %14.0f %9.1f MB\n", r, s, r / s, k / 1024 }'
done
awk -v a="${peak[10000]}" -v b="${peak[1000000]}" \
    'BEGIN { printf "resident memory from 10,000 to 1,000,000 rows: %+.1f MB\n", (b - a) / 1024 }'
