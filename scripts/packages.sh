# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Installs the Debian packages named as arguments that are not installed yet.
# Sourced by ./run and ./check.
install_missing_packages() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -n "$missing" ] || return 0
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    else
        as_root="sudo"
    fi
    $as_root apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
}

# What building the program needs; the scripts that source this file use it.
# shellcheck disable=SC2034
build_packages="cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev"
