#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Runs a command of this project in a minimal root of another Debian release, made with
# debootstrap from the mirror that apt uses here:
#
#     scripts/in-debian-root.sh [--fresh] [--arch ARCHITECTURE] RELEASE COMMAND [ARGUMENT...]
#
# for example `scripts/in-debian-root.sh trixie ./check`, or
# `scripts/in-debian-root.sh --arch s390x bookworm sh -c '...'` for a root of another of
# Debian's architectures (RELEASE-ARCHITECTURE): i386 runs natively here, any other through
# qemu-user-static and binfmt_misc, which are installed and registered where they are not yet,
# saying so. The root is kept in
# $TAVRIK_ROOTS (/var/tmp/tavrik-roots unless set) and made again when it is missing. The
# project's tracked files, as they are in the work tree, are copied into it afresh each time;
# its build folders are kept there. With --fresh the command runs in a root just as
# debootstrap made it, and whatever it changes there is gone when it ends: a root of its own
# (RELEASE-fresh), never changed, under a scratch layer in memory.
# Everything the run mounts is in a mount namespace of its own and goes when it ends; it runs
# in a process namespace of its own too. Needs root.
set -eu
fresh=false
arch=""
while [ $# -gt 0 ]; do
    case $1 in
    --fresh) fresh=true; shift ;;
    --arch) [ $# -ge 2 ] || break; arch=$2; shift 2 ;;
    *) break ;;
    esac
done
[ $# -ge 2 ] || { echo "usage: $0 [--fresh] [--arch ARCHITECTURE] RELEASE COMMAND [ARGUMENT...]" >&2; exit 2; }
release=$1
shift
if [ "$(id -u)" -ne 0 ]; then
    echo "$0 makes and enters a Debian root, which needs root: run it with sudo." >&2
    exit 1
fi
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing_packages "making another release's root needs" debootstrap git util-linux

roots=${TAVRIK_ROOTS:-/var/tmp/tavrik-roots}
name=$release
native=$(dpkg --print-architecture)
if [ -n "$arch" ] && [ "$arch" != "$native" ]; then
    name="$release-$arch"
    # This machine runs i386 programs itself; any other architecture's through the
    # emulator, which the kernel starts for them once binfmt_misc knows it.
    if ! { [ "$native" = amd64 ] && [ "$arch" = i386 ]; }; then
        qemu_arch=$(case $arch in arm64) echo aarch64 ;; armhf | armel) echo arm ;; ppc64el) echo ppc64le ;; mips64el) echo mips64el ;; *) echo "$arch" ;; esac)
        install_missing_packages "running $arch programs here needs" qemu-user-static
        if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
            echo "== Mounting binfmt_misc, so that the kernel can start $arch programs through qemu"
            mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
        fi
        if [ ! -e "/proc/sys/fs/binfmt_misc/qemu-$qemu_arch" ]; then
            echo "== Registering qemu-$qemu_arch with binfmt_misc (from /usr/lib/binfmt.d/qemu-$qemu_arch.conf)"
            cat "/usr/lib/binfmt.d/qemu-$qemu_arch.conf" >/proc/sys/fs/binfmt_misc/register
        fi
    fi
fi
root="$roots/$name"
if $fresh; then
    root="$roots/$name-fresh"
fi
mirror=$(apt_mirror)
if [ -z "$mirror" ]; then
    echo "$0: apt's sources here name no Debian mirror to make the $release root from; add one to /etc/apt/sources.list.d/ and run this again." >&2
    exit 1
fi

if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "== Making a minimal Debian $name root in $root from $mirror"
    rm -rf "$root.new"
    mkdir -p "$roots"
    debootstrap ${arch:+--arch="$arch"} --variant=minbase --include=git,ca-certificates "$release" "$root.new" "$mirror" >"$roots/$name.log" 2>&1 || {
        tail -n 20 "$roots/$name.log" >&2
        exit 1
    }
    mv "$root.new" "$root"
fi

# Run in a mount and process namespace of its own, with the prepared root as $root: the
# system's file systems mounted in it, then the command run in the project's folder.
# shellcheck disable=SC2016
enter='
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    mount -t tmpfs tmpfs "$root/run"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TERM="${TERM:-dumb}" CI="${CI:-}" sh -c "cd /work/tavrik && exec \"\$@\"" sh "$@"
'

if $fresh; then
    echo "== Running $* in a fresh Debian $name root"
    # The root under a scratch layer in memory, and in it the repository and the tracked
    # files as they are in the work tree.
    # shellcheck disable=SC2016
    { printf '.git\0'; git ls-files -z; } | tar --null -T - -cf - | unshare --mount --propagation private --pid --fork -- sh -c '
        root=$1
        shift
        scratch=$(mktemp -d)
        mount -t tmpfs tmpfs "$scratch"
        mkdir "$scratch/upper" "$scratch/work" "$scratch/merged"
        mount -t overlay overlay -o "lowerdir=$root,upperdir=$scratch/upper,workdir=$scratch/work" "$scratch/merged"
        root=$scratch/merged
        mkdir -p "$root/work/tavrik"
        tar -xf - -C "$root/work/tavrik"
    '"$enter" sh "$root" "$@"
    # The pipeline's last command runs in a shell of its own, which its exec ends; this one
    # ends here.
    exit
fi

echo "== Copying the project into the Debian $name root"
# A clone of this commit, with the work tree's own changes to tracked files applied over it
# as a patch. Only the files that differ are written, each with the time of this copy: the
# build folders stay, so that a second run builds only what changed, and a file never comes
# in older than a build made there from what it was before.
copy="$root/work/tavrik"
if [ ! -d "$copy/.git" ]; then
    rm -rf "$copy"
    git clone -q --no-checkout "$PWD" "$copy"
fi
git -C "$copy" fetch -q "$PWD" HEAD
git -C "$copy" reset -q --hard FETCH_HEAD
git -C "$copy" clean -q -f -d -x -e /build
if ! git diff --quiet HEAD; then
    git diff --binary HEAD | git -C "$copy" apply --whitespace=nowarn
fi

echo "== Running $* in the Debian $name root"
# The root's own folder becomes a mount point, as a new process namespace's /proc needs.
# shellcheck disable=SC2016
exec unshare --mount --propagation private --pid --fork -- sh -c '
    root=$1
    shift
    mount --bind "$root" "$root"
'"$enter" sh "$root" "$@"
