// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/encodings.h"
#include "fortunes/fortunefile.h"
#include "fortunes/fortunelines.h"
#include "fortunes/fortunepool.h"

#include <QByteArrayView>
#include <QStringList>

#include <cstring>
#include <limits>

// The bytes of a fortune file handed to the reader from memory, `stretch` at a time, as the
// file's reads hand them over.
class BytesInMemory : public fortunes::ByteStream
{
public:
    BytesInMemory(QByteArrayView bytes, qsizetype stretch)
        : m_bytes(bytes)
        , m_stretch(stretch)
    {}
    qsizetype read(char *buffer, qsizetype most) override
    {
        const qsizetype got = qMin(qMin(most, m_stretch), m_bytes.size() - m_read);
        if (got > 0) // the bytes of an empty file may be no memory at all
            std::memcpy(buffer, m_bytes.data() + m_read, std::size_t(got));
        m_read += got;
        return got;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_stretch;
    qsizetype m_read = 0;
};

// The lines the reader makes of a fortune file's bytes, read `stretch` at a time.
inline fortunes::FortuneLines linesOf(QByteArrayView bytes,
                                      qsizetype stretch = std::numeric_limits<qsizetype>::max())
{
    BytesInMemory stream(bytes, stretch);
    return fortunes::readLines(stream, bytes.size(), std::numeric_limits<qsizetype>::max());
}

inline QStringList textsOf(fortunes::FortuneLines lines)
{
    const fortunes::FortuneLines::Parts parts = std::move(lines).takeParts();
    QStringList texts;
    texts.reserve(parts.lines.count());
    for (qsizetype i = 0; i < parts.lines.count(); ++i)
        texts.append(fortunes::fromUtf8Exactly(parts.lines.lineIn(parts.text.data(), i)));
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

// The sayings of a fortune file's bytes, read `stretch` at a time.
inline QStringList splitFortunes(QByteArrayView bytes,
                                 qsizetype stretch = std::numeric_limits<qsizetype>::max())
{
    return textsOf(linesOf(bytes, stretch));
}

// The whole text of an item of a pool: no saying is longer than a quarter of what a size counts.
inline QString textAt(const fortunes::FortunePool &pool, qsizetype index)
{
    return pool.at(index, std::numeric_limits<qsizetype>::max() / 4);
}
