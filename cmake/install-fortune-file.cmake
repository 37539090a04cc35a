# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Installs the sample fortune file, unless a fortune file is already there: reinstalling
# over someone's own sayings keeps them. Under /usr, as the Debian package installs, the
# file lives in SYSTEM_DIR, where an administrator edits it and an upgrade keeps it, and the
# program's folder holds a link to it, so that the program still finds it beside itself.
# FORTUNE_FILE is the file's name.
set(program_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(destination "$ENV{DESTDIR}${SYSTEM_DIR}/${FORTUNE_FILE}")
    set(link "${program_dir}/${FORTUNE_FILE}")
    if(IS_SYMLINK "${link}")
        file(REMOVE "${link}")
    endif()
    file(CREATE_LINK "${SYSTEM_DIR}/${FORTUNE_FILE}" "${link}" SYMBOLIC)
    message(STATUS "Installing: ${link} -> ${SYSTEM_DIR}/${FORTUNE_FILE}")
    # The link is ours to take out again; the file it names is the administrator's. Listed
    # as CMake lists what it installs itself: by the installed path, without DESTDIR.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}/${FORTUNE_FILE}")
else()
    set(destination "${program_dir}/${FORTUNE_FILE}")
endif()
if(EXISTS "${destination}")
    message(STATUS "Keeping: ${destination}")
else()
    # Copied, not installed: the install manifest, from which an uninstall works, leaves out
    # the fortune file, which may hold the user's own sayings by then.
    get_filename_component(directory "${destination}" DIRECTORY)
    file(COPY "${SOURCE}" DESTINATION "${directory}")
    message(STATUS "Installing: ${destination}")
endif()
