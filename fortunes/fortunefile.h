#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace fortunes {

inline constexpr auto fortuneFileName = "fortunes.ini";

/// The fortune file could not be created, opened or read.
class FortuneFileError : public std::runtime_error
{
public:
    FortuneFileError(const QString &path, const QString &reason);

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] const QString &reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

/// Path of the fortune file in the given program directory.
[[nodiscard]] QString fortuneFilePath(const QString &programDirectory);

/// Splits the bytes of a fortune file into fortunes, decoding them as UTF-8,
/// or as Windows-1252 when they are not valid UTF-8.
[[nodiscard]] QStringList splitFortunes(QByteArrayView bytes);

/// Creates the fortune file, empty, when there is none; an existing file is left untouched.
/// Throws FortuneFileError when it is missing and cannot be created.
void ensureFortuneFileExists(const QString &path);

/// Reads every fortune of the file. Throws FortuneFileError when it cannot be opened or read.
[[nodiscard]] QStringList readFortuneFile(const QString &path);

} // namespace fortunes
