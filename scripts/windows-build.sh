#!/bin/sh
# SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Builds the program for 64-bit Windows, tests it under Wine, and writes what a Windows user
# downloads to build/windows/: a portable zip and an installer, which it tests under Wine too.
#
#     scripts/windows-build.sh
#
# The toolkit is Debian 13's own qtbase source (Qt 6.8, with UI Automation for Windows'
# screen readers), cross-built with Debian 13's mingw-w64 once, into a cache under
# $TAVRIK_QT_CACHE (/var/tmp/tavrik-qt-windows unless set), kept by its version and its
# options. On Debian 13 it all runs here; on any other release in the Debian 13 root that
# scripts/in-debian-root.sh makes, from which the zip is copied back. Needs root or sudo, as
# the packages it installs do.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh

# shellcheck disable=SC1091
. /etc/os-release
if [ "${VERSION_CODENAME:-}" != trixie ]; then
    as_root=""
    [ "$(id -u)" -eq 0 ] || as_root=sudo
    $as_root scripts/in-debian-root.sh trixie scripts/windows-build.sh "$@"
    roots=${TAVRIK_ROOTS:-/var/tmp/tavrik-roots}
    mkdir -p build/windows
    for made in "$roots"/trixie/work/tavrik/build/windows/*.zip "$roots"/trixie/work/tavrik/build/windows/*-setup.exe; do
        cp "$made" build/windows/
        echo "== Wrote build/windows/$(basename "$made")"
    done
    exit
fi

# The time every file of the build and of what users download carries.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
started=$(date +%s)
took() {
    elapsed=$(($(date +%s) - started))
    echo "== $1 in $((elapsed / 60)) min $((elapsed % 60)) s."
}
jobs=$(nproc)
triplet=x86_64-w64-mingw32
# The toolkit's tools (moc, rcc) are this machine's, of the same version as the toolkit built.
# Wine has no Arial: the tests lay the window out in Liberation Sans, which has its measures,
# as they do on Linux.
install_missing_packages "building and testing the program for Windows needs" \
    g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils \
    wine wine64 zip unzip nsis fonts-liberation2 fonts-dejavu-core fonts-freefont-ttf fonts-noto-color-emoji \
    xvfb xauth openbox xdotool x11-utils imagemagick

# The options say what the program needs of the toolkit and no more: its widgets, the Windows
# and offscreen platforms, the test library, and OpenGL, without which the Windows platform of
# Qt 6.8 does not compile. Debian's source leaves out the tablet header (its licence forbids
# changes), so tablets go; GCC's stack protector left __stack_chk_fail undefined, and its
# stack clash protection, which Windows' guard pages stand for, stopped GCC 12. What no part
# of the program uses goes too, so that Qt builds in less time: the Direct2D platform, image
# formats but PNG, PDF, ODF and Markdown, undo, and the widgets and dialogs it never shows
# (the Windows style needs the graphics view, the input and the dock widget). A unity build
# compiles the rest in less time again.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_options="-DCMAKE_BUILD_TYPE=Release -DQT_UNITY_BUILD=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_GENERATE_SBOM=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
    -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=ON
    -DFEATURE_opengl=ON -DFEATURE_opengl_dynamic=ON -DFEATURE_opengl_desktop=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_openssl=OFF -DINPUT_openssl=no
    -DFEATURE_stack_clash_protection=OFF -DFEATURE_stack_protector=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
    -DFEATURE_direct2d1_1=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_movie=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_mimetype=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF -DFEATURE_undoview=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF
    -DFEATURE_fontcombobox=OFF -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF -DFEATURE_wizard=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_columnview=OFF -DFEATURE_tablewidget=OFF -DFEATURE_treewidget=OFF
    -DFEATURE_splashscreen=OFF -DFEATURE_toolbox=OFF -DFEATURE_whatsthis=OFF"
key=$(printf '%s\n' "$qt_version" "$qt_options" "$(cat cmake/windows-toolchain.cmake)" \
    "$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)" | sha256sum | cut -c 1-12)
cache=${TAVRIK_QT_CACHE:-/var/tmp/tavrik-qt-windows}
qt="$cache/qt-$qt_version-$key"

if [ ! -e "$qt/.built" ]; then
    echo "== Building Qt $qt_version for Windows into $qt, once"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # A sources list of its own, which apt is pointed at for this download alone: the
    # machine's apt configuration stays as it was.
    mirror=$(apt_mirror)
    mkdir -p "$work/lists/partial"
    echo "deb-src $mirror trixie main" >"$work/sources.list"
    set -- -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    apt-get "$@" update -qq
    (cd "$work" && apt-get "$@" source --download-only -qq "qt6-base=$qt_version" 2>/dev/null)
    (cd "$work" && dpkg-source -x ./qt6-base_*.dsc src >/dev/null)
    rm -rf "$qt.new"
    # shellcheck disable=SC2086
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows-toolchain.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt.new" $qt_options >"$work/configure.log" 2>&1 || {
        tail -n 40 "$work/configure.log"
        exit 1
    }
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 || {
        grep -A 20 -m 3 FAILED "$work/build.log"
        exit 1
    }
    cmake --install "$work/build" >/dev/null
    touch "$qt.new/.built"
    mv "$qt.new" "$qt"
    rm -rf "$work"
    trap - EXIT
    took "Qt built"
fi

echo "== Building the program and its tests for Windows"
# The tests run under Wine, which finds the toolkit's and the compiler's libraries on WINEPATH,
# in a Wine prefix of their own, made afresh.
gcc_runtime=$(dirname "$($triplet-g++-posix -print-libgcc-file-name)")
build=build/windows/build
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows-toolchain.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH=/ -DQT_HOST_PATH=/usr -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tests/windows/under-wine.sh" >/dev/null
cmake --build "$build" --parallel "$jobs"
took "Built"

echo "== The core, fuzz and window tests under Wine"
# Wine's drive Z: is the root of this machine's file system.
windows_path() {
    printf 'Z:%s' "$1" | tr / '\134'
}
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$gcc_runtime");$(windows_path "/usr/$triplet/lib")"
TAVRIK_WINE_QT_PLUGINS="$qt/plugins"
# The offscreen platform of the toolkit for Windows takes its fonts from one folder: those the
# tests lay the window out in on Linux.
TAVRIK_WINE_FONTS="$PWD/$build/fonts"
rm -rf "$TAVRIK_WINE_FONTS"
mkdir -p "$TAVRIK_WINE_FONTS"
find /usr/share/fonts/truetype \( -name 'LiberationSans-*.ttf' -o -name 'DejaVuSans*.ttf' -o -name 'FreeSans*.ttf' \
    -o -name NotoColorEmoji.ttf \) -exec ln -s {} "$TAVRIK_WINE_FONTS/" \;
WINEPREFIX="$PWD/$build/wine-prefix"
export WINEPATH TAVRIK_WINE_QT_PLUGINS TAVRIK_WINE_FONTS WINEPREFIX
rm -rf "$WINEPREFIX"
WINEDEBUG=-all wineboot --init >/dev/null 2>&1
(cd "$build" && ctest --output-on-failure --parallel "$jobs" -L 'core|fuzz|window')
wineserver --kill 2>/dev/null || true
took "Tested"

echo "== Making the portable zip and the installer, twice: the same bytes each time"
# The packages it made are the ones it says it wrote, the zip first.
wrote=$(scripts/windows-package.sh "$build" "$qt" "$gcc_runtime" "/usr/$triplet/lib")
echo "$wrote"
made=$(echo "$wrote" | sed -n 's/^== Wrote \(.*\) ([0-9]* KiB)$/\1/p')
# shellcheck disable=SC2086
first=$(sha256sum $made)
scripts/windows-package.sh "$build" "$qt" "$gcc_runtime" "/usr/$triplet/lib" >/dev/null
# shellcheck disable=SC2086
if [ "$(sha256sum $made)" != "$first" ]; then
    echo "The zip or the installer came out different the second time." >&2
    exit 1
fi

echo "== What users download, under Wine"
# shellcheck disable=SC2086
tests/windows/what-users-download.sh $made
took "Done"
