// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Leaves a Unix socket's file at `path`, as a running bus leaves one.
bool makeSocketFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace

// Starts the real program in a real X server under a real window manager, and uses it as a
// person would: with the keyboard, the mouse and the window's close command.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void windowIsFixedAndKeysDrawFortunes();
    void toolkitOptionsTakeEffect_data();
    void toolkitOptionsTakeEffect();
    void closingTheWindowEndsTheProgram_data();
    void closingTheWindowEndsTheProgram();
    void unreadableFortuneFileIsReportedAndEndsWithFailure();
    void sayingOfTenMegabytesShowsCutAndTheWindowAnswers();
    void windowLargerThanTheScreenKeepsItsTitleBarOnIt();
    void screenReaderHearsTheClockTheSayingAndEachPress();
    void programInAFolderNamedInLatin1ReadsTheFileBesideIt();
    void programInAFolderTooDeepToNameSaysSoAndReadsNothing();
    void onAWaylandSessionTheWindowGoesThroughXWayland();
    void screenReaderSpeaksEachSayingAndEveryBox_data();
    void screenReaderSpeaksEachSayingAndEveryBox();
    void everyTextReadsAgainstItsBackgroundInEveryTheme_data();
    void everyTextReadsAgainstItsBackgroundInEveryTheme();
    void anotherScreenReaderOfTheUserIsLeftRunning();
    void theUsersOwnAccessibilityBusIsLeftAlone();

private:
    QString x(const QString &program, const QStringList &arguments, bool *ok = nullptr) const;
    QString waitForWindow(const QString &namePattern) const;
    QRect frameOf(const QString &window) const;
    static bool startDesktop(QProcess &xvfb, QProcess &windowManager, QString &display,
                             const QString &screen);
    QByteArray grabFortuneBox(const QString &window) const;
    void startProgram(const QProcessEnvironment &extra = {}, const QString &executable = {},
                      const QString &workingFolder = QDir::tempPath(),
                      const QProcessEnvironment &base = QProcessEnvironment::systemEnvironment(),
                      const QStringList &arguments = {});
    QString startAndActivateMainWindow(const QProcessEnvironment &extra = {});
    void dismissAndSeeTheProgramFail(const QString &box);
    QJsonObject accessibilityTree() const;
    QProcessEnvironment sessionEnvironment() const;
    bool startScreenReader();
    void stopScreenReader();
    QStringList spokenSinceLastAsked();
    void waitUntilTheScreenReaderForgetsTheLastProgram();

    QTemporaryDir m_session; // the private session's runtime folder and home
    QString m_sentinel;      // a socket where the user's own accessibility bus would be
    bool m_madeSentinel = false;
    QProcess m_bus; // a session bus, on which the accessibility bus is started
    QString m_busAddress;
    std::unique_ptr<QProcess> m_screenReader;
    QProcess m_otherScreenReader; // a process called orca, as a user's own screen reader is
    qint64 m_spokenUpTo = 0;      // how much of the screen reader's log has been read
    qint64 m_programEndedAt = -1; // how long its log was when the last program it heard ended
    QProcess m_xvfb;
    QProcess m_windowManager;
    QString m_display;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_program;
};

QString TestDesktop::x(const QString &program, const QStringList &arguments, bool *ok) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(10000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Starts an X server with one screen of the given size, and openbox on it.
bool TestDesktop::startDesktop(QProcess &xvfb, QProcess &windowManager, QString &display,
                               const QString &screen)
{
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!xvfb.waitForStarted())
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!xvfb.canReadLine() && waited.elapsed() < 10000)
        xvfb.waitForReadyRead(100);
    display = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
    if (display.size() < 2)
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    windowManager.setProcessEnvironment(environment);
    windowManager.start("openbox", {"--sm-disable"});
    if (!windowManager.waitForStarted())
        return false;
    while (waited.elapsed() < 20000) {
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

void TestDesktop::initTestCase()
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import", "dbus-daemon"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    QVERIFY2(startDesktop(m_xvfb, m_windowManager, m_display, "1024x768x24"),
             "no X server with a window manager");
    // The session bus, and the accessibility bus it starts, are the test's own: its display,
    // its runtime folder and its home, so that the sockets of the user's own accessibility
    // bus, named by display and kept in the runtime folder, are never taken or removed.
    QVERIFY(m_session.isValid());
    for (const char *folder : {"runtime", "home"}) {
        QVERIFY(QDir(m_session.path()).mkdir(folder));
        QVERIFY(
            QFile(m_session.filePath(folder))
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QString userRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (userRuntime.isEmpty())
        userRuntime = QDir::homePath() + "/.cache";
    const QString userDisplay = qEnvironmentVariable("DISPLAY");
    const QString number = QRegularExpression(":(\\d+)").match(userDisplay).captured(1);
    m_sentinel = userRuntime + "/at-spi/" + (number.isEmpty() ? u"bus"_s : u"bus_"_s + number);
    if (!QFileInfo::exists(m_sentinel)) {
        QVERIFY(QDir().mkpath(QFileInfo(m_sentinel).path()));
        QVERIFY(makeSocketFile(m_sentinel));
        m_madeSentinel = true;
    }
    // Started before the tests' own screen reader, which would end it if it could see it.
    const QString orca = m_session.filePath("orca");
    QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), orca));
    m_otherScreenReader.start(orca, {"600"});
    QVERIFY(m_otherScreenReader.waitForStarted());
    m_bus.setProcessEnvironment(sessionEnvironment());
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine() || m_bus.waitForReadyRead(100), 10000);
    m_busAddress = QString::fromLatin1(m_bus.readLine()).trimmed();
    QVERIFY2(m_busAddress.startsWith("unix:"), qPrintable(m_busAddress));
}

// The window's frame as the window manager drew it, on the root window.
QRect TestDesktop::frameOf(const QString &window) const
{
    const QString info = x("xwininfo", {"-id", window});
    const auto number = [&info](const char *label) {
        return QRegularExpression(QString(label) + ":\\s+(-?\\d+)").match(info).captured(1).toInt();
    };
    const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                       number("Height"));
    const QStringList extents =
        x("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',', Qt::SkipEmptyParts);
    if (extents.size() != 4)
        return {};
    return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                           extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
}

QProcessEnvironment TestDesktop::sessionEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    environment.insert("XDG_RUNTIME_DIR", m_session.filePath("runtime"));
    environment.insert("HOME", m_session.filePath("home"));
    if (!m_busAddress.isEmpty())
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    environment.remove("QT_QPA_PLATFORM");
    return environment;
}

void TestDesktop::cleanupTestCase()
{
    stopScreenReader();
    m_otherScreenReader.kill();
    m_otherScreenReader.waitForFinished(5000);
    if (m_madeSentinel)
        QFile::remove(m_sentinel);
    m_bus.terminate();
    m_bus.waitForFinished(5000);
    m_windowManager.terminate();
    m_windowManager.waitForFinished(5000);
    m_xvfb.terminate();
    m_xvfb.waitForFinished(5000);
}

void TestDesktop::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString copy = m_dir->filePath("TavrikFortuneCookie");
    QVERIFY(QFile::copy(TAVRIK_EXECUTABLE, copy));
}

void TestDesktop::cleanup()
{
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->kill();
        m_program->waitForFinished(5000);
    }
    m_program.reset();
    // Orca 48 keeps what it read of an object for two seconds by the address of its proxy
    // for it: a program started at once after the last one could be read with its objects.
    if (m_screenReader) {
        m_programEndedAt = QFileInfo(m_session.filePath("home/orca-debug.txt")).size();
        QTest::qWait(2500);
    }
}

void TestDesktop::startProgram(const QProcessEnvironment &extra, const QString &executable,
                               const QString &workingFolder, const QProcessEnvironment &base,
                               const QStringList &arguments)
{
    m_program = std::make_unique<QProcess>();
    QProcessEnvironment environment = base;
    environment.insert("DISPLAY", m_display);
    environment.remove("QT_QPA_PLATFORM");
    environment.insert(extra);
    m_program->setProcessEnvironment(environment);
    m_program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program->setWorkingDirectory(workingFolder); // not where the program lives
    m_program->start(executable.isEmpty() ? m_dir->filePath("TavrikFortuneCookie") : executable, arguments);
    QVERIFY(m_program->waitForStarted());
}

// Starts the program and gives its main window the focus; returns the window, or nothing.
QString TestDesktop::startAndActivateMainWindow(const QProcessEnvironment &extra)
{
    startProgram(extra);
    const QString window = waitForWindow("^The Tavrik");
    bool ok = false;
    if (!window.isEmpty())
        x("xdotool", {"windowactivate", "--sync", window}, &ok);
    return ok ? window : QString();
}

// Dismisses the program's start-up box with Return, after which the program ends with status 1.
void TestDesktop::dismissAndSeeTheProgramFail(const QString &box)
{
    bool ok = false;
    x("xdotool", {"windowactivate", "--sync", box}, &ok);
    QVERIFY(ok);
    x("xdotool", {"key", "Return"}, &ok);
    QVERIFY(ok);
    QVERIFY(m_program->waitForFinished(10000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 1);
}

QString TestDesktop::waitForWindow(const QString &namePattern) const
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000) {
        const QString found = x("xdotool", {"search", "--onlyvisible", "--name", namePattern});
        if (!found.isEmpty())
            return found.split('\n').first();
        QTest::qWait(100);
    }
    return {};
}

// The fortune box's pixels, below the clock line that changes every second.
QByteArray TestDesktop::grabFortuneBox(const QString &window) const
{
    const QRegularExpression heightLine("Height: (\\d+)");
    const int height = heightLine.match(x("xwininfo", {"-id", window})).captured(1).toInt();
    const int top = height - 417 + 40;
    QProcess import;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    import.setProcessEnvironment(environment);
    import.start("import",
                 {"-window", window, "-crop", u"481x265+16+%1"_s.arg(top), "-depth", "8", "gray:-"});
    import.waitForFinished(10000);
    return import.readAllStandardOutput();
}

void TestDesktop::windowIsFixedAndKeysDrawFortunes()
{
    writeFortuneFile(m_dir->path(), numberedFortunes(40));
    startProgram();
    const QString window = waitForWindow("^The Tavrik");
    QVERIFY2(!window.isEmpty(), "the main window did not appear");

    QCOMPARE(x("xdotool", {"getwindowname", window}),
             QString("The Tavrik (who is not even Chinese) Fortune Teller"));
    const QString hints = x("xprop", {"-id", window, "WM_NORMAL_HINTS"});
    QVERIFY2(hints.contains("minimum size: 508 by "), qPrintable(hints));
    const QString minimum = QRegularExpression("minimum size: (\\d+ by \\d+)").match(hints).captured(1);
    const QString maximum = QRegularExpression("maximum size: (\\d+ by \\d+)").match(hints).captured(1);
    QCOMPARE(maximum, minimum);
    const QString actions = x("xprop", {"-id", window, "_NET_WM_ALLOWED_ACTIONS"});
    QVERIFY2(actions.contains("_NET_WM_ACTION_CLOSE") && actions.contains("_NET_WM_ACTION_MINIMIZE"),
             qPrintable(actions));
    QVERIFY2(!actions.contains("MAXIMIZE") && !actions.contains("RESIZE"), qPrintable(actions));
    // The Motif hints offer no maximise box and no maximising; minimise and close stay.
    const QStringList motif =
        x("xprop", {"-id", window, "_MOTIF_WM_HINTS"}).section('=', 1).split(',', Qt::SkipEmptyParts);
    QCOMPARE(motif.size(), 5);
    const uint functions = motif[1].trimmed().toUInt(nullptr, 16);
    const uint decorations = motif[2].trimmed().toUInt(nullptr, 16);
    QVERIFY2(!(functions & 0x10) && (functions & 0x08) && (functions & 0x20), qPrintable(motif.join(',')));
    QVERIFY2(!(decorations & 0x40) && (decorations & 0x20), qPrintable(motif.join(',')));

    // The icon in every rendition, so that a taskbar at any scale has a sharp one: the
    // larger ones come a moment after the window.
    for (const char *size : {"32 x 32", "48 x 48", "64 x 64", "128 x 128", "256 x 256"})
        QTRY_VERIFY2_WITH_TIMEOUT(
            x("xprop", {"-len", "1000000", "-id", window, "_NET_WM_ICON"}).contains(u"Icon (%1)"_s.arg(size)),
            size, 5000);

    // The class the desktop entry names as its StartupWMClass, so that a dock pairs the two.
    const QString windowClass = x("xprop", {"-id", window, "WM_CLASS"});
    QVERIFY2(windowClass.endsWith(", \"Tavrik Fortune Teller\""), qPrintable(windowClass));

    // Centred by its frame.
    // The window is put right once the window manager has framed it: wait for that.
    QRect frame;
    const auto centred = [&frame](int within) {
        return qAbs(frame.center().x() - 511) <= within && qAbs(frame.center().y() - 383) <= within;
    };
    const bool centredInTime = QTest::qWaitFor(
        [&] {
            frame = frameOf(window);
            return centred(1);
        },
        5000);
    QVERIFY2(frame.height() > 417, "the window manager put no frame on the window");
    QVERIFY2(
        centredInTime,
        qPrintable(
            u"frame at %1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));

    const QString geometry = x("xdotool", {"getwindowgeometry", window});
    x("xdotool", {"windowsize", window, "900", "700"});
    QTest::qWait(300);
    QCOMPARE(x("xdotool", {"getwindowgeometry", window}), geometry);

    bool ok = false;
    x("xdotool", {"windowactivate", "--sync", window}, &ok);
    QVERIFY(ok);
    QByteArray shown = grabFortuneBox(window);
    QVERIFY(!shown.isEmpty());
    for (const char *key : {"Return", "space", "KP_Enter"}) {
        x("xdotool", {"key", key}, &ok);
        QVERIFY(ok);
        QByteArray now;
        const auto changed = [&] {
            now = grabFortuneBox(window);
            return now != shown;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(changed(), key, 5000);
        shown = now;
    }
    QCOMPARE(m_program->state(), QProcess::Running);
}

namespace {

// How a person closes the window.
enum class Closing : std::uint8_t
{
    WindowManager, // its close command, Alt+F4
    FileExit,      // File, then Exit, with the mouse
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

void TestDesktop::toolkitOptionsTakeEffect_data()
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
void TestDesktop::toolkitOptionsTakeEffect()
{
    QFETCH(QStringList, arguments);
    QFETCH(Effect, effect);
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString icon = m_dir->filePath("red.png");
    QVERIFY(red.save(icon));
    arguments.replaceInStrings("%ICON%", icon);
    startProgram({}, {}, QDir::tempPath(), QProcessEnvironment::systemEnvironment(), arguments);
    const QString window = waitForWindow(effect == Effect::Title ? "^Fortunes here$" : "^The Tavrik");
    QVERIFY2(!window.isEmpty(), "the window did not appear, or not with the title given");
    // What the program might do to the window after its first paint is done by then.
    QTest::qWait(1500);
    if (effect == Effect::Position) {
        const QRect frame = frameOf(window);
        QVERIFY2(frame.topLeft() == QPoint(40, 30),
                 qPrintable(u"frame at %1,%2"_s.arg(frame.x()).arg(frame.y())));
    }
    if (effect == Effect::Icon) {
        const QString icons = x("xprop", {"-len", "1000000", "-id", window, "_NET_WM_ICON"});
        QVERIFY2(icons.contains("Icon (20 x 20)") && !icons.contains("Icon (256 x 256)"),
                 qPrintable(icons.left(200)));
    }
}

void TestDesktop::closingTheWindowEndsTheProgram_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("window manager's close") << Closing::WindowManager;
    QTest::newRow("File, Exit with the mouse") << Closing::FileExit;
}

void TestDesktop::closingTheWindowEndsTheProgram()
{
    QFETCH(Closing, closing);
    writeFortuneFile(m_dir->path(), numberedFortunes(3));
    const QByteArray bytes = readFortuneFileBytes(m_dir->path());
    const QString window = startAndActivateMainWindow();
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    bool ok = false;

    if (closing == Closing::WindowManager) {
        x("xdotool", {"key", "alt+F4"}, &ok);
    } else {
        x("xdotool", {"mousemove", "--window", window, "18", "8", "click", "1"}, &ok);
        QVERIFY(ok);
        QTest::qWait(500);
        x("xdotool", {"mousemove", "--window", window, "30", "32", "click", "1"}, &ok);
    }
    QVERIFY(ok);

    QVERIFY(m_program->waitForFinished(10000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    QCOMPARE(readFortuneFileBytes(m_dir->path()), bytes);
}

void TestDesktop::unreadableFortuneFileIsReportedAndEndsWithFailure()
{
    QVERIFY(QDir().mkdir(fortuneFileIn(m_dir->path())));
    startProgram();
    const QString box = waitForWindow("^Tavrik Fortune Teller$");
    QVERIFY2(!box.isEmpty(), "no error box appeared");
    QVERIFY(x("xdotool", {"search", "--onlyvisible", "--name", "^The Tavrik"}).isEmpty());
    // Centred on the screen, there being no window to centre it on yet.
    QRect frame;
    const auto centred = [&frame] {
        return frame.isValid() && qAbs(frame.center().x() - 511) <= 2 && qAbs(frame.center().y() - 383) <= 2;
    };
    const bool centredInTime = QTest::qWaitFor(
        [&] {
            frame = frameOf(box);
            return centred();
        },
        5000);
    QVERIFY2(
        centredInTime,
        qPrintable(
            u"box at %1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));

    dismissAndSeeTheProgramFail(box);
}

void TestDesktop::sayingOfTenMegabytesShowsCutAndTheWindowAnswers()
{
    QByteArray saying;
    while (saying.size() < qsizetype(10) * 1024 * 1024)
        saying += "patience brings small reward ";
    writeFortuneFile(m_dir->path(), saying);
    const QString window = startAndActivateMainWindow();
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    bool ok = false;

    // The box is full of text down to its bottom rows, which a saying cut to fit leaves clear.
    const QByteArray box = grabFortuneBox(window);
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
        x("xdotool", {"key", "Return"}, &ok);
        QVERIFY(ok);
    }
    x("xdotool", {"key", "alt+F4"}, &ok);
    QVERIFY(ok);
    QVERIFY(m_program->waitForFinished(10000));
    QCOMPARE(m_program->exitCode(), 0);
    QCOMPARE(readFortuneFileBytes(m_dir->path()), saying);
}

// On a small screen at one and a half times the size, the window is taller than the screen:
// its title bar and close box stay on it.
void TestDesktop::windowLargerThanTheScreenKeepsItsTitleBarOnIt()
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
    QVERIFY2(startDesktop(xvfb, windowManager, display, "800x600x24"), "no small X server");
    writeFortuneFile(m_dir->path(), numberedFortunes(3));
    const QString desktop = m_display;
    m_display = display;
    const auto back = qScopeGuard([&] { m_display = desktop; });
    qputenv("QT_SCALE_FACTOR", "1.5");
    startProgram();
    qunsetenv("QT_SCALE_FACTOR");
    const QString window = waitForWindow("^The Tavrik");
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    QRect frame;
    const auto framed = [&] {
        frame = frameOf(window);
        return frame.height() > 600;
    };
    QTRY_VERIFY_WITH_TIMEOUT(framed(), 5000);
    const auto onTheScreen = [&] {
        frame = frameOf(window);
        return frame.top() >= 0 && frame.left() >= 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(onTheScreen(), 5000);
    QVERIFY2(qAbs(frame.center().x() - 399) <= 1, qPrintable(QString::number(frame.center().x())));
}

// The running program's accessibility tree as a screen reader reads it over AT-SPI.
QJsonObject TestDesktop::accessibilityTree() const
{
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    reader.setProcessEnvironment(environment);
    reader.start("/usr/bin/python3", {ATSPI_TREE, "Tavrik Fortune Teller"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        qWarning("%s", reader.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

namespace {

// A role as AT-SPI names it: at-spi2-core 2.56 calls a push button a button.
QString roleOf(const QJsonObject &node)
{
    const QString role = node["role"].toString();
    return role == "button" ? u"push button"_s : role;
}

// The first object of the tree, depth first, with this role and, if given, this name.
QJsonObject findAccessible(const QJsonObject &node, const QString &role, const QString &name = {})
{
    if (roleOf(node) == role && (name.isNull() || node["name"].toString() == name))
        return node;
    for (const QJsonValue child : node["children"].toArray()) {
        QJsonObject found = findAccessible(child.toObject(), role, name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QStringList statesOf(const QJsonObject &node)
{
    QStringList states;
    for (const QJsonValue state : node["states"].toArray())
        states += state.toString();
    return states;
}

} // namespace

// What Orca would hear: the clock line by its text, the fortune box as available read-only
// text, and each new saying as the focused button's description.
void TestDesktop::screenReaderHearsTheClockTheSayingAndEachPress()
{
    writeFortuneFile(m_dir->path(), numberedFortunes(5));
    QProcessEnvironment accessible;
    accessible.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    accessible.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    const QString window = startAndActivateMainWindow(accessible);
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    QTest::qWait(1500); // past the clock's first tick

    QJsonObject tree = accessibilityTree();
    QVERIFY2(!tree.isEmpty(), "the program is not on the accessibility bus");
    const QJsonObject clock = findAccessible(tree, "label");
    QVERIFY2(clock["name"].toString().contains("     Week: "), qPrintable(clock["name"].toString()));
    QCOMPARE(clock["description"].toString(), QString("Clock"));

    const QJsonObject box = findAccessible(tree, "text", "Fortune");
    const QStringList states = statesOf(box);
    for (const char *state : {"enabled", "sensitive", "read only", "showing"})
        QVERIFY2(states.contains(state), qPrintable(state + (": " + states.join(", "))));
    QVERIFY2(!states.contains("focusable") && !states.contains("editable"), qPrintable(states.join(", ")));
    QVERIFY(box["text"].toString().startsWith("\n\n\nSAYING "));

    QJsonObject button = findAccessible(tree, "push button", "Fortune Cookie Me Please");
    QVERIFY(statesOf(button).contains("focused"));
    QCOMPARE(button["description"].toString(), box["text"].toString().sliced(3));

    bool ok = false;
    x("xdotool", {"key", "Return"}, &ok);
    QVERIFY(ok);
    const auto readAgain = [&] {
        tree = accessibilityTree();
        return findAccessible(tree, "text", "Fortune")["text"] != box["text"];
    };
    QTRY_VERIFY_WITH_TIMEOUT(readAgain(), 10000);
    button = findAccessible(tree, "push button", "Fortune Cookie Me Please");
    QCOMPARE(button["description"].toString(),
             findAccessible(tree, "text", "Fortune")["text"].toString().sliced(3));
}

// Copied into a folder whose name is not UTF-8, and started through a link from a working
// folder that holds a fortune file of its own: the program reads the file beside itself, and
// reads and makes nothing in the working folder.
void TestDesktop::programInAFolderNamedInLatin1ReadsTheFileBesideIt()
{
    const QByteArray folder = QFile::encodeName(m_dir->path()) + "/caf\xe9";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray program = folder + "/TavrikFortuneCookie";
    const QByteArray besideProgram = folder + "/fortunes.ini";
    const auto removeFolder = qScopeGuard([&] {
        ::unlink(program.constData());
        ::unlink(besideProgram.constData());
        ::rmdir(folder.constData());
    });
    QCOMPARE(
        ::rename(QFile::encodeName(m_dir->filePath("TavrikFortuneCookie")).constData(), program.constData()),
        0);
    writeFortuneFile(m_dir->path(), "beside the program\r\n");
    QCOMPARE(::rename(QFile::encodeName(fortuneFileIn(m_dir->path())).constData(), besideProgram.constData()),
             0);
    QCOMPARE(
        ::symlink("caf\xe9/TavrikFortuneCookie", QFile::encodeName(m_dir->filePath("launch")).constData()),
        0);
    QVERIFY(QDir(m_dir->path()).mkdir("work"));
    const QString work = m_dir->filePath("work");
    writeFortuneFile(work, "in the working folder\r\n");

    QProcessEnvironment accessible;
    accessible.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    accessible.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    startProgram(accessible, m_dir->filePath("launch"), work);
    QVERIFY2(!waitForWindow("^The Tavrik").isEmpty(), "the main window did not appear");
    const QJsonObject tree = accessibilityTree();
    QVERIFY2(!tree.isEmpty(), "the program is not on the accessibility bus");
    QCOMPARE(findAccessible(tree, "text", "Fortune")["text"].toString(), QString("\n\n\nBESIDE THE PROGRAM"));
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"fortunes.ini"});
    QCOMPARE(readFortuneFileBytes(work), QByteArray("in the working folder\r\n"));
}

namespace {

// The first object of the tree, depth first, whose description holds `text`.
QJsonObject findDescribed(const QJsonObject &node, const QString &text)
{
    if (node["description"].toString().contains(text))
        return node;
    for (const QJsonValue child : node["children"].toArray()) {
        QJsonObject found = findDescribed(child.toObject(), text);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

// From a folder deeper than the system can name, the program cannot tell where it is: it says
// so in a box and ends with a failure, and reads or makes no fortune file anywhere else, the
// root and the working folder included.
void TestDesktop::programInAFolderTooDeepToNameSaysSoAndReadsNothing()
{
    // Twenty folders of 250 letters each: a path of over 5,000 bytes, made and taken down
    // folder by folder, since no call takes a path that long whole.
    const QByteArray name(250, 'd');
    std::vector<int> folders{::open(QFile::encodeName(m_dir->path()).constData(), O_DIRECTORY | O_CLOEXEC)};
    const auto takeDown = qScopeGuard([&] {
        ::unlinkat(folders.back(), "TavrikFortuneCookie", 0);
        ::unlinkat(folders.back(), "fortunes.ini", 0);
        for (std::size_t i = folders.size() - 1; i > 0; --i) {
            ::close(folders[i]);
            ::unlinkat(folders[i - 1], name.constData(), AT_REMOVEDIR);
        }
        ::close(folders.front());
    });
    QByteArray launch = "#!/bin/sh\ncd \"$(dirname \"$0\")\"";
    for (int depth = 0; depth < 20; ++depth) {
        QCOMPARE(::mkdirat(folders.back(), name.constData(), 0700), 0);
        folders.push_back(::openat(folders.back(), name.constData(), O_DIRECTORY | O_CLOEXEC));
        QVERIFY(folders.back() >= 0);
        launch += " && cd -P " + name;
    }
    launch += " && exec ./TavrikFortuneCookie\n";
    QCOMPARE(::renameat(folders.front(), "TavrikFortuneCookie", folders.back(), "TavrikFortuneCookie"), 0);
    const QString launcher = m_dir->filePath("launch");
    writeFortuneFile(m_dir->path(), {}); // the file is written through this helper, then moved
    QVERIFY(QFile::rename(fortuneFileIn(m_dir->path()), launcher));
    QFile script(launcher);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(script.write(launch), launch.size());
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const bool rootHadOne = QFileInfo::exists("/fortunes.ini");

    QProcessEnvironment accessible;
    accessible.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    accessible.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    startProgram(accessible, launcher);
    const QString box = waitForWindow("^Tavrik Fortune Teller$");
    QVERIFY2(!box.isEmpty(), "no box appeared");
    QVERIFY(x("xdotool", {"search", "--onlyvisible", "--name", "^The Tavrik"}).isEmpty());
    const QJsonObject told =
        findDescribed(accessibilityTree(), "The folder that holds the program could not be found");
    QVERIFY2(!told.isEmpty(), "the box does not say that the program's folder could not be found");
    QVERIFY2(told["description"].toString().contains(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))),
             qPrintable(told["description"].toString()));

    dismissAndSeeTheProgramFail(box);
    if (QTest::currentTestFailed())
        return;
    if (!rootHadOne)
        QVERIFY(!QFileInfo::exists("/fortunes.ini"));
    QVERIFY(::faccessat(folders.back(), "fortunes.ini", F_OK, 0) != 0);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"launch"});
}

// On a Wayland session, here a headless Weston with XWayland and with Qt's Wayland platform
// installed, the program takes XWayland, where the window manager frames it and it centres
// itself: its window is an X window, with its whole title.
void TestDesktop::onAWaylandSessionTheWindowGoesThroughXWayland()
{
    for (const char *tool : {"weston", "Xwayland"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    QTemporaryDir runtime; // a runtime folder of the session's own, for its sockets
    QVERIFY(runtime.isValid());
    QVERIFY(QFile(runtime.path())
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcess weston;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
    QTRY_VERIFY_WITH_TIMEOUT(xwaylandListens(), 15000);
    const QString display = listening.match(log).captured(1);

    writeFortuneFile(m_dir->path(), numberedFortunes(3));
    environment.insert("WAYLAND_DISPLAY", "wayland-tavrik");
    environment.insert("DISPLAY", display);
    environment.insert("XDG_SESSION_TYPE", "wayland");
    const QString desktop = m_display;
    m_display = display;
    const auto back = qScopeGuard([&] { m_display = desktop; });
    startProgram(QProcessEnvironment(), {}, QDir::tempPath(), environment);
    const QString window = waitForWindow("^The Tavrik");
    QVERIFY2(!window.isEmpty(), "no X window: the program did not take XWayland");
    QCOMPARE(x("xdotool", {"getwindowname", window}),
             QString("The Tavrik (who is not even Chinese) Fortune Teller"));
    QCOMPARE(m_program->state(), QProcess::Running);
}

// Starts Orca, Debian's screen reader, on the test's own session, with speech going nowhere
// and what it speaks written to its debug file.
bool TestDesktop::startScreenReader()
{
    if (m_screenReader)
        return m_screenReader->state() == QProcess::Running;
    const QString home = m_session.filePath("home");
    QDir().mkpath(home + "/.config/speech-dispatcher");
    QFile speech(home + "/.config/speech-dispatcher/speechd.conf");
    QFile audio(home + "/.libao");
    if (!speech.open(QIODevice::WriteOnly) || !audio.open(QIODevice::WriteOnly))
        return false;
    speech.write("AudioOutputMethod \"libao\"\n");
    audio.write("default_driver=null\n");
    speech.close();
    audio.close();
    m_screenReader = std::make_unique<QProcess>();
    QProcessEnvironment environment = sessionEnvironment();
    environment.insert("PYTHONPATH", ORCA_SITE);
    m_screenReader->setProcessEnvironment(environment);
    m_screenReader->setStandardOutputFile(QProcess::nullDevice());
    m_screenReader->setStandardErrorFile(QProcess::nullDevice());
    // Orca's launcher ends every other process called orca of the same user, a user's own
    // screen reader or another run's included. In a process namespace of its own it sees
    // none but itself, and when it ends, the speech server it started ends with it.
    QStringList namespaced{"--pid", "--fork", "--mount-proc", "--kill-child=SIGTERM"};
    if (::geteuid() != 0)
        namespaced = QStringList{"--user", "--map-current-user"} + namespaced;
    m_screenReader->start("unshare", namespaced
                                         + QStringList{"orca", "--replace", "-d", "braille",
                                                       "--debug-file=" + home + "/orca-debug.txt"});
    if (!m_screenReader->waitForStarted())
        return false;
    return QTest::qWaitFor([this] { return spokenSinceLastAsked().contains("Screen reader on."); }, 30000);
}

// unshare waits for the screen reader, the first process of its namespace, and passes it no
// signal of its own: the screen reader is ended itself, and its namespace with it.
void TestDesktop::stopScreenReader()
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
}

// Orca 48 keeps the objects it found gone by the address of its proxy for each, and ignores
// every event of an object whose proxy comes to have such an address. It forgets them on a
// change of the active program's children, which a program just started is not yet, or once a
// minute: until then, a program started after another has ended may come up unheard. Orcas
// that keep no such list (Orca 43) have nothing to wait for.
void TestDesktop::waitUntilTheScreenReaderForgetsTheLastProgram()
{
    if (m_programEndedAt < 0)
        return;
    QFile log(m_session.filePath("home/orca-debug.txt"));
    const auto forgotten = [&] {
        log.close();
        if (!log.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = log.readAll();
        // Its minute's clearing gives no reason.
        return !text.contains("AXObject: Clearing local cache")
               || text.indexOf("AXObject: Clearing local cache.\n", m_programEndedAt) >= 0;
    };
    QVERIFY2(QTest::qWaitFor(forgotten, 70000), "the screen reader never forgot the last program");
    m_programEndedAt = -1;
}

// What the screen reader has spoken since it was last asked, a string an utterance. An
// utterance of several lines takes several lines of the log.
QStringList TestDesktop::spokenSinceLastAsked()
{
    QFile log(m_session.filePath("home/orca-debug.txt"));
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

namespace {

// What a person does with the window while the screen reader runs.
enum class Doing : std::uint8_t
{
    PressEnter,
    PressSpace,
    ClickTheButton,
    OpenBasicByMouse,
    OpenBasicByKeyboard,
    OpenRollingYourOwnByKeyboard,
    OpenAboutByMouse,
    PressWithNoFortunes,
    StartWithAnUnreadableFile,
};

} // namespace

Q_DECLARE_METATYPE(Doing)

void TestDesktop::screenReaderSpeaksEachSayingAndEveryBox_data()
{
    QTest::addColumn<Doing>("doing");
    QTest::addColumn<QByteArray>("sayings");
    QTest::addColumn<QStringList>("heard"); // what each time must be spoken, in order; none: the saying
    using enum Doing;
    const QByteArray five = numberedFortunes(5);
    QTest::newRow("Enter") << PressEnter << five << QStringList();
    QTest::newRow("Space") << PressSpace << five << QStringList();
    QTest::newRow("a click") << ClickTheButton << five << QStringList();
    QTest::newRow("end of a cycle: two sayings, every press ends one")
        << PressEnter << numberedFortunes(2) << QStringList{"Just oooooooooooooh for today"};
    QTest::newRow("Help, Basic, by mouse")
        << OpenBasicByMouse << five
        << QStringList{"Use the ENTER KEY, or SPACE BAR, or YOUR MOUSE to get the next fortune."};
    QTest::newRow("Help, Basic, by keyboard")
        << OpenBasicByKeyboard << five
        << QStringList{"Use the ENTER KEY, or SPACE BAR, or YOUR MOUSE to get the next fortune."};
    QTest::newRow("Help, RollingYourOwn, by keyboard: both boxes")
        << OpenRollingYourOwnByKeyboard << five
        << QStringList{"Fortunes are listed in the fortunes.ini file",
                       "The fortunes.ini file MUST be located in the following directory:"};
    QTest::newRow("Help, About, by mouse") << OpenAboutByMouse << five << QStringList{"VERSION: 1.0.1"};
    QTest::newRow("the no-fortunes box")
        << PressWithNoFortunes << QByteArray()
        << QStringList{"There are no fortunes in the fortune.ini file. Please see HELP to add fortunes"};
    QTest::newRow("the start-up error box")
        << StartWithAnUnreadableFile << QByteArray() << QStringList{"The fortune file could not be opened:"};
}

// Heard by the real screen reader, Orca, as a blind user hears the program: the first
// saying at start, each new saying after every press, and every box each time it comes up,
// each once.
void TestDesktop::screenReaderSpeaksEachSayingAndEveryBox()
{
    QFETCH(Doing, doing);
    QFETCH(QByteArray, sayings);
    QFETCH(QStringList, heard);
    for (const char *tool : {"orca", "speech-dispatcher"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    QVERIFY2(startScreenReader(), "Orca did not start");
    waitUntilTheScreenReaderForgetsTheLastProgram();
    (void)spokenSinceLastAsked();

    QProcessEnvironment accessible;
    accessible.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    if (doing == Doing::StartWithAnUnreadableFile) {
        QVERIFY(QDir().mkdir(fortuneFileIn(m_dir->path())));
        startProgram(accessible, {}, QDir::tempPath(), sessionEnvironment());
        const QString box = waitForWindow("^Tavrik Fortune Teller$");
        QVERIFY2(!box.isEmpty(), "no error box appeared");
        x("xdotool", {"windowactivate", "--sync", box});
        QString spoken;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         spoken += spokenSinceLastAsked().join('\n');
                         return spoken.contains(heard.first());
                     },
                     10000),
                 qPrintable(spoken));
        QTest::qWait(500);
        spoken += spokenSinceLastAsked().join('\n');
        QCOMPARE(spoken.count(heard.first()), 1);
        x("xdotool", {"key", "Return"});
        QVERIFY(m_program->waitForFinished(10000));
        return;
    }
    writeFortuneFile(m_dir->path(), sayings);
    startProgram(accessible, {}, QDir::tempPath(), sessionEnvironment());
    const QString window = waitForWindow("^The Tavrik");
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    bool ok = false;
    x("xdotool", {"windowactivate", "--sync", window}, &ok);
    QVERIFY(ok);
    // At start: the window, the button, and the saying on show.
    QStringList spoken;
    const auto hear = [&](const QString &what, int within = 5000) {
        return QTest::qWaitFor(
            [&] {
                spoken += spokenSinceLastAsked();
                return spoken.join('\n').contains(what);
            },
            within);
    };
    // Each version of Orca words roles and punctuation its own way: what matters is what is
    // said of the program.
    QVERIFY2(hear("Fortune Cookie Me Please"), qPrintable(spoken.join('\n')));
    const auto sayingOnShow = [this] {
        return findAccessible(accessibilityTree(), "text", "Fortune")["text"].toString().sliced(3);
    };
    if (!sayings.isEmpty()) {
        const QString first = sayingOnShow();
        QVERIFY2(hear(first), qPrintable(spoken.join('\n') + "\nexpected " + first));
    }

    for (int time = 0; time < 3; ++time) {
        QTest::qWait(300);
        spoken = spokenSinceLastAsked();
        const QString before = sayings.isEmpty() ? QString() : sayingOnShow();
        switch (doing) {
        case Doing::PressEnter:
        case Doing::PressWithNoFortunes:
            x("xdotool", {"key", "Return"});
            break;
        case Doing::PressSpace:
            x("xdotool", {"key", "space"});
            break;
        case Doing::ClickTheButton:
            x("xdotool", {"mousemove", "--window", window, "250", "350", "click", "1"});
            break;
        case Doing::OpenBasicByMouse:
        case Doing::OpenAboutByMouse:
            x("xdotool", {"mousemove", "--window", window, "56", "8", "click", "1"});
            QTest::qWait(500);
            x("xdotool", {"mousemove", "--window", window, "80",
                          doing == Doing::OpenBasicByMouse ? "30" : "72", "click", "1"});
            break;
        case Doing::OpenBasicByKeyboard:
        case Doing::OpenRollingYourOwnByKeyboard:
            x("xdotool", {"mousemove", "--window", window, "56", "8", "click", "1"});
            QTest::qWait(500);
            x("xdotool", {"key", "Down"});
            if (doing == Doing::OpenRollingYourOwnByKeyboard)
                x("xdotool", {"key", "Down"});
            x("xdotool", {"key", "Return"});
            break;
        case Doing::StartWithAnUnreadableFile:
            break;
        }
        const bool press = heard.isEmpty() || doing == Doing::PressEnter;
        QStringList expected = heard;
        // How soon it is spoken is Orca's log's to tell (tens of milliseconds here); the test
        // gives a loaded machine time.
        if (expected.isEmpty())
            expected = {sayingOnShow()};
        for (const QString &what : expected) {
            QVERIFY2(hear(what),
                     qPrintable(u"time %1: %2 not heard in:\n%3"_s.arg(time).arg(what, spoken.join('\n'))));
            // Once: a box read as a box and again with its button would be read twice.
            QTest::qWait(500);
            spoken += spokenSinceLastAsked();
            QCOMPARE(spoken.join('\n').count(what), 1);
            qInfo("%s", qPrintable(u"heard: '%1'"_s.arg(spoken.join("' '"))));
            // Never a saying no longer on show: the one before the press, or at the end of a
            // cycle the one the refill drew unseen.
            if (heard.isEmpty())
                QVERIFY2(!spoken.join('\n').contains(before), qPrintable(spoken.join('\n')));
            if (what.startsWith("Just oooo"))
                QVERIFY2(!spoken.join('\n').contains("SAYING"), qPrintable(spoken.join('\n')));
            if (!press) {
                x("xdotool", {"key", "Return"}); // dismisses the box
                QTest::qWait(300);
            }
            spoken.clear();
        }
    }
    QCOMPARE(m_program->state(), QProcess::Running);
}

namespace {

// The contrast ratio of two colours, as WCAG reckons it: 1 to 21.
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

void TestDesktop::everyTextReadsAgainstItsBackgroundInEveryTheme_data()
{
    QTest::addColumn<QString>("style");        // QT_STYLE_OVERRIDE
    QTest::addColumn<QString>("colourScheme"); // of qt6ct, which then is the platform theme
    QTest::newRow("Fusion") << "Fusion" << QString();
    QTest::newRow("Adwaita") << "Adwaita" << QString();
    QTest::newRow("Adwaita-Dark") << "Adwaita-Dark" << QString();
    QTest::newRow("Adwaita-HighContrastInverse") << "Adwaita-HighContrastInverse" << QString();
    QTest::newRow("qt6ct, darker") << QString() << "/usr/share/qt6ct/colors/darker.conf";
}

// Under light, dark and high-contrast themes every text of the window reaches 4.5:1 against
// its own background (WCAG AA), as a screenshot shows it: per control, the background is
// its most common colour and the text the pixel that stands out from it the most.
void TestDesktop::everyTextReadsAgainstItsBackgroundInEveryTheme()
{
    QFETCH(QString, style);
    QFETCH(QString, colourScheme);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment environment;
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    if (!style.isEmpty())
        environment.insert("QT_STYLE_OVERRIDE", style);
    if (!colourScheme.isEmpty()) {
        QVERIFY(QFileInfo::exists(colourScheme));
        QVERIFY(QDir(config.path()).mkdir("qt6ct"));
        QFile settings(config.filePath("qt6ct/qt6ct.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Appearance]\ncustom_palette=true\nstyle=Fusion\ncolor_scheme_path="
                       + colourScheme.toUtf8() + "\n");
        settings.close();
        environment.insert("QT_QPA_PLATFORMTHEME", "qt6ct");
        environment.insert("XDG_CONFIG_HOME", config.path());
    }
    writeFortuneFile(m_dir->path(), numberedFortunes(5));
    const QString window = startAndActivateMainWindow(environment);
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    QTest::qWait(1500); // past the clock's first tick
    const QJsonObject tree = accessibilityTree();
    QVERIFY2(!tree.isEmpty(), "the program is not on the accessibility bus");

    QProcess import;
    QProcessEnvironment display = QProcessEnvironment::systemEnvironment();
    display.insert("DISPLAY", m_display);
    import.setProcessEnvironment(display);
    import.start("import", {"-window", "root", "png:-"});
    QVERIFY(import.waitForFinished(10000));
    const QImage screen =
        QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!screen.isNull());

    const std::pair<const char *, const char *> controls[] = {
        {"clock line", "label"}, {"fortune box", "text"},  {"button caption", "push button"},
        {"credit line", "text"}, {"menu bar", "menu bar"},
    };
    for (const auto &[what, role] : controls) {
        const QString name = QString(what) == "fortune box"   ? u"Fortune"_s
                             : QString(what) == "credit line" ? u"Credits"_s
                                                              : QString();
        const QJsonArray extents = findAccessible(tree, role, name)["extents"].toArray();
        QVERIFY2(extents.size() == 4, what);
        // Inside the control's frame, where its text and its own background are.
        const QRect rect =
            QRect(extents[0].toInt(), extents[1].toInt(), extents[2].toInt(), extents[3].toInt())
                .adjusted(3, 3, -3, -3)
                .intersected(screen.rect());
        QVERIFY2(rect.width() > 10 && rect.height() > 10, what);
        QHash<QRgb, int> counts;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ++counts[screen.pixel(x, y)];
        QRgb background = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(background, -1))
                background = it.key();
        double best = 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = qMax(best, contrast(it.key(), background));
        qInfo("%s: %s on %s, %.1f:1", what, qPrintable(style + colourScheme),
              qPrintable(QColor(background).name()), best);
        QVERIFY2(best >= 4.5,
                 qPrintable(u"%1: %2:1 on %3"_s.arg(what).arg(best).arg(QColor(background).name())));
    }
}

// The desktop the test ran on keeps its own accessibility: the socket of the user's own bus
// is where it was once the test's buses are gone.
// A process called orca that the user had running before the tests, as their own screen
// reader, is still running once the tests' screen reader has started.
void TestDesktop::anotherScreenReaderOfTheUserIsLeftRunning()
{
    QVERIFY(startScreenReader());
    QTest::qWait(1000);
    QCOMPARE(m_otherScreenReader.state(), QProcess::Running);
}

void TestDesktop::theUsersOwnAccessibilityBusIsLeftAlone()
{
    stopScreenReader();
    m_bus.terminate();
    QVERIFY(m_bus.waitForFinished(5000));
    QTest::qWait(1000); // the accessibility bus ends with the session bus
    QVERIFY2(QFileInfo::exists(m_sentinel), qPrintable(m_sentinel));
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
