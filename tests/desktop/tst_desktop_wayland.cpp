// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/desktop/accessibletree.h"
#include "tests/desktop/desktopsession.h"
#include "tests/testfiles.h"

#include <QFileInfo>
#include <QJsonDocument>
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
    void withoutXWaylandTheWindowShowsOnWaylandItself();
};

namespace {

// A headless Weston of the test's own, with XWayland or without, in a runtime folder of its
// own; its display is "wayland-tavrik" there.
class Compositor
{
public:
    explicit Compositor(const QProcessEnvironment &session)
        : m_environment(session)
    {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            m_environment.remove(name);
        m_environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    }
    Compositor(const Compositor &) = delete;
    Compositor &operator=(const Compositor &) = delete;
    ~Compositor()
    {
        m_weston.terminate();
        m_weston.waitForFinished(5000);
    }

    // Starts it; nothing when it came up, else why not, in its own words. With XWayland, its
    // X display is in xDisplay().
    [[nodiscard]] QString start(bool withXWayland)
    {
        for (const char *tool : {"weston", "Xwayland"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                return QString::fromLatin1(tool) + u" is not installed"_s;
        }
        if (!m_runtime.isValid()
            || !QFile(m_runtime.path())
                    .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return u"no runtime folder"_s;
        m_weston.setProcessEnvironment(m_environment);
        m_weston.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{"--backend=headless-backend.so", "--socket=wayland-tavrik", "--width=1024",
                              "--height=768", "--idle-time=0"};
        if (withXWayland)
            arguments += "--xwayland";
        m_weston.start("weston", arguments);
        if (!m_weston.waitForStarted())
            return u"weston did not start: "_s + m_weston.errorString();
        const QRegularExpression listening("xserver listening on display (:\\d+)");
        const QString socket = QDir(m_runtime.path()).filePath("wayland-tavrik");
        const auto up = [&] {
            m_log += QString::fromLocal8Bit(m_weston.readAll());
            if (withXWayland)
                m_xDisplay = listening.match(m_log).captured(1);
            return withXWayland ? !m_xDisplay.isEmpty() : QFileInfo::exists(socket);
        };
        if (!QTest::qWaitFor(up, 15000))
            return u"weston did not come up; it said: "_s + m_log;
        m_environment.insert("WAYLAND_DISPLAY", "wayland-tavrik");
        m_environment.insert("XDG_SESSION_TYPE", "wayland");
        return {};
    }

    // The environment of a program of the Wayland session.
    [[nodiscard]] const QProcessEnvironment &environment() const { return m_environment; }
    [[nodiscard]] const QString &xDisplay() const { return m_xDisplay; }

private:
    QTemporaryDir m_runtime; // the session's runtime folder, for its sockets
    QProcessEnvironment m_environment;
    QProcess m_weston;
    QString m_log;
    QString m_xDisplay;
};

} // namespace

// On a Wayland session, here a headless Weston with XWayland and with Qt's Wayland platform
// installed, the program takes XWayland, where the window manager frames it and it centres
// itself: its window is an X window, with its whole title.
void TestDesktopWayland::onAWaylandSessionTheWindowGoesThroughXWayland()
{
    Compositor compositor(m_session.sessionEnvironment());
    const QString failed = compositor.start(true);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    writeFortuneFile(m_session.programFolder(), numberedFortunes(3));
    QProcessEnvironment environment = compositor.environment();
    environment.insert("DISPLAY", compositor.xDisplay());
    const QString desktop = m_session.display();
    m_session.setDisplay(compositor.xDisplay());
    const auto back = qScopeGuard([&] { m_session.setDisplay(desktop); });
    m_session.startProgram(QProcessEnvironment(), {}, QDir::tempPath(), environment);
    const QString window = m_session.waitForWindow("^The Tavrik");
    QVERIFY2(!window.isEmpty(), "no X window: the program did not take XWayland");
    QCOMPARE(m_session.runOnDisplay("xdotool", {"getwindowname", window}),
             QString("The Tavrik (who is not even Chinese) Fortune Teller"));
    QCOMPARE(m_session.program().state(), QProcess::Running);
}

// On a Wayland session without XWayland, with only what the package brings, the program shows
// its window on Wayland itself: a screen reader finds it showing, with its title and a
// saying, and the program runs on.
void TestDesktopWayland::withoutXWaylandTheWindowShowsOnWaylandItself()
{
    Compositor compositor(m_session.sessionEnvironment());
    const QString failed = compositor.start(false);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    writeFortuneFile(m_session.programFolder(), "the only saying\r\n");
    QProcessEnvironment environment = compositor.environment();
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(m_session.inProgramFolder("TavrikFortuneCookie"), {});
    const auto end = qScopeGuard([&] {
        program.terminate();
        program.waitForFinished(5000);
    });
    QVERIFY(program.waitForStarted());

    QJsonObject frame;
    const auto shown = [&] {
        frame = findAccessible(m_session.accessibilityTree(), u"frame"_s);
        return statesOf(frame).contains(u"showing"_s);
    };
    QVERIFY2(QTest::qWaitFor(shown, 20000), "no window of the program's is showing");
    QCOMPARE(frame["name"].toString(), u"The Tavrik (who is not even Chinese) Fortune Teller"_s);
    QVERIFY2(QJsonDocument(frame).toJson().contains("THE ONLY SAYING"), "the saying is not shown");
    QCOMPARE(program.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestDesktopWayland)
#include "tst_desktop_wayland.moc"
