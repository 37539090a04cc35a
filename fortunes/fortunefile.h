#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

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

/// The lines of a fortune file, in file order.
///
/// A file is read as UTF-8, or as Windows-1252 when it is not valid UTF-8. Lines are kept
/// as the file's bytes, so that reading a large file costs one buffer rather than one
/// string a line.
class FortuneLines
{
public:
    explicit FortuneLines(QByteArray bytes);

    [[nodiscard]] qsizetype size() const { return qsizetype(m_lines.size()); }
    /// Line `index`: the file's own bytes when it is UTF-8, else decoded into `buffer`.
    /// Valid while these lines and the buffer are left unchanged.
    [[nodiscard]] QAnyStringView text(qsizetype index, QString &buffer) const;
    [[nodiscard]] QStringList toStringList() const;

private:
    QByteArray m_bytes;
    std::vector<std::pair<qsizetype, qsizetype>> m_lines; // offset and length in m_bytes
    bool m_utf8 = true;
};

/// Splits the bytes of a fortune file into fortunes.
[[nodiscard]] QStringList splitFortunes(QByteArrayView bytes);

/// Creates the fortune file, empty, when there is none; an existing file is left untouched.
/// Throws FortuneFileError when it is missing and cannot be created.
void ensureFortuneFileExists(const QString &path);

/// Reads every line of the file. Throws FortuneFileError when it cannot be opened or read.
[[nodiscard]] FortuneLines readFortuneFile(const QString &path);

} // namespace fortunes
