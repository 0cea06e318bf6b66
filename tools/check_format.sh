#!/bin/sh
# Fails, naming each file, where a C++ source of the checkout differs from .clang-format's layout.
# usage: check_format.sh SOURCE_DIR CLANG_FORMAT
set -eu
source_dir=$1
clang_format=$2
cd "$source_dir"
if [ -d .git ] || [ -f .git ]; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find app bench engine form frame resources sheet tests tools ui \
        -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
# shellcheck disable=SC2086
"$clang_format" --dry-run -Werror $files
