#!/usr/bin/env bash
# Figures of the window's start-up (a timed script, not a test): from exec to the MapNotify of
# the window and the resident memory once it has settled, for the program and for its floor,
# the same controls as plain Qt Widgets (build/bench/startup_floor). On a private Xvfb without a
# window manager, after a warm-up start of each, alternating program and floor; medians of RUNS
# (21 unless given) and both ratios. Usage: bench/startup_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
program=$build/app/stavora
floor=$build/bench/startup_floor
probe=$build/bench/startup_probe
for file in "$program" "$floor" "$probe"; do
    [ -x "$file" ] || { echo "$file is missing: build the project first" >&2; exit 1; }
done

# shellcheck source=bench/private_display.sh
source "$(dirname "$0")/private_display.sh"

measure() { # name command: appends "milliseconds kib" to $work/name
    "$probe" "${@:2}" 2>>"$work/stderr" >>"$work/$1" ||
        { cat "$work/stderr" >&2; exit 1; }
}
measure warmup "$program"
measure warmup "$floor"
for _ in $(seq "$runs"); do
    measure program "$program"
    measure floor "$floor"
done

# median, lowest and highest of a column of a file
figures() { cut -d' ' -f"$2" "$work/$1" | sort -g | awk '
    { v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'; }
row() { # name: its medians and spreads; sets the medians in time and kib
    read -r time tlo thi < <(figures "$1" 1)
    read -r kib klo khi < <(figures "$1" 2)
    awk -v n="$1" -v t="$time" -v a="$tlo" -v b="$thi" -v k="$kib" -v c="$klo" -v d="$khi" \
        'BEGIN { printf "%-8s %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f\n", n, t, a, b,
                 k / 1024, c / 1024, d / 1024 }'
}
printf '%d starts each, alternating program and floor, after a warm-up start of each\n' "$runs"
printf '%-8s %26s   %26s\n' '' 'exec to MapNotify (ms)' 'resident once mapped (MB)'
printf '%-8s %8s %8s %8s   %8s %8s %8s\n' '' median lowest highest median lowest highest
row program
program_time=$time program_kib=$kib
row floor
awk -v a="$program_time" -v b="$time" 'BEGIN { printf "start-up ratio (medians): %.2f\n", a / b }'
awk -v a="$program_kib" -v b="$kib" \
    'BEGIN { printf "resident memory ratio (medians): %.2f\n", a / b }'
# Each start of the program over the floor's start right after it.
paste -d' ' "$work/program" "$work/floor" | awk '{ print $1 / $3 }' >"$work/pairs"
read -r pair plo phi < <(figures pairs 1)
printf 'start-up ratio of the pairs: median %.2f, lowest %.2f, highest %.2f\n' "$pair" "$plo" "$phi"
