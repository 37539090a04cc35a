// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/nativepath.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cerrno>

namespace fortunes {

NativePath::NativePath(const QString &path)
    : m_path(QFile::encodeName(path))
{}

const char *NativePath::constData() const
{
    return m_path.constData();
}

NativePath NativePath::joined(QByteArrayView name) const
{
    QByteArray path = m_path;
    if (!path.endsWith('/'))
        path += '/';
    path.append(name);
    return NativePath(path);
}

QString NativePath::toDisplayString() const
{
    return QDir::toNativeSeparators(QFile::decodeName(m_path));
}

NativePath programDirectory(const QString &toolkitsAnswer)
{
    // The kernel's link to the executable holds its path as bytes, links resolved. The
    // toolkit's own answer goes through text, which cannot hold every folder's name.
    QByteArray executable(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::readlink("/proc/self/exe", executable.data(), std::size_t(executable.size()));
        if (got < 0) {
            // Where /proc is not mounted the toolkit may still know, from how the program was
            // started; a path that is not absolute would name the working folder.
            const QString why = qt_error_string(errno);
            if (toolkitsAnswer.isEmpty() || !QDir::isAbsolutePath(toolkitsAnswer))
                throw ProgramDirectoryUnknown(why);
            return NativePath(toolkitsAnswer);
        }
        if (got < executable.size()) {
            executable.truncate(got);
            break;
        }
        executable.resize(2 * executable.size());
    }
    const qsizetype slash = executable.lastIndexOf('/');
    return NativePath(slash <= 0 ? QByteArray("/") : executable.first(slash));
}

} // namespace fortunes
