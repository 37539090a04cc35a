// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/nativepath.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <stop_token>

// Opening and reading the fortune file, and what goes wrong on the way.
namespace fortunes {

/// How much a fortune file may grow while it is read before the reading gives up: a file
/// that someone is still writing loads, and one that grows without end cannot fill memory.
inline constexpr qsizetype growthWhileReading = qsizetype(1) * 1024 * 1024;

/// The fortune file could not be created, opened or read.
class FortuneFileError : public std::runtime_error
{
public:
    enum class Step : std::uint8_t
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

/// Path of the fortune file in the given program directory.
[[nodiscard]] NativePath fortuneFilePath(const NativePath &programDirectory);

/// Creates the fortune file, empty, when there is none; anything already there is left
/// untouched. Throws FortuneFileError when it is missing and cannot be created.
void ensureFortuneFileExists(const NativePath &path);
/// Whether anything stands where the fortune file is to be, a dangling link included.
[[nodiscard]] bool fortuneFileIsThere(const NativePath &path);

/// Reads every line of the file. Throws FortuneFileError when it cannot be opened or read,
/// when it is not a regular file once links are followed (no open ever waits on a pipe),
/// when it grows by more than growthWhileReading while it is read, when it, or it and the
/// index of its lines together, are larger than the memory or address space the process may
/// have, and when memory runs out; ReadStopped once `stop` is asked for.
[[nodiscard]] FortuneLines readFortuneFile(const NativePath &path, const std::stop_token &stop = {});

/// Creates the fortune file in a program directory when it is missing, and reads it.
/// Throws FortuneFileError when the file cannot be created, opened or read.
[[nodiscard]] FortuneLines readFortunes(const NativePath &programDirectory);
/// The same for a refill, which goes on without the file: nothing where it cannot be
/// created, opened or read. Throws ReadStopped once `stop` is asked for.
[[nodiscard]] std::optional<FortuneLines> readFortunesForRefill(const NativePath &programDirectory,
                                                                const std::stop_token &stop = {});

} // namespace fortunes
