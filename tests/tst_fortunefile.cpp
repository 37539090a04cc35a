/*
 * Checks how a block of bytes is split and decoded into fortunes, how the file's path is built,
 * which error comes out when the file can't be used, and that an existing file keeps its bytes.
 * The first two are table-driven and work purely in memory. The last two use a fresh temporary
 * directory and call ensureFortuneFileExists before readFortuneFile.
 */
#include "fortunefile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fortunes;
using namespace Qt::StringLiterals;

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the two names must stay in step.
class TestFortuneFile : public QObject
{
    Q_OBJECT

private slots:
    void splitsBytesIntoFortunes_data();
    void splitsBytesIntoFortunes();
    void pathJoinsProgramDirectoryAndFileName_data();
    void pathJoinsProgramDirectoryAndFileName();
    void failuresNameThePathAndTheReason_data();
    void failuresNameThePathAndTheReason();
    void existingFileIsNeverRewritten();
};

void TestFortuneFile::splitsBytesIntoFortunes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fortunes");

    QTest::newRow("empty file has none") << QByteArray() << QStringList();
    QTest::newRow("CR LF ends a line, empty lines count")
        << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("last line needs no terminator") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("lone LF stays in the fortune") << QByteArray("a\nb\nc\n") << QStringList{"a\nb\nc\n"};
    QTest::newRow("LF before CR stays") << QByteArray("a\n\rb") << QStringList{"a\n", "b"};
    // The first CR ends "a". The second belongs with the LF, so CR LF counts as one terminator and
    // adds a single empty fortune.
    QTest::newRow("CR then CR LF is an empty line") << QByteArray("a\r\r\n") << QStringList{"a", ""};
    QTest::newRow("a lone terminator is one empty fortune") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("nothing is trimmed")
        << QByteArray("  x \r\n\t\r\n   ") << QStringList{"  x ", "\t", "   "};
    QTest::newRow("equal lines are two fortunes") << QByteArray("x\r\nx") << QStringList{"x", "x"};
    // The literal is broken after \x9f because a hex escape takes in every hex digit that follows,
    // and the "e" would become part of it. Other rows are split for the same reason.
    QTest::newRow("UTF-8") << QByteArray("stra\xc3\x9f"
                                         "e\r\n\xe2\x82\xac")
                           << QStringList{u"straße"_s, u"€"_s};
    QTest::newRow("byte-order mark is not part of the first fortune") << QByteArray("\xef\xbb\xbf"
                                                                                    "a\r\nb")
                                                                      << QStringList{"a", "b"};
    QTest::newRow("U+FEFF inside the file is part of its fortune") << QByteArray("a\r\n\xef\xbb\xbf"
                                                                                 "b")
                                                                   << QStringList{u"a"_s, u"\ufeffb"_s};
    QTest::newRow("only the first of two byte-order marks is dropped")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                      "b")
        << QStringList{u"\ufeffb"_s};
    QTest::newRow("a byte-order mark alone is an empty file") << QByteArray("\xef\xbb\xbf") << QStringList();
    QTest::newRow("invalid UTF-8 is read as Windows-1252")
        << QByteArray("caf\xe9\r\n\x80 5\r\n\x93q\x94")
        << QStringList{u"café"_s, u"€ 5"_s, u"\u201cq\u201d"_s};
    QTest::newRow("bytes Windows-1252 leaves undefined still show")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringList{u"\u0081\u008d\u008f\u0090\u009d"_s};
    // C3 A9 alone is valid UTF-8 for é, but the lone E9 on the second line makes the whole input
    // invalid, so both lines are read as Windows-1252 and the first becomes Ã©.
    QTest::newRow("one stray byte decides for the whole file")
        << QByteArray("\xc3\xa9\r\n\xe9") << QStringList{u"Ã©"_s, u"é"_s};
    // The mark is dropped even when the rest falls back to Windows-1252; otherwise its three bytes
    // would show up as characters before "café".
    QTest::newRow("byte-order mark before Windows-1252") << QByteArray("\xef\xbb\xbf"
                                                                       "caf\xe9")
                                                         << QStringList{u"café"_s};
    // The explicit lengths are needed because a plain C string would stop at the NUL. The 7 counts
    // a, NUL, b, 01, CR, LF and 1B.
    QTest::newRow("NUL and control bytes are kept")
        << QByteArray("a\0b\x01\r\n\x1b", 7)
        << QStringList{QString::fromLatin1("a\0b\x01", 4), QStringLiteral("\x1b")};
}

void TestFortuneFile::splitsBytesIntoFortunes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fortunes);
    QCOMPARE(splitFortunes(bytes), fortunes);
}

void TestFortuneFile::pathJoinsProgramDirectoryAndFileName_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("path");
    QTest::newRow("ordinary directory") << "/opt/tavrik"
                                        << "/opt/tavrik/fortunes.ini";
    // The root already ends in a slash, so simply appending "/fortunes.ini" would give two.
    QTest::newRow("root of the file system") << "/"
                                             << "/fortunes.ini";
}

void TestFortuneFile::pathJoinsProgramDirectoryAndFileName()
{
    QFETCH(QString, directory);
    QFETCH(QString, path);
    QCOMPARE(fortuneFilePath(directory), path);
}

// Each of these fails for every user, root included.
void TestFortuneFile::failuresNameThePathAndTheReason_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("a directory named fortunes.ini") << "directory";
    QTest::newRow("program directory that does not exist") << "missing directory";
}

void TestFortuneFile::failuresNameThePathAndTheReason()
{
    QFETCH(QString, setup);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString programDirectory = dir.path();
    if (setup == "directory")
        QVERIFY(QDir(dir.path()).mkdir("fortunes.ini"));
    else
        programDirectory = dir.filePath("gone");
    const QString path = fortuneFilePath(programDirectory);

    // Either call may throw, and the test accepts the error from whichever does. QFAIL is reached
    // only when both return normally.
    try {
        ensureFortuneFileExists(path);
        (void)readFortuneFile(path);
        QFAIL("no error was reported");
    } catch (const FortuneFileError &error) {
        QCOMPARE(error.path(), path);
        QVERIFY(!error.reason().isEmpty());
        QVERIFY(QString::fromStdString(error.what()).contains(path));
    }
}

void TestFortuneFile::existingFileIsNeverRewritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = fortuneFilePath(dir.path());
    // Mixes CR LF, a lone LF, an empty line and a byte that is invalid UTF-8, so rewriting with
    // normalised line ends or another encoding would change the bytes.
    const QByteArray bytes("one\r\ntwo\nthree\r\r\n\xff");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes to disk before the calls below open the file by its path.
    file.close();

    ensureFortuneFileExists(path);
    // The four are "one", "two\nthree", an empty fortune from CR followed by CR LF, and "ÿ" from
    // the byte FF.
    QCOMPARE(readFortuneFile(path).size(), 4);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

QTEST_GUILESS_MAIN(TestFortuneFile)
#include "tst_fortunefile.moc"
