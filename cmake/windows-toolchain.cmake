# SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Builds for 64-bit Windows with Debian's mingw-w64, its POSIX-threads flavour (std::thread
# and std::jthread need it). Used for the toolkit and for the program alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
# Windows' libraries: the compiler's, and those in CMAKE_FIND_ROOT_PATH as given (the
# toolkit built for Windows).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triplet})
# Programs (moc, rcc) are this machine's; libraries and headers are Windows'.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
