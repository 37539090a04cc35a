// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"

#include <stdexcept>
#include <stop_token>

// Turning the bytes of a fortune file, as a stream hands them over, into its lines: the
// growth bound, the encoding chosen by the file's byte-order mark, UTF-16 decoded as it comes.
namespace fortunes {

/// How much a fortune file may grow while it is read before the reading gives up: a file
/// that someone is still writing loads, and one that grows without end cannot fill memory.
inline constexpr qsizetype growthWhileReading = qsizetype(1) * 1024 * 1024;

/// A fortune file read more than growthWhileReading past the size it had when it was opened.
class GrewWhileReading : public std::runtime_error
{
public:
    explicit GrewWhileReading(qsizetype bound)
        : std::runtime_error("the file grew while it was read")
        , m_bound(bound)
    {}
    /// The size it grew past.
    [[nodiscard]] qsizetype bound() const { return m_bound; }

private:
    qsizetype m_bound;
};

/// The bytes of a fortune file as the reader takes them in, a stretch at a time: the open
/// file's, or any others handed over the same way.
class ByteStream
{
public:
    ByteStream() = default;
    ByteStream(const ByteStream &) = delete;
    ByteStream &operator=(const ByteStream &) = delete;
    virtual ~ByteStream() = default;
    /// Reads up to `most` bytes into `buffer`: how many it got, 0 at the end.
    virtual qsizetype read(char *buffer, qsizetype most) = 0;
};

/// Reads the lines of the bytes of a fortune file that held `expectedSize` bytes when it was
/// opened. Throws GrewWhileReading where the stream goes on more than growthWhileReading past
/// that, TooLargeToIndex where the lines would take more than `memoryLimit` bytes,
/// std::bad_alloc where memory runs out, ReadStopped once `stop` is asked for (it is looked at
/// between stretches of the work), and whatever the stream's reads throw.
[[nodiscard]] FortuneLines readLines(ByteStream &stream, qsizetype expectedSize, qsizetype memoryLimit,
                                     const std::stop_token &stop = {});

} // namespace fortunes
