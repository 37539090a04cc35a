// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunefile.h"
#include "window/texts.h"

#include <QString>

namespace window {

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
