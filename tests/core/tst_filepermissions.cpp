// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/core/windowstandin.h"
#include "tests/testfiles.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortuneteller.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fortunes;

// These cases need file permissions that hold for the user running them: the test runner
// starts this program as an unprivileged user when it runs as root.
class TestFilePermissions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readOnlyFileLoadsLikeAnyOther_data();
    void readOnlyFileLoadsLikeAnyOther();
    void unreadableFileFailsAtStartUp();
    void unreadableFileAtARefillLeavesThePoolEmpty_data();
    void unreadableFileAtARefillLeavesThePoolEmpty();
    void missingFileThatCannotBeCreatedFails();
};

void TestFilePermissions::initTestCase()
{
    // A failure here makes Qt Test skip every test function, so the cases cannot pass without
    // having tested anything.
    if (!filePermissionsApply())
        QFAIL("file permissions do not bind this user, so none of these cases could fail; "
              "run them as an unprivileged user");
}

void TestFilePermissions::readOnlyFileLoadsLikeAnyOther_data()
{
    QTest::addColumn<bool>("atRefill");
    QTest::newRow("at start-up") << false;
    QTest::newRow("at a refill") << true;
}

void TestFilePermissions::readOnlyFileLoadsLikeAnyOther()
{
    QFETCH(bool, atRefill);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray bytes = numberedFortunes(3);
    writeFortuneFile(dir.path(), bytes);
    QFile file(fortuneFileIn(dir.path()));
    WindowStandIn window;
    FortuneTeller teller(FortuneSource(dir.path()));
    // Of three lines, the load and one press leave one, so the next press is the one that reads
    // the file again.
    if (atRefill) {
        window.load(teller);
        window.press(teller);
        QCOMPARE(teller.pool().count(), 1);
    }

    // Write permission goes only now, so in the refill row the first read met an ordinary file and
    // just the second meets a read-only one.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (atRefill)
        window.press(teller);
    else
        window.load(teller);

    QCOMPARE(teller.pool().count(), 2);
    QCOMPARE(window.beeps, 0);
    QVERIFY(window.boxes == 0);
    // A refill announces the end of the round, while a start-up load leaves its first shown text
    // in the box.
    QCOMPARE(window.fortuneText, atRefill ? WindowStandIn::endOfRound : window.shown.first());
    QCOMPARE(readFortuneFileBytes(dir.path()), bytes);
}

void TestFilePermissions::unreadableFileFailsAtStartUp()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), numberedFortunes(3));
    const QString path = fortuneFileIn(dir.path());
    // Write-only keeps the file in place but unreadable, so the load meets a refused open and not
    // a missing file.
    QVERIFY(QFile(path).setPermissions(QFileDevice::WriteOwner));
    WindowStandIn window;
    FortuneTeller teller(FortuneSource(dir.path()));

    try {
        window.load(teller);
        QFAIL("an unreadable file was loaded");
    } catch (const FortuneFileError &error) {
        QCOMPARE(error.path(), path);
        // Leaving out the first letter matches the system's message whether or not it is
        // capitalised.
        QVERIFY2(error.reason().contains("ermission"), qPrintable(error.reason()));
    }
    // A failed load must leave nothing behind: no fortune in the pool and no text shown.
    QVERIFY(teller.pool().count() == 0);
    QVERIFY(window.shown.isEmpty());
}

void TestFilePermissions::unreadableFileAtARefillLeavesThePoolEmpty_data()
{
    QTest::addColumn<int>("lines");
    // The load leaves one of the two, so the first press already reaches the refill.
    QTest::newRow("two lines") << 2;
    // A file of one line is read again at every press.
    QTest::newRow("one line") << 1;
}

void TestFilePermissions::unreadableFileAtARefillLeavesThePoolEmpty()
{
    QFETCH(int, lines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), numberedFortunes(lines));
    WindowStandIn window;
    FortuneTeller teller(FortuneSource(dir.path()));
    window.load(teller);
    // The load above has to succeed first; only the read at the refill may fail.
    QVERIFY(QFile(fortuneFileIn(dir.path())).setPermissions(QFileDevice::WriteOwner));

    // The failed refill stays silent here: the box shows the usual end of the round, with no beep,
    // and the pool is left empty.
    window.press(teller);
    QCOMPARE(window.fortuneText, WindowStandIn::endOfRound);
    QVERIFY(teller.pool().count() == 0);
    QCOMPARE(window.beeps, 0);

    // Pressing with an empty pool is what brings up the message box, one in all over both presses.
    window.press(teller);
    QCOMPARE(window.boxes, 1);
}

void TestFilePermissions::missingFileThatCannotBeCreatedFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Without write permission on the folder no file can be created in it; execute permission
    // stays so that paths inside can still be looked up.
    QVERIFY(QFile(dir.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    WindowStandIn window;
    FortuneTeller teller(FortuneSource(dir.path()));

    QVERIFY_THROWS_EXCEPTION(FortuneFileError, window.load(teller));
    QVERIFY(!QFileInfo::exists(fortuneFileIn(dir.path())));
    QCOMPARE(window.beeps, 0);
    // Entries can be deleted only from a writable folder, so the permission returns before
    // QTemporaryDir cleans up.
    QVERIFY(QFile(dir.path())
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

QTEST_GUILESS_MAIN(TestFilePermissions)
#include "tst_filepermissions.moc"
