// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/texts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#endif

// The fortune file of a test's program directory.
inline QString fortuneFileIn(const QString &directory)
{
    return QDir(directory).filePath(fortunes::fortuneFileName);
}

// Writes the fortune file of a test's program directory.
inline void writeFortuneFile(const QString &directory, const QByteArray &bytes)
{
    QFile file(fortuneFileIn(directory));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test's fortune file %s", qPrintable(file.fileName()));
}

inline QByteArray readFortuneFileBytes(const QString &directory)
{
    QFile file(fortuneFileIn(directory));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What stands where the fortune file should be.
enum class Stands : std::uint8_t
{
    File,
    UnreadableFile,
    Directory,
    NamedPipe,
    LinkToDevice,
    DanglingLink,
    LinkToEndlessProcFile, // a /proc file that says it is empty and yields megabytes
    NothingInReadOnlyFolder,
    NoProgramDirectory, // the program directory itself is missing: nothing to put in place
};
Q_DECLARE_METATYPE(Stands)

// Whether this system has the /proc file that LinkToEndlessProcFile links to.
inline bool hasEndlessProcFile()
{
    return QFileInfo(QStringLiteral("/proc/kallsyms")).size() == 0
           && QFile(QStringLiteral("/proc/kallsyms")).open(QIODevice::ReadOnly);
}

// Why what `stands` names cannot stand where the fortune file is on this system, or nothing
// where it can: Windows has no named pipes in its folders, no /dev and no /proc, links that
// are shortcut files, and no mode bits that bind a user.
inline const char *cannotStandHere(Stands stands)
{
#ifdef Q_OS_WIN
    switch (stands) {
    case Stands::UnreadableFile:
    case Stands::NothingInReadOnlyFolder:
        return "Windows has no mode bits that bind a user";
    case Stands::NamedPipe:
        return "Windows has no named pipes in its folders";
    case Stands::LinkToDevice:
    case Stands::DanglingLink:
    case Stands::LinkToEndlessProcFile:
        return "Windows has no /dev, no /proc, and links that are shortcut files";
    default:
        return nullptr;
    }
#else
    Q_UNUSED(stands);
    return nullptr;
#endif
}

// Puts what `stands` names where the fortune file of `directory` should be, a file holding
// `bytes` for the kinds of file; false if that could not be done.
inline bool putInPlace(const QString &directory, Stands stands, const QByteArray &bytes = {})
{
    const QString path = fortuneFileIn(directory);
    switch (stands) {
    case Stands::File:
        writeFortuneFile(directory, bytes);
        return true;
    case Stands::UnreadableFile:
        writeFortuneFile(directory, bytes);
        return QFile(path).setPermissions(QFileDevice::WriteOwner);
    case Stands::Directory:
        return QDir().mkdir(path);
    case Stands::NamedPipe:
#ifdef Q_OS_WIN
        return false;
#else
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
    case Stands::LinkToDevice:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Stands::DanglingLink:
        return QFile::link(QDir(directory).filePath(QStringLiteral("gone")), path);
    case Stands::LinkToEndlessProcFile:
        return QFile::link(QStringLiteral("/proc/kallsyms"), path);
    case Stands::NothingInReadOnlyFolder:
        return QFile(directory).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    case Stands::NoProgramDirectory:
        return true;
    }
    return false;
}

// Whether file permissions bind the user running the test: root's do not, and a test of an
// unreadable or read-only file could not fail without them.
inline bool filePermissionsApply()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    writeFortuneFile(dir.path(), "x");
    QFile file(fortuneFileIn(dir.path()));
    if (!file.setPermissions(QFileDevice::Permissions()))
        return false;
    const bool readable = file.open(QIODevice::ReadOnly);
    file.close();
    const bool writable = file.open(QIODevice::WriteOnly | QIODevice::Append);
    return !readable && !writable;
}

// A file of `count` distinct sayings, each ended by CR LF.
// A text as the bytes of UTF-16 in little-endian order, as a file would hold it whatever the
// machine's own byte order (QString::utf16() is in the machine's).
inline QByteArray utf16LittleEndian(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder.encode(text);
}

inline QByteArray numberedFortunes(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "saying " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// What happens to a test's fortune file while the program runs.
enum class FileChange : std::uint8_t
{
    Delete,
    Empty,
    Rewrite, // with the bytes given
    MakeUnreadable,
    ReplaceByDirectory,
    ReplaceByNamedPipe,
};
Q_DECLARE_METATYPE(FileChange)

// Why a change cannot be made to the fortune file on this system, or nothing where it can.
inline const char *cannotChangeHere(FileChange change)
{
#ifdef Q_OS_WIN
    if (change == FileChange::MakeUnreadable)
        return "Windows has no mode bits that bind a user";
    if (change == FileChange::ReplaceByNamedPipe)
        return "Windows has no named pipes in its folders";
#else
    Q_UNUSED(change);
#endif
    return nullptr;
}

// Makes the change to the fortune file of a test's program directory; false if it failed.
inline bool applyChange(const QString &directory, FileChange change, const QByteArray &bytes = {})
{
    const QString path = fortuneFileIn(directory);
    switch (change) {
    case FileChange::Delete:
        return QFile::remove(path);
    case FileChange::Empty:
        writeFortuneFile(directory, {});
        return true;
    case FileChange::Rewrite:
        writeFortuneFile(directory, bytes);
        return true;
    case FileChange::MakeUnreadable:
        return QFile(path).setPermissions(QFileDevice::WriteOwner);
    case FileChange::ReplaceByDirectory:
        return QFile::remove(path) && QDir().mkdir(path);
    case FileChange::ReplaceByNamedPipe:
#ifdef Q_OS_WIN
        return false;
#else
        return QFile::remove(path) && mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
    }
    return false;
}

// Whether the test runs under AddressSanitizer, which maps terabytes of shadow memory up
// front: no limit on the address space leaves it room to work.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool underAddressSanitizer = true;
#else
inline constexpr bool underAddressSanitizer = false;
#endif
#else
inline constexpr bool underAddressSanitizer = false;
#endif

#ifndef Q_OS_WIN
// Limits the address space of the test process, as a smaller machine or `ulimit -v` would,
// for as long as it lives; then the old limit is back.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t bytes)
    {
        rlimit limit = {};
        if (::getrlimit(RLIMIT_AS, &limit) != 0)
            qFatal("cannot read the address space limit");
        m_old = limit;
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            qFatal("cannot limit the address space");
        m_binds = ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur == bytes;
    }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_old); }

    // Whether the limit holds: qemu-user says it has set it but does not, since the memory of
    // the program it runs is its own too.
    bool binds() const { return m_binds; }

private:
    rlimit m_old = {};
    bool m_binds = false;
};

inline constexpr rlim_t twoGiB = rlim_t(2) * 1024 * 1024 * 1024;

// Whether a limit on the address space holds here, for a test that limits a process of its own.
inline bool addressSpaceLimitsBind()
{
    return AddressSpaceLimit(twoGiB).binds();
}

inline constexpr char addressSpaceLimitDoesNotBind[] =
    "a limit on the address space does not bind here, as under qemu-user";

#endif

// Makes the fortune file a sparse file of `size` bytes, which costs no disk: `start` and
// then NUL bytes.
inline void writeSparseFortuneFile(const QString &directory, qint64 size, const QByteArray &start = {})
{
    QFile file(fortuneFileIn(directory));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(start) != start.size()
        || !file.resize(size))
        qFatal("cannot make the sparse fortune file %s", qPrintable(file.fileName()));
}
