# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# The desktop entry names the launcher by its path under the prefix. Desktops refuse a % in
# that path, even doubled as the desktop entry format asks (GIO does), and the format has no
# way to hold a line break or a tab: such a prefix is refused before anything is installed.
if(CMAKE_INSTALL_PREFIX MATCHES "[%\t\n\r]")
    message(FATAL_ERROR "Not installing under ${CMAKE_INSTALL_PREFIX}: a desktop entry cannot name a "
        "program under a path with a %, a tab or a line break in it. Choose another prefix.")
endif()
