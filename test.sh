#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: test.sh [release|sanitize]
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}

scripts/install-packages.sh run test
cmake --preset "$preset" -DBUILD_TESTING=ON
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)"
