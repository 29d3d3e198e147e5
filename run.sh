#!/usr/bin/env bash
# Installs what is missing, builds the dashboards and starts them with the given options (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

(
    cd "$root"
    scripts/install-packages.sh run
    [[ -f build/build.ninja ]] || cmake --preset release -DBUILD_TESTING=OFF
    cmake --build --preset release --target erp-dashboards
) >&2
exec "$root/build/erp-dashboards" "$@"
