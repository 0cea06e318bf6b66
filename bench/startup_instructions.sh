#!/usr/bin/env bash
# Instructions from exec to the request that maps the window, counted by callgrind (package
# valgrind) for the program and for its floor (build/bench/startup_floor), and their ratio: a
# figure of the start-up that does not move with the machine's load, beside the timed one of
# bench/startup_figures.sh. Each program is ended once its map request has reached the server
# (build/bench/libstop_at_map.so). On a private Xvfb without a window manager.
# Usage: bench/startup_instructions.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
program=$build/app/stavora
floor=$build/bench/startup_floor
stop=$build/bench/libstop_at_map.so
for file in "$program" "$floor" "$stop"; do
    [ -e "$file" ] || { echo "$file is missing: build the project first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is missing (package valgrind)" >&2; exit 1; }

work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
server=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY QT_SCALE_FACTOR
mkdir -m 700 "$XDG_RUNTIME_DIR"

count() { # program: prints the instructions callgrind counted in it
    LD_PRELOAD=$stop valgrind --tool=callgrind --callgrind-out-file="$work/profile" "$1" \
        >"$work/out" 2>&1 || true
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/out" | sort -n | tail -1
}
program_count=$(count "$program")
floor_count=$(count "$floor")
[ -n "$program_count" ] && [ -n "$floor_count" ] ||
    { echo "callgrind counted nothing:" >&2; cat "$work/out" >&2; exit 1; }
awk -v a="$program_count" -v b="$floor_count" 'BEGIN {
    printf "instructions from exec to the map request: program %.1f M, floor %.1f M\n",
           a / 1e6, b / 1e6
    printf "start-up ratio (instructions): %.3f\n", a / b }'
