// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/clock.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

using namespace window;
using namespace Qt::StringLiterals;

// Checks the week number, the finished clock line and the time format behind it. The first two are
// compared with fixed dates and texts, in a few chosen locales for the line. The last test goes
// through the locales Qt knows and, having no expected text for each, looks for what must not
// appear: stray format letters, empty brackets and doubled or dangling separators. All times are
// passed in, so no result depends on the current date.
class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void weekBeginsOnSundayAndWeekOneHoldsNewYear_data();
    void weekBeginsOnSundayAndWeekOneHoldsNewYear();
    void clockLineReadsDateTimeAndWeek_data();
    void clockLineReadsDateTimeAndWeek();
    void everyLocaleWritesACleanTime_data();
    void everyLocaleWritesACleanTime();
};

void TestClock::weekBeginsOnSundayAndWeekOneHoldsNewYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("week");
    // Week 1 can be a single day: this Saturday is the whole of it, and the Sunday in the next row
    // already begins week 2.
    QTest::newRow("1 January on a Saturday") << QDate(2000, 1, 1) << 1;
    QTest::newRow("the Sunday after it begins week 2") << QDate(2000, 1, 2) << 2;
    QTest::newRow("1 January on a Sunday") << QDate(2017, 1, 1) << 1;
    QTest::newRow("the Saturday after it is still week 1") << QDate(2017, 1, 7) << 1;
    QTest::newRow("the next Sunday begins week 2") << QDate(2017, 1, 8) << 2;
    // The year began on a Monday, so its first week lacks one day. 14 March is day 74; 73 days
    // have passed, plus that one makes 74, which holds 10 full weeks, hence week 11.
    QTest::newRow("14 March 2024") << QDate(2024, 3, 14) << 11;
    // The highest number a year can reach: 1 January is week 1 alone, and the other 365 days are
    // 52 full weeks and one day, which falls in week 54.
    QTest::newRow("31 December 2000, leap year begun on a Saturday") << QDate(2000, 12, 31) << 54;
    QTest::newRow("31 December 2006, a Sunday in a year begun on a Sunday") << QDate(2006, 12, 31) << 53;
    QTest::newRow("31 December 2026") << QDate(2026, 12, 31) << 53;
}

void TestClock::weekBeginsOnSundayAndWeekOneHoldsNewYear()
{
    QFETCH(QDate, date);
    QFETCH(int, week);
    QCOMPARE(weekOfYear(date), week);
}

void TestClock::clockLineReadsDateTimeAndWeek_data()
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line");
    QTest::newRow("afternoon in US English") << QDateTime(QDate(2024, 3, 14), QTime(14, 46, 52)) << us
                                             << "Thu Mar 14 2024 2:46:52 PM     Week: 11";
    QTest::newRow("day below 10 has a leading zero, week none")
        << QDateTime(QDate(2007, 1, 1), QTime(9, 5, 3)) << us << "Mon Jan 01 2007 9:05:03 AM     Week: 1";
    QTest::newRow("midnight") << QDateTime(QDate(2000, 12, 31), QTime(0, 0, 0)) << us
                              << "Sun Dec 31 2000 12:00:00 AM     Week: 54";
    QTest::newRow("C locale reads as US English")
        << QDateTime(QDate(2024, 3, 14), QTime(14, 46, 52)) << QLocale::c()
        << "Thu Mar 14 2024 2:46:52 PM     Week: 11";
    QTest::newRow("names and time format in the user's language")
        << QDateTime(QDate(2024, 3, 14), QTime(14, 46, 52)) << QLocale(QLocale::German, QLocale::Germany)
        << u"Do. März 14 2024 14:46:52     Week: 11"_s;
    QTest::newRow("Spanish: the zone goes with its brackets")
        << QDateTime(QDate(2026, 12, 22), QTime(17, 33, 46)) << QLocale(QLocale::Spanish, QLocale::Spain)
        << u"mar dic 22 2026 17:33:46     Week: 52"_s;
    QTest::newRow("Taiwanese Chinese: the day period is written, no letter B, no brackets")
        << QDateTime(QDate(2026, 12, 22), QTime(17, 33, 46)) << QLocale(QLocale::Chinese, QLocale::Taiwan)
        << u"週二 12月 22 2026 下午5:33:46     Week: 52"_s;
    QTest::newRow("German of Germany")
        << QDateTime(QDate(2026, 12, 22), QTime(9, 5, 1)) << QLocale(QLocale::German, QLocale::Germany)
        << u"Di. Dez. 22 2026 09:05:01     Week: 52"_s;
    // The time carries a named zone, so a zone field left in the format would show up in the line.
    QTest::newRow("a zone-aware time gets no zone name")
        << QDateTime(QDate(2024, 7, 4), QTime(23, 59, 59), QTimeZone("America/New_York")) << us
        << "Thu Jul 04 2024 11:59:59 PM     Week: 27";
}

void TestClock::clockLineReadsDateTimeAndWeek()
{
    QFETCH(QDateTime, now);
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    QCOMPARE(clockText(now, locale), line);
}

void TestClock::everyLocaleWritesACleanTime_data()
{
    QTest::addColumn<QLocale>("locale");
    QSet<QString> named;
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        QString name = locale.name();
        // QLocale::name() leaves out the script, so Serbian in Latin and in Cyrillic letters are
        // both sr_RS. Adding the script tells their rows apart.
        if (named.contains(name)) // a language written in more than one script
            name += u' ' + QLocale::scriptToString(locale.script());
        named.insert(name);
        QTest::newRow(qPrintable(name)) << locale;
    }
}

// No zone, no brackets or separators it leaves behind, no letter that Qt would show as itself.
void TestClock::everyLocaleWritesACleanTime()
{
    QFETCH(QLocale, locale);
    const QString format = clockTimeFormat(locale);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Text between single quotes is literal in a Qt format. A doubled quote flips the flag
        // twice and so leaves it as it was.
        if (c == u'\'')
            quoted = !quoted;
        const bool asciiLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (quoted || !asciiLetter)
            continue;
        // P is a format letter only right after an A, as in "AP". Testing i > 0 first keeps the
        // look back inside the string.
        const bool amPm = (c == u'p' || c == u'P') && i > 0 && QString("aA").contains(format[i - 1]);
        // The zone letter t is not in the set, so it fails here, as does any other unquoted letter
        // that is not part of a time.
        QVERIFY2(QString("hHmszaA").contains(c) || amPm, qPrintable(format));
    }

    // A morning and an afternoon time, so that both day periods are written in locales with a
    // 12-hour clock.
    for (const QTime time : {QTime(9, 5, 1), QTime(17, 33, 46)}) {
        const QString line = clockText(QDateTime(QDate(2026, 12, 22), time), locale);
        QVERIFY2(line.endsWith("     Week: 52"), qPrintable(line));
        // The ending was checked just above, so exactly those 13 characters are cut. Its five
        // spaces would otherwise always match the double space looked for below.
        const QString dateAndTime = line.chopped(QString("     Week: 52").size());
        for (const char *stray : {"()", "[]", "( )", "[ ]", "  ", ",,", " ,"})
            QVERIFY2(!dateAndTime.contains(stray), qPrintable(line));
        QVERIFY2(dateAndTime == dateAndTime.trimmed(), qPrintable(line));
        QVERIFY2(!dateAndTime.endsWith(u',') && !dateAndTime.endsWith(u'('), qPrintable(line));
    }
}

// Only dates, locales and strings are used, so a main without a GUI application is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
