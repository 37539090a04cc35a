// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/pagedarray.h"

#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QUtf8StringView>

// Decoding the bytes of a fortune file into its lines: where lines end, and the encodings.
namespace fortunes {

/// Where each line of a text begins and ends, in eight bytes a line.
///
/// A line ends where the next one begins, less the terminator between them; each entry
/// carries the length of the terminator before it (none, CR, or CR LF) in its top bits, and
/// one entry more marks the end of the last line.
class LineIndex
{
public:
    /// Number of lines.
    [[nodiscard]] qsizetype count() const { return m_entries.isEmpty() ? 0 : m_entries.size() - 1; }
    /// Where line `line` begins in the text.
    [[nodiscard]] qsizetype begin(qsizetype line) const { return qsizetype(m_entries[line] & offsetMask); }
    /// Where line `line` ends in the text, before its terminator.
    [[nodiscard]] qsizetype end(qsizetype line) const
    {
        const quint64 next = m_entries[line + 1];
        return qsizetype(next & offsetMask) - qsizetype(next >> terminatorShift);
    }
    /// The bytes of line `line` in `text`, the text the index was made for.
    [[nodiscard]] QByteArrayView lineIn(const char *text, qsizetype line) const
    {
        return QByteArrayView(text + begin(line), end(line) - begin(line));
    }
    /// Begins the first line at `offset`, with room for about `expected` lines.
    void beginAt(qsizetype offset, qsizetype expected = 0)
    {
        m_entries.reserve(expected + 2);
        m_entries.append(quint64(offset));
    }
    /// Ends the last line at `end`; the next begins after a terminator of 0, 1 or 2 bytes.
    void endLine(qsizetype end, int terminator)
    {
        m_entries.append(quint64(end + terminator) | quint64(terminator) << terminatorShift);
    }
    /// Forgets every line and lets their memory go.
    void clear() { m_entries.clear(); }

private:
    static constexpr int terminatorShift = 62;
    static constexpr quint64 offsetMask = (quint64(1) << terminatorShift) - 1;
    PagedArray<quint64> m_entries;
};

/// The lines of a fortune file, in file order, all in UTF-8.
///
/// A file that starts with a UTF-16 byte-order mark is read as UTF-16 of that order. Any
/// other is read line by line: a line that is valid UTF-8 as UTF-8, any other line as
/// Windows-1252, and a leading UTF-8 byte-order mark is dropped. A file that is UTF-8
/// throughout keeps the bytes it was read into, and the lines are spans of them.
class FortuneLines
{
public:
    FortuneLines() = default;
    /// Splits the bytes of a whole fortune file into its lines.
    explicit FortuneLines(PagedArray<char> bytes);

    [[nodiscard]] static FortuneLines fromBytes(QByteArrayView bytes);

    [[nodiscard]] qsizetype size() const { return m_lines.count(); }
    /// The text of line `index`.
    [[nodiscard]] QUtf8StringView text(qsizetype index) const;
    [[nodiscard]] QStringList toStringList() const;

    /// The text the lines are spans of, and the index of where each lies in it, handed over
    /// whole, so that a pool can take them on without a copy.
    struct Parts
    {
        PagedArray<char> text;
        LineIndex lines;
    };
    [[nodiscard]] Parts takeParts() &&;

private:
    void splitUtf16(QStringConverter::Encoding encoding);
    void transcodeFrom(qsizetype start, char lineEnd);

    PagedArray<char> m_text;
    LineIndex m_lines;
};

/// Splits the bytes of a fortune file into fortunes.
[[nodiscard]] QStringList splitFortunes(QByteArrayView bytes);

} // namespace fortunes
