#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Runs a test program as an unprivileged user when invoked as root, so that file
# permissions really apply to it. The program is copied to a folder that user can reach,
# since the build tree may sit below a folder only root may enter. The Qt platform and the
# sanitizers' settings go along; a suppressions file is copied too. Paths may hold blanks
# and any other character.
set -eu
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
program=$1
shift
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
chmod 755 "$stage"
cp "$program" "$stage/"
cd "$stage"

# The command for env: the settings carried, then the program and its arguments.
set -- "$stage/$(basename "$program")" "$@"
for name in QT_QPA_PLATFORM ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS; do
    value=$(printenv "$name" || true)
    [ -n "$value" ] || continue
    if [ "$name" = LSAN_OPTIONS ]; then
        # suppressions="PATH" (quoted, for a path with blanks) or suppressions=PATH.
        suppressions=$(printf '%s' "$value" | sed -n 's/.*suppressions="\([^"]*\)".*/\1/p')
        [ -n "$suppressions" ] || suppressions=$(printf '%s' "$value" | sed -n 's/.*suppressions=\([^:]*\).*/\1/p')
        if [ -n "$suppressions" ]; then
            cp "$suppressions" "$stage/lsan.supp"
            chmod 644 "$stage/lsan.supp"
            rest=$(printf '%s' "$value" | sed 's/suppressions="[^"]*"//; s/suppressions=[^:]*//; s/::*/:/g; s/^://; s/:$//')
            value="suppressions=\"$stage/lsan.supp\"${rest:+:$rest}"
        fi
    fi
    set -- "$name=$value" "$@"
done

status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- env "$@" || status=$?
exit "$status"
