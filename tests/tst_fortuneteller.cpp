// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/fakewindow.h"
#include "tests/testfiles.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortuneteller.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace fortunes;
using namespace Qt::StringLiterals;

namespace {

// Hands out the given values of r in turn, then 0.
RandomSource scripted(const std::shared_ptr<QList<double>> &values)
{
    return [values] { return values->isEmpty() ? 0.0 : values->takeFirst(); };
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QStringList displayForms(const QStringList &fortunes)
{
    QStringList forms;
    for (const QString &fortune : fortunes)
        forms.append(displayForm(fortune));
    return forms;
}

} // namespace

class TestFortuneTeller : public QObject
{
    Q_OBJECT

private slots:
    void loadThatFindsNoLinesBeepsAndShowsNothing_data();
    void loadThatFindsNoLinesBeepsAndShowsNothing();
    void startUpShowsOneFortuneAndTakesItOut();
    void displayFormPutsCapitalsOnTheFourthLine_data();
    void displayFormPutsCapitalsOnTheFourthLine();
    void drawIndexRoundsHalvesToEven_data();
    void drawIndexRoundsHalvesToEven();
    void middleOfThreeComesUpTwiceAsOften();
    void timeSeededDrawsDifferWithinOneTick();
    void everyNMinusOnethPressShowsEndOfCycle_data();
    void everyNMinusOnethPressShowsEndOfCycle();
    void pressThatEmptiesThePoolRefillsAndDrawsOnce();
    void emptyPoolShowsOnlyTheMessage();
    void refillThatFindsNoFortunes_data();
    void refillThatFindsNoFortunes();
    void oneLineFileNeverRunsOut();
    void everyLineOfALargeFileLoads_data();
    void everyLineOfALargeFileLoads();
    void startUpFailureLeavesEverythingAsItWas();
    void loadingNeverChangesTheFile();
};

void TestFortuneTeller::loadThatFindsNoLinesBeepsAndShowsNothing_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("missing file is created empty") << false;
    QTest::newRow("empty file") << true;
}

void TestFortuneTeller::loadThatFindsNoLinesBeepsAndShowsNothing()
{
    QFETCH(bool, fileExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (fileExists)
        writeFortuneFile(dir.path(), {});
    FakeWindow window;
    FortuneTeller teller(window, dir.path());

    teller.LoadFortunes();

    QCOMPARE(window.beeps, 1);
    QVERIFY(window.shown.isEmpty());
    QVERIFY(window.boxes.isEmpty());
    QVERIFY(window.pool.isEmpty());
    QFileInfo file(dir.filePath("fortunes.ini"));
    QVERIFY(file.isFile());
    QCOMPARE(file.size(), 0);
}

void TestFortuneTeller::startUpShowsOneFortuneAndTakesItOut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), "first\r\nsecond\r\nthird\r\n");
    FakeWindow window;
    FortuneTeller teller(window, dir.path(), scripted(std::make_shared<QList<double>>(QList{0.75})));

    teller.LoadFortunes();

    // 0.75 x 2 = 1.5 goes to the even neighbour, 2.
    QCOMPARE(window.shown, QStringList{"\r\n\r\n\r\nTHIRD"});
    QCOMPARE(window.pool, (QStringList{"first", "second"}));
    QCOMPARE(window.beeps, 0);
}

void TestFortuneTeller::displayFormPutsCapitalsOnTheFourthLine_data()
{
    QTest::addColumn<QString>("fortune");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain saying") << "good luck"
                                  << "\r\n\r\n\r\nGOOD LUCK";
    QTest::newRow("empty fortune is the line breaks alone") << ""
                                                            << "\r\n\r\n\r\n";
    QTest::newRow("letters beyond ASCII") << u"straße à ça"_s << u"\r\n\r\n\r\nSTRASSE À ÇA"_s;
    QTest::newRow("markup is just text") << "<b>hi</b>"
                                         << "\r\n\r\n\r\n<B>HI</B>";
    QTest::newRow("line feeds inside stay") << "a\nb"
                                            << "\r\n\r\n\r\nA\nB";
    QTest::newRow("control characters show as their pictures, tab stays")
        << QString::fromLatin1("n\0e\x1b"
                               "b\x07"
                               "d\x7f\tx\x01",
                               11)
        << u"\r\n\r\n\r\nN\u2400E\u241bB\u2407D\u2421\tX\u2401"_s;
    QTest::newRow("a saying past the limit is shown up to it, then an ellipsis")
        << QString(displayLimit + 1, u'a') << u"\r\n\r\n\r\n"_s + QString(displayLimit, u'A') + u'\u2026';
    QTest::newRow("a saying at the limit is shown whole")
        << QString(displayLimit, u'a') << u"\r\n\r\n\r\n"_s + QString(displayLimit, u'A');
    QTest::newRow("the limit never splits a surrogate pair")
        << QString(displayLimit - 1, u'a') + u"\U0001F600\U0001F600"_s
        << u"\r\n\r\n\r\n"_s + QString(displayLimit - 1, u'A') + u'\u2026';
}

void TestFortuneTeller::displayFormPutsCapitalsOnTheFourthLine()
{
    QFETCH(QString, fortune);
    QFETCH(QString, shown);
    QCOMPARE(displayForm(fortune), shown);
}

void TestFortuneTeller::drawIndexRoundsHalvesToEven_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<qsizetype>("last");
    QTest::addColumn<qsizetype>("index");
    QTest::newRow("zero") << 0.0 << qsizetype(2) << qsizetype(0);
    QTest::newRow("one item is always index 0") << 0.999999 << qsizetype(0) << qsizetype(0);
    QTest::newRow("0.5 goes down to 0") << 0.25 << qsizetype(2) << qsizetype(0);
    QTest::newRow("just above 0.5 goes up") << 0.2501 << qsizetype(2) << qsizetype(1);
    QTest::newRow("1.5 goes up to 2") << 0.75 << qsizetype(2) << qsizetype(2);
    QTest::newRow("just below 1.5 stays at 1") << 0.7499 << qsizetype(2) << qsizetype(1);
    QTest::newRow("2.5 goes down to 2") << 0.625 << qsizetype(4) << qsizetype(2);
    QTest::newRow("3.5 goes up to 4") << 0.875 << qsizetype(4) << qsizetype(4);
    QTest::newRow("two items, half each") << 0.5 << qsizetype(1) << qsizetype(0);
    QTest::newRow("r near 1 reaches the last item") << 0.9999 << qsizetype(1) << qsizetype(1);
    // In single precision 0.500000001 would already be 0.5 and round down.
    QTest::newRow("product is not rounded to single precision first")
        << (0.5 + 1e-9) / 32766.0 << qsizetype(32766) << qsizetype(1);
    QTest::newRow("last of a million") << 1.0 - 0x1.0p-53 << qsizetype(999999) << qsizetype(999999);
}

void TestFortuneTeller::drawIndexRoundsHalvesToEven()
{
    QFETCH(double, r);
    QFETCH(qsizetype, last);
    QFETCH(qsizetype, index);
    QCOMPARE(drawIndex(r, last), index);
}

void TestFortuneTeller::middleOfThreeComesUpTwiceAsOften()
{
    FakeWindow window;
    FortuneTeller teller(window, QString());
    QHash<QString, int> seen;
    constexpr int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        window.pool = QStringList{"a", "b", "c"};
        teller.DrawFortune();
        ++seen[window.fortuneText];
    }
    // Four standard deviations of a binomial count either way.
    const auto near = [](int count, double share) {
        const double expected = draws * share;
        return std::abs(count - expected) < 4 * std::sqrt(expected * (1 - share));
    };
    QVERIFY2(near(seen[displayForm("a")], 0.25), qPrintable(QString::number(seen[displayForm("a")])));
    QVERIFY2(near(seen[displayForm("b")], 0.50), qPrintable(QString::number(seen[displayForm("b")])));
    QVERIFY2(near(seen[displayForm("c")], 0.25), qPrintable(QString::number(seen[displayForm("c")])));
}

void TestFortuneTeller::timeSeededDrawsDifferWithinOneTick()
{
    TimeSeededRandom random([] { return qint64(12 * 3600 * 1000); });
    QSet<double> values;
    double previous = -1;
    for (int i = 0; i < 1000; ++i) {
        const double r = random();
        QVERIFY(r >= 0.0 && r < 1.0);
        QVERIFY(r != previous);
        previous = r;
        values.insert(r);
    }
    QCOMPARE(values.size(), 1000);
}

void TestFortuneTeller::everyNMinusOnethPressShowsEndOfCycle_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two lines: every press") << QStringList{"one", "two"};
    QTest::newRow("three lines") << QStringList{"one", "two", "three"};
    QTest::newRow("seven lines with an empty one and a repeat")
        << QStringList{"a", "", "b", "c", "b", "d", "e"};
}

// Drives the real generator through three whole cycles. After every press, the pool and the
// fortunes drawn since the last refill together are exactly the file's lines.
void TestFortuneTeller::everyNMinusOnethPressShowsEndOfCycle()
{
    QFETCH(QStringList, lines);
    const qsizetype n = lines.size();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), lines.join("\r\n").toUtf8());
    FakeWindow window;
    FortuneTeller teller(window, dir.path());

    teller.LoadFortunes();
    QCOMPARE(window.shown.size(), 1);
    QStringList drawn = window.shown;
    const QStringList all = sorted(displayForms(lines));

    for (qsizetype press = 1; press <= 3 * (n - 1); ++press) {
        const qsizetype before = window.shown.size();
        teller.DrawFortune();
        const QStringList now = window.shown.mid(before);
        if (press % (n - 1) == 0) {
            QCOMPARE(now.size(), 3);
            QCOMPARE(now.last(), endOfCycleText);
            drawn = QStringList{now.at(1)};
        } else {
            QCOMPARE(now.size(), 1);
            QVERIFY(now.first() != endOfCycleText);
            drawn += now.first();
        }
        QCOMPARE(sorted(displayForms(window.pool) + drawn), all);
    }
    QCOMPARE(window.beeps, 0);
    QVERIFY(window.boxes.isEmpty());
}

void TestFortuneTeller::pressThatEmptiesThePoolRefillsAndDrawsOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), "a\r\nb\r\nc\r\n");
    FakeWindow window;
    FortuneTeller teller(window, dir.path(),
                         scripted(std::make_shared<QList<double>>(QList{0.0, 0.6, 0.9, 0.25})));

    teller.LoadFortunes(); // a
    teller.DrawFortune();  // 0.6 x 1 rounds to 1: c
    QCOMPARE(window.pool, QStringList{"b"});

    teller.DrawFortune(); // b, the last one; the refill draws 0.25 x 2 = 0.5, down to a
    QCOMPARE(window.shown.mid(2), (QStringList{displayForm("b"), displayForm("a"), endOfCycleText}));
    QCOMPARE(window.pool, (QStringList{"b", "c"}));
    QCOMPARE(window.fortuneText, endOfCycleText);
}

void TestFortuneTeller::emptyPoolShowsOnlyTheMessage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakeWindow window;
    FortuneTeller teller(window, dir.path());
    teller.LoadFortunes();
    window.setFortuneText("left alone");
    writeFortuneFile(dir.path(), "not read again by a press\r\n");

    teller.DrawFortune();
    teller.DrawFortune();

    QCOMPARE(window.boxes.size(), 2);
    for (const FakeWindow::Box &box : std::as_const(window.boxes)) {
        QCOMPARE(box.caption, QString("NO FORTUNES:"));
        QCOMPARE(box.text,
                 QString("There are no fortunes in the fortune.ini file. Please see HELP to add fortunes"));
        QCOMPARE(box.icon, MessageIcon::Exclamation);
    }
    QCOMPARE(window.shown, QStringList{"left alone"});
    QVERIFY(window.pool.isEmpty());
    QCOMPARE(window.beeps, 1);
}

void TestFortuneTeller::refillThatFindsNoFortunes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("beeps");
    QTest::newRow("file emptied meanwhile") << "empty" << 1;
    QTest::newRow("file deleted meanwhile is created again") << "delete" << 1;
    QTest::newRow("file that cannot be read is skipped") << "directory" << 0;
}

void TestFortuneTeller::refillThatFindsNoFortunes()
{
    QFETCH(QString, change);
    QFETCH(int, beeps);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), "one\r\ntwo\r\n");
    FakeWindow window;
    FortuneTeller teller(window, dir.path());
    teller.LoadFortunes();
    QCOMPARE(window.pool.size(), 1);

    const QString path = dir.filePath("fortunes.ini");
    if (change == "empty") {
        writeFortuneFile(dir.path(), {});
    } else {
        QVERIFY(QFile::remove(path));
        if (change == "directory")
            QVERIFY(QDir(dir.path()).mkdir("fortunes.ini"));
    }

    teller.DrawFortune();
    QCOMPARE(window.fortuneText, endOfCycleText);
    QCOMPARE(window.beeps, beeps);
    QVERIFY(window.pool.isEmpty());
    QVERIFY(window.boxes.isEmpty());
    QVERIFY(QFileInfo::exists(path));

    teller.DrawFortune();
    QCOMPARE(window.boxes.size(), 1);
    QCOMPARE(window.fortuneText, endOfCycleText);
}

void TestFortuneTeller::oneLineFileNeverRunsOut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), "the only one\r\n");
    FakeWindow window;
    FortuneTeller teller(window, dir.path());

    teller.LoadFortunes();
    QVERIFY(QFile::remove(dir.filePath("fortunes.ini"))); // a refill would now find nothing
    for (int press = 0; press < 5; ++press)
        teller.DrawFortune();

    QCOMPARE(window.shown, QStringList(6, displayForm("the only one")));
    QCOMPARE(window.pool, QStringList{"the only one"});
    QVERIFY(window.boxes.isEmpty());
    QCOMPARE(window.beeps, 0);
    QVERIFY(!QFileInfo::exists(dir.filePath("fortunes.ini")));
}

void TestFortuneTeller::everyLineOfALargeFileLoads_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("32,767 lines") << 32767;
    QTest::newRow("32,768 lines") << 32768;
    QTest::newRow("100,000 lines") << 100000;
}

void TestFortuneTeller::everyLineOfALargeFileLoads()
{
    QFETCH(int, lines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFortuneFile(dir.path(), numberedFortunes(lines));
    FakeWindow window;
    FortuneTeller teller(window, dir.path(),
                         scripted(std::make_shared<QList<double>>(QList{0.0, 1.0 - 0x1.0p-53})));

    teller.LoadFortunes();
    QCOMPARE(window.beeps, 0);
    QCOMPARE(window.fortuneText, displayForm("saying 0"));
    QCOMPARE(window.pool.size(), lines - 1);

    teller.DrawFortune(); // r just below 1 reaches the very last line
    QCOMPARE(window.fortuneText, displayForm(u"saying %1"_s.arg(lines - 1)));
    QCOMPARE(window.pool.size(), lines - 2);
}

void TestFortuneTeller::startUpFailureLeavesEverythingAsItWas()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("fortunes.ini"));
    FakeWindow window;
    FortuneTeller teller(window, dir.path());

    QVERIFY_THROWS_EXCEPTION(FortuneFileError, teller.LoadFortunes());
    QVERIFY(window.pool.isEmpty());
    QVERIFY(window.shown.isEmpty());
    QCOMPARE(window.beeps, 0);
}

void TestFortuneTeller::loadingNeverChangesTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray bytes("\xef\xbb\xbf"
                           "one\r\ntwo\nstill two\r\rfour \xe9\r\n\r\n");
    writeFortuneFile(dir.path(), bytes);
    const QDateTime modified = QFileInfo(dir.filePath("fortunes.ini")).lastModified();
    FakeWindow window;
    FortuneTeller teller(window, dir.path());

    teller.LoadFortunes();
    for (int press = 0; press < 20; ++press)
        teller.DrawFortune();

    QCOMPARE(readFortuneFileBytes(dir.path()), bytes);
    QCOMPARE(QFileInfo(dir.filePath("fortunes.ini")).lastModified(), modified);
}

QTEST_GUILESS_MAIN(TestFortuneTeller)
#include "tst_fortuneteller.moc"
