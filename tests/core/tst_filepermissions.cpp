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
    FortuneTeller teller(FortuneSource(dir.path()));
    WindowStandIn window(teller);
    if (atRefill) {
        window.load();
        QVERIFY(window.press());
    }

    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (atRefill)
        QVERIFY(window.press());
    else
        window.load();
    QCOMPARE(window.fortuneText, atRefill ? WindowStandIn::endOfRound : window.shown.first());

    // Two sayings of the three are left: two presses show them, and the second ends the round.
    const qsizetype before = window.shown.size();
    QVERIFY(window.press());
    QVERIFY(window.press());
    QCOMPARE(window.shown.mid(before).size(), 2);
    QVERIFY(window.shown.at(before) != WindowStandIn::endOfRound);
    QCOMPARE(window.fortuneText, WindowStandIn::endOfRound);
    QCOMPARE(window.beeps, 0);
    QVERIFY(window.boxes == 0);
    QCOMPARE(readFortuneFileBytes(dir.path()), bytes);
}

void TestFilePermissions::unreadableFileFailsAtStartUp()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), numberedFortunes(3));
    const QString path = fortuneFileIn(dir.path());
    QVERIFY(QFile(path).setPermissions(QFileDevice::WriteOwner));
    FortuneTeller teller(FortuneSource(dir.path()));
    WindowStandIn window(teller);

    try {
        window.load();
        QFAIL("an unreadable file was loaded");
    } catch (const FortuneFileError &error) {
        QCOMPARE(error.path(), path);
        QVERIFY2(error.reason().contains("ermission"), qPrintable(error.reason()));
    }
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
    FortuneTeller teller(FortuneSource(dir.path()));
    WindowStandIn window(teller);
    window.load();
    QVERIFY(QFile(fortuneFileIn(dir.path())).setPermissions(QFileDevice::WriteOwner));

    QVERIFY(window.press());
    QCOMPARE(window.fortuneText, WindowStandIn::endOfRound);

    // The pool is left empty.
    QVERIFY(window.press());
    QCOMPARE(window.boxes, 1);
    QCOMPARE(window.beeps, 0);
}

void TestFilePermissions::missingFileThatCannotBeCreatedFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile(dir.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    FortuneTeller teller(FortuneSource(dir.path()));
    WindowStandIn window(teller);

    QVERIFY_THROWS_EXCEPTION(FortuneFileError, window.load());
    QVERIFY(!QFileInfo::exists(fortuneFileIn(dir.path())));
    QCOMPARE(window.beeps, 0);
    QVERIFY(QFile(dir.path())
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

QTEST_GUILESS_MAIN(TestFilePermissions)
#include "tst_filepermissions.moc"
