// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/terminal.h"

#include <cerrno>

namespace window {

bool print(std::FILE *stream, const QString &text, QString *why)
{
    const bool written = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    if (std::fflush(stream) == 0 && written && !std::ferror(stream))
        return true;
    if (why)
        *why = qt_error_string(errno);
    return false;
}

} // namespace window
