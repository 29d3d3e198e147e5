#!/usr/bin/env bash
# Installs the package into a prefix of its own under the build folder, builds two host projects against it, the
# example and the one beside this script, and runs them with a folder that the installed erp-dashboards laid out:
# check.sh BUILD_FOLDER BUILD_TYPE CXX_FLAGS
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 build_type=$2 flags=$3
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

# The sample company where the README has it, and a host's folder as the README has a host lay it out.
program=$work/prefix/bin/erp-dashboards
folder=$work/host-folder
[[ -x $program ]] || fail "the package holds no erp-dashboards"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u QT_QPA_PLATFORM HOME="$work/home" \
    "$program" --app-dir "$folder" --open w_view_sale --dump "$work/sale.json"
data=$work/home/.local/share/erp-dashboards
diff -r "$work/web-folder/view" "$folder/view" || fail "erp-dashboards --app-dir laid out other pages"
for picture in pic/view/bg1.jpg ico/ok.ico chart/ok.jpg; do
    [[ -s $folder/$picture ]] || fail "erp-dashboards --app-dir laid out no $picture"
done
example=$work/example/embed-example

expect_usage() { # ARGUMENTS...
    local status=0
    "$example" "$@" 2>"$work/usage.txt" || status=$?
    [[ $status == 2 ]] && grep -qx 'usage: embed-example COMPANY.db APPLICATION_FOLDER' "$work/usage.txt" ||
        fail "embed-example $*: status $status, not the usage line"
}
expect_usage
expect_usage "$data/sample-company.db"
expect_usage "$data/sample-company.db" "$work/missing"

expect_refusal() { # COMPANY REASON
    local status=0
    QT_QPA_PLATFORM=offscreen "$example" "$1" "$folder" 2>"$work/refusal.txt" || status=$?
    [[ $status == 2 ]] && grep -qxF "embed-example: cannot open $1: $2" "$work/refusal.txt" ||
        fail "embed-example $1: status $status, not the reason \"$2\""
}
echo "not a database" >"$work/text.db"
: >"$work/empty.db"
expect_refusal "$work/missing.db" "there is no such file"
expect_refusal "$folder" "it is a folder, not a file"
expect_refusal "$work/text.db" "it is not an SQLite database"
expect_refusal "$work/empty.db" "it is empty, not an SQLite database"
[[ ! -e $work/missing.db ]] || fail "embed-example made an empty database of a missing file"

# The sheet stays until its window is closed; offscreen, what shows is that the program is still up.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$example" "$data/sample-company.db" "$folder" || status=$?
[[ $status == 124 ]] || fail "embed-example on the sample company ended by itself with status $status"
