// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/readahead.h"

#include "fortunes/fortunefile.h"

#include <system_error>

namespace fortunes {

std::future<FortuneLines> readFortunesAhead(NativePath programDirectory)
{
    const auto read = [directory = std::move(programDirectory)] { return readFortunes(directory); };
    try {
        return std::async(std::launch::async, read);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, read);
    }
}

} // namespace fortunes
