// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/enterpushbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using window::EnterPushButton;

namespace {

// A key event as a window system hands it over: which key, pressed or let go, when (in the
// window system's milliseconds), whether the toolkit marked it as a repeat, and which widget
// takes it.
struct Key
{
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    quint64 time = 0;
    bool markedRepeat = false;
    bool toTheBox = false;   // to another widget of the program, such as a box over the window
    bool toNoWidget = false; // to an object that is no widget, as a window's handle is
};

Key press(int key, quint64 time, bool markedRepeat = false)
{
    return {QEvent::KeyPress, key, time, markedRepeat};
}
Key release(int key, quint64 time, bool markedRepeat = false)
{
    return {QEvent::KeyRelease, key, time, markedRepeat};
}
Key toTheBox(Key key)
{
    key.toTheBox = true;
    return key;
}
Key toNoWidget(Key key)
{
    key.toNoWidget = true;
    return key;
}

// What X sends for a key held from `down` for `repeats` repeats: a press, then a release and
// a press at the same time every 33 ms from 500 ms on, none marked, then the last release.
QList<Key> heldUnmarked(int key, quint64 down, int repeats)
{
    QList<Key> keys{press(key, down)};
    for (int i = 0; i < repeats; ++i) {
        const quint64 at = down + 500 + 33 * quint64(i);
        keys << release(key, at) << press(key, at);
    }
    keys << release(key, down + 500 + 33 * quint64(repeats) + 10);
    return keys;
}

} // namespace

Q_DECLARE_METATYPE(Key)

// The window's button on its own: Enter and Space press it, and a key held down presses it
// once however the window system repeats the key.
class TestEnterPushButton : public QObject
{
    Q_OBJECT

private slots:
    void heldKeyPressesOnce_data();
    void heldKeyPressesOnce();
};

void TestEnterPushButton::heldKeyPressesOnce_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("clicks");
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
        const QByteArray name = QKeySequence(key).toString().toLatin1();
        QTest::addRow("%s tapped twice", name.constData())
            << QList<Key>{press(key, 100), release(key, 180), press(key, 400), release(key, 470)} << 2;
        QTest::addRow("%s held, X's repeats unmarked", name.constData()) << heldUnmarked(key, 100, 45) << 1;
        QTest::addRow("%s held, presses with no release between", name.constData())
            << QList<Key>{press(key, 100), press(key, 600), press(key, 633), press(key, 666),
                          release(key, 700)}
            << 1;
        QTest::addRow("%s held, repeats marked by the toolkit", name.constData())
            << QList<Key>{press(key, 100),         release(key, 600, true), press(key, 600, true),
                          release(key, 633, true), press(key, 633, true),   release(key, 700)}
            << 1;
        // The press opened a box (Space presses as it is let go, which X's first repeat
        // does), and the box took the repeats: the repeat that reaches the button once the
        // box has gone presses nothing.
        const QList<Key> overABox = key == Qt::Key_Space
                                        ? QList<Key>{press(key, 100),           release(key, 600),
                                                     toTheBox(press(key, 600)), toTheBox(release(key, 633)),
                                                     press(key, 633),           release(key, 700)}
                                        : QList<Key>{press(key, 100),           toTheBox(release(key, 600)),
                                                     toTheBox(press(key, 600)), toTheBox(release(key, 633)),
                                                     press(key, 633),           release(key, 700)};
        QTest::addRow("%s held over a box", name.constData()) << overABox << 1;
        // A box closed by a press: its release reaches the window before any of its widgets has
        // the focus again, and the next press is a press of its own.
        QTest::addRow("%s closing a box, its release to no widget", name.constData()) << QList<Key>{
            press(key, 100), release(key, 180), toTheBox(press(key, 500)), toNoWidget(release(key, 560)),
            press(key, 900), release(key, 960)} << 2;
        // Its release lost altogether: the focus coming back to the button lets the key go.
        QTest::addRow("%s closing a box, its release lost", name.constData()) << QList<Key>{
            press(key, 100), release(key, 180), toTheBox(press(key, 500)), Key{QEvent::FocusIn, key, 0},
            press(key, 900), release(key, 960)} << 2;
        // Events a program makes carry no time, and press as they come.
        QTest::addRow("%s tapped three times with no time", name.constData())
            << QList<Key>{press(key, 0),   release(key, 0), press(key, 0),
                          release(key, 0), press(key, 0),   release(key, 0)}
            << 3;
    }
}

void TestEnterPushButton::heldKeyPressesOnce()
{
    QFETCH(QList<Key>, keys);
    QFETCH(int, clicks);
    QWidget window;
    EnterPushButton button(QStringLiteral("Fortune Cookie Me Please"), &window);
    QWidget box(&window);
    QObject noWidget;
    QSignalSpy clicked(&button, &QPushButton::clicked);

    for (const Key &key : keys) {
        if (key.type == QEvent::FocusIn) {
            QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(&button, &focus);
            continue;
        }
        QKeyEvent event(key.type, key.key, key.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
                        key.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                        key.markedRepeat);
        event.setTimestamp(key.time);
        QObject *const target = key.toNoWidget ? &noWidget
                                : key.toTheBox ? &box
                                               : static_cast<QObject *>(&button);
        QApplication::sendEvent(target, &event);
    }
    QCOMPARE(clicked.count(), clicks);
}

QTEST_MAIN(TestEnterPushButton)
#include "tst_enterpushbutton.moc"
