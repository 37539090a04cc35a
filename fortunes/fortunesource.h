// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/nativepath.h"

#include <QString>

#include <cstdint>
#include <future>

namespace fortunes {

/// Where the sayings come from: the fortune file in the program's folder. It finds the
/// folder, creates the file where it is missing, and reads it at start-up, on a thread of its
/// own while the window is built where it can.
class FortuneSource
{
public:
    /// The fortune file of the folder `programDirectory`.
    explicit FortuneSource(NativePath programDirectory);
    /// The fortune file beside the running program, as programDirectory() finds its folder,
    /// with the toolkit's answer where there is one. Throws ProgramDirectoryUnknown where
    /// neither tells the program's folder.
    [[nodiscard]] static FortuneSource besideTheProgram(const QString &toolkitsAnswer = {});

    [[nodiscard]] const NativePath &programDirectory() const { return m_programDirectory; }

    /// Whether a read started ahead may create a missing file.
    enum class Missing : std::uint8_t
    {
        LeaveIt,  // the window system has not been reached yet: a start that cannot show the
                  // window leaves nothing behind
        CreateIt, // it has
    };
    /// Starts reading the file on a thread of its own, unless a read has been started
    /// already. A missing file is created only where `missing` says so; otherwise it is left
    /// for a later call.
    void readAhead(Missing missing);
    /// The file's lines, from the read started ahead, or from one made now, which creates
    /// the file where it is missing. Throws FortuneFileError where the file cannot be
    /// created, opened or read.
    [[nodiscard]] FortuneLines read();

private:
    NativePath m_programDirectory;
    std::future<FortuneLines> m_reading;
};

} // namespace fortunes
