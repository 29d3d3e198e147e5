#!/usr/bin/env bash
# Installs what is missing, builds the dashboards and starts them with the given options (see --help). The build's
# lines go to build/run.log, and to standard error only when it fails, so that standard error is the program's own.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
log=$root/build/run.log

mkdir -p "$root/build"
if ! (cd "$root" && scripts/install-packages.sh run &&
    { [[ -f build/build.ninja ]] || cmake --preset release -DBUILD_TESTING=OFF; } &&
    cmake --build --preset release --target erp-dashboards) >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
exec "$root/build/erp-dashboards" "$@"
