// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/boxtext.h"

#include <QTest>

using namespace window;
using namespace Qt::StringLiterals;

// Checks how a saying is turned into what the window shows and what a tooltip or screen reader is
// told. Each data row gives a raw saying with both expected results, and the single test function
// passes the saying to sayingInBox() and compares the two fields it returns. The rows go from
// plain text and control characters to the two length limits, which are taken from the program's
// own constants, so the rows follow if these change. No window is needed.
class TestBoxText : public QObject
{
    Q_OBJECT

private slots:
    void sayingShowsInCapitalsOnTheFourthLine_data();
    void sayingShowsInCapitalsOnTheFourthLine();
};

void TestBoxText::sayingShowsInCapitalsOnTheFourthLine_data()
{
    QTest::addColumn<QString>("saying");
    QTest::addColumn<bool>("goesOn"); // past what was drawn of it
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("told"); // what a tooltip and a screen reader are given
    QTest::newRow("plain saying") << "good luck" << false << "\r\n\r\n\r\nGOOD LUCK"
                                  << "GOOD LUCK";
    QTest::newRow("empty saying is the line breaks alone") << "" << false << "\r\n\r\n\r\n"
                                                           << "";
    QTest::newRow("a saying that begins with blank lines keeps them")
        << "\n\nlate" << false << "\r\n\r\n\r\n\n\nLATE"
        << "\n\nLATE";
    QTest::newRow("letters beyond ASCII")
        << u"straße à ça"_s << false << u"\r\n\r\n\r\nSTRASSE À ÇA"_s << u"STRASSE À ÇA"_s;
    QTest::newRow("markup is just text") << "<b>hi</b>" << false << "\r\n\r\n\r\n<B>HI</B>"
                                         << "<B>HI</B>";
    QTest::newRow("line feeds inside stay") << "a\nb" << false << "\r\n\r\n\r\nA\nB"
                                            << "A\nB";
    QTest::newRow("control characters show as their pictures, tab stays")
        << QString::fromLatin1("n\0e\x1b"
                               "b\x07"
                               "d\x7f\tx\x01",
                               11)
        << false << u"\r\n\r\n\r\nN\u2400E\u241bB\u2407D\u2421\tX\u2401"_s
        << u"N\u2400E\u241bB\u2407D\u2421\tX\u2401"_s;
    QTest::newRow("C1 controls show as the replacement character")
        << u"a\u0081b\u009dc\u0085\u00a0"_s << false << u"\r\n\r\n\r\nA\ufffdB\ufffdC\ufffd\u00a0"_s
        << u"A\ufffdB\ufffdC\ufffd\u00a0"_s;
    QTest::newRow("a saying that goes on ends in an ellipsis")
        << u"to be continued"_s << true << u"\r\n\r\n\r\nTO BE CONTINUED\u2026"_s
        << u"TO BE CONTINUED\u2026"_s;
    QTest::newRow("a saying at the tooltip's limit is told whole")
        << QString(toolTipLimit, u'a') << false << u"\r\n\r\n\r\n"_s + QString(toolTipLimit, u'A')
        << QString(toolTipLimit, u'A');
    QTest::newRow("the tooltip's limit never splits a surrogate pair")
        << QString(toolTipLimit - 1, u'a') + u"\U0001F600"_s << false
        << u"\r\n\r\n\r\n"_s + QString(toolTipLimit - 1, u'A') + u"\U0001F600"_s
        << QString(toolTipLimit - 1, u'A') + u'\u2026';
}

// The box's text puts the saying on the fourth line; the saying in it, as a tooltip and a
// screen reader get it, is the same without the three line breaks, up to a limit of its own.
void TestBoxText::sayingShowsInCapitalsOnTheFourthLine()
{
    QFETCH(QString, saying);
    QFETCH(bool, goesOn);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    const BoxText box = sayingInBox(saying, goesOn);
    QCOMPARE(box.text, shown);
    QCOMPARE(box.saying, told);
}

QTEST_GUILESS_MAIN(TestBoxText)
#include "tst_boxtext.moc"
