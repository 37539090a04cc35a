#!/bin/sh
# SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Makes the portable zip of the Windows program from its build folder: the program, exactly
# the libraries and plugins it loads, the sample fortune file, the licences and a read-me.
# The same build gives the same bytes: every file has the time of $SOURCE_DATE_EPOCH (the
# last commit's unless set), in one order.
#
#     scripts/windows-package.sh BUILD-FOLDER QT-FOLDER LIBRARY-FOLDER...
set -eu
cd "$(dirname "$0")/.."
build=$1
qt=$2
shift 2
triplet=x86_64-w64-mingw32
version=$(sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=TavrikFortuneTeller-$version-windows-x64
out=build/windows
stage=$out/$name
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles"

cp "$build/TavrikFortuneCookie.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qmodernwindowsstyle.dll" "$stage/styles/"
cp resources/fortunes.ini "$stage/"
cp LICENSE "$stage/LICENSE.txt"
cp resources/windows/README.txt "$stage/README.txt"

# The libraries each file loads, found among the toolkit's and the compiler's, until none is
# missing; those Windows has itself are not in these folders and stay out.
find_library() {
    for folder in "$qt/bin" "$@"; do
        if [ -e "$folder/$1" ]; then
            echo "$folder/$1"
            return
        fi
    done
}
while :; do
    added=false
    for file in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
        [ -e "$file" ] || continue
        for library in $($triplet-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
            [ -e "$stage/$library" ] && continue
            found=$(find_library "$library" "$@")
            [ -n "$found" ] || continue
            cp "$found" "$stage/"
            added=true
        done
    done
    $added || break
done
# The toolkit's licence, and the copyright of the compiler's runtime libraries as Debian gives
# them (GCC's runtime library exception, and mingw-w64's threads).
mkdir -p "$stage/licences"
cp /usr/share/common-licenses/LGPL-3 "$stage/licences/Qt-LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licences/GPL-3.0.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-runtime.txt"

# Without their symbols, which a user's machine has no use for: a third of the size. Strip
# writes the time of SOURCE_DATE_EPOCH into each file's header, as makensis does into the
# installer's, rather than the time of the run.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
epoch=$SOURCE_DATE_EPOCH
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec $triplet-strip --strip-unneeded {} +
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
find "$stage" -exec touch -h -d "@$epoch" {} +
(cd "$out" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$name.zip")
echo "== Wrote $out/$name.zip ($(du -k "$out/$name.zip" | cut -f 1) KiB)"

# The installer installs the same files; its uninstaller removes each by name, and the
# fortune file, which the user's sayings replace, it leaves.
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
windows_path() {
    printf '%s' "$1" | tr / '\134'
}
(cd "$stage" && find . -type f ! -name fortunes.ini | sed 's|^\./||' | LC_ALL=C sort) >"$lists/files"
# $INSTDIR is the installer's own variable, which it expands.
# shellcheck disable=SC2016
for folder in $(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort); do
    printf 'CreateDirectory "$INSTDIR\\%s"\n' "$(windows_path "$folder")"
done >"$lists/files.nsh"
while read -r file; do
    printf 'File "/oname=%s" "%s"\n' "$(windows_path "$file")" "$PWD/$stage/$file"
done <"$lists/files" >>"$lists/files.nsh"
# shellcheck disable=SC2016
while read -r file; do
    printf 'Delete "$INSTDIR\\%s"\n' "$(windows_path "$file")"
done <"$lists/files" >"$lists/unfiles.nsh"
# shellcheck disable=SC2016
for folder in $(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r); do
    printf 'RMDir "$INSTDIR\\%s"\n' "$(windows_path "$folder")"
done >>"$lists/unfiles.nsh"
installer=$out/TavrikFortuneTeller-$version-windows-x64-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$PWD/$stage" -DFILES="$lists/files.nsh" \
    -DUNFILES="$lists/unfiles.nsh" -DOUTFILE="$PWD/$installer" resources/windows/installer.nsi
echo "== Wrote $installer ($(du -k "$installer" | cut -f 1) KiB)"
