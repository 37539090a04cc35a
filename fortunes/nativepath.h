// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>

namespace fortunes {

/// A path as the file system holds it. On Unix-like systems it is bytes, which need not be
/// valid text in any encoding: a folder named in Latin-1 on a UTF-8 system still opens by the
/// bytes of its name. On Windows it is UTF-16, as the system's wide calls take it, so that a
/// folder of any name opens, whatever the ANSI code page.
class NativePath
{
public:
#ifdef Q_OS_WIN
    using Char = wchar_t;
    using Storage = QString;
#else
    using Char = char;
    using Storage = QByteArray;
    explicit NativePath(QByteArray bytes)
        : m_path(std::move(bytes))
    {}
#endif
    NativePath() = default;
    /// A path given as text.
    NativePath(const QString &path);

    /// The path, ended by a zero, for the system's calls.
    [[nodiscard]] const Char *constData() const;
    /// The path of `name` inside this folder.
    [[nodiscard]] NativePath joined(QByteArrayView name) const;
    /// The path as the user reads it: what is not valid text in the file system's encoding
    /// shows as replacement characters.
    [[nodiscard]] QString toDisplayString() const;

private:
    Storage m_path;
};

/// The system cannot tell where the running program's executable is.
class ProgramDirectoryUnknown : public std::runtime_error
{
public:
    explicit ProgramDirectoryUnknown(const QString &reason)
        : std::runtime_error(reason.toStdString())
        , m_reason(reason)
    {}
    /// The system's reason, as the user reads it.
    [[nodiscard]] const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

/// The folder that holds the running program's executable, from the executable's own path as
/// the system gives it, whatever the folder is named and wherever the program was started.
/// Where the system cannot tell, `toolkitsAnswer`, the folder the toolkit found from how the
/// program was started (QCoreApplication::applicationDirPath(), once it is up), where it is
/// an absolute path; otherwise throws ProgramDirectoryUnknown: the fortune file is never
/// looked for in the working folder instead.
[[nodiscard]] NativePath programDirectory(const QString &toolkitsAnswer = {});

} // namespace fortunes
