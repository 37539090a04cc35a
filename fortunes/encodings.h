// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/pagedarray.h"

#include <QByteArrayView>
#include <QString>
#include <QStringConverter>

#include <cstring>

// The encodings a fortune file may be in, and the UTF-8 that the lines are kept in.
namespace fortunes {

/// Decodes UTF-8 as it stands. QString::fromUtf8 drops a leading U+FEFF, which is part of
/// the saying everywhere but at the very start of the file.
[[nodiscard]] QString fromUtf8Exactly(QByteArrayView utf8);

/// Windows-1252 bytes as UTF-8, at most three bytes each, written from `out` on; returns
/// where the UTF-8 ends.
[[nodiscard]] char *appendWindows1252AsUtf8(QByteArrayView bytes, char *out);

/// Whether a line is all ASCII, as most lines are, which needs no further look; eight bytes
/// are checked at a time.
inline bool isAscii(QByteArrayView bytes)
{
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < bytes.size(); ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

/// Whether a line is valid UTF-8, ASCII included.
inline bool isUtf8(QByteArrayView line)
{
    return isAscii(line) || line.isValidUtf8();
}

/// Decodes UTF-16 of one byte order into UTF-8 a stretch at a time, as it is read.
class Utf16Decoder
{
public:
    /// The UTF-8 grows by at least `step` bytes at a time (growthStep).
    Utf16Decoder(QStringConverter::Encoding encoding, qsizetype step);

    /// Appends the UTF-8 of the whole characters at the start of `bytes` to `out`, or of all
    /// of them where `last`; returns how many bytes it took. The rest is to come again at
    /// the start of the next stretch.
    qsizetype decode(QByteArrayView bytes, bool last, PagedArray<char> &out);

private:
    QStringConverter::Encoding m_encoding;
    qsizetype m_step;
    QString m_units;
};

/// How much a text made from `textBytes` of a file grows by at a time as it is written.
[[nodiscard]] qsizetype growthStep(qsizetype textBytes);

} // namespace fortunes
