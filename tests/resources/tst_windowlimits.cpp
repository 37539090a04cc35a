// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/lines.h"
#include "tests/testfiles.h"
#include "tests/window/loadedwindow.h"
#include "tests/window/modalboxes.h"
#include "tests/window/offscreenwarnings.h"

#include "fortunes/randomsource.h"
#include "window/mainwindow.h"
#include "window/objectnames.h"
#include "window/texts.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using window::MainWindow;
namespace objectNames = window::objectNames;

// The real window at the edges of a machine's memory: a file larger than it may have, and a
// long run of presses.
class TestWindowLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileTooLargeToLoadIsReportedOrSkipped_data();
    void fileTooLargeToLoadIsReportedOrSkipped();
    void hundredThousandPressesKeepMemoryFlat();
};

namespace {

qint64 residentKib()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

void TestWindowLimits::initTestCase()
{
    ignoreOffscreenSizeHintWarnings();
}

void TestWindowLimits::fileTooLargeToLoadIsReportedOrSkipped_data()
{
    QTest::addColumn<bool>("atStartUp");
    QTest::newRow("30 GB at start-up: reported") << true;
    QTest::newRow("30 GB at a refill: skipped") << false;
}

// A file larger than the memory the program may have: at start-up the box says so, at a
// refill it is skipped like any file that cannot be read.
void TestWindowLimits::fileTooLargeToLoadIsReportedOrSkipped()
{
    QFETCH(bool, atStartUp);
    if (underAddressSanitizer)
        QSKIP("the sanitizer's shadow memory needs the whole address space");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const qint64 size = 30'000'000'000;
    writeFortuneFile(dir.path(), numberedFortunes(3));
    LoadedWindow loadedWindow(dir.path(), first());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    if (!atStartUp) {
        QVERIFY(mainWindow.loadFortunes());
        loadedWindow.press();
        QVERIFY(loadedWindow.boxText() != window::endOfRoundText);
    }
    writeSparseFortuneFile(dir.path(), size);
    const AddressSpaceLimit limit(twoGiB);
    if (!limit.binds())
        QSKIP(addressSpaceLimitDoesNotBind);

    if (atStartUp) {
        bool loaded = true;
        const QList<SeenBox> boxes = pressOkOnEveryBox([&] { loaded = mainWindow.loadFortunes(); });
        QVERIFY(!loaded);
        QCOMPARE(boxes.size(), 1);
        const QString expected =
            u"The fortune file could not be read:\n\n%1\n\nIt is too large to load (30.0 GB)."_s.arg(
                fortuneFileIn(dir.path()));
        QCOMPARE(boxes[0].text, expected);
    } else {
        QList<SeenBox> boxes = pressOkOnEveryBox([&] { loadedWindow.press(); });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(loadedWindow.boxText(), window::endOfRoundText);
        boxes = pressOkOnEveryBox([&] { loadedWindow.press(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QString("NO FORTUNES:"));
    }
    QCOMPARE(QFileInfo(fortuneFileIn(dir.path())).size(), size);
}

// 333 refills of a 301-line file. In the sanitizer build LeakSanitizer checks for leaks, and
// its allocator keeps freed memory back, so resident memory is compared in the plain build.
void TestWindowLimits::hundredThousandPressesKeepMemoryFlat()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), numberedFortunes(301));
    LoadedWindow loadedWindow(dir.path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(mainWindow.loadFortunes());
    auto *const button = loadedWindow.button();
    auto *const box = loadedWindow.box();

    int endsOfRound = 0;
    qint64 settled = 0;
    for (int press = 1; press <= 100000; ++press) {
        button->click();
        // Between two presses of a person the event loop runs, and handles what the press
        // posted, the refill's lines included.
        QVERIFY(loadedWindow.answered(1 + press));
        if (box->toPlainText() == window::endOfRoundText)
            ++endsOfRound;
        if (press == 10000)
            settled = residentKib();
    }
    QCOMPARE(endsOfRound, 100000 / 300);
    if (!underAddressSanitizer) {
        const qint64 grown = residentKib() - settled;
        QVERIFY2(grown < 2048, qPrintable(QString("resident memory grew by %1 KiB").arg(grown)));
    }
}

QTEST_MAIN(TestWindowLimits)
#include "tst_windowlimits.moc"
