// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/desktop/desktopsession.h"
#include "tests/testfiles.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDesktopWayland : public DesktopTestCase
{
    Q_OBJECT

private slots:
    void onAWaylandSessionTheWindowGoesThroughXWayland();
};

// On a Wayland session, here a headless Weston with XWayland and with Qt's Wayland platform
// installed, the program takes XWayland, where the window manager frames it and it centres
// itself: its window is an X window, with its whole title.
void TestDesktopWayland::onAWaylandSessionTheWindowGoesThroughXWayland()
{
    for (const char *tool : {"weston", "Xwayland"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    QTemporaryDir runtime; // a runtime folder of the session's own, for its sockets
    QVERIFY(runtime.isValid());
    QVERIFY(QFile(runtime.path())
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcess weston;
    QProcessEnvironment environment = m_session.sessionEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    weston.setProcessEnvironment(environment);
    weston.setProcessChannelMode(QProcess::MergedChannels);
    weston.start("weston", {"--backend=headless-backend.so", "--xwayland", "--socket=wayland-tavrik",
                            "--width=1024", "--height=768", "--idle-time=0"});
    const auto stop = qScopeGuard([&] {
        weston.terminate();
        weston.waitForFinished(5000);
    });
    QVERIFY(weston.waitForStarted());
    QString log;
    const QRegularExpression listening("xserver listening on display (:\\d+)");
    const auto xwaylandListens = [&] {
        log += QString::fromLocal8Bit(weston.readAll());
        return listening.match(log).hasMatch();
    };
    QVERIFY2(QTest::qWaitFor(xwaylandListens, 15000),
             qPrintable(u"weston's XWayland did not come up; weston said: "_s + log));
    const QString display = listening.match(log).captured(1);

    writeFortuneFile(m_session.programFolder(), numberedFortunes(3));
    environment.insert("WAYLAND_DISPLAY", "wayland-tavrik");
    environment.insert("DISPLAY", display);
    environment.insert("XDG_SESSION_TYPE", "wayland");
    const QString desktop = m_session.display();
    m_session.setDisplay(display);
    const auto back = qScopeGuard([&] { m_session.setDisplay(desktop); });
    m_session.startProgram(QProcessEnvironment(), {}, QDir::tempPath(), environment);
    const QString window = m_session.waitForWindow("^The Tavrik");
    QVERIFY2(!window.isEmpty(), "no X window: the program did not take XWayland");
    QCOMPARE(m_session.runOnDisplay("xdotool", {"getwindowname", window}),
             QString("The Tavrik (who is not even Chinese) Fortune Teller"));
    QCOMPARE(m_session.program().state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestDesktopWayland)
#include "tst_desktop_wayland.moc"
