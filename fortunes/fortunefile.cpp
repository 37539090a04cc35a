// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunefile.h"

#include "fortunes/fortunetext.h"
#include "fortunes/texts.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <QLocale>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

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

// Where the next line end lies at or after `start`, or `size` when there is none.
qsizetype nextLineEnd(const char *text, qsizetype size, qsizetype start, char lineEnd)
{
    const auto *found =
        static_cast<const char *>(std::memchr(text + start, lineEnd, std::size_t(size - start)));
    return found ? found - text : size;
}

// Room for this many lines to begin with; the index grows with the lines really found.
constexpr qsizetype initialLines = 4096;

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

// The most a file may hold and still be loaded: no more than the machine's memory, nor than
// the address space and the data the process may have.
qsizetype loadableBytes()
{
    auto most = std::numeric_limits<qsizetype>::max();
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0 && pages <= most / pageSize)
        most = qsizetype(pages) * pageSize;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit = {};
        if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            most = qMin(most, qsizetype(qMin<rlim_t>(limit.rlim_cur, rlim_t(most))));
    }
    return most;
}

// A size as people read it, in the same words whatever the locale: "30.0 GB".
QString dataSize(qsizetype bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// Reads a whole file into memory of its own. Room is made for the file as it was opened,
// and one byte more to tell at once whether it has grown; a file that grows gets more, up
// to the bound and one byte past it.
PagedArray<char> readAll(int file, qsizetype openedSize, const NativePath &path)
{
    const qsizetype bound = openedSize + growthWhileReading;
    PagedArray<char> bytes;
    bytes.reserve(openedSize + 1);
    while (bytes.size() <= bound) {
        if (bytes.size() == bytes.capacity())
            bytes.reserve(qMin(bound + 1, 2 * bytes.capacity() + 4096));
        const ssize_t got =
            ::read(file, bytes.data() + bytes.size(), std::size_t(bytes.capacity() - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FortuneFileError(FortuneFileError::Step::Reading, path, qt_error_string(errno));
        if (got == 0)
            return bytes;
        bytes.resize(bytes.size() + got);
    }
    throw FortuneFileError(FortuneFileError::Step::Reading, path, QString(grewWhileRead).arg(bound));
}

} // namespace

FortuneFileError::FortuneFileError(Step step, const NativePath &path, const QString &reason)
    : std::runtime_error(QStringLiteral("%1: %2").arg(path.toDisplayString(), reason).toStdString())
    , m_step(step)
    , m_path(path.toDisplayString())
    , m_reason(reason)
{}

NativePath fortuneFilePath(const NativePath &programDirectory)
{
    return programDirectory.joined(fortuneFileName);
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
    const char lineEnd = lineEndOf(all.sliced(start));
    m_lines.beginAt(start, qMin(initialLines, size - start));
    while (start < size) {
        const qsizetype end = nextLineEnd(bytesStart, size, start, lineEnd);
        if (!isUtf8(QByteArrayView(bytesStart + start, end - start))) {
            transcodeFrom(start, lineEnd);
            return;
        }
        const int terminator = end < size ? terminatorAt(bytesStart, size, end) : 0;
        m_lines.endLine(end, terminator);
        start = end + terminator;
    }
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
    while (start < size) {
        const qsizetype end = nextLineEnd(in, size, start, lineEnd);
        const QByteArrayView line(in + start, end - start);
        if (isUtf8(line)) {
            std::memcpy(written, line.data(), std::size_t(line.size()));
            written += line.size();
        } else {
            written = appendWindows1252AsUtf8(line, written);
        }
        m_lines.endLine(written - out.data(), 0);
        if (end == size)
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
    m_lines.beginAt(0, qMin(initialLines, text.size()));
    const char16_t lineEnd = lineEndOf(text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QChar(lineEnd), start);
        if (end < 0)
            end = text.size();
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        written = encoder.appendToBuffer(written, QStringView(text).sliced(start, end - start));
        m_lines.endLine(written - out.data(), 0);
        if (end == text.size())
            break;
        start = end + terminatorAt(text.utf16(), text.size(), end);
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

void ensureFortuneFileExists(const NativePath &path)
{
    // Only a missing file is created: opening an existing one for writing would make a
    // read-only fortune file fail although it can be read. Whatever else stands there, a
    // dangling link included, is left for the reading to report.
    struct stat status = {};
    if (::lstat(path.constData(), &status) == 0 || errno != ENOENT)
        return;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw FortuneFileError(FortuneFileError::Step::Creating, path, qt_error_string(errno));
}

FortuneLines readFortuneFile(const NativePath &path)
{
    using Step = FortuneFileError::Step;
    // What is there is looked at before it is opened, so that no device is ever opened;
    // the open does not block, and what was opened is looked at again.
    struct stat status = {};
    const auto mustBeAFile = [&](int looked) {
        if (looked != 0)
            throw FortuneFileError(Step::Opening, path, qt_error_string(errno));
        if (!S_ISREG(status.st_mode))
            throw FortuneFileError(Step::Opening, path, notAFileReason(status.st_mode));
    };
    mustBeAFile(::stat(path.constData(), &status));
    const Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throw FortuneFileError(Step::Opening, path, qt_error_string(errno));
    mustBeAFile(::fstat(file.get(), &status));

    const auto size = qsizetype(status.st_size);
    if (size > loadableBytes())
        throw FortuneFileError(Step::Reading, path, QString(tooLargeToLoad).arg(dataSize(size)));
    try {
        return FortuneLines(readAll(file.get(), size, path));
    } catch (const std::bad_alloc &) {
        throw FortuneFileError(Step::Reading, path, notEnoughMemory);
    }
}

} // namespace fortunes
