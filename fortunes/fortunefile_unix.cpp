// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/filebytes.h"
#include "fortunes/fortunefile.h"
#include "fortunes/texts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

} // namespace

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

FileBytes::FileBytes(const NativePath &path)
    : m_path(path)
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
    const int file = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        throw FortuneFileError(Step::Opening, path, qt_error_string(errno));
    m_file = file;
    try {
        mustBeAFile(::fstat(file, &status));
    } catch (...) {
        ::close(file);
        throw;
    }
    m_size = status.st_size;
}

FileBytes::~FileBytes()
{
    ::close(int(m_file));
}

qsizetype FileBytes::read(char *buffer, qsizetype most)
{
    for (;;) {
        const ssize_t got = ::read(int(m_file), buffer, std::size_t(most));
        if (got >= 0)
            return qsizetype(got);
        if (errno != EINTR)
            throw FortuneFileError(FortuneFileError::Step::Reading, m_path, qt_error_string(errno));
    }
}

} // namespace fortunes
