// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/desktop/accessibletree.h"
#include "tests/desktop/desktopsession.h"
#include "tests/testfiles.h"

#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <cstdint>

using namespace Qt::StringLiterals;

// The real program in a real X server under a real window manager, used as a person uses
// it: with the keyboard, the mouse and the window's close command.
class TestDesktopWindow : public DesktopTestCase
{
    Q_OBJECT

private slots:
    void windowIsFixedAndKeysDrawFortunes();
    void toolkitOptionsTakeEffect_data();
    void toolkitOptionsTakeEffect();
    void closingTheWindowEndsTheProgram_data();
    void closingTheWindowEndsTheProgram();
    void keyboardStaysOnTheButtonAfterTheMenuBar_data();
    void keyboardStaysOnTheButtonAfterTheMenuBar();
    void unreadableFortuneFileIsReportedAndEndsWithFailure();
    void sayingOfTenMegabytesShowsCutAndTheWindowAnswers();
    void windowLargerThanTheScreenKeepsItsTitleBarOnIt();
};

void TestDesktopWindow::windowIsFixedAndKeysDrawFortunes()
{
    writeFortuneFile(m_session.programFolder(), numberedFortunes(40));
    m_session.startProgram();
    const QString window = m_session.waitForWindow("^The Tavrik");
    QVERIFY2(!window.isEmpty(), "the main window did not appear");

    QCOMPARE(m_session.runOnDisplay("xdotool", {"getwindowname", window}),
             QString("The Tavrik (who is not even Chinese) Fortune Teller"));
    const QString hints = m_session.runOnDisplay("xprop", {"-id", window, "WM_NORMAL_HINTS"});
    QVERIFY2(hints.contains("minimum size: 508 by "), qPrintable(hints));
    const QString minimum = QRegularExpression("minimum size: (\\d+ by \\d+)").match(hints).captured(1);
    const QString maximum = QRegularExpression("maximum size: (\\d+ by \\d+)").match(hints).captured(1);
    QCOMPARE(maximum, minimum);
    const QString actions = m_session.runOnDisplay("xprop", {"-id", window, "_NET_WM_ALLOWED_ACTIONS"});
    QVERIFY2(actions.contains("_NET_WM_ACTION_CLOSE") && actions.contains("_NET_WM_ACTION_MINIMIZE"),
             qPrintable(actions));
    QVERIFY2(!actions.contains("MAXIMIZE") && !actions.contains("RESIZE"), qPrintable(actions));
    // The Motif hints offer no maximise box and no maximising; minimise and close stay.
    const QStringList motif = m_session.runOnDisplay("xprop", {"-id", window, "_MOTIF_WM_HINTS"})
                                  .section('=', 1)
                                  .split(',', Qt::SkipEmptyParts);
    QCOMPARE(motif.size(), 5);
    const uint functions = motif[1].trimmed().toUInt(nullptr, 16);
    const uint decorations = motif[2].trimmed().toUInt(nullptr, 16);
    QVERIFY2(!(functions & 0x10) && (functions & 0x08) && (functions & 0x20), qPrintable(motif.join(',')));
    QVERIFY2(!(decorations & 0x40) && (decorations & 0x20), qPrintable(motif.join(',')));

    // The icon in every rendition, so that a taskbar at any scale has a sharp one: the
    // larger ones come a moment after the window.
    for (const char *size : {"32 x 32", "48 x 48", "64 x 64", "128 x 128", "256 x 256"})
        QTRY_VERIFY2_WITH_TIMEOUT(
            m_session.runOnDisplay("xprop", {"-len", "1000000", "-id", window, "_NET_WM_ICON"})
                .contains(u"Icon (%1)"_s.arg(size)),
            size, 5000);

    // The class the desktop entry names as its StartupWMClass, so that a dock pairs the two.
    const QString windowClass = m_session.runOnDisplay("xprop", {"-id", window, "WM_CLASS"});
    QVERIFY2(windowClass.endsWith(", \"Tavrik Fortune Teller\""), qPrintable(windowClass));

    // Centred by its frame.
    // The window is put right once the window manager has framed it: wait for that.
    QRect frame;
    const auto centred = [&frame](int within) {
        return qAbs(frame.center().x() - 511) <= within && qAbs(frame.center().y() - 383) <= within;
    };
    const bool centredInTime = QTest::qWaitFor(
        [&] {
            frame = m_session.frameOf(window);
            return centred(1);
        },
        5000);
    QVERIFY2(frame.height() > 417, "the window manager put no frame on the window");
    QVERIFY2(
        centredInTime,
        qPrintable(
            u"frame at %1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));

    const QString geometry = m_session.runOnDisplay("xdotool", {"getwindowgeometry", window});
    m_session.runOnDisplay("xdotool", {"windowsize", window, "900", "700"});
    QTest::qWait(300);
    QCOMPARE(m_session.runOnDisplay("xdotool", {"getwindowgeometry", window}), geometry);

    bool ok = false;
    m_session.runOnDisplay("xdotool", {"windowactivate", "--sync", window}, &ok);
    QVERIFY(ok);
    QByteArray shown = m_session.grabFortuneBox(window);
    QVERIFY(!shown.isEmpty());
    for (const char *key : {"Return", "space", "KP_Enter"}) {
        m_session.runOnDisplay("xdotool", {"key", key}, &ok);
        QVERIFY(ok);
        QByteArray now;
        const auto changed = [&] {
            now = m_session.grabFortuneBox(window);
            return now != shown;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(changed(), key, 5000);
        shown = now;
    }
    QCOMPARE(m_session.program().state(), QProcess::Running);
}

namespace {

// How a person closes the window.
enum class Closing : std::uint8_t
{
    WindowManager, // its close command, Alt+F4
    FileExit,      // File, then Exit, with the mouse
    Destroyed,     // destroyed by another client, as `xdotool windowclose` does
};

} // namespace

Q_DECLARE_METATYPE(Closing)

namespace {

// What a toolkit option on the command line gives the window.
enum class Effect : std::uint8_t
{
    Title,    // the title "Fortunes here"
    Position, // its top left at 40, 30
    Icon,     // a 20 x 20 icon of its own, and no other
};

} // namespace

void TestDesktopWindow::toolkitOptionsTakeEffect_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Effect>("effect");
    const QString title = u"Fortunes here"_s;
    QTest::newRow("-qwindowtitle T") << QStringList{"-qwindowtitle", title} << Effect::Title;
    QTest::newRow("-qwindowtitle=T") << QStringList{"-qwindowtitle=" + title} << Effect::Title;
    QTest::newRow("-title=T") << QStringList{"-title=" + title} << Effect::Title;
    QTest::newRow("-geometry +40+30") << QStringList{"-geometry", "+40+30"} << Effect::Position;
    QTest::newRow("-geometry=+40+30") << QStringList{"-geometry=+40+30"} << Effect::Position;
    QTest::newRow("-qwindowgeometry=+40+30") << QStringList{"-qwindowgeometry=+40+30"} << Effect::Position;
    QTest::newRow("-icon I") << QStringList{"-icon", "%ICON%"} << Effect::Icon;
    QTest::newRow("-qwindowicon=I") << QStringList{"-qwindowicon=%ICON%"} << Effect::Icon;
}

// Qt's own options, in either form, do what they say, and the window keeps what they gave it:
// a position is not centred away, an icon not replaced by the program's own.
void TestDesktopWindow::toolkitOptionsTakeEffect()
{
    QFETCH(QStringList, arguments);
    QFETCH(Effect, effect);
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString icon = m_session.inProgramFolder("red.png");
    QVERIFY(red.save(icon));
    arguments.replaceInStrings("%ICON%", icon);
    QProcessEnvironment accessible;
    accessible.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    m_session.startProgram(accessible, {}, QDir::tempPath(), {}, arguments);
    const QString window =
        m_session.waitForWindow(effect == Effect::Title ? "^Fortunes here$" : "^The Tavrik");
    QVERIFY2(!window.isEmpty(), "the window did not appear, or not with the title given");
    // What the program might do to the window after its first paint is done by then.
    QTest::qWait(1500);
    if (effect == Effect::Title) {
        // What the window manager shows, and what a screen reader names the window by.
        const QString shown = m_session.runOnDisplay("xprop", {"-id", window, "_NET_WM_NAME"});
        QVERIFY2(shown.contains(u"= \"Fortunes here\""_s), qPrintable(shown));
        const QJsonObject frame = findAccessible(m_session.accessibilityTree(), u"frame"_s);
        QCOMPARE(frame["name"].toString(), u"Fortunes here"_s);
    }
    if (effect == Effect::Position) {
        const QRect frame = m_session.frameOf(window);
        QVERIFY2(frame.topLeft() == QPoint(40, 30),
                 qPrintable(u"frame at %1,%2"_s.arg(frame.x()).arg(frame.y())));
    }
    if (effect == Effect::Icon) {
        const QString icons =
            m_session.runOnDisplay("xprop", {"-len", "1000000", "-id", window, "_NET_WM_ICON"});
        QVERIFY2(icons.contains("Icon (20 x 20)") && !icons.contains("Icon (256 x 256)"),
                 qPrintable(icons.left(200)));
    }
}

void TestDesktopWindow::closingTheWindowEndsTheProgram_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("window manager's close") << Closing::WindowManager;
    QTest::newRow("File, Exit with the mouse") << Closing::FileExit;
    QTest::newRow("destroyed from outside") << Closing::Destroyed;
}

void TestDesktopWindow::closingTheWindowEndsTheProgram()
{
    QFETCH(Closing, closing);
    writeFortuneFile(m_session.programFolder(), numberedFortunes(3));
    const QByteArray bytes = readFortuneFileBytes(m_session.programFolder());
    const QString window = m_session.startAndActivateMainWindow();
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    bool ok = false;

    if (closing == Closing::WindowManager) {
        m_session.runOnDisplay("xdotool", {"key", "alt+F4"}, &ok);
    } else if (closing == Closing::Destroyed) {
        m_session.runOnDisplay("xdotool", {"windowclose", window}, &ok);
    } else {
        m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "18", "8", "click", "1"}, &ok);
        QVERIFY(ok);
        QTest::qWait(500);
        m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "30", "32", "click", "1"}, &ok);
    }
    QVERIFY(ok);

    QVERIFY(m_session.program().waitForFinished(10000));
    QCOMPARE(m_session.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_session.program().exitCode(), 0);
    QCOMPARE(readFortuneFileBytes(m_session.programFolder()), bytes);
}

namespace {

// How the menu bar might take the keyboard from the button.
enum class MenuBarVisit : std::uint8_t
{
    AltTap,          // Alt pressed and let go alone
    ClickThenEscape, // "File" opened with the mouse, then closed with Escape
};

} // namespace

Q_DECLARE_METATYPE(MenuBarVisit)

void TestDesktopWindow::keyboardStaysOnTheButtonAfterTheMenuBar_data()
{
    QTest::addColumn<QString>("style"); // QT_STYLE_OVERRIDE
    QTest::addColumn<MenuBarVisit>("visit");
    for (const QString &style : {u"Fusion"_s, u"Adwaita"_s}) {
        QTest::addRow("%s, Alt tap", qPrintable(style)) << style << MenuBarVisit::AltTap;
        QTest::addRow("%s, File clicked, then Escape", qPrintable(style))
            << style << MenuBarVisit::ClickThenEscape;
    }
}

// A tap of Alt, or a menu closed with Escape, leaves nothing on screen in the menu bar, so
// the keyboard stays on the button: the next two presses of Enter draw two sayings, and
// never open "File" and choose "Exit" unseen.
void TestDesktopWindow::keyboardStaysOnTheButtonAfterTheMenuBar()
{
    QFETCH(QString, style);
    QFETCH(MenuBarVisit, visit);
    writeFortuneFile(m_session.programFolder(), numberedFortunes(40));
    QProcessEnvironment styled;
    styled.insert("QT_STYLE_OVERRIDE", style);
    const QString window = m_session.startAndActivateMainWindow(styled);
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    bool ok = false;
    if (visit == MenuBarVisit::AltTap) {
        m_session.runOnDisplay("xdotool", {"key", "alt"}, &ok);
    } else {
        m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "18", "8", "click", "1"}, &ok);
        QVERIFY(ok);
        QTest::qWait(500);
        m_session.runOnDisplay("xdotool", {"key", "Escape"}, &ok);
    }
    QVERIFY(ok);
    QTest::qWait(300);

    QByteArray shown = m_session.grabFortuneBox(window);
    QVERIFY(!shown.isEmpty());
    for (int press = 1; press <= 2; ++press) {
        m_session.runOnDisplay("xdotool", {"key", "Return"}, &ok);
        QVERIFY(ok);
        QByteArray now;
        const auto changed = [&] {
            now = m_session.grabFortuneBox(window);
            return !now.isEmpty() && now != shown;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(changed(), qPrintable(u"press %1 drew no saying"_s.arg(press)), 5000);
        shown = now;
    }
    QCOMPARE(m_session.program().state(), QProcess::Running);
}

void TestDesktopWindow::unreadableFortuneFileIsReportedAndEndsWithFailure()
{
    QVERIFY(QDir().mkdir(fortuneFileIn(m_session.programFolder())));
    m_session.startProgram();
    const QString box = m_session.waitForWindow("^Tavrik Fortune Teller$");
    QVERIFY2(!box.isEmpty(), "no error box appeared");
    QVERIFY(
        m_session.runOnDisplay("xdotool", {"search", "--onlyvisible", "--name", "^The Tavrik"}).isEmpty());
    // Centred on the screen, there being no window to centre it on yet.
    QRect frame;
    const auto centred = [&frame] {
        return frame.isValid() && qAbs(frame.center().x() - 511) <= 2 && qAbs(frame.center().y() - 383) <= 2;
    };
    const bool centredInTime = QTest::qWaitFor(
        [&] {
            frame = m_session.frameOf(box);
            return centred();
        },
        5000);
    QVERIFY2(
        centredInTime,
        qPrintable(
            u"box at %1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));

    m_session.dismissAndSeeTheProgramFail(box);
}

void TestDesktopWindow::sayingOfTenMegabytesShowsCutAndTheWindowAnswers()
{
    QByteArray saying;
    while (saying.size() < qsizetype(10) * 1024 * 1024)
        saying += "patience brings small reward ";
    writeFortuneFile(m_session.programFolder(), saying);
    const QString window = m_session.startAndActivateMainWindow();
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    bool ok = false;

    // The box is full of text down to its bottom rows, which a saying cut to fit leaves clear.
    const QByteArray box = m_session.grabFortuneBox(window);
    QCOMPARE(box.size(), qsizetype(481 * 265));
    const auto inked = [&box](int firstRow, int lastRow) {
        int dark = 0;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = 0; column < 481; ++column)
                dark += quint8(box[row * 481 + column]) < 128;
        return dark;
    };
    QVERIFY(inked(60, 240) > 2000);

    // Each press shows the one saying again and is answered: the window still closes at once.
    for (int press = 0; press < 3; ++press) {
        m_session.runOnDisplay("xdotool", {"key", "Return"}, &ok);
        QVERIFY(ok);
    }
    m_session.runOnDisplay("xdotool", {"key", "alt+F4"}, &ok);
    QVERIFY(ok);
    QVERIFY(m_session.program().waitForFinished(10000));
    QCOMPARE(m_session.program().exitCode(), 0);
    QCOMPARE(readFortuneFileBytes(m_session.programFolder()), saying);
}

// On a small screen at one and a half times the size, the window is taller than the screen:
// its title bar and close box stay on it.
void TestDesktopWindow::windowLargerThanTheScreenKeepsItsTitleBarOnIt()
{
    QProcess xvfb;
    QProcess windowManager;
    QString display;
    const auto stop = qScopeGuard([&] {
        windowManager.terminate();
        windowManager.waitForFinished(5000);
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    });
    QVERIFY2(DesktopSession::startDesktop(xvfb, windowManager, display, "800x600x24",
                                          m_session.sessionEnvironment()),
             qPrintable(u"no small X server with a window manager; Xvfb said: %1; openbox said: %2"_s.arg(
                 QString::fromLocal8Bit(xvfb.readAllStandardError()).trimmed(),
                 QString::fromLocal8Bit(windowManager.readAllStandardError()).trimmed())));
    writeFortuneFile(m_session.programFolder(), numberedFortunes(3));
    const QString desktop = m_session.display();
    m_session.setDisplay(display);
    const auto back = qScopeGuard([&] { m_session.setDisplay(desktop); });
    qputenv("QT_SCALE_FACTOR", "1.5");
    m_session.startProgram();
    qunsetenv("QT_SCALE_FACTOR");
    const QString window = m_session.waitForWindow("^The Tavrik");
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    QRect frame;
    const auto framed = [&] {
        frame = m_session.frameOf(window);
        return frame.height() > 600;
    };
    QTRY_VERIFY_WITH_TIMEOUT(framed(), 5000);
    const auto onTheScreen = [&] {
        frame = m_session.frameOf(window);
        return frame.top() >= 0 && frame.left() >= 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(onTheScreen(), 5000);
    QVERIFY2(qAbs(frame.center().x() - 399) <= 1, qPrintable(QString::number(frame.center().x())));
}

QTEST_GUILESS_MAIN(TestDesktopWindow)
#include "tst_desktop_window.moc"
