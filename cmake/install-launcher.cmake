# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# The launcher on bin/ is a relative link to the program in its own folder: the program
# finds its fortune file beside its real path, wherever the link is called from. The
# desktop entry names the launcher by its full installed path.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${root}/${BIN_DIR}")
file(RELATIVE_PATH target "${root}/${BIN_DIR}" "${root}/${PROGRAM_DIR}/${EXECUTABLE}")
file(CREATE_LINK "${target}" "${root}/${BIN_DIR}/${EXECUTABLE}" SYMBOLIC)
message(STATUS "Installing: ${root}/${BIN_DIR}/${EXECUTABLE} -> ${target}")

# Exec takes the launcher's path as freedesktop.org's desktop entry format has it: quoted
# when it holds a character the format reserves, with \ " ` $ escaped inside the quotes, every
# backslash then doubled for the file's own string escapes, and % doubled, as it must be
# anywhere in Exec.
set(LAUNCHER "${CMAKE_INSTALL_PREFIX}/${BIN_DIR}/${EXECUTABLE}")
if(LAUNCHER MATCHES "[] \t\n\"'\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\\\"`$])" "\\\\\\1" LAUNCHER "${LAUNCHER}")
    string(REPLACE "\\" "\\\\" LAUNCHER "${LAUNCHER}")
    set(LAUNCHER "\"${LAUNCHER}\"")
endif()
string(REPLACE "%" "%%" LAUNCHER "${LAUNCHER}")
configure_file("${DESKTOP_IN}" "${root}/${DESKTOP_ENTRY}" @ONLY)
message(STATUS "Installing: ${root}/${DESKTOP_ENTRY}")
# Listed as CMake lists what it installs itself: by the installed path, without DESTDIR.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${BIN_DIR}/${EXECUTABLE}"
    "${CMAKE_INSTALL_PREFIX}/${DESKTOP_ENTRY}")
