// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/lineindex.h"

namespace fortunes {

void LineIndex::reserve(qsizetype lines)
{
    if (isWide())
        m_wideEnds.reserve(lines);
    else
        m_ends.reserve(lines);
}

void LineIndex::appendWide(qsizetype end)
{
    if (!isWide()) {
        // Past 4 GiB every end takes eight bytes.
        m_wideEnds.reserve(qMax<qsizetype>(16, 2 * m_ends.size()));
        for (qsizetype i = 0; i < m_ends.size(); ++i)
            m_wideEnds.append(m_ends[i]);
        m_ends.clear();
    }
    m_wideEnds.append(quint64(end));
}

void LineIndex::clear()
{
    m_ends.clear();
    m_wideEnds.clear();
}

qsizetype LineIndex::bytesFor(qsizetype lines, qsizetype textBytes)
{
    const bool wide = quint64(textBytes) > std::numeric_limits<quint32>::max();
    return lines * qsizetype(wide ? sizeof(quint64) : sizeof(quint32));
}

} // namespace fortunes
