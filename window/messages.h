// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunefile.h"

#include <QString>

namespace window {

inline constexpr auto applicationTitle = "Tavrik Fortune Teller";
inline constexpr auto executableName = "TavrikFortuneCookie";
inline constexpr auto desktopEntryId = "org.example.TavrikFortuneTeller";
inline constexpr auto commandLineDescription =
    "Shows a saying from fortunes.ini, the file beside the program, and another at each press\n"
    "of its button, until every saying has been shown once; then it reads the file again.";
inline constexpr auto windowCaption = "The Tavrik (who is not even Chinese) Fortune Teller";
inline constexpr auto buttonCaption = "Fortune Cookie Me Please";
inline constexpr auto creditLine = "This program is made free for use by its authors "
                                   "(fortunes@example.org). Visit https://www.example.org for more.";

inline constexpr auto helpCaption = "HELP:";
inline constexpr auto writingFortunesCaption = "ROLLING YOUR OWN FORTUNES:";

inline constexpr auto basicHelpText =
    "Use the ENTER KEY, or SPACE BAR, or YOUR MOUSE to get the next fortune. Each time that you "
    "load the app all of the fortunes in the fortunes.ini file are loaded. Each time a random "
    "fortune is displayed it is removed from the current load of the app. However, when you close "
    "the app and reopen it, the full list of fortunes are loaded again. It is best to keep the app "
    "open until at least all of the fortunes have been seen";

inline constexpr auto writingFortunesText =
    "Fortunes are listed in the fortunes.ini file that must be in the same directory where the EXE "
    "for the app resides. Open the fortunes.ini file in a PLAIN TEXT EDITOR like NOTEPAD and add "
    "your own. DON'T SKIP LINES, or use word wrap. DON'T EDIT IN MS WORD. In other words, each "
    "line in the PLAIN TEXT, NOTEPAD EDITOR is a fortune";

/// Where the fortune file must be, ending in the program directory.
[[nodiscard]] QString locationText(const QString &programDirectory);

/// Title, version, copyright and web address, one a line.
[[nodiscard]] QString aboutText();

/// The error shown when the fortune file cannot be created, opened or read at start-up.
[[nodiscard]] QString startUpErrorText(fortunes::FortuneFileError::Step step, const QString &path,
                                       const QString &reason);

/// Messages break their lines with a lone CR; a Qt label would show it as a blank.
[[nodiscard]] QString withDisplayLineBreaks(QString text);

} // namespace window
