#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# What a porter checks on a Debian architecture, in a root of it made by in-debian-root.sh
# (or on any Debian machine): the package built as a build daemon builds it, its build-time
# tests included, with the build's peak memory; then the core, fuzz and window tests, and with
# --resource the resource tests too. Each step says how long it took.
#
#     scripts/in-debian-root.sh --arch s390x bookworm scripts/port-check.sh
set -eu
cd "$(dirname "$0")/.."
labels='core|fuzz|window'
if [ "${1:-}" = --resource ]; then
    labels="$labels|resource"
fi
. scripts/packages.sh
# shellcheck disable=SC2086
install_missing_packages "building the package and running its tests need" $build_packages $window_packages \
    build-essential dpkg-dev debhelper time

step() {
    echo "== $1 ($(dpkg --print-architecture), Debian $(cat /etc/debian_version))"
    started=$(date +%s)
}
took() {
    elapsed=$(($(date +%s) - started))
    echo "== $1 in $((elapsed / 60)) min $((elapsed % 60)) s."
}

step "Building the package, its build-time tests included"
# dpkg-buildpackage leaves the .deb beside the project's folder.
log=$(mktemp)
if ! /usr/bin/time -o "$log.time" -f '%M' dpkg-buildpackage -us -uc -b >"$log" 2>&1; then
    tail -n 60 "$log"
    exit 1
fi
grep -E '^(100% tests passed|[0-9]+% tests passed)|tests? failed' "$log" || true
took "The package built, at a peak of $(($(cat "$log.time") / 1024)) MiB,"
rm -f "$log" "$log.time"

step "The $labels tests"
jobs=$(nproc)
cmake -S . -B build/port -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/port --parallel "$jobs" >build/port.log 2>&1 || {
    tail -n 60 build/port.log
    exit 1
}
(cd build/port && ctest --output-on-failure --parallel "$jobs" --label-regex "^($labels)$" --no-tests=error)
took "The $labels tests passed"
