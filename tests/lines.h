// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/encodings.h"
#include "fortunes/fortunelines.h"

#include <QByteArrayView>
#include <QStringList>

// The lines of a whole fortune file held in memory, split as a read of the file splits them.
inline fortunes::FortuneLines linesOf(QByteArrayView bytes)
{
    fortunes::PagedArray<char> copy;
    copy.append(bytes.data(), bytes.size());
    return fortunes::FortuneLines(std::move(copy));
}

inline QStringList textsOf(const fortunes::FortuneLines &lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QUtf8StringView text = lines.text(i);
        texts.append(fortunes::fromUtf8Exactly(QByteArrayView(text.data(), text.size())));
    }
    return texts;
}

// Lines of exactly these texts, as a load hands them to the pool.
inline fortunes::FortuneLines::Parts partsOf(const QStringList &texts)
{
    fortunes::FortuneLines::Parts parts;
    for (const QString &text : texts) {
        const QByteArray utf8 = text.toUtf8();
        parts.text.append(utf8.data(), utf8.size());
        parts.lines.append(parts.text.size());
    }
    return parts;
}

// The sayings of a fortune file's bytes.
inline QStringList splitFortunes(QByteArrayView bytes)
{
    return textsOf(linesOf(bytes));
}
