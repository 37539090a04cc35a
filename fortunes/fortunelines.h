// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/lineindex.h"
#include "fortunes/pagedarray.h"

#include <QByteArrayView>

#include <stdexcept>
#include <stop_token>

// Splitting the bytes of a fortune file into its lines: where lines end, and which lines are
// decoded from another encoding (fortunes/encodings).
namespace fortunes {

/// Thrown when the lines of a file would take more memory than a load may have.
class TooLargeToIndex : public std::runtime_error
{
public:
    TooLargeToIndex()
        : std::runtime_error("too many lines to index")
    {}
};

/// A read given up because it was asked to stop: the program is ending.
class ReadStopped : public std::runtime_error
{
public:
    ReadStopped()
        : std::runtime_error("the read was asked to stop")
    {}
};

/// Throws ReadStopped where `stop` has been asked for.
inline void throwIfStopped(const std::stop_token &stop)
{
    if (stop.stop_requested())
        throw ReadStopped();
}

/// How the lines of a text end, and how many there are.
struct LineEnds
{
    bool lfEndsLines = false;
    qsizetype lines = 0;
    bool ascii = false; // the whole text
};

/// Counts the line ends of a text a stretch at a time, as it is read, so that the text need
/// not be gone over again for them.
class LineEndCounter
{
public:
    /// The next stretch of the text.
    void add(const char *text, qsizetype size);
    [[nodiscard]] LineEnds counted() const;

private:
    qsizetype m_crs = 0;
    qsizetype m_lfs = 0;
    qsizetype m_crLfs = 0;
    qsizetype m_size = 0;
    unsigned char m_seen = 0;
    char m_last = 0;
    char m_beforeLast = 0;
};

/// The lines of a fortune file, in file order, all in UTF-8.
///
/// A file that starts with a UTF-16 byte-order mark is read as UTF-16 of that order, decoded
/// as it is read (readLines, in fortunes/linereader). Any other is read line by line: a line
/// that is valid UTF-8 as UTF-8, any other line as Windows-1252, and a leading UTF-8
/// byte-order mark is dropped. A file that is UTF-8 throughout keeps the memory it was read
/// into: the lines move together in it, over the line ends between them.
///
/// Where lines end is decided for the whole file: CR and CR LF always end a line; an LF
/// alone ends one too in a file with more lone LFs than CR line ends, as Linux editors
/// write them, and otherwise, as in a file from Windows, stays inside its saying.
class FortuneLines
{
public:
    FortuneLines() = default;
    /// Splits the bytes of a whole fortune file that is not UTF-16 into its lines, whose ends
    /// were counted as they were read, after a UTF-8 byte-order mark where they start with
    /// one. Throws TooLargeToIndex when the text and its line index together would take more
    /// than `memoryLimit` bytes, and ReadStopped once `stop` is asked for.
    FortuneLines(PagedArray<char> bytes, const LineEnds &ends, qsizetype memoryLimit,
                 const std::stop_token &stop = {});

    /// How many bytes of a UTF-8 byte-order mark `text` starts with.
    [[nodiscard]] static qsizetype utf8MarkBytes(QByteArrayView text);

    /// The lines of a file in UTF-16 that has already been decoded into UTF-8 (by
    /// Utf16Decoder, without its byte-order mark). Throws as above.
    [[nodiscard]] static FortuneLines fromDecodedUtf16(PagedArray<char> text, qsizetype memoryLimit,
                                                       const std::stop_token &stop = {});

    [[nodiscard]] qsizetype size() const { return m_lines.count(); }

    /// The text the lines are spans of, and the index of where each lies in it, handed over
    /// whole, so that a pool can take them on without a copy.
    struct Parts
    {
        PagedArray<char> text;
        LineIndex lines;
    };
    [[nodiscard]] Parts takeParts() &&;

private:
    class LineFinder;

    void split(qsizetype start, qsizetype memoryLimit, const std::stop_token &stop);
    void split(qsizetype start, const LineEnds &ends, qsizetype memoryLimit, const std::stop_token &stop);
    void transcodeFrom(qsizetype begin, qsizetype written, LineFinder &finder, const std::stop_token &stop);

    PagedArray<char> m_text;
    LineIndex m_lines;
};

} // namespace fortunes
