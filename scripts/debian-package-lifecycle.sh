#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# The Debian package's life on a fresh system, as root, in a root made for it:
#
#     scripts/in-debian-root.sh --fresh trixie scripts/debian-package-lifecycle.sh
#
# Installs the build dependencies with apt-get build-dep, builds the package twice to the same
# bytes (scripts/debian-package.sh), installs it with apt, runs the package's own tests with
# autopkgtest, as Debian's CI does (its null runner: on this system, which is a root of its
# own), edits the sayings in /etc, upgrades to a newer build and finds the edit kept, then
# purges the package and finds the system as it was before the install: no file added, none
# changed, none missing.
set -eu
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends build-essential devscripts lintian blhc >/dev/null
apt-get build-dep -y -qq ./ >/dev/null
out=/tmp/package
scripts/debian-package.sh --twice "$out"

# Everything on the system but what changes by itself, with each file's checksum.
snapshot() {
    # The folders that change by themselves, or hold this run's own files.
    set --
    for path in /proc /sys /dev /tmp /run /work /root /var/cache /var/lib/apt /var/lib/dpkg /var/log; do
        set -- "$@" -o -path "$path"
    done
    shift # the first -o
    find / -xdev \( "$@" \) -prune -o -type f -print0 -o -type l -print0 |
        sort -z | xargs -0 sha256sum 2>/dev/null | sort
    find / -xdev \( "$@" \) -prune -o -type d -print | sort
}
# What the tests need (debian/tests/control) and what runs them are installed before the
# first snapshot, so that only the package goes.
apt-get install -y -qq --no-install-recommends autopkgtest at-spi2-core dbus python3 python3-pyatspi xauth xvfb \
    fonts-freefont-ttf qt6-qpa-plugins fonts-liberation2 >/dev/null
# What running them writes of their own beside the package: autopkgtest's compiled Python,
# and the folders that apt's hooks make at its next update (autopkgtest updates apt).
python3 -m compileall -q /usr/share/autopkgtest/lib
apt-get update -qq
snapshot >"$out/before.txt"

echo "== Installing $(basename "$out"/tavrik-fortune-teller_*.deb) with apt"
apt-get install -y -qq "$out"/tavrik-fortune-teller_*.deb >/dev/null
echo "== The package's tests, by autopkgtest"
autopkgtest "$out"/tavrik-fortune-teller_*.deb ./ -- null

echo "== Upgrading, with the sayings in /etc edited"
echo "A saying of the administrator's own" >/etc/tavrik-fortune-teller/fortunes.ini
version=$(dpkg-parsechangelog -S Version)
(
    cd "$out/1/tree"
    dch --newversion "${version%-*}-$((${version##*-} + 1))" --distribution unstable "A newer build, to upgrade to." 2>/dev/null
    DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b >../upgrade.log 2>&1
)
apt-get install -y -qq "$out"/1/tavrik-fortune-teller_*-"$((${version##*-} + 1))"_*.deb >/dev/null
dpkg-query -W -f='${Version}\n' tavrik-fortune-teller
test "$(cat /etc/tavrik-fortune-teller/fortunes.ini)" = "A saying of the administrator's own"
echo "the administrator's sayings are kept"

echo "== Purging"
apt-get purge --autoremove -y -qq tavrik-fortune-teller >/dev/null
snapshot >"$out/after.txt"
if ! diff -u "$out/before.txt" "$out/after.txt"; then
    echo "The purge left the system other than it was before the install." >&2
    exit 1
fi
echo "== Installed, run, upgraded and purged; nothing of the package is left"
