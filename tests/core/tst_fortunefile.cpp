// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/filebytes.h"
#include "fortunes/fortunefile.h"

#include "tests/lines.h"
#include "tests/testfiles.h"

#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace fortunes;
using namespace Qt::StringLiterals;

class TestFortuneFile : public QObject
{
    Q_OBJECT

private slots:
    void pathJoinsProgramDirectoryAndFileName_data();
    void pathJoinsProgramDirectoryAndFileName();
    void failuresNameThePathTheStepAndTheReason_data();
    void failuresNameThePathTheStepAndTheReason();
    void fileThatGrowsPastTheBoundIsAnError();
    void existingFileIsNeverRewritten();
    void aFileReadsAsItsBytesSplit_data();
    void aFileReadsAsItsBytesSplit();
    void fileHeldWithoutSharingIsAnError();
    void editorsMaySaveWhileTheFileIsRead();
    void pathLongerThanTheOldLimitLoads();
};

void TestFortuneFile::pathJoinsProgramDirectoryAndFileName_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("path");
#ifdef Q_OS_WIN
    QTest::newRow("ordinary folder") << R"(C:\Program Files\Tavrik)"
                                     << R"(C:\Program Files\Tavrik\fortunes.ini)";
    QTest::newRow("root of a drive") << R"(D:\)"
                                     << R"(D:\fortunes.ini)";
    QTest::newRow("a share") << R"(\\server\games)"
                             << R"(\\server\games\fortunes.ini)";
    QTest::newRow("given with slashes") << "C:/Games"
                                        << R"(C:\Games\fortunes.ini)";
#else
    QTest::newRow("ordinary directory") << "/opt/tavrik"
                                        << "/opt/tavrik/fortunes.ini";
    QTest::newRow("root of the file system") << "/"
                                             << "/fortunes.ini";
#endif
}

void TestFortuneFile::pathJoinsProgramDirectoryAndFileName()
{
    QFETCH(QString, directory);
    QFETCH(QString, path);
    QCOMPARE(fortuneFilePath(directory).toDisplayString(), path);
}

// Lets a Step be a column of test data. It stands before the first addColumn and QFETCH of the
// type, since a template cannot be specialised once it has been instantiated.
Q_DECLARE_METATYPE(FortuneFileError::Step)

// Each of these fails for every user, root included, and none of them blocks.
void TestFortuneFile::failuresNameThePathTheStepAndTheReason_data()
{
    QTest::addColumn<Stands>("stands");
    QTest::addColumn<FortuneFileError::Step>("step");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a directory") << Stands::Directory << FortuneFileError::Step::Opening
                                 << "This is a folder, not a file.";
    QTest::newRow("a named pipe with no writer")
        << Stands::NamedPipe << FortuneFileError::Step::Opening << "This is a named pipe, not a file.";
    QTest::newRow("a link to /dev/zero")
        << Stands::LinkToDevice << FortuneFileError::Step::Opening << "This is a device, not a file.";
    QTest::newRow("a dangling link") << Stands::DanglingLink << FortuneFileError::Step::Opening
                                     << "No such file or directory";
    // In the system's own words: Windows' for a folder that is not there.
#ifdef Q_OS_WIN
    const QString noFolder = qt_error_string(ERROR_PATH_NOT_FOUND);
#else
    const QString noFolder = u"No such file or directory"_s;
#endif
    QTest::newRow("a program directory that does not exist")
        << Stands::NoProgramDirectory << FortuneFileError::Step::Creating << noFolder;
}

void TestFortuneFile::failuresNameThePathTheStepAndTheReason()
{
    QFETCH(Stands, stands);
    QFETCH(FortuneFileError::Step, step);
    QFETCH(QString, reason);
    if (const char *const why = cannotStandHere(stands))
        QSKIP(why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = fortuneFileIn(dir.path());
    QVERIFY(putInPlace(dir.path(), stands));
    const QString programDirectory = stands == Stands::NoProgramDirectory ? dir.filePath("gone") : dir.path();
    const QString expectedPath = fortuneFilePath(programDirectory).toDisplayString();

    try {
        ensureFortuneFileExists(expectedPath);
        (void)readFortuneFile(expectedPath);
        QFAIL("no error was reported");
    } catch (const FortuneFileError &error) {
        QCOMPARE(error.path(), expectedPath);
        QCOMPARE(error.step(), step);
        QCOMPARE(error.reason(), reason);
        QVERIFY(QString::fromStdString(error.what()).contains(expectedPath));
    }
    QCOMPARE(QFileInfo(path).isSymLink(), stands == Stands::LinkToDevice || stands == Stands::DanglingLink);
}

// A /proc file says it is empty and then yields megabytes: the reading stops at a bound.
void TestFortuneFile::fileThatGrowsPastTheBoundIsAnError()
{
    if (const char *const why = cannotStandHere(Stands::LinkToEndlessProcFile))
        QSKIP(why);
    if (!hasEndlessProcFile())
        QSKIP("this system has no readable /proc/kallsyms");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = fortuneFileIn(dir.path());
    QVERIFY(putInPlace(dir.path(), Stands::LinkToEndlessProcFile));
    try {
        (void)readFortuneFile(path);
        QFAIL("no error was reported");
    } catch (const FortuneFileError &error) {
        QCOMPARE(error.step(), FortuneFileError::Step::Reading);
        QCOMPARE(error.reason(), u"It grew past %1 bytes while it was being read."_s.arg(growthWhileReading));
    }
    // A /proc file that fits the bound loads as any file does.
    QFile::remove(path);
    QVERIFY(QFile::link("/proc/self/mounts", path));
    QVERIFY(readFortuneFile(path).size() > 0);
}

void TestFortuneFile::existingFileIsNeverRewritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = fortuneFilePath(dir.path()).toDisplayString();
    // Mixed line ends and a byte that is not valid UTF-8, so that normalising or encoding the text
    // anew would change the bytes.
    const QByteArray bytes("one\r\ntwo\nthree\r\r\n\xff");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    ensureFortuneFileExists(path);
    // Three line ends have a CR and one LF stands alone, so that LF stays in its text: "one",
    // "two\nthree", an empty line and the last byte make four.
    QCOMPARE(readFortuneFile(path).size(), 4);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestFortuneFile::aFileReadsAsItsBytesSplit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // UTF-16 is decoded as it is read, a mebibyte at a time after its byte-order mark.
    const qsizetype stretch = qsizetype(1) << 20;
    // The encoder writes no byte-order mark unless asked to, so the mark is put in front by hand.
    const auto littleEndian = [](const QString &text) {
        return QByteArray("\xff\xfe") + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\xff");
    QTest::newRow("UTF-16 LE: the mark alone") << QByteArray("\xff\xfe");
    QTest::newRow("UTF-16 LE") << littleEndian(u"one\r\ntwo\nthree"_s);
    QTest::newRow("UTF-16 BE") << QByteArray("\xfe\xff")
                                      + QStringEncoder(QStringConverter::Utf16BE).encode(u"un\rdeux"_s);
    QTest::newRow("UTF-16 LE: a second mark is a character") << littleEndian(u"\ufeffone\r\ntwo"_s);
    QTest::newRow("UTF-16 LE: an odd last byte") << littleEndian(u"one\r\ntwo"_s) + 'x';
    QTest::newRow("UTF-16 LE: a lone high surrogate at the end") << littleEndian(u"one"_s) + "\x3d\xd8";
    // 524,287 letters take 1,048,574 bytes after the mark; the high surrogate fills the mebibyte
    // and the low one opens the next.
    QTest::newRow("UTF-16 LE: a pair across a stretch")
        << littleEndian(QString(stretch / 2 - 1, u'a') + u"\U0001F600\r\nb"_s);
    QTest::newRow("UTF-16 LE: a pair across the second stretch")
        << littleEndian(QString(stretch - 1, u'a') + u"\U0001F600\r\nb"_s);
    QTest::newRow("UTF-16 LE: odd bytes across a stretch") << littleEndian(QString(stretch / 2, u'a')) + 'x';
    // Any other file is read a mebibyte at a time too, after its first two bytes, and its line
    // ends are counted as it is read.
    QTest::newRow("a CR LF across a read") << QByteArray(stretch + 1, 'a') + "\r\nb\nc\r\nd";
    // The first read ends between CR and LF. One lone LF falls in the second read and two in the
    // third: only their sum, 3, outnumbers the 2 line ends with a CR.
    QTest::newRow("lone LFs across reads, after a UTF-8 mark")
        << "\xef\xbb\xbf" + QByteArray(stretch - 2, 'a') + "\r\n\n" + QByteArray(stretch, 'b') + "\n\nc\r";
    QTest::newRow("UTF-8 and Windows-1252 lines") << QByteArray("caf\xc3\xa9\r\ncaf\xe9\r\n\xef\xbb\xbf");
}

// What the reader makes of a file is what it makes of the same bytes in memory, whichever way
// it reads them.
void TestFortuneFile::aFileReadsAsItsBytesSplit()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), bytes);
    QCOMPARE(textsOf(readFortuneFile(fortuneFilePath(dir.path()))), splitFortunes(bytes));
}

QTEST_GUILESS_MAIN(TestFortuneFile)
// Windows' own bad input: a file that another program holds open and shares with nobody fails
// to open, in the system's own words, and is left as it was.
void TestFortuneFile::fileHeldWithoutSharingIsAnError()
{
#ifndef Q_OS_WIN
    QSKIP("an open that shares with nobody is Windows'");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), "one\r\ntwo\r\n");
    const NativePath path = fortuneFilePath(dir.path());
    const HANDLE held = CreateFileW(path.constData(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    auto release = qScopeGuard([&] { CloseHandle(held); });
    try {
        ensureFortuneFileExists(path);
        (void)readFortuneFile(path);
        QFAIL("no error was reported");
    } catch (const FortuneFileError &error) {
        QCOMPARE(error.step(), FortuneFileError::Step::Opening);
        QCOMPARE(error.reason(), qt_error_string(ERROR_SHARING_VIOLATION));
    }
    CloseHandle(held);
    release.dismiss();
    QCOMPARE(readFortuneFileBytes(dir.path()), QByteArray("one\r\ntwo\r\n"));
#endif
}

// While the file is open for reading, an editor can write it over, as Notepad saves, and
// delete it: the reader shares it with every other program.
void TestFortuneFile::editorsMaySaveWhileTheFileIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), "one\r\ntwo\r\n");
    const NativePath path = fortuneFilePath(dir.path());
    const FileBytes reading(path);
    writeFortuneFile(dir.path(), "three\r\n");
    QCOMPARE(readFortuneFileBytes(dir.path()), QByteArray("three\r\n"));
    QVERIFY(QFile::remove(fortuneFileIn(dir.path())));
}

// A folder deeper than the 260 characters that Windows' calls once allowed: the file is
// created and read there all the same.
void TestFortuneFile::pathLongerThanTheOldLimitLoads()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString folder = dir.path();
    while (folder.size() <= 300)
        folder += u"/a folder with a long name, one of several"_s;
    QVERIFY(QDir().mkpath(folder));
    const NativePath path = fortuneFilePath(folder);
    QVERIFY(path.toDisplayString().size() > 300);
    QVERIFY(!fortuneFileIsThere(path));
    ensureFortuneFileExists(path);
    QVERIFY(fortuneFileIsThere(path));
    QCOMPARE(readFortuneFile(path).size(), 0);
    writeFortuneFile(folder, "deep down\r\n");
    QCOMPARE(textsOf(readFortuneFile(path)), QStringList{u"deep down"_s});
}

#include "tst_fortunefile.moc"
