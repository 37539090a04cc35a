// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace window {

/// Week of the year: weeks begin on Sunday and week 1 holds 1 January (1 to 54).
[[nodiscard]] int weekOfYear(QDate date);

/// The locale's long time format without its time zone, and with no letter that Qt
/// would show as itself.
[[nodiscard]] QString clockTimeFormat(const QLocale &locale);

/// The end of the clock line, which names the week.
[[nodiscard]] QString weekText(QDate date);

/// The clock line: date, time of day and week, as "Thu Mar 14 2024 2:46:52 PM     Week: 11"
/// reads under US English.
[[nodiscard]] QString clockText(const QDateTime &now, const QLocale &locale);

} // namespace window
