// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/encodings.h"

#include <QByteArrayView>
#include <QStringList>

#include <cstring>

// The lines of a whole fortune file held in memory, split as a read of the file splits them.
inline fortunes::FortuneLines linesOf(QByteArrayView bytes)
{
    fortunes::PagedArray<char> copy;
    copy.resize(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(copy.data(), bytes.data(), std::size_t(bytes.size()));
    return fortunes::FortuneLines(std::move(copy));
}

inline QStringList textsOf(const fortunes::FortuneLines &lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        texts.append(fortunes::toText(lines.text(i)));
    return texts;
}

// The sayings of a fortune file's bytes.
inline QStringList splitFortunes(QByteArrayView bytes)
{
    return textsOf(linesOf(bytes));
}
