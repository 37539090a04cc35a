// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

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
    void closingTheWindowEndsTheProgram_data();
    void closingTheWindowEndsTheProgram();
    void unreadableFortuneFileIsReportedAndEndsWithFailure();
    void sayingOfTenMegabytesShowsCutAndTheWindowAnswers();
    void windowLargerThanTheScreenKeepsItsTitleBarOnIt();
    void screenReaderHearsTheClockTheSayingAndEachPress();
    void programInAFolderNamedInLatin1ReadsTheFileBesideIt();
    void onAWaylandSessionTheWindowGoesThroughXWayland();

private:
    QString x(const QString &program, const QStringList &arguments, bool *ok = nullptr) const;
    QString waitForWindow(const QString &namePattern) const;
    QRect frameOf(const QString &window) const;
    static bool startDesktop(QProcess &xvfb, QProcess &windowManager, QString &display,
                             const QString &screen);
    QByteArray grabFortuneBox(const QString &window) const;
    void startProgram(const QProcessEnvironment &extra = {}, const QString &executable = {},
                      const QString &workingFolder = QDir::tempPath(),
                      const QProcessEnvironment &base = QProcessEnvironment::systemEnvironment());
    QString startAndActivateMainWindow(const QProcessEnvironment &extra = {});
    QJsonObject accessibilityTree() const;

    QProcess m_bus; // a session bus, on which the accessibility bus is started
    QString m_busAddress;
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

void TestDesktop::cleanupTestCase()
{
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
}

void TestDesktop::startProgram(const QProcessEnvironment &extra, const QString &executable,
                               const QString &workingFolder, const QProcessEnvironment &base)
{
    m_program = std::make_unique<QProcess>();
    QProcessEnvironment environment = base;
    environment.insert("DISPLAY", m_display);
    environment.remove("QT_QPA_PLATFORM");
    environment.insert(extra);
    m_program->setProcessEnvironment(environment);
    m_program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program->setWorkingDirectory(workingFolder); // not where the program lives
    m_program->start(executable.isEmpty() ? m_dir->filePath("TavrikFortuneCookie") : executable, {});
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

    // The icon in every rendition, so that a taskbar at any scale has a sharp one.
    const QString icons = x("xprop", {"-len", "1000000", "-id", window, "_NET_WM_ICON"});
    for (const char *size : {"32 x 32", "48 x 48", "64 x 64", "128 x 128", "256 x 256"})
        QVERIFY2(icons.contains(u"Icon (%1)"_s.arg(size)), size);

    // The class the desktop entry names as its StartupWMClass, so that a dock pairs the two.
    const QString windowClass = x("xprop", {"-id", window, "WM_CLASS"});
    QVERIFY2(windowClass.endsWith(", \"Tavrik Fortune Teller\""), qPrintable(windowClass));

    // Centred by its frame.
    // The window is put right once the window manager has framed it: wait for that.
    QRect frame;
    const auto centred = [&frame](int within) {
        return qAbs(frame.center().x() - 511) <= within && qAbs(frame.center().y() - 383) <= within;
    };
    QTest::qWaitFor(
        [&] {
            frame = frameOf(window);
            return centred(1);
        },
        5000);
    QVERIFY2(frame.height() > 417, "the window manager put no frame on the window");
    QVERIFY2(
        centred(1),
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
        QTRY_VERIFY2_WITH_TIMEOUT((now = grabFortuneBox(window)) != shown, key, 5000);
        shown = now;
    }
    QCOMPARE(m_program->state(), QProcess::Running);
}

namespace {

// How a person closes the window.
enum class Closing
{
    WindowManager, // its close command, Alt+F4
    FileExit,      // File, then Exit, with the mouse
};

} // namespace

Q_DECLARE_METATYPE(Closing)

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
    QVERIFY(QDir(m_dir->path()).mkdir("fortunes.ini"));
    startProgram();
    const QString box = waitForWindow("^Tavrik Fortune Teller$");
    QVERIFY2(!box.isEmpty(), "no error box appeared");
    QVERIFY(x("xdotool", {"search", "--onlyvisible", "--name", "^The Tavrik"}).isEmpty());
    // Centred on the screen, there being no window to centre it on yet.
    QRect frame;
    const auto centred = [&frame] {
        return frame.isValid() && qAbs(frame.center().x() - 511) <= 2 && qAbs(frame.center().y() - 383) <= 2;
    };
    QTest::qWaitFor(
        [&] {
            frame = frameOf(box);
            return centred();
        },
        5000);
    QVERIFY2(
        centred(),
        qPrintable(
            u"box at %1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));

    bool ok = false;
    x("xdotool", {"windowactivate", "--sync", box}, &ok);
    QVERIFY(ok);
    x("xdotool", {"key", "Return"}, &ok);
    QVERIFY(ok);

    QVERIFY(m_program->waitForFinished(10000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 1);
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
    QTRY_VERIFY_WITH_TIMEOUT((frame = frameOf(window)).height() > 600, 5000);
    QTRY_VERIFY_WITH_TIMEOUT((frame = frameOf(window)).top() >= 0 && frame.left() >= 0, 5000);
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

// The first object of the tree, depth first, with this role and, if given, this name.
QJsonObject findAccessible(const QJsonObject &node, const QString &role, const QString &name = {})
{
    if (node["role"].toString() == role && (name.isNull() || node["name"].toString() == name))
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
    QTRY_VERIFY_WITH_TIMEOUT(
        (tree = accessibilityTree(), findAccessible(tree, "text", "Fortune")["text"] != box["text"]), 10000);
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
    QCOMPARE(
        ::rename(QFile::encodeName(m_dir->filePath("fortunes.ini")).constData(), besideProgram.constData()),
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
    QTRY_VERIFY_WITH_TIMEOUT(
        (log += QString::fromLocal8Bit(weston.readAll()), listening.match(log).hasMatch()), 15000);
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

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
