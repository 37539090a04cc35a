// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/fittedtext.h"

#include <QFontMetricsF>
#include <QTest>

using namespace window;
using namespace Qt::StringLiterals;

// Fitting a line to its width: the clock line's, whose week never gives way.
class TestFittedText : public QObject
{
    Q_OBJECT

private slots:
    void lineShrinksThenGivesWayBeforeItsEnd_data();
    void lineShrinksThenGivesWayBeforeItsEnd();
};

void TestFittedText::lineShrinksThenGivesWayBeforeItsEnd_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<qreal>("width"); // in widths of the line at its own size
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("cut");
    const QString clock = u"Thu Mar 14 2024 2:46:52 PM     Week: 11"_s;
    QTest::newRow("fits at its own size") << clock << 1.2 << false << false;
    QTest::newRow("a little too long: smaller, whole") << clock << 0.8 << true << false;
    QTest::newRow("too long at the floor: the date and time give way, not the week")
        << clock << 0.3 << true << true;
    QTest::newRow("no room beside the week: the week alone") << clock << 0.05 << true << true;
}

void TestFittedText::lineShrinksThenGivesWayBeforeItsEnd()
{
    QFETCH(QString, line);
    QFETCH(qreal, width);
    QFETCH(bool, shrinks);
    QFETCH(bool, cut);
    QFont font(u"DejaVu Sans"_s);
    font.setPointSizeF(13.5);
    // Measured with the font at hand rather than written in pixels, so the rows mean the same
    // where another font stands in for the named one.
    const qreal room = width * QFontMetricsF(font).horizontalAdvance(line);
    const QString week = u"     Week: 11"_s;

    const FittedText fitted = fitLineKeepingEnd(line, week.size(), font, room, 7);

    QCOMPARE(fitted.pointSize < 13.5, shrinks);
    QVERIFY(fitted.pointSize >= 7);
    QCOMPARE(fitted.cut, cut);
    QVERIFY2(fitted.text.endsWith(week), qPrintable(fitted.text));
    QFont shown = font;
    shown.setPointSizeF(fitted.pointSize);
    if (cut) {
        QCOMPARE(fitted.pointSize, 7.0);
        QVERIFY(fitted.text.size() < line.size());
        // The week is left out of the measuring, as in the 0.05 row it is wider than the room by
        // itself.
        QVERIFY(QFontMetricsF(shown).horizontalAdvance(fitted.text.chopped(week.size())) <= room);
        // With nothing left before the week there is nothing to mark as cut, so no ellipsis is
        // asked for.
        QVERIFY(fitted.text.chopped(week.size()).isEmpty() || fitted.text.contains(u'\u2026'));
    } else {
        QCOMPARE(fitted.text, line);
        QVERIFY(QFontMetricsF(shown).horizontalAdvance(line) <= room);
    }
}

QTEST_MAIN(TestFittedText)
#include "tst_fittedtext.moc"
