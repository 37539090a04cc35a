// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/desktop/desktopsession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <csignal>
#include <cstring>

using namespace Qt::StringLiterals;

DesktopSession::~DesktopSession()
{
    stop();
}

namespace {

bool tryStartDesktop(QProcess &xvfb, QProcess &windowManager, QString &display, const QString &screen,
                     QProcessEnvironment environment)
{
    xvfb.setProcessEnvironment(environment);
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!xvfb.waitForStarted())
        return false;
    // Each step has a wait of its own: on a loaded machine (sanitizers, a suite beside this
    // one) the server can take most of a shared wait finding a free display, leaving the
    // window manager too little to come up in.
    QElapsedTimer waited;
    waited.start();
    while (!xvfb.canReadLine() && xvfb.state() == QProcess::Running && waited.elapsed() < 30000)
        xvfb.waitForReadyRead(100);
    display = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
    if (display.size() < 2)
        return false;
    environment.insert("DISPLAY", display);
    windowManager.setProcessEnvironment(environment);
    windowManager.start("openbox", {"--sm-disable"});
    if (!windowManager.waitForStarted())
        return false;
    waited.restart();
    while (windowManager.state() == QProcess::Running && waited.elapsed() < 30000) {
        QProcess check;
        check.setProcessEnvironment(environment);
        check.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        check.waitForFinished(5000);
        if (check.readAllStandardOutput().contains("window id"))
            return true;
        QTest::qWait(100);
    }
    return false;
}

} // namespace

bool DesktopSession::startDesktop(QProcess &xvfb, QProcess &windowManager, QString &display,
                                  const QString &screen, const QProcessEnvironment &environment)
{
    // Now and then, with many desktops starting side by side, a server comes up that the
    // window manager never manages; a fresh pair on another display does. The last try's
    // words are kept for the failure message.
    for (int attempt = 1; attempt < 3; ++attempt) {
        if (tryStartDesktop(xvfb, windowManager, display, screen, environment))
            return true;
        for (QProcess *process : {&windowManager, &xvfb}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
    return tryStartDesktop(xvfb, windowManager, display, screen, environment);
}

void DesktopSession::start()
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import", "dbus-daemon"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    // Everything the session starts has the session's own runtime folder and home, with the
    // caches and settings in it: the sockets of the user's own accessibility bus, named by
    // display and kept in the runtime folder, are never taken or removed, and any number of
    // sessions run side by side as one user.
    QVERIFY(m_session.isValid());
    for (const char *folder : {"runtime", "home"}) {
        QVERIFY(QDir(m_session.path()).mkdir(folder));
        QVERIFY(
            QFile(m_session.filePath(folder))
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    if (!startDesktop(m_xvfb, m_windowManager, m_display, "1024x768x24", sessionEnvironment()))
        QFAIL(qPrintable(u"no X server with a window manager; Xvfb said: %1; openbox said: %2"_s.arg(
            QString::fromLocal8Bit(m_xvfb.readAllStandardError()).trimmed(),
            QString::fromLocal8Bit(m_windowManager.readAllStandardError()).trimmed())));
    m_bus.setProcessEnvironment(sessionEnvironment());
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine() || m_bus.waitForReadyRead(100), 10000);
    m_busAddress = QString::fromLatin1(m_bus.readLine()).trimmed();
    QVERIFY2(m_busAddress.startsWith("unix:"), qPrintable(m_busAddress));
}

void DesktopSession::stop()
{
    stopScreenReader();
    stopBus();
    m_windowManager.terminate();
    m_windowManager.waitForFinished(5000);
    m_xvfb.terminate();
    m_xvfb.waitForFinished(5000);
}

void DesktopSession::stopBus()
{
    if (m_bus.state() == QProcess::NotRunning)
        return;
    m_bus.terminate();
    m_bus.waitForFinished(5000);
}

QProcessEnvironment DesktopSession::sessionEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    environment.insert("XDG_RUNTIME_DIR", m_session.filePath("runtime"));
    const QString home = m_session.filePath("home");
    environment.insert("HOME", home);
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_STATE_HOME", home + "/.local/state");
    if (!m_busAddress.isEmpty())
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    environment.remove("QT_QPA_PLATFORM");
    return environment;
}

QProcessEnvironment DesktopSession::onTheAccessibilityBus() const
{
    QProcessEnvironment accessible;
    accessible.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    accessible.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return accessible;
}

void DesktopSession::makeProgramFolder()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    const QString copy = m_folder->filePath("TavrikFortuneCookie");
    QVERIFY(QFile::copy(TAVRIK_EXECUTABLE, copy));
}

void DesktopSession::endProgram()
{
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->kill();
        m_program->waitForFinished(5000);
    }
    m_program.reset();
}

void DesktopSession::startProgram(const QProcessEnvironment &extra, const QString &executable,
                                  const QString &workingFolder, const QProcessEnvironment &base,
                                  const QStringList &arguments)
{
    m_program = std::make_unique<QProcess>();
    QProcessEnvironment environment = base.isEmpty() ? sessionEnvironment() : base;
    environment.insert("DISPLAY", m_display);
    environment.remove("QT_QPA_PLATFORM");
    environment.insert(extra);
    m_program->setProcessEnvironment(environment);
    m_program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program->setWorkingDirectory(workingFolder); // not where the program lives
    m_program->start(executable.isEmpty() ? m_folder->filePath("TavrikFortuneCookie") : executable,
                     arguments);
    QVERIFY(m_program->waitForStarted());
}

QString DesktopSession::startAndActivateMainWindow(const QProcessEnvironment &extra)
{
    startProgram(extra);
    const QString window = waitForWindow("^The Tavrik");
    bool ok = false;
    if (!window.isEmpty())
        runOnDisplay("xdotool", {"windowactivate", "--sync", window}, &ok);
    return ok ? window : QString();
}

void DesktopSession::dismissAndSeeTheProgramFail(const QString &box)
{
    bool ok = false;
    runOnDisplay("xdotool", {"windowactivate", "--sync", box}, &ok);
    QVERIFY(ok);
    runOnDisplay("xdotool", {"key", "Return"}, &ok);
    QVERIFY(ok);
    QVERIFY(m_program->waitForFinished(10000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 1);
}

QString DesktopSession::waitForWindow(const QString &namePattern) const
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000) {
        const QString found = runOnDisplay("xdotool", {"search", "--onlyvisible", "--name", namePattern});
        if (!found.isEmpty())
            return found.split('\n').first();
        QTest::qWait(100);
    }
    return {};
}

QByteArray DesktopSession::grabFortuneBox(const QString &window) const
{
    const QRegularExpression heightLine("Height: (\\d+)");
    const int height = heightLine.match(runOnDisplay("xwininfo", {"-id", window})).captured(1).toInt();
    const int top = height - 417 + 40;
    QProcess import;
    import.setProcessEnvironment(sessionEnvironment());
    import.start("import",
                 {"-window", window, "-crop", u"481x265+16+%1"_s.arg(top), "-depth", "8", "gray:-"});
    import.waitForFinished(10000);
    return import.readAllStandardOutput();
}

QString DesktopSession::runOnDisplay(const QString &client, const QStringList &arguments, bool *ok) const
{
    QProcess process;
    process.setProcessEnvironment(sessionEnvironment());
    process.start(client, arguments);
    const bool finished = process.waitForFinished(10000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QRect DesktopSession::frameOf(const QString &window) const
{
    const QString info = runOnDisplay("xwininfo", {"-id", window});
    const auto number = [&info](const char *label) {
        return QRegularExpression(QString(label) + ":\\s+(-?\\d+)").match(info).captured(1).toInt();
    };
    const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                       number("Height"));
    const QStringList extents = runOnDisplay("xprop", {"-id", window, "_NET_FRAME_EXTENTS"})
                                    .section('=', 1)
                                    .split(',', Qt::SkipEmptyParts);
    if (extents.size() != 4)
        return {};
    return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                           extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
}

QJsonObject DesktopSession::accessibilityTree() const
{
    QProcess reader;
    reader.setProcessEnvironment(sessionEnvironment());
    reader.start("/usr/bin/python3", {ATSPI_TREE, "Tavrik Fortune Teller"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        qWarning("%s", reader.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// Starts Orca, Debian's screen reader, on the test's own session, with speech going nowhere
// and what it speaks written to its debug file.
QString DesktopSession::startScreenReader()
{
    if (m_screenReader)
        return m_screenReader->state() == QProcess::Running ? QString() : u"the screen reader has ended"_s;
    const QString home = m_session.filePath("home");
    QDir().mkpath(home + "/.config/speech-dispatcher");
    QFile speech(home + "/.config/speech-dispatcher/speechd.conf");
    QFile audio(home + "/.libao");
    if (!speech.open(QIODevice::WriteOnly) || !audio.open(QIODevice::WriteOnly))
        return u"the speech settings could not be written in "_s + home;
    speech.write("AudioOutputMethod \"libao\"\n");
    audio.write("default_driver=null\n");
    speech.close();
    audio.close();
    // A log of its own for each screen reader, read from its start.
    ++m_screenReaderStarts;
    m_spokenUpTo = 0;
    m_screenReader = std::make_unique<QProcess>();
    QProcessEnvironment environment = sessionEnvironment();
    environment.insert("PYTHONPATH", ORCA_SITE);
    m_screenReader->setProcessEnvironment(environment);
    m_screenReader->setStandardOutputFile(QProcess::nullDevice());
    // What unshare and Orca say of why they could not start is kept for the test's message.
    const QString errors = m_session.filePath("orca-errors.txt");
    m_screenReader->setStandardErrorFile(errors);
    // Orca's launcher ends every other process called orca of the same user, a user's own
    // screen reader or another run's included. In a process namespace of its own it sees
    // none but itself, and when it ends, the speech server it started ends with it.
    QStringList namespaced{"--pid", "--fork", "--mount-proc", "--kill-child=SIGTERM"};
    if (::geteuid() != 0)
        namespaced = QStringList{"--user", "--map-current-user"} + namespaced;
    m_screenReader->start(
        "unshare",
        namespaced + QStringList{"orca", "--replace", "-d", "braille", "--debug-file=" + screenReaderLog()});
    if (!m_screenReader->waitForStarted())
        return u"unshare could not be run: "_s + m_screenReader->errorString();
    if (QTest::qWaitFor([this] { return spokenSinceLastAsked().contains("Screen reader on."); }, 30000)) {
        // Orca 48 says it is on before it listens to the programs' windows, and a program
        // whose window comes up in between goes unheard. Its log tells when it listens; where
        // a version words that otherwise, the wait gives up after 10 s, and the case goes on.
        const auto listening = [this] {
            QFile log(screenReaderLog());
            return log.open(QIODevice::ReadOnly)
                   && log.readAll().contains("registering listener for: window:activate");
        };
        (void)QTest::qWaitFor(listening, 10000);
        return {};
    }
    QFile said(errors);
    const QString words =
        said.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(said.readAll().right(2000)) : QString();
    return u"Orca did not say it was on within 30 s%1; it said: %2"_s.arg(
        m_screenReader->state() == QProcess::NotRunning
            ? u" (unshare ended with status %1)"_s.arg(m_screenReader->exitCode())
            : QString(),
        words.trimmed().isEmpty() ? u"nothing"_s : words.trimmed());
}

// unshare waits for the screen reader, the first process of its namespace, and passes it no
// signal of its own: the screen reader is ended itself, and its namespace with it.
void DesktopSession::stopScreenReader()
{
    if (!m_screenReader || m_screenReader->state() == QProcess::NotRunning)
        return;
    const qint64 pid = m_screenReader->processId();
    QFile children(u"/proc/%1/task/%1/children"_s.arg(pid));
    if (children.open(QIODevice::ReadOnly)) {
        for (const QByteArray &child : children.readAll().split(' '))
            if (const int id = child.trimmed().toInt(); id > 0)
                ::kill(id, SIGTERM);
    }
    if (!m_screenReader->waitForFinished(10000)) {
        m_screenReader->kill();
        m_screenReader->waitForFinished(5000);
    }
    m_screenReader.reset();
}

// What the screen reader has spoken since it was last asked, a string an utterance. An
// utterance of several lines takes several lines of the log.
QStringList DesktopSession::spokenSinceLastAsked()
{
    QFile log(screenReaderLog());
    if (!log.open(QIODevice::ReadOnly) || !log.seek(m_spokenUpTo))
        return {};
    const QString text = QString::fromUtf8(log.readAll());
    static const QRegularExpression utterance("SPEECH OUTPUT: '(.*?)' ?\\{",
                                              QRegularExpression::DotMatchesEverythingOption);
    QStringList spoken;
    qsizetype end = 0;
    for (QRegularExpressionMatchIterator it = utterance.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spoken += match.captured(1);
        end = match.capturedEnd();
    }
    m_spokenUpTo += text.first(end).toUtf8().size();
    return spoken;
}
