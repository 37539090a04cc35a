// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunefile.h"

#include "fortunes/filebytes.h"
#include "fortunes/memorybudget.h"
#include "fortunes/texts.h"

#include <QLocale>

#include <new>

namespace fortunes {

namespace {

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

FortuneLines readFortuneFile(const NativePath &path, const std::stop_token &stop)
{
    using Step = FortuneFileError::Step;
    FileBytes file(path);
    // A file's size has 64 bits, and a size in memory on a 32-bit system only 32.
    const qint64 size = file.size();
    const qsizetype loadable = loadableBytes();
    const auto tooLarge = [&] {
        return FortuneFileError(Step::Reading, path, QString(tooLargeToLoad).arg(dataSize(size)));
    };
    if (size > loadable)
        throw tooLarge();
    try {
        return readLines(file, qsizetype(size), loadable, stop);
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
