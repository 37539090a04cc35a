// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>

namespace fortunes {

class FortuneLines;

enum class MessageIcon : std::uint8_t
{
    None,
    Exclamation
};

/// What the fortune procedures need from the window that shows them.
class FortuneWindow
{
public:
    virtual ~FortuneWindow() = default;

    /// Number of fortunes left in the pool.
    [[nodiscard]] virtual qsizetype poolCount() const = 0;
    /// The first `maxLength` characters of the pool item at a 0-based index, or all of a
    /// shorter one. A window may read no more of a long item than that.
    [[nodiscard]] virtual QString itemText(qsizetype index, qsizetype maxLength) const = 0;
    /// Adds every line of a load at the end of the pool, in order. A window may take the
    /// lines' memory over instead of copying them.
    virtual void appendLines(FortuneLines &&lines) = 0;
    /// Takes out the item at a 0-based index; later items move down by one.
    virtual void remove(qsizetype index) = 0;
    /// Replaces the whole text of the fortune box.
    virtual void setFortuneText(const QString &text) = 0;
    /// Sounds the system's default beep.
    virtual void beep() = 0;
    /// Shows a modal box with a single OK button and returns once it is dismissed.
    virtual void messageBox(const QString &caption, const QString &text, MessageIcon icon) = 0;
};

} // namespace fortunes
