// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Writes the fortune file of a test's program directory.
inline void writeFortuneFile(const QString &directory, const QByteArray &bytes)
{
    QFile file(QDir(directory).filePath(QStringLiteral("fortunes.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test's fortune file %s", qPrintable(file.fileName()));
}

inline QByteArray readFortuneFileBytes(const QString &directory)
{
    QFile file(QDir(directory).filePath(QStringLiteral("fortunes.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Whether file permissions bind the user running the test: root's do not, and a test of an
// unreadable or read-only file could not fail without them.
inline bool filePermissionsApply()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    writeFortuneFile(dir.path(), "x");
    QFile file(QDir(dir.path()).filePath(QStringLiteral("fortunes.ini")));
    if (!file.setPermissions(QFileDevice::Permissions()))
        return false;
    const bool readable = file.open(QIODevice::ReadOnly);
    file.close();
    const bool writable = file.open(QIODevice::WriteOnly | QIODevice::Append);
    return !readable && !writable;
}

// A file of `count` distinct sayings, each ended by CR LF.
inline QByteArray numberedFortunes(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "saying " + QByteArray::number(i) + "\r\n";
    return bytes;
}
