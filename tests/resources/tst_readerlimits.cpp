// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunefile.h"
#include "fortunes/fortunepool.h"

#include "tests/testfiles.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fortunes;
using namespace Qt::StringLiterals;

namespace {

// The peak memory, in bytes, of a process that loads the fortune file of `directory` into a
// pool and ends; the load is checked to give `lines` items.
qint64 peakMemoryOfALoad(const QString &directory, qsizetype lines)
{
    const pid_t child = ::fork();
    if (child == 0) {
        FortunePool pool;
        pool.fill(readFortunes(directory).takeParts());
        ::_exit(pool.count() == lines ? 0 : 1);
    }
    int status = 0;
    rusage usage = {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return -1;
    return qint64(usage.ru_maxrss) * 1024;
}

// A figure of this process's status, in bytes: "VmSize", the address space it has now, or
// "VmPeak", the most it has had.
qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// What a load needs of the address space, as a process that loads the fortune file of
// `directory` into a pool and ends: how far it grew past where it started, or -1 where the
// load did not give `lines` items. With `room`, the load has only that much address space
// past where it started, as under `prlimit --as`.
qint64 addressSpaceOfALoad(const QString &directory, qsizetype lines, qint64 room = -1)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const qint64 start = statusBytes("VmSize");
        if (room >= 0) {
            const rlimit limit = {rlim_t(start + room), RLIM_INFINITY};
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                ::_exit(3);
        }
        try {
            FortunePool pool;
            pool.fill(readFortunes(directory).takeParts());
            if (pool.count() != lines)
                ::_exit(1);
        } catch (const FortuneFileError &) {
            ::_exit(2);
        }
        const qint64 grown = statusBytes("VmPeak") - start;
        ::_exit(::write(pipe[1], &grown, sizeof grown) == sizeof grown ? 0 : 4);
    }
    ::close(pipe[1]);
    qint64 grown = -1;
    if (child < 0 || ::read(pipe[0], &grown, sizeof grown) != sizeof grown)
        grown = -1;
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return grown;
}

// Whether this system reports the peak memory of a process that ended: qemu-user reports
// none for the programs it runs.
bool peaksAreReported()
{
    const qsizetype touched = qsizetype(32) << 20;
    const pid_t child = ::fork();
    if (child == 0) {
        QByteArray memory(touched, 'x');
        ::_exit(memory.count('x') == touched ? 0 : 1);
    }
    int status = 0;
    rusage usage = {};
    return child > 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status)
           && WEXITSTATUS(status) == 0 && qint64(usage.ru_maxrss) * 1024 >= touched;
}

} // namespace

// The reader and the pool at the edges of a machine's memory: files of gigabytes, loads under
// a limit on the address space, and the peak memory of a load.
class TestReaderLimits : public QObject
{
    Q_OBJECT

private slots:
    void largeFileLoadsOrIsAReadError_data();
    void largeFileLoadsOrIsAReadError();
    void largeFilesLoadInLittleMoreMemoryThanTheyHold_data();
    void largeFilesLoadInLittleMoreMemoryThanTheyHold();
    void everyEncodingLoadsInTheAddressSpaceOfItsUtf8_data();
    void everyEncodingLoadsInTheAddressSpaceOfItsUtf8();
};

// Under a limit on the address space, as on a smaller machine: a file loads in the memory it
// needs, or the reading fails and says why; nothing aborts.
void TestReaderLimits::largeFileLoadsOrIsAReadError_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<char>("filler");     // the rest of the file: NUL bytes of a sparse file, or this
    QTest::addColumn<qsizetype>("lines"); // when it loads
    QTest::addColumn<QString>("reason");  // when it does not
    QTest::newRow("30 GB: too large") << qint64(30'000'000'000) << QByteArray() << '\0' << qsizetype(0)
                                      << u"It is too large to load (30.0 GB)."_s;
    QTest::newRow("2 GiB less a byte: no memory for it")
        << qint64(twoGiB - 1) << QByteArray() << '\0' << qsizetype(0)
        << u"There is not enough memory to load it."_s;
    QTest::newRow("64 Ki CRs, then 320 MB in one line: loads")
        << qint64(64 * 1024 + 320'000'000) << QByteArray(qsizetype(64) * 1024, '\r') << '\0'
        << qsizetype(64 * 1024 + 1) << QString();
    // Four bytes of index a line: 2 GB with the file's 500 MB is more than the 2 GiB there are.
    QTest::newRow("500 MB of empty lines: too large with their index")
        << qint64(500'000'000) << QByteArray() << '\n'
        << qsizetype(0) << u"It is too large to load (500.0 MB)."_s;
    QTest::newRow("200 MB of empty lines: loads") << qint64(200'000'000) << QByteArray() << '\n'
                                                  << qsizetype(200'000'000) << QString();
}

void TestReaderLimits::largeFileLoadsOrIsAReadError()
{
    QFETCH(qint64, size);
    QFETCH(QByteArray, start);
    QFETCH(char, filler);
    QFETCH(qsizetype, lines);
    QFETCH(QString, reason);
    if (underAddressSanitizer)
        QSKIP("the sanitizer's shadow memory needs the whole address space");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeSparseFortuneFile(dir.path(), filler == '\0' ? size : start.size(), start);
    if (filler != '\0') {
        QFile file(fortuneFileIn(dir.path()));
        QVERIFY(file.open(QIODevice::Append));
        const QByteArray stretch(qsizetype(1) << 20, filler);
        for (qint64 left = size - start.size(); left > 0; left -= stretch.size())
            QCOMPARE(file.write(stretch.first(qMin<qint64>(left, stretch.size()))),
                     qMin<qint64>(left, stretch.size()));
    }
    const QString path = fortuneFilePath(dir.path()).toDisplayString();
    const AddressSpaceLimit limit(twoGiB);
    if (!limit.binds())
        QSKIP(addressSpaceLimitDoesNotBind);
    try {
        const FortuneLines::Parts read = readFortuneFile(path).takeParts();
        QVERIFY2(reason.isEmpty(), "the file loaded");
        QCOMPARE(read.lines.count(), lines);
        if (filler == '\0')
            QCOMPARE(read.lines.lineIn(read.text.data(), lines - 1).size(), size - start.size());
    } catch (const FortuneFileError &error) {
        QCOMPARE(error.step(), FortuneFileError::Step::Reading);
        QCOMPARE(error.reason(), reason);
        QCOMPARE(error.path(), path);
    }
}

void TestReaderLimits::largeFilesLoadInLittleMoreMemoryThanTheyHold_data()
{
    QTest::addColumn<QByteArray>("head");     // written once, first
    QTest::addColumn<QByteArray>("line");     // then written over and over
    QTest::addColumn<qsizetype>("mebibytes"); // of those lines
    QTest::addColumn<qsizetype>("lineBytes"); // the index a line may take beyond a third of the file
    const QByteArray saying = "Saying number 1234567: a journey begins with one step\r\n";
    QTest::newRow("a gigabyte of UTF-8") << QByteArray() << saying << qsizetype(1024) << qsizetype(0);
    // The whole file after the first line becomes text of its own.
    QTest::newRow("half a gigabyte after a Windows-1252 line")
        << QByteArray("caf\xe9\r\n") << saying << qsizetype(512) << qsizetype(0);
    QString utf16Saying = QString::fromLatin1(saying);
    const QByteArray utf16 = utf16LittleEndian(utf16Saying);
    QTest::newRow("half a gigabyte of UTF-16")
        << QByteArray("\xff\xfe") << utf16 << qsizetype(512) << qsizetype(0);
    QTest::newRow("128 MiB of empty lines")
        << QByteArray() << QByteArray("\n") << qsizetype(128) << qsizetype(4);
}

// The file's bytes are the pool's own, and each line costs four bytes of index and two bits:
// a load takes no more than a third more than the file and what an empty load takes, and a
// file of nothing but line ends no more than four bytes a line besides, whatever the
// encoding.
void TestReaderLimits::largeFilesLoadInLittleMoreMemoryThanTheyHold()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, line);
    QFETCH(qsizetype, mebibytes);
    QFETCH(qsizetype, lineBytes);
    if (underAddressSanitizer)
        QSKIP("the sanitizer keeps memory of its own");
    if (!peaksAreReported())
        QSKIP("this system does not report the peak memory of a process, as under qemu-user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), {});
    const qint64 empty = peakMemoryOfALoad(dir.path(), 0);
    QVERIFY(empty > 0);

    QFile file(fortuneFileIn(dir.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(head), head.size());
    const qsizetype perMebibyte = (qsizetype(1) << 20) / line.size();
    const QByteArray stretch = line.repeated(perMebibyte);
    for (qsizetype i = 0; i < mebibytes; ++i)
        QCOMPARE(file.write(stretch), stretch.size());
    const qsizetype lines = (head.size() > 2 ? 1 : 0) + perMebibyte * mebibytes;
    file.close();

    const qint64 peak = peakMemoryOfALoad(dir.path(), lines);
    QVERIFY(peak > 0);
    QVERIFY2(peak <= (file.size() + empty) * 4 / 3 + qint64(lines) * lineBytes,
             qPrintable(QStringLiteral("%1 MiB for %2 MiB of file and %3 MiB empty")
                            .arg(peak >> 20)
                            .arg(file.size() >> 20)
                            .arg(empty >> 20)));
    qInfo("peak %lld MiB for %lld MiB of file; an empty load %lld MiB", peak >> 20, file.size() >> 20,
          empty >> 20);
}

void TestReaderLimits::everyEncodingLoadsInTheAddressSpaceOfItsUtf8_data()
{
    QTest::addColumn<QByteArray>("head"); // in Latin-1, then lines of ASCII
    QTest::addColumn<bool>("manyLines");
    QTest::addColumn<QStringConverter::Encoding>("encoding"); // of the other form
    QTest::newRow("one Windows-1252 line of 64 MiB")
        << QByteArray("Caf\xe9 ") << false << QStringConverter::Latin1;
    QTest::newRow("a Windows-1252 line, then 64 MiB of lines")
        << QByteArray("Caf\xe9\r\n") << true << QStringConverter::Latin1;
    QTest::newRow("64 MiB of lines in UTF-16 LE") << QByteArray() << true << QStringConverter::Utf16LE;
    QTest::newRow("64 MiB of lines in UTF-16 BE") << QByteArray() << true << QStringConverter::Utf16BE;
}

// A file in Windows-1252 or UTF-16 loads in the address space that the same text in UTF-8
// needs, and a tenth more at the most: what has been read and decoded is given back as the
// work goes on, not only its memory. The other form is loaded with no more address space than
// that, as under `prlimit --as`.
void TestReaderLimits::everyEncodingLoadsInTheAddressSpaceOfItsUtf8()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, manyLines);
    QFETCH(QStringConverter::Encoding, encoding);
    if (underAddressSanitizer)
        QSKIP("the sanitizer keeps memory of its own");
    if (!addressSpaceLimitsBind())
        QSKIP(addressSpaceLimitDoesNotBind);
    const qsizetype mebibytes = 64;
    const QByteArray saying = "Saying number 1234567: a journey begins with one step\r\n";
    const QByteArray body =
        manyLines ? saying.repeated((mebibytes << 20) / saying.size()) : QByteArray(mebibytes << 20, 'x');
    const QString text = QString::fromLatin1(head + body);
    QByteArray other;
    if (encoding == QStringConverter::Latin1) {
        other = head + body; // Windows-1252 and Latin-1 agree on é
    } else {
        other = encoding == QStringConverter::Utf16LE ? "\xff\xfe" : "\xfe\xff";
        other += QStringEncoder(encoding).encode(text);
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray utf8 = text.toUtf8();
    const qsizetype lines = manyLines ? body.count('\r') + (head.isEmpty() ? 0 : 1) : 1;
    writeFortuneFile(dir.path(), utf8);
    const qint64 utf8Needs = addressSpaceOfALoad(dir.path(), lines);
    QVERIFY2(utf8Needs > 0, "the UTF-8 form did not load");

    writeFortuneFile(dir.path(), other);
    const qint64 otherNeeds = addressSpaceOfALoad(dir.path(), lines);
    QVERIFY2(otherNeeds > 0, "the other form did not load");
    qInfo("address space: %lld MiB for UTF-8, %lld MiB for this form", utf8Needs >> 20, otherNeeds >> 20);
    const qint64 room = utf8Needs * 11 / 10;
    QVERIFY2(addressSpaceOfALoad(dir.path(), lines, room) > 0,
             qPrintable(u"no load within %1 MiB; it needs %2 MiB"_s.arg(room >> 20).arg(otherNeeds >> 20)));
}

QTEST_GUILESS_MAIN(TestReaderLimits)
#include "tst_readerlimits.moc"
