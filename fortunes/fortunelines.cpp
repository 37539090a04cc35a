// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunelines.h"

#include "fortunes/fortunetext.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>
#include <string>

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

// Windows-1252 bytes as UTF-8, at most three bytes each.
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

// Most lines are ASCII, which needs no further look; eight bytes are checked at a time.
bool isAscii(QByteArrayView bytes)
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

bool isUtf8(QByteArrayView line)
{
    return isAscii(line) || line.isValidUtf8();
}

// A file with a CR in it ends its lines with CR or CR LF, as Windows editors write them, and
// an LF alone stays inside its saying. A file without one was written by a Linux editor or
// by `echo >>`, and ends its lines with LF.
char lineEndOf(QByteArrayView text)
{
    return text.contains('\r') ? '\r' : '\n';
}

char16_t lineEndOf(QStringView text)
{
    return text.contains(u'\r') ? u'\r' : u'\n';
}

// The length of the terminator at `end`: the line end alone, or a CR and an LF.
template <typename Char> int terminatorAt(const Char *text, qsizetype size, qsizetype end)
{
    return text[end] == Char('\r') && end + 1 < size && text[end + 1] == Char('\n') ? 2 : 1;
}

// Calls `line(begin, end, terminator)` for each line of `text` from `start` on, until it
// returns false: `lineEnd` ends a line, a CR together with an LF after it, and a line end at
// the very end of the text adds no empty line after it. Returns where it stopped: the start
// of the line it was refused at, or the end of the text.
template <typename Char, typename Line>
qsizetype forEachLine(const Char *text, qsizetype size, qsizetype start, Char lineEnd, Line &&line)
{
    while (start < size) {
        const Char *const found =
            std::char_traits<Char>::find(text + start, std::size_t(size - start), lineEnd);
        const qsizetype end = found ? found - text : size;
        const int terminator = end < size ? terminatorAt(text, size, end) : 0;
        if (!line(start, end, terminator))
            return start;
        start = end + terminator;
    }
    return size;
}

// Room for this many lines to begin with; the index grows with the lines really found.
constexpr qsizetype initialLines = 4096;

} // namespace

FortuneLines::FortuneLines(PagedArray<char> bytes)
    : m_text(std::move(bytes))
{
    const QByteArrayView all(m_text.data(), m_text.size());
    if (all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF")) {
        splitUtf16(all[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return;
    }

    // One pass: find each line's end, check that it is UTF-8, and note where it lies.
    const char *const bytesStart = m_text.data();
    const qsizetype size = m_text.size();
    qsizetype start = all.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const char lineEnd = lineEndOf(all.sliced(start));
    m_lines.beginAt(start, qMin(initialLines, size - start));
    const qsizetype stopped =
        forEachLine(bytesStart, size, start, lineEnd, [&](qsizetype begin, qsizetype end, int terminator) {
            if (!isUtf8(QByteArrayView(bytesStart + begin, end - begin)))
                return false;
            m_lines.endLine(end, terminator);
            return true;
        });
    if (stopped < size)
        transcodeFrom(stopped, lineEnd);
}

// From the first line that is not UTF-8 on, the lines go into UTF-8 text of their own,
// one after the other; the lines before it stay where they are, at the same offsets.
void FortuneLines::transcodeFrom(qsizetype start, char lineEnd)
{
    const char *const in = m_text.data();
    const qsizetype size = m_text.size();
    PagedArray<char> out;
    out.reserve(start + 3 * (size - start));
    std::memcpy(out.data(), in, std::size_t(start));
    char *written = out.data() + start;
    forEachLine(in, size, start, lineEnd, [&](qsizetype begin, qsizetype end, int) {
        const QByteArrayView line(in + begin, end - begin);
        if (isUtf8(line)) {
            std::memcpy(written, line.data(), std::size_t(line.size()));
            written += line.size();
        } else {
            written = appendWindows1252AsUtf8(line, written);
        }
        m_lines.endLine(written - out.data(), 0);
        return true;
    });
    out.resize(written - out.data());
    m_text = std::move(out);
}

void FortuneLines::splitUtf16(QStringConverter::Encoding encoding)
{
    // Odd bytes at the end and unpaired surrogates become replacement characters.
    QStringDecoder decoder(encoding,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(m_text.data() + 2, m_text.size() - 2));
    PagedArray<char> out;
    out.reserve(3 * text.size());
    char *written = out.data();
    m_lines.beginAt(0, qMin(initialLines, text.size()));
    const auto *const units = reinterpret_cast<const char16_t *>(text.utf16());
    forEachLine(units, text.size(), 0, lineEndOf(text), [&](qsizetype begin, qsizetype end, int) {
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        written = encoder.appendToBuffer(written, QStringView(text).sliced(begin, end - begin));
        m_lines.endLine(written - out.data(), 0);
        return true;
    });
    out.resize(written - out.data());
    m_text = std::move(out);
}

FortuneLines FortuneLines::fromBytes(QByteArrayView bytes)
{
    PagedArray<char> copy;
    copy.resize(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(copy.data(), bytes.data(), std::size_t(bytes.size()));
    return FortuneLines(std::move(copy));
}

QUtf8StringView FortuneLines::text(qsizetype index) const
{
    const QByteArrayView line = m_lines.lineIn(m_text.data(), index);
    return QUtf8StringView(line.data(), line.size());
}

QStringList FortuneLines::toStringList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(toText(text(i)));
    return list;
}

FortuneLines::Parts FortuneLines::takeParts() &&
{
    return {std::move(m_text), std::move(m_lines)};
}

QStringList splitFortunes(QByteArrayView bytes)
{
    return FortuneLines::fromBytes(bytes).toStringList();
}

} // namespace fortunes
