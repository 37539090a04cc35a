// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>

namespace fortunes {

/// Decodes UTF-8 as it stands. QString::fromUtf8 drops a leading U+FEFF, which is part of
/// the fortune everywhere but at the very start of the file.
[[nodiscard]] QString fromUtf8Exactly(QByteArrayView utf8);

/// The whole text of a fortune handed over as a view, with nothing dropped.
[[nodiscard]] QString toText(QAnyStringView text);

/// The first `maxLength` characters of `text`, one fewer rather than half a surrogate pair.
[[nodiscard]] QStringView startOf(QStringView text, qsizetype maxLength);

/// How much of a saying the fortune box is given: many times what it can show at its
/// smallest size, and little enough that a saying of megabytes costs no more to show.
inline constexpr qsizetype displayLimit = 5000;

/// A fortune as the fortune box shows it: on the fourth line, in capitals, with control
/// characters other than tab and line feed as their visible symbols (C1 controls as the
/// replacement character). A fortune longer than
/// displayLimit characters is shown up to there, then "…".
[[nodiscard]] QString displayForm(const QString &fortune);

/// The saying in a fortune box's text, as a tooltip or a screen reader gets it: without the
/// line breaks that put it on the fourth line.
[[nodiscard]] QStringView sayingOf(QStringView boxText);

} // namespace fortunes
