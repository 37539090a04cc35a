#!/bin/sh
# SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Runs a test program built for Windows under Wine, as CTest's emulator: with the toolkit's
# plugins from $TAVRIK_WINE_QT_PLUGINS, the offscreen platform's fonts from $TAVRIK_WINE_FONTS,
# its libraries found on WINEPATH, and Wine's own messages left out.
# - Wine keeps the QT_ variables of this system's environment to itself (they are for a
#   Linux toolkit), so a batch file of Windows' command interpreter sets those a test is given
#   and starts it. Its arguments are quoted there, and must hold no '"' nor '%'.
# - A program under Wine has no console window, so the toolkit sends a test's report to the
#   debugger rather than the standard output: a Qt test writes it to a file, which is shown
#   once the test ends.
set -eu
windows_path() {
    case $1 in
    /*) printf 'Z:%s' "$1" | tr / '\134' ;;
    *) printf '%s' "$1" | tr / '\134' ;;
    esac
}
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if x86_64-w64-mingw32-objdump -p "$program" | grep -q 'DLL Name: Qt6Test.dll'; then
    set -- "$@" -o "$work/report.txt,txt"
fi
{
    echo '@echo off'
    env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=\(.*\)$/set "\1=\2"/p'
    if [ -n "${TAVRIK_WINE_QT_PLUGINS:-}" ]; then
        printf 'set "QT_PLUGIN_PATH=%s"\n' "$(windows_path "$TAVRIK_WINE_QT_PLUGINS")"
    fi
    if [ -n "${TAVRIK_WINE_FONTS:-}" ] && [ -z "${QT_QPA_FONTDIR:-}" ]; then
        printf 'set "QT_QPA_FONTDIR=%s"\n' "$(windows_path "$TAVRIK_WINE_FONTS")"
    fi
    echo 'set QT_FORCE_STDERR_LOGGING=1'
    printf '"%s"' "$(windows_path "$program")"
    for argument in "$@"; do
        printf ' "%s"' "$argument"
    done
    printf '\r\nexit /b %%ERRORLEVEL%%\r\n'
} >"$work/run.cmd"
# Wine names files on this system in its locale's encoding: one that is not UTF-8 holds no
# name outside ASCII.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    LC_ALL=C.UTF-8
    export LC_ALL
fi
status=0
WINEDEBUG=${WINEDEBUG:--all} wine cmd /c "$(windows_path "$work/run.cmd")" || status=$?
if [ -e "$work/report.txt" ]; then
    cat "$work/report.txt"
fi
exit "$status"
