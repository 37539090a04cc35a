#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Tests the Debian package with piuparts, as Debian's archive-wide runs do, as root, in a
# root made for it:
#
#     scripts/in-debian-root.sh --fresh trixie scripts/debian-package-piuparts.sh
#
# Builds the package, and a newer build of it to upgrade to, then lets piuparts install and
# purge the newer one in a system that debootstrap makes from the mirror that apt uses here,
# and install the older one from a repository of its own, upgrade it to the newer and purge
# it: every maintainer script must succeed, and nothing may be left behind that the package
# put there, nor any file be owned by no package.
set -eu
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends build-essential devscripts libdistro-info-perl piuparts debootstrap \
    dpkg-dev >/dev/null
apt-get build-dep -y -qq ./ >/dev/null
. scripts/packages.sh
release=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
mirror=$(apt_mirror)
if [ -z "$mirror" ]; then
    echo "$0: apt's sources here name no Debian mirror for piuparts to make its systems from." >&2
    exit 1
fi

out=/tmp/piuparts
rm -rf "$out"
mkdir -p "$out/old" "$out/new"
echo "== Building the package and a newer build of it"
# The tracked files as they are here.
mkdir "$out/old/tree"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$out/old/tree"
cp -a "$out/old/tree" "$out/new/tree"
(cd "$out/old/tree" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b >../build.log 2>&1)
version=$(cd "$out/new/tree" && dpkg-parsechangelog -S Version)
(
    cd "$out/new/tree"
    dch --newversion "${version%-*}-$((${version##*-} + 1))" --distribution unstable "A newer build, to upgrade to." 2>/dev/null
    DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b >../build.log 2>&1
)
# The older build in a repository of its own, where piuparts finds a version to upgrade from.
(cd "$out/old" && dpkg-scanpackages --multiversion . /dev/null 2>/dev/null >Packages)
new=$(ls "$out"/new/tavrik-fortune-teller_*.deb)

echo "== piuparts on Debian $release from $mirror"
piuparts --distribution "$release" --mirror "$mirror" \
    --bindmount "$out/old" --extra-repo "deb [trusted=yes] file://$out/old ./" \
    --log-file "$out/piuparts.log" "$new" >/dev/null 2>&1 || {
    grep -E 'FAIL|ERROR|WARN' "$out/piuparts.log" | head -n 40 >&2
    echo "piuparts fails the package: its log is $out/piuparts.log" >&2
    exit 1
}
grep -E 'PASS:' "$out/piuparts.log"
if grep -E ' (WARN|WARNING):' "$out/piuparts.log"; then
    echo "piuparts warns of the package: its log is $out/piuparts.log" >&2
    exit 1
fi
echo "== piuparts: installed and purged, upgraded from the build before and purged; nothing left"
