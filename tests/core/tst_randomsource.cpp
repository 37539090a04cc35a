// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/randomsource.h"

#include <QSet>
#include <QTest>

using namespace fortunes;

// Checks that a fraction r and a last index become the index nearest r × last, ties going to the
// even neighbour, and that a random source given an unmoving time still yields distinct fractions.
// Qt Test runs the index check once per table row, pairing the data slot with its namesake by the
// _data suffix.
class TestRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void drawIndexRoundsHalvesToEven_data();
    void drawIndexRoundsHalvesToEven();
    void timeSeededDrawsDifferWithinOneTick();
};

void TestRandomSource::drawIndexRoundsHalvesToEven_data()
{
    // Names and types here must match the QFETCH calls exactly, or the fetch fails at run time.
    QTest::addColumn<double>("r");
    QTest::addColumn<qsizetype>("last");
    QTest::addColumn<qsizetype>("index");
    QTest::newRow("zero") << 0.0 << qsizetype(2) << qsizetype(0);
    QTest::newRow("one item is always index 0") << 0.999999 << qsizetype(0) << qsizetype(0);
    // 0.25, 0.75, 0.625 and 0.875 are exact in binary, so their products are true ties: 0.25 × 2
    // is exactly 0.5.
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
    // The largest double below 1.
    QTest::newRow("last of a million") << 1.0 - 0x1.0p-53 << qsizetype(999999) << qsizetype(999999);
}

void TestRandomSource::drawIndexRoundsHalvesToEven()
{
    QFETCH(double, r);
    QFETCH(qsizetype, last);
    QFETCH(qsizetype, index);
    QCOMPARE(drawIndex(r, last), index);
}

void TestRandomSource::timeSeededDrawsDifferWithinOneTick()
{
    // Each call returns 43,200,000, so differences between draws cannot come from the time.
    TimeSeededRandom random([] { return qint64(12 * 3600 * 1000); });
    QSet<double> values;
    // Outside the valid range, so the first draw cannot match it.
    double previous = -1;
    for (int i = 0; i < 1000; ++i) {
        const double r = random();
        QVERIFY(r >= 0.0 && r < 1.0);
        QVERIFY(r != previous);
        previous = r;
        values.insert(r);
    }
    // Also catches repeats that are not adjacent, which the comparison with the previous draw
    // misses.
    QCOMPARE(values.size(), 1000);
}

QTEST_GUILESS_MAIN(TestRandomSource)
#include "tst_randomsource.moc"
