// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/readahead.h"

#include "fortunes/fortunefile.h"

namespace fortunes {

std::future<FortuneLines> readFortunesAhead(NativePath programDirectory)
{
    return startAhead([directory = std::move(programDirectory)] { return readFortunes(directory); });
}

} // namespace fortunes
