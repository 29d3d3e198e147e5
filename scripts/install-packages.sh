#!/usr/bin/env bash
# Installs what is missing of the named sections of packages.txt: install-packages.sh run [test]
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for section in "$@"; do
    for package in $(awk -v wanted="[$section]" '/^\[/ { on = $0 == wanted; next } on && !/^#/' packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
done
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}" >&2
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -qq >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
