// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunefile.h"

#include "fortunes/fortunetext.h"
#include "fortunes/texts.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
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

// The length of the terminator at `end`: a CR, or a CR and an LF.
template <typename Text> int terminatorAt(const Text &text, qsizetype size, qsizetype end)
{
    return end + 1 < size && text[end + 1] == '\n' ? 2 : 1;
}

// How many lines a file holds, judged by its first 64 KiB.
qsizetype expectedLines(QByteArrayView text)
{
    const QByteArrayView sample = text.first(qMin<qsizetype>(text.size(), 64 * 1024));
    if (sample.isEmpty())
        return 0;
    const auto terminators = double(std::count(sample.begin(), sample.end(), '\r'));
    return qsizetype(double(text.size()) / double(sample.size()) * terminators * 1.25) + 16;
}

QString notAFileReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return folderNotFile;
    if (S_ISFIFO(mode))
        return namedPipeNotFile;
    if (S_ISSOCK(mode))
        return socketNotFile;
    return deviceNotFile;
}

// Closes a file descriptor when the reading is done, whichever way it ends.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

FortuneFileError::FortuneFileError(Step step, const QString &path, const QString &reason)
    : std::runtime_error(QStringLiteral("%1: %2").arg(path, reason).toStdString())
    , m_step(step)
    , m_path(path)
    , m_reason(reason)
{}

QString fortuneFilePath(const QString &programDirectory)
{
    return QDir(programDirectory).filePath(fortuneFileName);
}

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
    // Room for as many lines as the start of the file promises, and a quarter more: growing
    // the index as it fills would copy it over and over, and room for lines that never come
    // would cost memory.
    m_lines.beginAt(start, expectedLines(QByteArrayView(bytesStart + start, size - start)));
    while (start < size) {
        const auto *cr =
            static_cast<const char *>(std::memchr(bytesStart + start, '\r', std::size_t(size - start)));
        const qsizetype end = cr ? cr - bytesStart : size;
        if (!isUtf8(QByteArrayView(bytesStart + start, end - start))) {
            transcodeFrom(start);
            return;
        }
        const int terminator = cr ? terminatorAt(bytesStart, size, end) : 0;
        m_lines.endLine(end, terminator);
        start = end + terminator;
    }
}

// From the first line that is not UTF-8 on, the lines go into UTF-8 text of their own,
// one after the other; the lines before it stay where they are, at the same offsets.
void FortuneLines::transcodeFrom(qsizetype start)
{
    const char *const in = m_text.data();
    const qsizetype size = m_text.size();
    PagedArray<char> out;
    out.reserve(start + 3 * (size - start));
    std::memcpy(out.data(), in, std::size_t(start));
    char *written = out.data() + start;
    while (start < size) {
        const auto *cr = static_cast<const char *>(std::memchr(in + start, '\r', std::size_t(size - start)));
        const qsizetype end = cr ? cr - in : size;
        const QByteArrayView line(in + start, end - start);
        if (isUtf8(line)) {
            std::memcpy(written, line.data(), std::size_t(line.size()));
            written += line.size();
        } else {
            written = appendWindows1252AsUtf8(line, written);
        }
        m_lines.endLine(written - out.data(), 0);
        if (!cr)
            break;
        start = end + terminatorAt(in, size, end);
    }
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
    m_lines.beginAt(0);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0)
            end = text.size();
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        written = encoder.appendToBuffer(written, QStringView(text).sliced(start, end - start));
        m_lines.endLine(written - out.data(), 0);
        if (end == text.size())
            break;
        start = end + terminatorAt(text, text.size(), end);
    }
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

QStringList splitFortunes(QByteArrayView bytes)
{
    return FortuneLines::fromBytes(bytes).toStringList();
}

void ensureFortuneFileExists(const QString &path)
{
    // Only a missing file is created: opening an existing one for writing would make a
    // read-only fortune file fail although it can be read. Whatever else stands there, a
    // dangling link included, is left for the reading to report.
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::lstat(name.constData(), &status) == 0 || errno != ENOENT)
        return;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw FortuneFileError(FortuneFileError::Step::Creating, path, qt_error_string(errno));
}

FortuneLines readFortuneFile(const QString &path)
{
    using Step = FortuneFileError::Step;
    const QByteArray name = QFile::encodeName(path);
    // What is there is looked at before it is opened, so that no device is ever opened;
    // the open does not block, and what was opened is looked at again.
    struct stat status = {};
    const auto mustBeAFile = [&](int looked) {
        if (looked != 0)
            throw FortuneFileError(Step::Opening, path, qt_error_string(errno));
        if (!S_ISREG(status.st_mode))
            throw FortuneFileError(Step::Opening, path, notAFileReason(status.st_mode));
    };
    mustBeAFile(::stat(name.constData(), &status));
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throw FortuneFileError(Step::Opening, path, qt_error_string(errno));
    mustBeAFile(::fstat(file.get(), &status));

    // Room for the file as it was opened, and one byte more to tell at once whether it has
    // grown; a file that grows gets more, up to the bound and one byte past it.
    const qsizetype bound = qsizetype(status.st_size) + growthWhileReading;
    PagedArray<char> bytes;
    bytes.reserve(qsizetype(status.st_size) + 1);
    while (bytes.size() <= bound) {
        if (bytes.size() == bytes.capacity())
            bytes.reserve(qMin(bound + 1, 2 * bytes.capacity() + 4096));
        const ssize_t got =
            ::read(file.get(), bytes.data() + bytes.size(), std::size_t(bytes.capacity() - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FortuneFileError(Step::Reading, path, qt_error_string(errno));
        if (got == 0)
            return FortuneLines(std::move(bytes));
        bytes.resize(bytes.size() + got);
    }
    throw FortuneFileError(Step::Reading, path, QString(grewWhileRead).arg(bound));
}

} // namespace fortunes
