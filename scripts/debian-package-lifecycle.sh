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
# purges the package. That the purge leaves nothing, and that every maintainer script works,
# piuparts checks (scripts/debian-package-piuparts.sh).
set -eu
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends build-essential devscripts libdistro-info-perl lintian blhc >/dev/null
apt-get build-dep -y -qq ./ >/dev/null
out=/tmp/package
scripts/debian-package.sh --twice "$out"

# What the tests need (debian/tests/control) and what runs them.
apt-get install -y -qq --no-install-recommends autopkgtest at-spi2-core dbus python3 python3-pyatspi xauth xvfb \
    fonts-freefont-ttf qt6-qpa-plugins fonts-liberation2 >/dev/null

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
if [ -e /etc/tavrik-fortune-teller ] || [ -e /usr/lib/tavrik-fortune-teller ]; then
    echo "The purge left the package's folders." >&2
    exit 1
fi
echo "== Installed, tested, upgraded and purged"
