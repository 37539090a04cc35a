// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunefile.h"

#include "fortunes/filebytes.h"
#include "fortunes/memorybudget.h"
#include "fortunes/texts.h"

#include <QLocale>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// A size as people read it, in the same words whatever the locale: "30.0 GB".
QString dataSize(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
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

FortuneLines readFortunes(const NativePath &programDirectory, const std::stop_token &stop)
{
    const NativePath path = fortuneFilePath(programDirectory);
    ensureFortuneFileExists(path);
    return readFortuneFile(path, stop);
}

std::optional<FortuneLines> readFortunesForRefill(const NativePath &programDirectory,
                                                  const std::stop_token &stop)
{
    try {
        return readFortunes(programDirectory, stop);
    } catch (const FortuneFileError &) {
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        return std::nullopt; // memory for the path or the error itself
    }
}

} // namespace fortunes
