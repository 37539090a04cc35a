// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/memorybudget.h"

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <limits>

namespace fortunes {

namespace {

// The memory the system can still give without swapping out or ending other programs; the
// machine's whole memory where the kernel does not say.
qsizetype availableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        for (QByteArray line = meminfo.readLine(); !line.isEmpty(); line = meminfo.readLine()) {
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                const qint64 kib = line.mid(13).trimmed().split(' ').first().toLongLong(&ok);
                // A 32-bit system's sizes go no further than 2 GiB, however much is free.
                if (ok && kib >= 0 && kib <= std::numeric_limits<qint64>::max() / 1024)
                    return qsizetype(qMin<qint64>(kib * 1024, std::numeric_limits<qsizetype>::max()));
            }
        }
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0 && pages <= std::numeric_limits<qsizetype>::max() / pageSize)
        return qsizetype(pages) * pageSize;
    return std::numeric_limits<qsizetype>::max();
}

} // namespace

qsizetype loadableBytes()
{
    qsizetype most = availableMemory();
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit = {};
        if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            most = qMin(most, qsizetype(qMin<rlim_t>(limit.rlim_cur, rlim_t(most))));
    }
    return most;
}

} // namespace fortunes
