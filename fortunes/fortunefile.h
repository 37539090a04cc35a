// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/nativepath.h"
#include "fortunes/pagedarray.h"

#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QUtf8StringView>

#include <stdexcept>

namespace fortunes {

/// How much a fortune file may grow while it is read before the reading gives up: a file
/// that someone is still writing loads, and one that grows without end cannot fill memory.
inline constexpr qsizetype growthWhileReading = qsizetype(1) * 1024 * 1024;

/// The fortune file could not be created, opened or read.
class FortuneFileError : public std::runtime_error
{
public:
    enum class Step
    {
        Creating,
        Opening,
        Reading
    };

    FortuneFileError(Step step, const NativePath &path, const QString &reason);

    [[nodiscard]] Step step() const { return m_step; }
    /// The file's path as the user reads it.
    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] const QString &reason() const { return m_reason; }

private:
    Step m_step;
    QString m_path;
    QString m_reason;
};

/// Path of the fortune file in the given program directory.
[[nodiscard]] NativePath fortuneFilePath(const NativePath &programDirectory);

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

private:
    friend class FortunePool;

    void splitUtf16(QStringConverter::Encoding encoding);
    void transcodeFrom(qsizetype start, char lineEnd);

    PagedArray<char> m_text;
    LineIndex m_lines;
};

/// Splits the bytes of a fortune file into fortunes.
[[nodiscard]] QStringList splitFortunes(QByteArrayView bytes);

/// Creates the fortune file, empty, when there is none; anything already there is left
/// untouched. Throws FortuneFileError when it is missing and cannot be created.
void ensureFortuneFileExists(const NativePath &path);

/// Reads every line of the file. Throws FortuneFileError when it cannot be opened or read,
/// when it is not a regular file once links are followed (no open ever waits on a pipe),
/// when it grows by more than growthWhileReading while it is read, when it is larger than
/// the memory or address space the process may have, and when memory runs out.
[[nodiscard]] FortuneLines readFortuneFile(const NativePath &path);

} // namespace fortunes
