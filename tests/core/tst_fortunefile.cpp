// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunefile.h"

#include "tests/lines.h"
#include "tests/testfiles.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace fortunes;
using namespace Qt::StringLiterals;

// Checks the reading of a fortune file against real files on disk. Each test makes a temporary
// directory of its own, puts something at the path of the fortune file, calls the reader, then
// compares the fortunes or the fields of the thrown error. A missing file is created by
// ensureFortuneFileExists before readFortuneFile opens it, so the step in an error tells which
// stage failed. How bytes split into lines is not spelled out here: splitFortunes on the same
// bytes gives the expected result.
class TestFortuneFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first to fill a table, then runs the slot of the same
    // name once for each row.
    void pathJoinsProgramDirectoryAndFileName_data();
    void pathJoinsProgramDirectoryAndFileName();
    void failuresNameThePathTheStepAndTheReason_data();
    void failuresNameThePathTheStepAndTheReason();
    void fileThatGrowsPastTheBoundIsAnError();
    void existingFileIsNeverRewritten();
    void aFileReadsAsItsBytesSplit_data();
    void aFileReadsAsItsBytesSplit();
};

void TestFortuneFile::pathJoinsProgramDirectoryAndFileName_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("path");
    QTest::newRow("ordinary directory") << "/opt/tavrik"
                                        << "/opt/tavrik/fortunes.ini";
    // The root already ends in a slash, so the joined path must not get a second one.
    QTest::newRow("root of the file system") << "/"
                                             << "/fortunes.ini";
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
    // The only row that fails while creating: no file can be made in a directory that is not
    // there. The dangling link above gives the same reason, but from the opening step.
    QTest::newRow("a program directory that does not exist")
        << Stands::NoProgramDirectory << FortuneFileError::Step::Creating << "No such file or directory";
}

void TestFortuneFile::failuresNameThePathTheStepAndTheReason()
{
    QFETCH(Stands, stands);
    QFETCH(FortuneFileError::Step, step);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = fortuneFileIn(dir.path());
    QVERIFY(putInPlace(dir.path(), stands));
    // "gone" is never created inside the temporary directory, so the path below it has no parent.
    const QString programDirectory = stands == Stands::NoProgramDirectory ? dir.filePath("gone") : dir.path();
    const QString expectedPath = fortuneFilePath(programDirectory).toDisplayString();

    try {
        // Either call may throw, and both stand in one try block; error.step() tells them apart.
        ensureFortuneFileExists(expectedPath);
        (void)readFortuneFile(expectedPath);
        QFAIL("no error was reported");
    } catch (const FortuneFileError &error) {
        QCOMPARE(error.path(), expectedPath);
        QCOMPARE(error.step(), step);
        QCOMPARE(error.reason(), reason);
        QVERIFY(QString::fromStdString(error.what()).contains(expectedPath));
    }
    // A link must still be a link afterwards, which shows that the failure did not put an ordinary
    // file in its place.
    QCOMPARE(QFileInfo(path).isSymLink(), stands == Stands::LinkToDevice || stands == Stands::DanglingLink);
}

// A /proc file says it is empty and then yields megabytes: the reading stops at a bound.
void TestFortuneFile::fileThatGrowsPastTheBoundIsAnError()
{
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
        // The link opens without trouble, so the error has to come from the reading step and not
        // from the opening one.
        QCOMPARE(error.step(), FortuneFileError::Step::Reading);
        QCOMPARE(error.reason(), u"It grew past %1 bytes while it was being read."_s.arg(growthWhileReading));
    }
    // A /proc file that fits the bound loads as any file does.
    QFile::remove(path);
    // Removing the path took away the link and not its target. The name has to be free, because
    // QFile::link does not replace an existing entry.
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
#include "tst_fortunefile.moc"
