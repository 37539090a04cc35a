# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Records what this install put in, in a list of its own for its prefix, under RECORDS, for the
# uninstall to take out again. What is staged under DESTDIR, as cpack and package builds stage
# it, is no install on this system and is not recorded; nor is the fortune file, which is
# copied outside the install's own list.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
string(MD5 key "${CMAKE_INSTALL_PREFIX}")
set(record "${RECORDS}/${key}.txt")
set(paths ${CMAKE_INSTALL_MANIFEST_FILES})
# A reinstall adds to what an earlier one of the same prefix put in.
if(EXISTS "${record}")
    file(STRINGS "${record}" earlier)
    list(POP_FRONT earlier)
    list(APPEND paths ${earlier})
endif()
list(REMOVE_DUPLICATES paths)
list(PREPEND paths "${CMAKE_INSTALL_PREFIX}")
list(JOIN paths "\n" lines)
file(WRITE "${record}" "${lines}\n")
