// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/encodings.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace fortunes {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves
// undefined keep their C1 code points, so that every byte still shows as a character.
// clang-format off
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

} // namespace

char *appendWindows1252AsUtf8(QByteArrayView bytes, char *out)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            *out++ = c;
            continue;
        }
        const char16_t u = byte < 0xA0 ? windows1252High[byte - 0x80] : char16_t(byte);
        if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (u & 0x3F));
    }
    return out;
}

QString fromUtf8Exactly(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

Utf16Decoder::Utf16Decoder(QStringConverter::Encoding encoding, qsizetype step)
    : m_encoding(encoding)
    , m_step(step)
{}

qsizetype Utf16Decoder::decode(QByteArrayView bytes, bool last, PagedArray<char> &out)
{
    qsizetype stop = bytes.size() - bytes.size() % 2;
    // Only the file's last character may be cut short: a stretch ends between two.
    const auto highSurrogateAt = [&](qsizetype at) {
        const auto first =
            static_cast<unsigned char>(bytes[m_encoding == QStringConverter::Utf16LE ? at + 1 : at]);
        return first >= 0xD8 && first <= 0xDB;
    };
    if (!last && stop >= 2 && highSurrogateAt(stop - 2))
        stop -= 2;
    if (m_units.size() < stop / 2)
        m_units = QString(stop / 2, Qt::Uninitialized);
    // Unpaired surrogates become replacement characters, and so does an odd byte at the end;
    // a second byte-order mark is a character of the first saying.
    QStringDecoder decoder(m_encoding,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QChar *const decodedEnd = decoder.appendToBuffer(m_units.data(), bytes.first(stop));
    const QStringView decoded(m_units.data(), decodedEnd - m_units.data());
    const bool oddByte = last && stop < bytes.size();
    const QStringView replacement = oddByte ? u"\uFFFD" : u"";
    out.reserveInSteps(out.size() + 3 * (decoded.size() + replacement.size()), m_step);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char *const end = encoder.appendToBuffer(out.data() + out.size(), decoded);
    out.resize(encoder.appendToBuffer(end, replacement) - out.data());
    return last ? bytes.size() : stop;
}

qsizetype growthStep(qsizetype textBytes)
{
    // A thirty-second of the text, and no less than a huge page.
    return qMax(textBytes / 32, qsizetype(2) << 20);
}

} // namespace fortunes
