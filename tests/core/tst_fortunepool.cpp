// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunepool.h"

#include "fortunes/fortunefile.h"
#include "tests/lines.h"
#include "tests/testfiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QStringList>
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
        pool.append(readFortunes(directory).takeParts());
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
            pool.append(readFortunes(directory).takeParts());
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

} // namespace

class TestFortunePool : public QObject
{
    Q_OBJECT

private slots:
    void behavesLikeAPlainList_data();
    void behavesLikeAPlainList();
    void keepsEveryTextExactly();
    void givesTheStartOfALongText_data();
    void givesTheStartOfALongText();
    void largeFilesLoadInLittleMoreMemoryThanTheyHold_data();
    void largeFilesLoadInLittleMoreMemoryThanTheyHold();
    void everyEncodingLoadsInTheAddressSpaceOfItsUtf8_data();
    void everyEncodingLoadsInTheAddressSpaceOfItsUtf8();
};

void TestFortunePool::behavesLikeAPlainList_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("operations");
    QTest::addColumn<bool>("loaded"); // the initial items come as one load, whose memory the pool takes over
    QTest::newRow("empty, growing and draining") << 0 << 5000 << false;
    QTest::newRow("one item") << 1 << 50 << false;
    QTest::newRow("power of two") << 1024 << 3000 << false;
    QTest::newRow("odd size") << 777 << 3000 << false;
    QTest::newRow("one item, loaded") << 1 << 50 << true;
    QTest::newRow("power of two, loaded") << 1024 << 3000 << true;
    QTest::newRow("odd size, loaded") << 777 << 3000 << true;
    QTest::newRow("past a huge page, loaded") << 200000 << 3000 << true;
}

// Random appends and removals, mirrored on a QStringList, must leave both the same.
void TestFortunePool::behavesLikeAPlainList()
{
    QFETCH(int, initial);
    QFETCH(int, operations);
    QFETCH(bool, loaded);
    QRandomGenerator random(quint32(initial * 7919 + operations));
    FortunePool pool;
    QStringList reference;
    int next = 0;
    const auto append = [&] {
        const QString text = QString::number(next++);
        pool.append(partsOf({text}));
        reference.append(text);
    };
    if (loaded) {
        QByteArray file;
        for (; next < initial; ++next) {
            reference.append(QString::number(next));
            file += QByteArray::number(next) + "\r\n";
        }
        pool.append(linesOf(file).takeParts());
        QCOMPARE(pool.count(), qsizetype(initial));
    }
    for (int i = int(reference.size()); i < initial; ++i)
        append();

    for (int op = 0; op < operations; ++op) {
        if (reference.isEmpty() || random.bounded(3) == 0) {
            append();
        } else {
            const auto index = qsizetype(random.bounded(int(reference.size())));
            QCOMPARE(pool.at(index), reference.at(index));
            pool.removeAt(index);
            reference.removeAt(index);
        }
        QCOMPARE(pool.count(), reference.size());
    }
    for (qsizetype i = 0; i < reference.size(); ++i)
        QCOMPARE(pool.at(i), reference.at(i));

    while (!reference.isEmpty()) {
        pool.removeAt(0);
        reference.removeFirst();
        if (!reference.isEmpty())
            QCOMPARE(pool.at(0), reference.first());
    }
    QCOMPARE(pool.count(), 0);
    pool.append(partsOf({u"after draining"_s}));
    QCOMPARE(pool.at(0), QString("after draining"));
    // A load into a pool that still holds items goes after them.
    pool.append(linesOf("one\r\ntwo").takeParts());
    QCOMPARE(pool.count(), 3);
    QCOMPARE(pool.at(0), QString("after draining"));
    QCOMPARE(pool.at(2), QString("two"));
}

// Every text comes back exactly, from an empty pool that took its lines over and from one
// that copied them after its own.
void TestFortunePool::keepsEveryTextExactly()
{
    using namespace Qt::StringLiterals;
    // Escaped, since versions of clang-format differ on how wide a CJK letter or an emoji is.
    const QStringList texts{u""_s,
                            u"\ufeffled by U+FEFF"_s,
                            u"plain"_s,
                            u"stra\u00dfe \u20ac"_s,
                            u"\u65e5\u672c \U0001F600"_s,
                            QString(3, QChar(0)),
                            u"a\nb"_s};
    FortunePool pool;
    for (const QString &text : texts) {
        // Into an empty pool, which takes the lines over, and after what a pool holds.
        pool.append(partsOf({text}));
        pool.append(partsOf({text, QString::fromLatin1("latin-1 caf\xe9")}));
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QCOMPARE(pool.at(3 * i), texts[i]);
        QCOMPARE(pool.at(3 * i + 1), texts[i]);
        QCOMPARE(pool.at(3 * i + 2), u"latin-1 café"_s);
    }
}

void TestFortunePool::givesTheStartOfALongText_data()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("maxLength");
    QTest::newRow("ASCII") << QString(100, u'a') << qsizetype(7);
    QTest::newRow("two bytes a letter") << QString(100, u'\u00e9') << qsizetype(7);
    QTest::newRow("three bytes a letter") << QString(100, u'\u20ac') << qsizetype(7);
    QTest::newRow("four bytes a letter, two units each") << u"\U0001F600"_s.repeated(50) << qsizetype(7);
    QTest::newRow("a text shorter than the limit comes whole") << u"caf\u00e9"_s << qsizetype(7);
    QTest::newRow("a limit of none") << u"abc"_s << qsizetype(0);
}

// The start of a long text is the start of the whole text, whatever its letters weigh.
void TestFortunePool::givesTheStartOfALongText()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, maxLength);
    FortunePool pool;
    pool.append(partsOf({text}));
    pool.append(linesOf(text.toUtf8()).takeParts());
    QCOMPARE(pool.at(0, maxLength), text.left(maxLength));
    QCOMPARE(pool.at(1, maxLength), text.left(maxLength));
}

void TestFortunePool::largeFilesLoadInLittleMoreMemoryThanTheyHold_data()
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
void TestFortunePool::largeFilesLoadInLittleMoreMemoryThanTheyHold()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, line);
    QFETCH(qsizetype, mebibytes);
    QFETCH(qsizetype, lineBytes);
    if (underAddressSanitizer)
        QSKIP("the sanitizer keeps memory of its own");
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
    QVERIFY2(peak <= (file.size() + empty) * 4 / 3 + lines * lineBytes,
             qPrintable(QStringLiteral("%1 MiB for %2 MiB of file and %3 MiB empty")
                            .arg(peak >> 20)
                            .arg(file.size() >> 20)
                            .arg(empty >> 20)));
    qInfo("peak %lld MiB for %lld MiB of file; an empty load %lld MiB", peak >> 20, file.size() >> 20,
          empty >> 20);
}

void TestFortunePool::everyEncodingLoadsInTheAddressSpaceOfItsUtf8_data()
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
void TestFortunePool::everyEncodingLoadsInTheAddressSpaceOfItsUtf8()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, manyLines);
    QFETCH(QStringConverter::Encoding, encoding);
    if (underAddressSanitizer)
        QSKIP("the sanitizer keeps memory of its own");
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

QTEST_GUILESS_MAIN(TestFortunePool)
#include "tst_fortunepool.moc"
