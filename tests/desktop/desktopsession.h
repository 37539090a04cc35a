// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A desktop of the tests' own, on which the real program runs as a person meets it: an X
// server with a window manager, a session bus with its accessibility bus, and, when asked
// for, the Orca screen reader. Its runtime folder, home and display are its own, so that a
// user's own desktop, buses and screen reader are left as they were.
class DesktopSession
{
public:
    DesktopSession() = default;
    DesktopSession(const DesktopSession &) = delete;
    DesktopSession &operator=(const DesktopSession &) = delete;
    ~DesktopSession();

    // Starts the X server, the window manager and the session bus; fails the test when one
    // does not start.
    void start();
    // Ends the screen reader, the bus, the window manager and the X server.
    void stop();

    // A folder of its own for the next case, with a copy of the program in it.
    void makeProgramFolder();
    [[nodiscard]] QString programFolder() const { return m_folder ? m_folder->path() : QString(); }
    [[nodiscard]] QString inProgramFolder(const QString &name) const { return m_folder->filePath(name); }
    // Ends the program of the case, if it still runs.
    void endProgram();

    // Starts the program (the copy in the program folder unless `executable` names another)
    // on the desktop's display, with `extra` over the `base` environment, the session's
    // unless given.
    void startProgram(const QProcessEnvironment &extra = {}, const QString &executable = {},
                      const QString &workingFolder = QDir::tempPath(), const QProcessEnvironment &base = {},
                      const QStringList &arguments = {});
    // Starts the program and gives its main window the focus; returns the window, or nothing.
    [[nodiscard]] QString startAndActivateMainWindow(const QProcessEnvironment &extra = {});
    // Dismisses the program's start-up box with Return, after which the program ends with
    // status 1.
    void dismissAndSeeTheProgramFail(const QString &box);
    [[nodiscard]] QProcess &program() { return *m_program; }

    // Runs an X client on the display and returns what it printed; `ok` tells whether it
    // ran to a success.
    QString runOnDisplay(const QString &client, const QStringList &arguments, bool *ok = nullptr) const;
    // The first visible window whose name matches, once there is one; nothing after 15 s.
    [[nodiscard]] QString waitForWindow(const QString &namePattern) const;
    // The window's frame as the window manager drew it, on the root window.
    [[nodiscard]] QRect frameOf(const QString &window) const;
    // The fortune box's pixels, grey, below the clock line that changes every second.
    [[nodiscard]] QByteArray grabFortuneBox(const QString &window) const;
    // The running program's accessibility tree as a screen reader reads it over AT-SPI.
    [[nodiscard]] QJsonObject accessibilityTree() const;

    [[nodiscard]] QString display() const { return m_display; }
    // Points the session's X clients and programs at another display, such as a second X
    // server or XWayland.
    void setDisplay(const QString &display) { m_display = display; }
    [[nodiscard]] QString busAddress() const { return m_busAddress; }
    // The environment of a program of the session: its display, runtime folder, home (with
    // its caches, settings and data) and bus.
    [[nodiscard]] QProcessEnvironment sessionEnvironment() const;
    // What a program needs over the session's environment to be on its accessibility bus, where
    // a screen reader and the tests read it.
    [[nodiscard]] QProcessEnvironment onTheAccessibilityBus() const;
    // Ends the session bus, and the accessibility bus with it.
    void stopBus();

    // Starts Orca on the session, with speech going nowhere and what it speaks written to
    // its debug file; nothing when it came up, else why not, in the tools' own words.
    [[nodiscard]] QString startScreenReader();
    // Ends the screen reader; the next start brings up a new one, which has heard of no
    // program before.
    void stopScreenReader();
    // What the screen reader has spoken since it was last asked, a string an utterance.
    [[nodiscard]] QStringList spokenSinceLastAsked();

    // Starts an X server with one screen of the given size, and openbox on it, both in the
    // given environment; tries again with a fresh pair where one does not come up.
    [[nodiscard]] static bool startDesktop(QProcess &xvfb, QProcess &windowManager, QString &display,
                                           const QString &screen, const QProcessEnvironment &environment);

private:
    // Named as the screen reader's site customisation knows it.
    [[nodiscard]] QString screenReaderLog() const
    {
        return m_session.filePath(QStringLiteral("home/%1-orca-debug.txt").arg(m_screenReaderStarts));
    }

    QTemporaryDir m_session; // the session's runtime folder and home
    QProcess m_bus;          // a session bus, on which the accessibility bus is started
    QString m_busAddress;
    std::unique_ptr<QProcess> m_screenReader;
    int m_screenReaderStarts = 0;
    qint64 m_spokenUpTo = 0; // how much of the screen reader's log has been read
    QProcess m_xvfb;
    QProcess m_windowManager;
    QString m_display;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_program;
};

// A test of the real program on a desktop of its own: the desktop comes up before the first
// case and goes after the last, and each case has a program folder of its own and ends its
// program.
class DesktopTestCase : public QObject
{
    Q_OBJECT

protected slots:
    void initTestCase() { m_session.start(); }
    void cleanupTestCase() { m_session.stop(); }
    void init() { m_session.makeProgramFolder(); }
    void cleanup() { m_session.endProgram(); }

protected:
    DesktopSession m_session;
};
