// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/nativepath.h"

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
    /// The fortune file beside the running program. Throws ProgramDirectoryUnknown where the
    /// system does not tell the program's folder.
    [[nodiscard]] static FortuneSource besideTheProgram();

    [[nodiscard]] const NativePath &programDirectory() const { return m_programDirectory; }

    /// Starts reading the file on a thread of its own where it is there already. A missing
    /// file is left for readAhead(), so that nothing is created before it may be.
    void readAheadWhereThere();
    /// Starts reading the file on a thread of its own, creating it where it is missing,
    /// unless a read has been started already.
    void readAhead();
    /// The file's lines, from the read started ahead, or from one made now, which creates
    /// the file where it is missing. Throws FortuneFileError where the file cannot be
    /// created, opened or read.
    [[nodiscard]] FortuneLines read();

private:
    NativePath m_programDirectory;
    std::future<FortuneLines> m_reading;
};

} // namespace fortunes
