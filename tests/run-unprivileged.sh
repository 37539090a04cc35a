#!/bin/sh
# Runs a test program as an unprivileged user when invoked as root, so that file
# permissions really apply to it. The program is copied to a folder that user can reach,
# since the build tree may sit below a folder only root may enter.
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
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- \
    "$stage/$(basename "$program")" "$@" || status=$?
exit "$status"
