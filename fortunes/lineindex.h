// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/pagedarray.h"

#include <QByteArrayView>

#include <limits>

namespace fortunes {

/// Where each line of a text ends, in four bytes a line while the text is under 4 GiB.
///
/// The lines lie one after the other with nothing between them: the first begins at the
/// start of the text, and each of the others where the one before it ends.
class LineIndex
{
public:
    /// Number of lines.
    [[nodiscard]] qsizetype count() const { return isWide() ? m_wideEnds.size() : m_ends.size(); }
    /// Where line `line` begins in the text.
    [[nodiscard]] qsizetype begin(qsizetype line) const { return line == 0 ? 0 : end(line - 1); }
    /// Where line `line` ends in the text.
    [[nodiscard]] qsizetype end(qsizetype line) const
    {
        return isWide() ? qsizetype(m_wideEnds[line]) : qsizetype(m_ends[line]);
    }
    /// The bytes of line `line` in `text`, the text the index was made for.
    [[nodiscard]] QByteArrayView lineIn(const char *text, qsizetype line) const
    {
        return QByteArrayView(text + begin(line), end(line) - begin(line));
    }
    /// Makes room for `lines` lines in all.
    void reserve(qsizetype lines);
    /// Ends the next line at `end`, where the line after it begins.
    void append(qsizetype end)
    {
        if (!isWide() && quint64(end) <= std::numeric_limits<quint32>::max())
            m_ends.append(quint32(end));
        else
            appendWide(end);
    }
    /// Forgets every line and lets their memory go.
    void clear();

    /// What an index of `lines` lines in a text of `textBytes` bytes takes.
    [[nodiscard]] static qsizetype bytesFor(qsizetype lines, qsizetype textBytes);

private:
    [[nodiscard]] bool isWide() const { return !m_wideEnds.isEmpty(); }
    void appendWide(qsizetype end);

    PagedArray<quint32> m_ends;
    PagedArray<quint64> m_wideEnds; // all of them, once one lies past 4 GiB
};

} // namespace fortunes
