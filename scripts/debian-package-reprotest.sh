#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Builds the Debian package twice with reprotest, the second time with everything varied that
# reproducible-builds.org varies and that a root here can vary, and requires the same
# packages, as root, in a root made for it:
#
#     scripts/in-debian-root.sh --fresh trixie scripts/debian-package-reprotest.sh
#
# Varied: the environment, the build path, the kernel's reported version, address space
# layout randomisation, the number of CPUs, the time (a year and more ahead, through
# faketime), the host and domain names (through sudo, as a root here may make no user
# namespace), the home folder, the locale, the PATH, the time zone and the umask. Not
# varied: the user and group, as a build by another user cannot write the packages beside
# the build folder, which reprotest gives that user alone (dpkg-genbuildinfo fails); and the
# order the file system lists files in, which needs disorderfs, a FUSE file system, where a
# root here has no /dev/fuse.
set -eu
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends build-essential devscripts reprotest faketime locales-all \
    diffoscope-minimal sudo >/dev/null
# sudo's leave for reprotest to set the host and domain names.
variations='+all,-user_group,-fileordering,domain_host.use_sudo=1'
# (It warns that printing them is experimental, which says nothing of the build.)
reprotest --print-sudoers --variations="$variations" >/etc/sudoers.d/reprotest 2>/dev/null
chmod 0440 /etc/sudoers.d/reprotest
apt-get build-dep -y -qq ./ >/dev/null

out=/tmp/reprotest
rm -rf "$out"
mkdir -p "$out/tree"
# The tracked files as they are here.
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$out/tree"
cd "$out/tree"
echo "== reprotest: two builds, the second with every variation a root here can make"
reprotest --store-dir="$out/artifacts" \
    --variations="$variations" \
    'DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b' '../*.deb' -- null >"$out/reprotest.log" 2>&1 || {
    # What went wrong is said before reprotest's own account of the command that failed.
    sed -n '1,/^Traceback/p' "$out/reprotest.log" | tail -n 40 >&2
    echo "reprotest finds the builds differ, or could not build: its log is $out/reprotest.log" >&2
    exit 1
}
tail -n 3 "$out/reprotest.log"
echo "== reprotest: the two builds gave the same packages"
