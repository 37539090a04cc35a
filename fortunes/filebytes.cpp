// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/filebytes.h"

#include "fortunes/fortunefile.h"

#include <unistd.h>

#include <cerrno>

namespace fortunes {

qsizetype FileBytes::read(char *buffer, qsizetype most)
{
    for (;;) {
        const ssize_t got = ::read(m_file, buffer, std::size_t(most));
        if (got >= 0)
            return qsizetype(got);
        if (errno != EINTR)
            throw FortuneFileError(FortuneFileError::Step::Reading, m_path, qt_error_string(errno));
    }
}

} // namespace fortunes
