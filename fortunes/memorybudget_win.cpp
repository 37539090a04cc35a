// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/memorybudget.h"

#include <windows.h>

#include <limits>

namespace fortunes {

qsizetype loadableBytes()
{
    // The physical memory still free, and the address space the process has left.
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return std::numeric_limits<qsizetype>::max();
    const DWORDLONG most = qMin(status.ullAvailPhys, status.ullAvailVirtual);
    return qsizetype(qMin<DWORDLONG>(most, DWORDLONG(std::numeric_limits<qsizetype>::max())));
}

} // namespace fortunes
