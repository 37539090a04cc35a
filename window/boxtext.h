// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

namespace window {

/// How much of the saying in the box a tooltip and a screen reader are given: far more than
/// the box shows, and a tooltip that still lays out at once.
inline constexpr qsizetype toolTipLimit = 4000;

/// The first `maxLength` characters of `text`, one fewer rather than half a surrogate pair.
[[nodiscard]] QStringView startOf(QStringView text, qsizetype maxLength);

/// What the fortune box holds for a saying or a text.
struct BoxText
{
    QString text;   // the box's own text
    QString saying; // the saying in it, as a tooltip and a screen reader are given it
};

/// A saying as the fortune box shows it: on the fourth line, in capitals, with control
/// characters other than tab and line feed as their visible symbols (C1 controls as the
/// replacement character), then "…" where it `goesOn` past what was drawn of it. A tooltip
/// and a screen reader are given it without the line breaks that place it, up to
/// toolTipLimit characters, then "…".
[[nodiscard]] BoxText sayingInBox(const QString &saying, bool goesOn);

/// A text the box shows as it is, such as the end of a round.
[[nodiscard]] BoxText textInBox(const QString &text);

} // namespace window
