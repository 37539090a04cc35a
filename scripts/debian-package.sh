#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Makes the release tarball and the Debian source and binary packages from the project's
# tracked files, as they are in the work tree:
#
#     scripts/debian-package.sh [--twice] OUTPUT
#
# OUTPUT gets tavrik-fortune-teller_VERSION.orig.tar.gz (a `git archive` of the tracked
# files but the packaging, debian/, which goes in the source package's own tarball), the .dsc and .debian.tar.xz that dpkg-source makes from it, and the .deb that
# dpkg-buildpackage builds from that source. Lintian (pedantic) must find no error and no
# warning, blhc no compile or link line without Debian's build flags, and hardening-check
# every protection in the program. With --twice, a
# second build from its own unpacked copy, in another folder and under another umask, must
# give the same bytes. (dpkg maps the build folder out of what the compiler writes only when
# its path holds no blank.) Needs the package's build dependencies
# (`apt-get build-dep ./`), lintian, blhc and devscripts.
set -eu
twice=false
if [ "${1:-}" = --twice ]; then
    twice=true
    shift
fi
[ $# -eq 1 ] || { echo "usage: $0 [--twice] OUTPUT" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
# The builds run in a folder whose path holds no blank, whatever OUTPUT's does: dpkg maps the
# build folder out of what the compiler writes only then. Everything is copied to OUTPUT at
# the end, the logs of a failed build included.
work=$(mktemp -d /tmp/tavrik-package.XXXXXX)
trap 'rm -rf "$out/source" "$out/1" "$out/2"; cp -a "$work/." "$out/"; rm -rf "$work"' EXIT

package=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
# A commit of the work tree's tracked files, uncommitted changes included; HEAD when clean
# (from git 2.53 on, `git stash create` fails when there is nothing to stash).
tree=HEAD
if ! git diff --quiet HEAD; then
    tree=$(git stash create)
fi
mkdir -p "$work/source"
tarball="$work/source/${package}_$upstream.orig.tar.gz"
git archive --format=tar --prefix="$package-$upstream/" "$tree" -- . ':!debian' | gzip -9 -n >"$tarball"
echo "== $out/source/$(basename "$tarball")"

(
    cd "$work/source"
    tar -xzf "$tarball"
    git -C "$OLDPWD" archive --format=tar "$tree" debian | tar -xf - -C "$package-$upstream"
    dpkg-source --build "$package-$upstream" >/dev/null
)
dsc="$work/source/${package}_$version.dsc"
echo "== $out/source/$(basename "$dsc")"

# Builds the binary package from the source package, in folder $1 under umask $2.
build() {
    mkdir -p "$1"
    (
        umask "$2"
        cd "$1"
        dpkg-source --extract "$dsc" tree >/dev/null
        cd tree
        DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b >../build.log 2>&1 || {
            tail -n 40 ../build.log >&2
            echo "dpkg-buildpackage failed: its log is $out/$(basename "$1")/build.log" >&2
            exit 1
        }
    )
}
build "$work/1" 022
if $twice; then
    build "$work/2" 0002
    for deb in "$work/1/"*.deb; do
        name=$(basename "$deb")
        if ! cmp -s "$deb" "$work/2/$name"; then
            echo "Two builds of $name differ: $out/1/$name and $out/2/$name" >&2
            exit 1
        fi
    done
    echo "== Two builds, in two folders and under two umasks, gave the same packages"
fi
deb=$(ls "$work/1/${package}_${version}_"*.deb)
# At the top of OUTPUT too, where a test of the package looks for it: a second name for the
# same file, which the copy to OUTPUT keeps as one.
ln "$deb" "$work/"

# Lintian's errors and warnings, pedantic tags and experimental ones shown.
findings=$(lintian --pedantic --display-experimental --tag-display-limit 0 "$dsc" "$deb" 2>&1 || true)
[ -z "$findings" ] || echo "$findings"
if echo "$findings" | grep -q -E '^[EW]:'; then
    echo "Lintian finds errors or warnings in the package." >&2
    exit 1
fi
root="$work/1/unpacked"
dpkg-deb --extract "$deb" "$root"
program=$(find "$root/usr/lib/$package" -type f -perm -u+x)
# Every compile and link line of the build carries Debian's build flags, as blhc reads the
# log. Parallel make prints a compile's progress line apart from its command, which blhc would
# take for a build that hides its commands: those lines are passed over, and every command is
# still in the log and checked.
for log in "$work"/[12]/build.log; do
    [ -f "$log" ] || continue
    blhc --ignore-line '\[ *[0-9]+%\] Building CXX object .*' "$log" || {
        echo "blhc finds Debian's build flags missing in $out/$(basename "$(dirname "$log")")/build.log." >&2
        exit 1
    }
done
echo "== blhc finds every compile and link line with Debian's build flags"
# Fortify rewrites only the calls whose buffer size the compiler knows, and the program makes
# none that it can check, so hardening-check finds no fortified call to show the option by:
# blhc has seen it on every compile line instead. Control flow integrity is not asked for:
# the C library's start files carry no mark of it, so no Debian 13 program has it
# (/usr/bin/ls has none), and Debian 12 does not build with it; branch protection is for ARM.
skip="--nofortify --nocfprotection"
if hardening-check --help 2>&1 | grep -q -e --nobranchprotection; then
    skip="$skip --nobranchprotection"
fi
# shellcheck disable=SC2086
hardening-check $skip "$program" || {
    echo "The program lacks a protection." >&2
    exit 1
}
echo "== hardening-check finds every protection in the program"
echo "== $out/$(basename "$deb")"
