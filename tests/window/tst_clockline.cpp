// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/window/offscreenwarnings.h"

#include "window/clock.h"
#include "window/clockline.h"
#include "window/fonts.h"
#include "window/objectnames.h"

#include <QDate>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>

using window::ClockLine;

// The clock line on its own: empty until its first tick, then the date, the time and the week,
// at the largest size that fits its width.
class TestClockLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ignoreOffscreenSizeHintWarnings(); }
    void staysEmptyUntilTheFirstTick();
    void fitsItsWidthAndKeepsTheWeek_data();
    void fitsItsWidthAndKeepsTheWeek();
};

void TestClockLine::staysEmptyUntilTheFirstTick()
{
    ClockLine line;
    line.resize(409, 25);
    auto *const timer = line.findChild<QTimer *>(window::objectNames::clockTimer);
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isActive());
    line.show();
    QVERIFY(timer->isActive());
    QVERIFY(line.text().isEmpty());
    QTest::qWait(500);
    QVERIFY(line.text().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!line.text().isEmpty(), 2000);
    QVERIFY2(line.text().contains("     Week: "), qPrintable(line.text()));
}

void TestClockLine::fitsItsWidthAndKeepsTheWeek_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shrunk"); // below the clock's own size
    QTest::addColumn<bool>("whole");  // the date and time shown whole, or cut
    QTest::newRow("the window's width: whole, at its size") << 409 << false << true;
    QTest::newRow("half of it: shrunk") << 200 << true << true;
    QTest::newRow("too narrow at the smallest size: the week stays") << 90 << true << false;
}

void TestClockLine::fitsItsWidthAndKeepsTheWeek()
{
    QFETCH(int, width);
    QFETCH(bool, shrunk);
    QFETCH(bool, whole);
    ClockLine line;
    line.resize(width, 25);
    line.show();
    QTRY_VERIFY_WITH_TIMEOUT(!line.text().isEmpty(), 2000);
    const QString week = window::weekText(QDate::currentDate());
    QVERIFY2(line.text().endsWith(week), qPrintable(line.text()));
    QVERIFY2(QFontMetrics(line.font()).horizontalAdvance(line.text()) <= line.contentsRect().width(),
             qPrintable(line.text()));
    QCOMPARE(line.font().pointSizeF() < window::clockFont().pointSizeF(), shrunk);
    // Cut, the date and time end in an ellipsis before the week.
    QCOMPARE(!line.text().contains(QChar(0x2026)), whole);
}

QTEST_MAIN(TestClockLine)
#include "tst_clockline.moc"
