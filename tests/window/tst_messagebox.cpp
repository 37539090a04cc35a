// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/window/modalboxes.h"

#include "window/messagebox.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

// The window's message box on its own: a plain text shown and read as it is, its caption,
// icon and one OK button, the same box when the same text comes up again, and its place
// while its window is not on show yet.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTextAsItIs_data();
    void showsItsTextAsItIs();
    void sameTextComesUpInTheSameBox();
    void boxOfAWindowNotYetShownIsCentredOnTheScreen();
};

void TestMessageBox::showsItsTextAsItIs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("shown"); // as the label shows it and a screen reader reads it
    QTest::newRow("plain, with no icon")
        << u"Use the ENTER KEY"_s << QMessageBox::NoIcon << u"Use the ENTER KEY"_s;
    QTest::newRow("a warning") << u"There are no fortunes"_s << QMessageBox::Warning
                               << u"There are no fortunes"_s;
    QTest::newRow("markup stays text")
        << u"<b>bold</b> &amp;"_s << QMessageBox::NoIcon << u"<b>bold</b> &amp;"_s;
    QTest::newRow("an ampersand is no access key")
        << u"Tom & Jerry"_s << QMessageBox::NoIcon << u"Tom & Jerry"_s;
    QTest::newRow("a lone CR breaks the line") << u"one\rtwo"_s << QMessageBox::NoIcon << u"one\ntwo"_s;
}

void TestMessageBox::showsItsTextAsItIs()
{
    QFETCH(QString, text);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, shown);
    QMainWindow owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    const QList<SeenBox> boxes =
        pressOkOnEveryBox([&] { window::showMessageBox(&owner, u"CAPTION:"_s, text, icon); });

    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].caption, u"CAPTION:"_s);
    QCOMPARE(boxes[0].text, shown);
    QCOMPARE(boxes[0].icon, icon);
    QCOMPARE(boxes[0].buttons, QMessageBox::Ok);
    QCOMPARE(boxes[0].owner, &owner);
    QVERIFY(boxes[0].shownAsItIs);
}

// A screen reader still holding the box it read last finds it again.
void TestMessageBox::sameTextComesUpInTheSameBox()
{
    QMainWindow owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QList<const QMessageBox *> seen;
    lookAtEveryBox(
        [&owner] {
            for (const QString &text : {u"the same"_s, u"another"_s, u"the same"_s})
                window::showMessageBox(&owner, u"HELP:"_s, text, QMessageBox::NoIcon);
        },
        [&seen](QMessageBox *box) {
            seen.append(box);
            return true;
        });

    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[0], seen[2]);
    QVERIFY(seen[0] != seen[1]);
}

// At start-up the window is not shown yet, and sits nowhere in particular: a box about the
// fortune file is centred on the screen, not on it.
void TestMessageBox::boxOfAWindowNotYetShownIsCentredOnTheScreen()
{
    QMainWindow owner;
    owner.move(0, 0);
    const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
    const auto centred = [&screen](const QPoint &centre) { return (centre - screen).manhattanLength() <= 4; };
    // The box is centred as it shows and again once it is first exposed, which on a slow
    // machine (qemu) comes a while later: it is given 5 s to get there.
    QPoint centre;
    QElapsedTimer shown;
    lookAtEveryBox(
        [&owner] {
            window::showMessageBox(&owner, u"Tavrik Fortune Teller"_s,
                                   u"The fortune file could not be read"_s, QMessageBox::Warning);
        },
        [&](QMessageBox *box) {
            if (!shown.isValid())
                shown.start();
            centre = box->frameGeometry().center();
            return centred(centre) || shown.elapsed() > 5000;
        });

    QVERIFY2(centred(centre), qPrintable(u"centred at %1,%2, the screen at %3,%4"_s.arg(centre.x())
                                             .arg(centre.y())
                                             .arg(screen.x())
                                             .arg(screen.y())));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
