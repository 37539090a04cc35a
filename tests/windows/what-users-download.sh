#!/bin/sh
# SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Tests what a Windows user downloads, under Wine, each in a fresh Wine prefix with nothing
# else installed, in an X server of its own (Xvfb, with openbox):
# - the portable zip, unzipped into a folder whose name is outside any ANSI code page:
#   --version answers; the window shows; Enter and Space each draw a saying; the clock ticks;
#   closing the window ends the program with status 0; started again without its fortune
#   file, it creates the file empty;
# - the installer, silent (/S): the program, its Start-menu entry and its entry in the list of
#   installed apps are there, for this user alone; the silent uninstaller removes them and
#   keeps the user's fortunes.ini.
#
#     tests/windows/what-users-download.sh ZIP INSTALLER
set -eu
zip=$(realpath "$1")
installer=$(realpath "$2")
work=$(mktemp -d)
display=""
cleanup() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver --kill 2>/dev/null || true
    fi
    [ -z "$display" ] || kill "$(cat "$work/xvfb.pid")" "$(cat "$work/openbox.pid")" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() {
    echo "PASS: $*"
}
export WINEDEBUG=-all
# Wine names files in the locale's encoding, which must hold the folder's name.
export LC_ALL=C.UTF-8

# An X server and a window manager of this test's own, on the first free display.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
display=:$number
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
echo $! >"$work/xvfb.pid"
export DISPLAY="$display"
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
openbox >"$work/openbox.log" 2>&1 &
echo $! >"$work/openbox.pid"

fresh_prefix() {
    wineserver --kill 2>/dev/null || true
    export WINEPREFIX="$work/prefix-$1"
    wineboot --init >/dev/null 2>&1
}
window_of() {
    for _ in $(seq 150); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$found" ]; then
            echo "$found"
            return
        fi
        sleep 0.2
    done
}
picture() {
    import -window "$1" "$work/$2.png" 2>/dev/null
}
differ() {
    [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" != 0 ]
}

echo "== The portable zip"
fresh_prefix zip
folder="$work/Гадалка 占い"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
program=$(find "$folder" -name TavrikFortuneCookie.exe)
here=$(dirname "$program")
version=$(wine "$program" --version 2>/dev/null | tr -d '\r')
case $version in
"Tavrik Fortune Teller "[0-9]*) pass "--version: $version" ;;
*) fail "--version answered '$version'" ;;
esac

printf 'one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n' >"$here/fortunes.ini"
wine "$program" &
started=$!
window=$(window_of "Fortune Teller")
[ -n "$window" ] || fail "no window showed"
pass "the window shows"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1
picture "$window" first
for key in Return space; do
    xdotool key --window "$window" "$key"
    sleep 0.7
    picture "$window" "after-$key"
done
differ first after-Return || fail "Enter drew no saying"
differ after-Return after-space || fail "Space drew no saying"
pass "Enter and Space each draw a saying"
picture "$window" "tick-1"
sleep 1.5
picture "$window" "tick-2"
differ tick-1 tick-2 || fail "the clock did not tick"
pass "the clock ticks"
# The window may be gone before the keys are let go, which xdotool reports.
xdotool key --window "$window" alt+F4 2>/dev/null || true
status=0
wait "$started" || status=$?
[ "$status" -eq 0 ] || fail "closing the window ended the program with status $status"
pass "closing the window ends the program with status 0"

rm "$here/fortunes.ini"
wine "$program" &
started=$!
for _ in $(seq 150); do
    [ ! -e "$here/fortunes.ini" ] || break
    sleep 0.2
done
if [ ! -f "$here/fortunes.ini" ] || [ -s "$here/fortunes.ini" ]; then
    fail "the missing fortune file was not created empty"
fi
pass "a missing fortune file is created empty, in a folder named $(basename "$folder")"
wineserver --kill 2>/dev/null || true
wait "$started" 2>/dev/null || true

echo "== The installer"
fresh_prefix installer
wine "$installer" /S
programs=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
installed=$(winepath -u "$programs\\Programs\\Tavrik Fortune Teller" 2>/dev/null)
[ -f "$installed/TavrikFortuneCookie.exe" ] || fail "nothing installed in $installed"
[ -f "$installed/fortunes.ini" ] || fail "no sample fortunes.ini installed"
start_menu=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)
[ -f "$start_menu/Tavrik Fortune Teller.lnk" ] || fail "no Start-menu entry"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.example.TavrikFortuneTeller'
wine reg query "$key" /v DisplayName 2>/dev/null | grep -q "Tavrik Fortune Teller" || fail "no entry in the list of installed apps"
pass "installed for this user, with a Start-menu entry and an entry in the installed apps"
version=$(wine "$installed/TavrikFortuneCookie.exe" --version 2>/dev/null | tr -d '\r')
[ -n "$version" ] || fail "the installed program does not answer --version"
printf 'my own saying\r\n' >"$installed/fortunes.ini"
wine "$installed/Uninstall.exe" /S
# The uninstaller copies itself away and goes on from there.
for _ in $(seq 100); do
    [ -e "$installed/TavrikFortuneCookie.exe" ] || break
    sleep 0.2
done
wineserver --wait 2>/dev/null || true
[ ! -e "$installed/TavrikFortuneCookie.exe" ] || fail "the uninstaller left the program"
[ ! -e "$start_menu/Tavrik Fortune Teller.lnk" ] || fail "the uninstaller left the Start-menu entry"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left the entry in the installed apps"
[ "$(tr -d '\r' <"$installed/fortunes.ini")" = "my own saying" ] || fail "the uninstaller did not keep the user's fortunes.ini"
[ "$(find "$installed" -type f | wc -l)" -eq 1 ] || fail "the uninstaller left more than fortunes.ini: $(find "$installed" -type f)"
pass "uninstalled, the user's fortunes.ini kept"
