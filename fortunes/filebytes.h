// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/linereader.h"
#include "fortunes/nativepath.h"

namespace fortunes {

/// The bytes of the open fortune file, for the line reader, read again where a signal broke
/// a read off. Throws FortuneFileError where a read fails.
class FileBytes : public ByteStream
{
public:
    /// The open file `file`, whose path is `path`; neither is owned.
    FileBytes(int file, const NativePath &path)
        : m_file(file)
        , m_path(path)
    {}
    qsizetype read(char *buffer, qsizetype most) override;

private:
    int m_file;
    const NativePath &m_path;
};

} // namespace fortunes
