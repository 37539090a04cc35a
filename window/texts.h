// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QLatin1StringView>

// The texts of the window, its menus and its messages. The fortune file's reader has its
// own in fortunes/texts.h.
namespace window {

inline constexpr QLatin1StringView applicationTitle{"Tavrik Fortune Teller"};
inline constexpr QLatin1StringView windowCaption{"The Tavrik (who is not even Chinese) Fortune Teller"};
inline constexpr QLatin1StringView buttonCaption{"Fortune Cookie Me Please"};
inline constexpr QLatin1StringView creditText{
    "This program is made free for use by its authors "
    "(fortunes@example.org). Visit https://www.example.org for more."};

// What the fortune box shows when a round ends, and the box a press on an empty pool brings.
inline constexpr QLatin1StringView endOfRoundText{"Just oooooooooooooh for today"};
inline constexpr QLatin1StringView noFortunesCaption{"NO FORTUNES:"};
inline constexpr QLatin1StringView noFortunesText{
    "There are no fortunes in the fortune.ini file. Please see HELP to add fortunes"};

// Menus and their items, named by their captions.
inline constexpr QLatin1StringView fileMenu{"File"};
inline constexpr QLatin1StringView exitItem{"Exit"};
inline constexpr QLatin1StringView helpMenu{"Help"};
inline constexpr QLatin1StringView basicItem{"Basic"};
inline constexpr QLatin1StringView rollingYourOwnItem{"RollingYourOwn"};
inline constexpr QLatin1StringView aboutItem{"About"};

// What a screen reader calls the controls. The clock line goes by its own text.
inline constexpr QLatin1StringView fortuneBoxName{"Fortune"};
inline constexpr QLatin1StringView creditLineName{"Credits"};
inline constexpr QLatin1StringView clockDescription{"Clock"};

inline constexpr QLatin1StringView helpCaption{"HELP:"};
inline constexpr QLatin1StringView writingFortunesCaption{"ROLLING YOUR OWN FORTUNES:"};

inline constexpr QLatin1StringView basicHelpText{
    "Use the ENTER KEY, or SPACE BAR, or YOUR MOUSE to get the next fortune. Each time that you "
    "load the app all of the fortunes in the fortunes.ini file are loaded. Each time a random "
    "fortune is displayed it is removed from the current load of the app. However, when you close "
    "the app and reopen it, the full list of fortunes are loaded again. It is best to keep the app "
    "open until at least all of the fortunes have been seen"};

inline constexpr QLatin1StringView writingFortunesText{
    "Fortunes are listed in the fortunes.ini file that must be in the same directory where the EXE "
    "for the app resides. Open the fortunes.ini file in a PLAIN TEXT EDITOR like NOTEPAD and add "
    "your own. DON'T SKIP LINES, or use word wrap. DON'T EDIT IN MS WORD. In other words, each "
    "line in the PLAIN TEXT, NOTEPAD EDITOR is a fortune"};

/// Begins the location text; the program directory follows.
inline constexpr QLatin1StringView locationIntroduction{
    "The fortunes.ini file MUST be located in the following directory: \r\r"};
// Latin-1: 0xA9 is the copyright sign.
inline constexpr QLatin1StringView copyrightLine{"Copyright \xa9 2026 the Tavrik Fortune Teller authors"};
inline constexpr QLatin1StringView webAddress{"https://www.example.org"};
/// %1: the system's reason.
inline constexpr QLatin1StringView programFolderUnknownTemplate{
    "The folder that holds the program could not be found, so neither can the fortune file:\r\r%1"};
/// %1: created, opened or read; %2: the path; %3: the system's reason.
inline constexpr QLatin1StringView startUpErrorTemplate{"The fortune file could not be %1:\r\r%2\r\r%3"};

/// %1: the executable's name.
inline constexpr QLatin1StringView noDisplayText{
    "%1: no display to show the window on; run it inside a desktop session, where DISPLAY or "
    "WAYLAND_DISPLAY names the display."};

/// %1: the executable's name.
inline constexpr QLatin1StringView noWaylandPlatformText{
    "%1: the window needs the toolkit's Wayland platform to show on this Wayland display; "
    "install the package qt6-wayland (as root: apt install qt6-wayland)."};

inline constexpr QLatin1StringView commandLineDescription{
    "Shows a saying from fortunes.ini, the file beside the program, and another at each press\n"
    "of its button, none twice while the pool lasts; then it reads the file again. A file of\n"
    "one saying shows it at every press."};

} // namespace window
