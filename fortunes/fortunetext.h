// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

namespace fortunes {

/// How much of a saying the fortune box is given: many times what it can show at its
/// smallest size, and little enough that a saying of megabytes costs no more to show.
inline constexpr qsizetype displayLimit = 5000;
/// How much of the saying in the box a tooltip and a screen reader are given: far more than
/// the box shows, and a tooltip that still lays out at once.
inline constexpr qsizetype toolTipLimit = 4000;

/// The first `maxLength` characters of `text`, one fewer rather than half a surrogate pair.
[[nodiscard]] QStringView startOf(QStringView text, qsizetype maxLength);

/// A fortune as the fortune box shows it: on the fourth line, in capitals, with control
/// characters other than tab and line feed as their visible symbols (C1 controls as the
/// replacement character). A fortune longer than
/// displayLimit characters is shown up to there, then "…".
[[nodiscard]] QString displayForm(const QString &fortune);

/// The saying in a fortune box's text, as a tooltip and a screen reader are given it:
/// without the line breaks that put it on the fourth line, up to toolTipLimit characters,
/// then "…".
[[nodiscard]] QString sayingOf(QStringView boxText);

} // namespace fortunes
