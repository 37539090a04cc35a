// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/window/offscreenwarnings.h"

#include "window/fonts.h"
#include "window/fortunebox.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using window::FortuneBox;

// The fortune box on its own, at the window's size for it: a saying in capitals on its fourth
// line at the largest size at which it fits, its tooltip where it shows cut, and the saying
// it tells a screen reader of.
class TestFortuneBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ignoreOffscreenSizeHintWarnings(); }
    void showsASayingFittedAndTellsOfIt_data();
    void showsASayingFittedAndTellsOfIt();
};

void TestFortuneBox::showsASayingFittedAndTellsOfIt_data()
{
    QTest::addColumn<QString>("saying");
    QTest::addColumn<bool>("shrunk");  // below the box's own size
    QTest::addColumn<bool>("tooltip"); // the whole saying in a tooltip, as the box shows it cut
    QTest::newRow("a short saying: whole, at the box's size") << u"good luck"_s << false << false;
    QTest::newRow("a longer one: shrunk to fit") << u"long words "_s.repeated(20).trimmed() << true << false;
    QTest::newRow("one too long at the smallest size: cut, whole in its tooltip")
        << u"long words "_s.repeated(300).trimmed() << true << true;
}

void TestFortuneBox::showsASayingFittedAndTellsOfIt()
{
    QFETCH(QString, saying);
    QFETCH(bool, shrunk);
    QFETCH(bool, tooltip);
    FortuneBox box;
    box.resize(481, 265);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy shown(&box, &FortuneBox::textShown);

    box.showSaying(saying, false);
    QCOMPARE(shown.count(), 1);
    // In capitals, as the box shows it and a screen reader reads it.
    QCOMPARE(shown.first().first().toString(), saying.toUpper());
    QVERIFY2(box.toPlainText().startsWith(u"\n\n\n"_s + saying.toUpper().left(20)),
             qPrintable(box.toPlainText().left(40)));
    QCOMPARE(box.font().pointSizeF() < window::fortuneFont().pointSizeF(), shrunk);
    QCOMPARE(!box.toolTip().isEmpty(), tooltip);
    // Cut, the box holds less of the saying than its tooltip does.
    if (tooltip)
        QVERIFY(box.toolTip().count(u"LONG WORDS"_s) > box.toPlainText().count(u"LONG WORDS"_s));

    // A text shown as it is takes the tooltip away.
    box.showText(u"the end"_s);
    QCOMPARE(box.toPlainText(), u"the end"_s);
    QVERIFY(box.toolTip().isEmpty());
    QCOMPARE(shown.count(), 2);
}

QTEST_MAIN(TestFortuneBox)
#include "tst_fortunebox.moc"
