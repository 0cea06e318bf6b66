#!/usr/bin/env bash
# Instructions from exec to the request that maps the window, counted by callgrind (package
# valgrind) for the program and for its floor (build/bench/startup_floor), and their ratio: a
# figure of the start-up that does not move with the machine's load, beside the timed one of
# bench/startup_figures.sh. Each program is ended once its map request has reached the server
# (build/bench/libstop_at_map.so); one that ends or hangs before its map request gets no figure,
# only what it printed. On a private Xvfb without a window manager.
# Usage: bench/startup_instructions.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
program=$build/app/stavora
floor=$build/bench/startup_floor
stop=$build/bench/libstop_at_map.so
for file in "$program" "$floor" "$stop"; do
    [ -e "$file" ] || { echo "$file is missing: build the project first" >&2; exit 1; }
done
for tool in valgrind:valgrind Xvfb:xvfb timeout:coreutils; do
    command -v "${tool%%:*}" >/dev/null ||
        { echo "${tool%%:*} is missing (package ${tool#*:})" >&2; exit 1; }
done

# shellcheck source=bench/private_display.sh
source "$(dirname "$0")/private_display.sh"

count() { # program: prints the instructions callgrind counted in it up to its map request
    local status=0 counted
    rm -f "$work/mapped"
    # The program ends at its map request; 300 s of callgrind only pass where it hangs before.
    timeout 300 env STOP_AT_MAP_MARK="$work/mapped" LD_PRELOAD="$stop" \
        valgrind --tool=callgrind --callgrind-out-file="$work/profile" "$1" >"$work/out" 2>&1 ||
        status=$?
    counted=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/out" | sort -n | tail -1)
    if [ ! -e "$work/mapped" ] || [ -z "$counted" ]; then
        if [ "$status" -eq 124 ]; then
            echo "$1 did not ask to map its window within 300 s; it said:" >&2
        else
            echo "$1 ended with status $status before it asked to map its window; it said:" >&2
        fi
        cat "$work/out" >&2
        return 1
    fi
    echo "$counted"
}
program_count=$(count "$program")
floor_count=$(count "$floor")
awk -v a="$program_count" -v b="$floor_count" 'BEGIN {
    printf "instructions from exec to the map request: program %.1f M, floor %.1f M\n",
           a / 1e6, b / 1e6
    printf "start-up ratio (instructions): %.3f\n", a / b }'
