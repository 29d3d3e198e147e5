#!/usr/bin/env bash
# Formats every C++ file; with --check it only reports those that would change.
set -euo pipefail
cd "$(dirname "$0")/.."

options=(-i)
[[ ${1:-} != --check ]] || options=(--dry-run --Werror)
find . -type d \( -name 'build*' -o -name .git \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 clang-format "${options[@]}"
