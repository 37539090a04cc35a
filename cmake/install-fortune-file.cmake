# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Installs the sample fortune file, unless a fortune file is already there: reinstalling
# over someone's own sayings keeps them. Under /usr, as the Debian package installs, the
# file lives in SYSTEM_DIR, where an administrator edits it and an upgrade keeps it, and the
# program's folder holds a link to it, so that the program still finds it beside itself.
set(program_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(destination "$ENV{DESTDIR}${SYSTEM_DIR}/fortunes.ini")
    set(link "${program_dir}/fortunes.ini")
    if(IS_SYMLINK "${link}")
        file(REMOVE "${link}")
    endif()
    file(CREATE_LINK "${SYSTEM_DIR}/fortunes.ini" "${link}" SYMBOLIC)
    message(STATUS "Installing: ${link} -> ${SYSTEM_DIR}/fortunes.ini")
    set(directory "${SYSTEM_DIR}")
else()
    set(destination "${program_dir}/fortunes.ini")
    set(directory "${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}")
endif()
if(EXISTS "${destination}")
    message(STATUS "Keeping: ${destination}")
else()
    # file(INSTALL) adds DESTDIR itself.
    file(INSTALL "${SOURCE}" DESTINATION "${directory}")
endif()
