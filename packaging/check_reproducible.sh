#!/usr/bin/env bash
# Builds the Debian package twice from the files of this checkout, in two copies whose paths
# and build folder names differ, and checks that the two packages are the same bytes.
#   packaging/check_reproducible.sh [jobs]
set -euo pipefail
jobs=${1:-$(nproc)}
root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
# Timestamps in the package and in the program's resources are the last commit's.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -d '' listed < <(git -C "$root" ls-files -z --cached --others --exclude-standard --deduplicate)
files=()
for file in "${listed[@]}"; do
    [ -e "$root/$file" ] && files+=("$file")
done

packages=()
for copy in first/src:build second-copy/stavora:out; do
    sources=$work/${copy%:*}
    build=$sources/${copy#*:}
    mkdir -p "$sources"
    tar -C "$root" -c "${files[@]}" | tar -C "$sources" -x
    cmake -S "$sources" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSTAVORA_BUILD_TESTS=OFF -DSTAVORA_BUILD_BENCH=OFF >"$work/log" 2>&1 ||
        { cat "$work/log"; exit 1; }
    cmake --build "$build" -j "$jobs" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
    (cd "$build" && cpack -G DEB) >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
    packages+=("$(ls "$build"/stavora_*.deb)")
done

if cmp -s "${packages[0]}" "${packages[1]}"; then
    echo "reproducible: two builds give $(basename "${packages[0]}")" \
        "$(sha256sum <"${packages[0]}" | cut -d' ' -f1)"
    exit 0
fi
echo "not reproducible: the two packages differ" >&2
for i in 0 1; do
    mkdir -p "$work/unpacked$i"
    dpkg-deb -R "${packages[$i]}" "$work/unpacked$i"
done
diff -r "$work/unpacked0" "$work/unpacked1" >&2 || true
diff <(dpkg-deb -c "${packages[0]}") <(dpkg-deb -c "${packages[1]}") >&2 || true
exit 1
