#!/usr/bin/env bash
# Installs the libraries into a prefix of their own under the build folder, builds two host projects against it, the
# example and the one beside this script, and runs them: check.sh BUILD_FOLDER ERP_DASHBOARDS BUILD_TYPE CXX_FLAGS
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 program=$2 build_type=$3 flags=$4
work=$build/package-check
rm -rf "$work"
mkdir -p "$work/home"

fail() {
    echo "$*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/prefix"
build_against_package() { # PROJECT_FOLDER BUILD_FOLDER
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE="$build_type" \
        -DCMAKE_CXX_FLAGS="$flags"
    grep -qx "ErpDashboards_DIR:PATH=$work/prefix/lib/cmake/ErpDashboards" "$2/CMakeCache.txt" ||
        fail "$1 found another package than the one just installed"
    cmake --build "$2"
}
build_against_package "$source/examples" "$work/example"
build_against_package "$source/tests/package" "$work/web-host"

# The pages come from the library's resources, which a program takes in only if the package links them.
"$work/web-host/lay-out-pages" "$work/web-folder"
for page in "$source"/web/pages/view/* /usr/share/javascript/chart.js/chart.min.js; do
    cmp "$page" "$work/web-folder/view/$(basename "$page")" || fail "the laid-out $(basename "$page") is not ours"
done

# The sample company and an application folder, where the README has them.
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u QT_QPA_PLATFORM HOME="$work/home" \
    "$program" --open w_view_sale --dump "$work/sale.json"
data=$work/home/.local/share/erp-dashboards
example=$work/example/embed-example

expect_usage() { # ARGUMENTS...
    local status=0
    "$example" "$@" 2>"$work/usage.txt" || status=$?
    [[ $status == 2 ]] && grep -qx 'usage: embed-example COMPANY.db APPLICATION_FOLDER' "$work/usage.txt" ||
        fail "embed-example $*: status $status, not the usage line"
}
expect_usage
expect_usage "$data/sample-company.db"
expect_usage "$work/missing.db" "$data"
expect_usage "$data/sample-company.db" "$work/missing"
[[ ! -e $work/missing.db ]] || fail "embed-example made an empty database of a missing file"

# The sheet stays until its window is closed; offscreen, what shows is that the program is still up.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$example" "$data/sample-company.db" "$data" || status=$?
[[ $status == 124 ]] || fail "embed-example on the sample company ended by itself with status $status"
