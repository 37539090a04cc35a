# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Sourced by ./run, ./check and the scripts that make or use Debian roots.

# Installs the Debian packages named after the first argument that are not installed yet; the
# first argument says what they are for. Says which and why before it starts, and apt's own
# summary says how much it will download. Without root and without sudo it says how to
# install them and ends the script.
install_missing_packages() {
    why=$1
    shift
    missing=""
    count=0
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
            count=$((count + 1))
        fi
    done
    [ -n "$missing" ] || return 0
    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    elif command -v sudo >/dev/null 2>&1; then
        as_root="sudo"
    else
        echo "$count Debian packages that $why are missing. As root, install them with:" >&2
        echo "    apt-get install --no-install-recommends$missing" >&2
        exit 1
    fi
    echo "== Installing $count Debian packages that $why:$missing"
    $as_root apt-get update -qq
    # apt's summary stays; dpkg's lines for every package are left out.
    status_file=$(mktemp)
    {
        # shellcheck disable=SC2086
        # Through env, which sudo runs: sudo itself drops the variable.
        $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
        echo $? >"$status_file"
    } | grep -v -E '^(Get:|Fetched |Selecting previously|Preparing to unpack|Unpacking|Setting up|Processing triggers|\(Reading database|Reading package lists|Building dependency tree|Reading state information)' || true
    status=$(cat "$status_file")
    rm -f "$status_file"
    [ "$status" -eq 0 ] || exit "$status"
}

# What building the program needs; the scripts that source this file use it.
# shellcheck disable=SC2034
build_packages="cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev"
# What the window needs to run as its package has it: the toolkit's platforms, X's and
# Wayland's, a sans-serif, Arial's measures (Liberation Sans), the symbols of control
# characters (FreeSans) and emoji in colour.
# shellcheck disable=SC2034
window_packages="qt6-qpa-plugins qt6-wayland fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf fonts-noto-color-emoji"

# The Debian mirror that apt uses here, from its deb822 sources or its sources.list; nothing
# where they name none.
apt_mirror() {
    found=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1)
    [ -n "$found" ] || found=$(sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\).*/\2/p' /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1)
    echo "$found"
}
