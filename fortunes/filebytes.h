// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/linereader.h"
#include "fortunes/nativepath.h"

namespace fortunes {

/// The fortune file, open for reading, for the line reader. Opens only a regular file once
/// links are followed, and never waits on one that is not (a pipe); reads again where a signal
/// broke a read off. Throws FortuneFileError where the file cannot be opened or read. The
/// system calls behind it are each platform's own.
class FileBytes : public ByteStream
{
public:
    /// Opens the file at `path`, which must outlive this.
    explicit FileBytes(const NativePath &path);
    ~FileBytes() override;
    /// The file's size when it was opened.
    [[nodiscard]] qint64 size() const { return m_size; }
    qsizetype read(char *buffer, qsizetype most) override;

private:
    const NativePath &m_path;
    qintptr m_file = -1; // a descriptor, or Windows' handle
    qint64 m_size = 0;
};

} // namespace fortunes
