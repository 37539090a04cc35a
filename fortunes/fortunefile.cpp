#include "fortunefile.h"

#include "fortunetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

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

QChar *fromWindows1252(QByteArrayView bytes, QChar *out)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : char16_t(byte));
    }
    return out;
}

} // namespace

FortuneFileError::FortuneFileError(const QString &path, const QString &reason)
    : std::runtime_error(QStringLiteral("%1: %2").arg(path, reason).toStdString())
    , m_path(path)
    , m_reason(reason)
{}

QString fortuneFilePath(const QString &programDirectory)
{
    return QDir(programDirectory).filePath(QLatin1StringView(fortuneFileName));
}

FortuneLines::FortuneLines(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    QByteArrayView rest(m_bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    // A file is decoded as a whole: one stray byte means the editor did not write UTF-8.
    // Cutting at CR never splits a UTF-8 sequence, so each line decodes on its own.
    m_utf8 = rest.isValidUtf8();

    const char *const base = m_bytes.constData();
    const char *const end = rest.data() + rest.size();
    const char *start = rest.data();
    // Sized once: growing it would touch twice the memory, and fresh pages are most of
    // the cost of a load.
    m_lines.reserve(std::size_t(std::count(start, end, '\r')) + 1);
    while (start != end) {
        const auto *cr = static_cast<const char *>(std::memchr(start, '\r', std::size_t(end - start)));
        if (!cr)
            cr = end;
        m_lines.emplace_back(start - base, cr - start);
        if (cr == end)
            break;
        start = cr + 1;
        if (start != end && *start == '\n')
            ++start;
    }
}

QAnyStringView FortuneLines::text(qsizetype index, QString &buffer) const
{
    const auto [offset, length] = m_lines[std::size_t(index)];
    const char *const bytes = m_bytes.constData() + offset;
    if (m_utf8)
        return QUtf8StringView(bytes, length);
    if (buffer.size() < length)
        buffer.resize(length);
    QChar *const end = fromWindows1252(QByteArrayView(bytes, length), buffer.data());
    return QStringView(buffer.data(), end);
}

QStringList FortuneLines::toStringList() const
{
    QStringList list;
    list.reserve(size());
    QString buffer;
    for (qsizetype i = 0; i < size(); ++i)
        list.append(toText(text(i, buffer)));
    return list;
}

QStringList splitFortunes(QByteArrayView bytes)
{
    return FortuneLines(bytes.toByteArray()).toStringList();
}

void ensureFortuneFileExists(const QString &path)
{
    // Only a missing file is created: opening an existing one for writing would make a
    // read-only fortune file fail although it can be read.
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || QFileInfo::exists(path))
        return;
    throw FortuneFileError(path, file.errorString());
}

FortuneLines readFortuneFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FortuneFileError(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FortuneFileError(path, file.errorString());
    return FortuneLines(std::move(bytes));
}

} // namespace fortunes
