// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/linereader.h"
#include "fortunes/nativepath.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <stop_token>

// Finding, creating and opening the fortune file, reading it through the line reader, and
// what goes wrong on the way.
namespace fortunes {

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
/// Throws FortuneFileError when the file cannot be created, opened or read, and ReadStopped
/// once `stop` is asked for.
[[nodiscard]] FortuneLines readFortunes(const NativePath &programDirectory, const std::stop_token &stop = {});
/// The same for a refill, which goes on without the file: nothing where it cannot be
/// created, opened or read, or where memory runs out. Throws ReadStopped once `stop` is asked
/// for.
[[nodiscard]] std::optional<FortuneLines> readFortunesForRefill(const NativePath &programDirectory,
                                                                const std::stop_token &stop = {});

} // namespace fortunes
