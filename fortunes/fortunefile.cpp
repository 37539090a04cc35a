// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunefile.h"

#include "fortunes/encodings.h"
#include "fortunes/texts.h"

#include <QFile>
#include <QLocale>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

namespace fortunes {

namespace {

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

// The memory the system can still give without swapping out or ending other programs; the
// machine's whole memory where the kernel does not say.
qsizetype availableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        for (QByteArray line = meminfo.readLine(); !line.isEmpty(); line = meminfo.readLine()) {
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                const qint64 kib = line.mid(13).trimmed().split(' ').first().toLongLong(&ok);
                // A 32-bit system's sizes go no further than 2 GiB, however much is free.
                if (ok && kib >= 0 && kib <= std::numeric_limits<qint64>::max() / 1024)
                    return qsizetype(qMin<qint64>(kib * 1024, std::numeric_limits<qsizetype>::max()));
            }
        }
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0 && pages <= std::numeric_limits<qsizetype>::max() / pageSize)
        return qsizetype(pages) * pageSize;
    return std::numeric_limits<qsizetype>::max();
}

// The most a load may take and still fit: no more than the memory the system has free, nor
// than the address space and the data the process may have.
qsizetype loadableBytes()
{
    qsizetype most = availableMemory();
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit = {};
        if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            most = qMin(most, qsizetype(qMin<rlim_t>(limit.rlim_cur, rlim_t(most))));
    }
    return most;
}

// A size as people read it, in the same words whatever the locale: "30.0 GB".
QString dataSize(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// The open fortune file, read again where a signal broke a read off.
class FileBytes : public ByteStream
{
public:
    FileBytes(int file, const NativePath &path)
        : m_file(file)
        , m_path(path)
    {}
    qsizetype read(char *buffer, qsizetype most) override
    {
        for (;;) {
            const ssize_t got = ::read(m_file, buffer, std::size_t(most));
            if (got >= 0)
                return qsizetype(got);
            if (errno != EINTR)
                throw FortuneFileError(FortuneFileError::Step::Reading, m_path, qt_error_string(errno));
        }
    }

private:
    int m_file;
    const NativePath &m_path;
};

// Another stream's bytes, until the read is asked to stop.
class StoppableBytes : public ByteStream
{
public:
    StoppableBytes(ByteStream &bytes, const std::stop_token &stop)
        : m_bytes(bytes)
        , m_stop(stop)
    {}
    qsizetype read(char *buffer, qsizetype most) override
    {
        if (m_stop.stop_requested())
            throw ReadStopped();
        return m_bytes.read(buffer, most);
    }

private:
    ByteStream &m_bytes;
    const std::stop_token &m_stop;
};

// How far a file of `expectedSize` bytes when opened may grow while it is read: growthWhileReading
// more, or as far as a size can go where that is nearer (a 32-bit system's 2 GiB).
qsizetype readingBound(qsizetype expectedSize)
{
    return expectedSize > std::numeric_limits<qsizetype>::max() - growthWhileReading
               ? std::numeric_limits<qsizetype>::max()
               : expectedSize + growthWhileReading;
}

// How much is read at a time: what was just read is looked at again while it is still in the
// processor's caches.
constexpr qsizetype readStretch = qsizetype(1) << 20;

// Reads the rest of a file into memory of its own, after the `head` already read, and counts
// its line ends as it goes, after a UTF-8 byte-order mark. Room is made for the file as it
// was opened, and one byte more to tell at once whether it has grown; a file that grows gets
// more, up to the bound and one byte past it.
FortuneLines readAll(ByteStream &stream, qsizetype expectedSize, QByteArrayView head, qsizetype memoryLimit,
                     const std::stop_token &stop)
{
    const qsizetype bound = readingBound(expectedSize);
    // A byte more, where a size can hold one: on a 32-bit system a file may be as large as
    // a size goes.
    const auto andAByteMore = [](qsizetype size) {
        return size < std::numeric_limits<qsizetype>::max() ? size + 1 : size;
    };
    PagedArray<char> bytes;
    bytes.reserve(andAByteMore(qMax(expectedSize, head.size())));
    bytes.append(head.data(), head.size());
    LineEndCounter counter;
    qsizetype counted = -1; // none yet: where counting starts is known after three bytes
    const auto count = [&](bool all) {
        if (counted < 0 && (all || bytes.size() >= 3))
            counted = FortuneLines::utf8MarkBytes(QByteArrayView(bytes.data(), bytes.size()));
        if (counted >= 0 && counted < bytes.size()) {
            counter.add(bytes.data() + counted, bytes.size() - counted);
            counted = bytes.size();
        }
    };
    const auto finished = [&] {
        count(true);
        return FortuneLines(std::move(bytes), counter.counted(), memoryLimit, stop);
    };
    constexpr qsizetype largest = std::numeric_limits<qsizetype>::max();
    while (bytes.size() <= bound) {
        if (bytes.size() == bytes.capacity()) {
            if (bytes.capacity() == largest) {
                // Full as far as a size goes: the file ends here, or it has grown past it.
                char more = 0;
                if (stream.read(&more, 1) == 0)
                    return finished();
                break;
            }
            const qsizetype doubled =
                bytes.capacity() < (largest - 4096) / 2 ? 2 * bytes.capacity() + 4096 : largest;
            bytes.reserve(qMin(andAByteMore(bound), doubled));
        }
        const qsizetype got =
            stream.read(bytes.data() + bytes.size(), qMin(bytes.capacity() - bytes.size(), readStretch));
        if (got == 0)
            return finished();
        bytes.resize(bytes.size() + got);
        count(false);
    }
    throw GrewWhileReading(bound);
}

// Reads the rest of a file in UTF-16 after its byte-order mark, decoding it into UTF-8 as it
// comes, a stretch at a time, so that the file itself is never held whole.
PagedArray<char> readUtf16(ByteStream &stream, qsizetype expectedSize, QStringConverter::Encoding encoding)
{
    const qsizetype bound = readingBound(expectedSize);
    PagedArray<char> buffer;
    buffer.resize(readStretch + 4);
    // Most of a text is ASCII: a byte of UTF-8 for two of the file.
    Utf16Decoder decoder(encoding, growthStep(expectedSize / 2));
    PagedArray<char> text;
    qsizetype read = 2;
    qsizetype held = 0; // bytes of a character cut short at the end of the last stretch
    for (;;) {
        const qsizetype got = stream.read(buffer.data() + held, readStretch);
        if (got > bound - read)
            throw GrewWhileReading(bound);
        read += got;
        const qsizetype bytes = held + got;
        const qsizetype taken = decoder.decode(QByteArrayView(buffer.data(), bytes), got == 0, text);
        held = bytes - taken;
        if (got == 0)
            return text;
        std::memmove(buffer.data(), buffer.data() + taken, std::size_t(held));
    }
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

// UTF-16 is decoded as it is read, so that the file itself is never held whole; any other form
// is read whole and then split.
FortuneLines readLines(ByteStream &file, qsizetype expectedSize, qsizetype memoryLimit,
                       const std::stop_token &stop)
{
    StoppableBytes stream(file, stop);
    char head[2];
    qsizetype headBytes = 0;
    while (headBytes < 2) {
        const qsizetype got = stream.read(head + headBytes, 2 - headBytes);
        if (got == 0)
            break;
        headBytes += got;
    }
    const QByteArrayView start(head, headBytes);
    if (start == "\xFF\xFE" || start == "\xFE\xFF") {
        const auto encoding = head[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        return FortuneLines::fromDecodedUtf16(readUtf16(stream, expectedSize, encoding), memoryLimit, stop);
    }
    return readAll(stream, expectedSize, start, memoryLimit, stop);
}

bool fortuneFileIsThere(const NativePath &path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0 || errno != ENOENT;
}

void ensureFortuneFileExists(const NativePath &path)
{
    // Only a missing file is created: opening an existing one for writing would make a
    // read-only fortune file fail although it can be read. Whatever else stands there, a
    // dangling link included, is left for the reading to report.
    if (fortuneFileIsThere(path))
        return;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw FortuneFileError(FortuneFileError::Step::Creating, path, qt_error_string(errno));
}

FortuneLines readFortuneFile(const NativePath &path, const std::stop_token &stop)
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

    // A file's size has 64 bits, and a size in memory on a 32-bit system only 32.
    const qint64 size = status.st_size;
    const qsizetype loadable = loadableBytes();
    const auto tooLarge = [&] {
        return FortuneFileError(Step::Reading, path, QString(tooLargeToLoad).arg(dataSize(size)));
    };
    if (size > loadable)
        throw tooLarge();
    try {
        FileBytes bytes(file.get(), path);
        return readLines(bytes, qsizetype(size), loadable, stop);
    } catch (const GrewWhileReading &grew) {
        throw FortuneFileError(Step::Reading, path, QString(grewWhileRead).arg(grew.bound()));
    } catch (const TooLargeToIndex &) {
        throw tooLarge();
    } catch (const std::bad_alloc &) {
        throw FortuneFileError(Step::Reading, path, notEnoughMemory);
    }
}

FortuneLines readFortunes(const NativePath &programDirectory)
{
    const NativePath path = fortuneFilePath(programDirectory);
    ensureFortuneFileExists(path);
    return readFortuneFile(path);
}

std::optional<FortuneLines> readFortunesForRefill(const NativePath &programDirectory,
                                                  const std::stop_token &stop)
{
    try {
        const NativePath path = fortuneFilePath(programDirectory);
        ensureFortuneFileExists(path);
        return readFortuneFile(path, stop);
    } catch (const FortuneFileError &) {
        return std::nullopt;
    }
}

} // namespace fortunes
