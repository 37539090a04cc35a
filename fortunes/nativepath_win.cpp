// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/nativepath.h"

#include <QDir>

#include <windows.h>

#include <string>

namespace fortunes {

namespace {

// Whether a folder is a drive's root, "C:\" (or "\\?\C:\" for a long path), where the
// separator stays.
bool isDriveRoot(QStringView folder)
{
    if (folder.startsWith(u"\\\\?\\"))
        folder = folder.sliced(4);
    return folder.size() == 3 && folder.at(0).isLetter() && folder.at(1) == u':' && folder.at(2) == u'\\';
}

} // namespace

NativePath::NativePath(const QString &path)
    : m_path(QDir::toNativeSeparators(path))
{}

const wchar_t *NativePath::constData() const
{
    return reinterpret_cast<const wchar_t *>(m_path.utf16());
}

NativePath NativePath::joined(QByteArrayView name) const
{
    QString path = m_path;
    if (!path.endsWith(u'\\'))
        path += u'\\';
    path += QString::fromUtf8(name);
    NativePath joined;
    joined.m_path = path;
    return joined;
}

QString NativePath::toDisplayString() const
{
    return m_path;
}

NativePath programDirectory(const QString &toolkitsAnswer)
{
    // The executable's path as the system gives it, in UTF-16, however long.
    std::wstring executable(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, executable.data(), DWORD(executable.size()));
        if (got == 0) {
            const QString why = qt_error_string(int(GetLastError()));
            if (toolkitsAnswer.isEmpty() || !QDir::isAbsolutePath(toolkitsAnswer))
                throw ProgramDirectoryUnknown(why);
            return NativePath(toolkitsAnswer);
        }
        if (got < executable.size()) {
            executable.resize(got);
            break;
        }
        executable.resize(2 * executable.size());
    }
    QString folder = QString::fromStdWString(executable);
    folder.truncate(folder.lastIndexOf(u'\\') + 1);
    // No separator at the end, except at a drive's root.
    if (folder.endsWith(u'\\') && !isDriveRoot(folder))
        folder.chop(1);
    return NativePath(folder);
}

} // namespace fortunes
