// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/window/offscreenwarnings.h"

#include "window/fonts.h"
#include "window/fortunebox.h"

#include <QGlyphRun>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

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
    void markupShowsAsPlainText();
    void emojiShowsInColourAmongCapitals();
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

void TestFortuneBox::markupShowsAsPlainText()
{
    FortuneBox box;
    box.showSaying(u"<b>hi</b> &amp;"_s, false);
    QCOMPARE(box.toPlainText(), u"\n\n\n<B>HI</B> &AMP;"_s);
}

// A saying with an emoji shows the emoji drawn, in its colours, with the words around it in
// capitals as ever: not the empty box of a glyph no font has.
void TestFortuneBox::emojiShowsInColourAmongCapitals()
{
    FortuneBox box;
    box.resize(481, 265);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showSaying(u"good luck \U0001F600 to you"_s, false);
    const QString saying = u"GOOD LUCK \U0001F600 TO YOU"_s;
    QCOMPARE(box.toPlainText(), u"\n\n\n"_s + saying);

    QTextLayout layout(saying, box.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes())
            QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName() + " has no glyph for a character"));
    }
    // The box is cyan and its text dark blue: the emoji's face is the only warm colour in it.
    const QImage shown = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int warm = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            warm += pixel.red() > 150 && pixel.green() > 100 && pixel.blue() < 100 ? 1 : 0;
        }
    }
    QVERIFY2(warm > 50, qPrintable(u"%1 warm pixels"_s.arg(warm)));
}

QTEST_MAIN(TestFortuneBox)
#include "tst_fortunebox.moc"
