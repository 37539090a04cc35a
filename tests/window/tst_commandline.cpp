// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

#include <cerrno>
#include <cstdint>
#include <utility>

// The real program asked for help or its version, or given what it does not take, with no
// window system to reach.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void toolkitOptionsGoOnToTheToolkit_data();
    void toolkitOptionsGoOnToTheToolkit();
    void withoutADisplayOneLineSaysWhatToDo_data();
    void withoutADisplayOneLineSaysWhatToDo();
    void aWaylandSessionWithoutTheToolkitsWaylandSaysWhatToInstall_data();
    void aWaylandSessionWithoutTheToolkitsWaylandSaysWhatToInstall();
    void aWindowSystemThatDoesNotExistIsNamedWithThoseThatDo_data();
    void aWindowSystemThatDoesNotExistIsNamedWithThoseThatDo();
    void theToolkitStartsOnTheMainThread();
    void anAnswerThatCannotBeWrittenIsAnError_data();
    void anAnswerThatCannotBeWrittenIsAnError();
};

using namespace Qt::StringLiterals;

namespace {

// How the standard output is matched: the whole of it, or a part of it.
enum class Match : std::uint8_t
{
    Exactly,
    Contains,
};

// The environment the program is started in. The toolkit warns of a locale that is not
// UTF-8, as in a minimal system where none is set: the program is given one.
QProcessEnvironment programEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    return environment;
}

// The same with no display to reach, and the window system `platform` chosen, or none.
QProcessEnvironment environmentWithoutADisplay(const QString &platform = {})
{
    QProcessEnvironment environment = programEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    return environment;
}

// A copy of the program in a folder of its own, which holds nothing else until a case puts
// something there, and the runtime folder of a user's session, where a Wayland display would
// be.
class ProgramCopy
{
public:
    [[nodiscard]] bool make() const
    {
        return m_folder.isValid() && m_runtime.isValid() && QFile::copy(TAVRIK_EXECUTABLE, executable());
    }
    [[nodiscard]] QString executable() const { return inFolder(u"TavrikFortuneCookie"_s); }
    [[nodiscard]] QString inFolder(const QString &name) const { return m_folder.filePath(name); }
    [[nodiscard]] QString folder() const { return m_folder.path(); }

    // Runs the copy in `environment` with the runtime folder; false where it has not ended
    // after 10 s.
    [[nodiscard]] bool run(QProcess &program, QProcessEnvironment environment,
                           const QStringList &arguments) const
    {
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        program.setProcessEnvironment(environment);
        program.start(executable(), arguments);
        return program.waitForFinished(10000);
    }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_runtime;
};

} // namespace

Q_DECLARE_METATYPE(Match)

// qemu-user refuses the flags with which the toolkit clones a process to start another
// program, so that there the program cannot be started to be tested.
void TestCommandLine::initTestCase()
{
    QProcess probe;
    probe.start(u"/bin/true"_s);
    if (!probe.waitForFinished(10000) && probe.error() == QProcess::FailedToStart)
        QSKIP(qPrintable(u"no program can be started here, as under qemu-user: "_s + probe.errorString()));
}

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<Match>("match");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error"); // a part of the standard error; none: it is empty
    using enum Match;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << Exactly << "Tavrik Fortune Teller 1.0.1\n"
                               << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << Exactly << "Tavrik Fortune Teller 1.0.1\n"
                        << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << Contains << "fortunes.ini"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << Contains << "--version"
                        << "";
    QTest::newRow("--help-all lists the toolkit's options")
        << QStringList{"--help-all"} << 0 << Contains << "-qwindowgeometry <geometry>"
        << "";
    QTest::newRow("an unknown option") << QStringList{"--fortune-file=x"} << 2 << Exactly << ""
                                       << "Unknown option 'fortune-file'";
    QTest::newRow("an argument") << QStringList{"my-sayings.ini"} << 2 << Exactly << ""
                                 << "takes no arguments";
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(Match, match);
    QFETCH(QString, out);
    QFETCH(QString, error);
    QProcess program;
    QProcessEnvironment environment = programEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    program.setProcessEnvironment(environment);
    program.start(TAVRIK_EXECUTABLE, arguments);
    QVERIFY(program.waitForFinished(10000));
    const QString standardOutput = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == status, qPrintable(standardError));
    if (match == Match::Exactly)
        QCOMPARE(standardOutput, out);
    else
        QVERIFY2(standardOutput.contains(out), qPrintable(standardOutput));
    if (error.isEmpty())
        QVERIFY2(standardError.isEmpty(), qPrintable(standardError));
    else
        QVERIFY2(standardError.contains(error), qPrintable(standardError));
}

// Every option that Qt takes for its applications and its X platform: none is refused, and
// each reaches the toolkit, which here is told to load a platform that does not exist.
void TestCommandLine::toolkitOptionsGoOnToTheToolkit_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString missingPlatform = "tavrik-no-such-platform";
    for (const char *option : {"-reverse", "-widgetcount", "-nograb", "-dograb"})
        QTest::newRow(option) << QStringList{option};
    const std::pair<const char *, const char *> withValues[] = {
        {"-platform", "tavrik-no-such-platform"},
        {"-platformpluginpath", "/nonexistent"},
        {"-platformtheme", "gtk3"},
        {"-plugin", "evdevkeyboard"},
        {"-qwindowgeometry", "508x437+10+10"},
        {"-geometry", "508x437+10+10"},
        {"-qwindowicon", "icon.png"},
        {"-icon", "icon.png"},
        {"-qwindowtitle", "Fortunes"},
        {"-title", "Fortunes"},
        {"-session", "abc"},
        {"-style", "fusion"},
        {"-stylesheet", "/dev/null"},
        {"-display", ":99"},
        {"-name", "fortunes"},
        {"-visual", "0x21"},
    };
    for (const auto &[option, value] : withValues) {
        QTest::newRow(option) << QStringList{option, value};
        QTest::newRow(qPrintable(QString(option) + "=" + value))
            << QStringList{QString(option) + "=" + value};
    }
    QTest::newRow("--style fusion") << QStringList{"--style", "fusion"};
    QTest::newRow("-qmljsdebugger=port:5555") << QStringList{"-qmljsdebugger=port:5555"};
    QTest::newRow("several") << QStringList{"-reverse", "-style", "fusion", "-name", "x"};
}

void TestCommandLine::toolkitOptionsGoOnToTheToolkit()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    program.setProcessEnvironment(environmentWithoutADisplay("tavrik-no-such-platform"));
    program.start(TAVRIK_EXECUTABLE, arguments);
    QVERIFY(program.waitForFinished(10000));
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(!standardError.contains("Unknown option") && !standardError.contains("takes no arguments"),
             qPrintable(standardError));
    QVERIFY2(standardError.contains("Could not find the Qt platform plugin \"tavrik-no-such-platform\""),
             qPrintable(standardError));
}

void TestCommandLine::withoutADisplayOneLineSaysWhatToDo_data()
{
    QTest::addColumn<QString>("display");  // none: DISPLAY is not set
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; none: not set
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("neither X nor Wayland") << QString() << QString() << QStringList();
    // A display number with no server behind it.
    int number = 4242;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    QTest::newRow("a display that does not answer")
        << QStringLiteral(":%1").arg(number) << QString() << QStringList();
    // Desktops choose the window system for every program; a terminal without a display
    // keeps their choice.
    QTest::newRow("X chosen in the environment") << QString() << "xcb" << QStringList();
    QTest::newRow("Wayland chosen in the environment") << QString() << "wayland" << QStringList();
    QTest::newRow("Wayland, then X") << QString() << "wayland;xcb" << QStringList();
    QTest::newRow("one that does not exist, then X")
        << QString() << "tavrik-no-such-platform;xcb" << QStringList();
    QTest::newRow("X chosen with -platform") << QString() << QString() << QStringList{"-platform", "xcb"};
    QTest::newRow("-platform=wayland") << QString() << QString() << QStringList{"-platform=wayland"};
}

// With no window system to reach, the program says so in one line, and what to do, and ends
// with a failure of its own, not an abort, whoever chose the window system.
void TestCommandLine::withoutADisplayOneLineSaysWhatToDo()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has one window system, and it is always there");
#endif
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    // The program in a folder with no fortune file, which a start that shows no window
    // leaves as it was.
    const ProgramCopy copy;
    QVERIFY(copy.make());
    QProcessEnvironment environment = environmentWithoutADisplay(platform);
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    QProcess program;
    QVERIFY(copy.run(program, environment, arguments));
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QDir(copy.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"TavrikFortuneCookie"});
    QCOMPARE(standardError.count('\n'), 1);
    QVERIFY2(standardError.endsWith('\n'), qPrintable(standardError));
    for (const char *said : {"TavrikFortuneCookie: ", "desktop session", "DISPLAY", "WAYLAND_DISPLAY"})
        QVERIFY2(standardError.contains(said), qPrintable(standardError));
    QVERIFY2(!standardError.contains("einstall"), qPrintable(standardError));
}

void TestCommandLine::aWaylandSessionWithoutTheToolkitsWaylandSaysWhatToInstall_data()
{
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; none: not set
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("waylandDisplay");
    QTest::newRow("a Wayland display alone") << QString() << QStringList() << true;
    QTest::newRow("Wayland chosen in the environment") << "wayland" << QStringList() << true;
    QTest::newRow("-platform wayland") << QString() << QStringList{"-platform", "wayland"} << true;
    QTest::newRow("-platform wayland, no Wayland display")
        << QString() << QStringList{"-platform", "wayland"} << false;
}

// Where the toolkit's Wayland platform is not installed (here: a qt.conf beside the program
// points the toolkit at a folder of plugins with none in it), on a Wayland session without
// XWayland one line names the package to install; without a Wayland display it says there
// is no display, as ever. The status is 1.
void TestCommandLine::aWaylandSessionWithoutTheToolkitsWaylandSaysWhatToInstall()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has one window system, and it is always there");
#endif
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(bool, waylandDisplay);
    const ProgramCopy copy;
    QVERIFY(copy.make());
    QVERIFY(QDir(copy.folder()).mkdir("no-plugins"));
    QFile configuration(copy.inFolder(u"qt.conf"_s));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    configuration.write("[Paths]\nPlugins = no-plugins\n");
    configuration.close();
    QProcessEnvironment environment = environmentWithoutADisplay(platform);
    if (waylandDisplay)
        environment.insert("WAYLAND_DISPLAY", "wayland-0");
    environment.remove("QT_PLUGIN_PATH");
    environment.remove("QT_QPA_PLATFORM_PLUGIN_PATH");
    QProcess program;
    QVERIFY(copy.run(program, environment, arguments));
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(standardError.count('\n'), 1);
    const QStringList said =
        waylandDisplay ? QStringList{"TavrikFortuneCookie: ", "Wayland", "install the package qt6-wayland"}
                       : QStringList{"TavrikFortuneCookie: ", "desktop session", "WAYLAND_DISPLAY"};
    for (const QString &part : said)
        QVERIFY2(standardError.contains(part), qPrintable(standardError));
}

void TestCommandLine::aWindowSystemThatDoesNotExistIsNamedWithThoseThatDo_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("in the environment") << "tavrik-no-such-platform" << QStringList();
    QTest::newRow("with -platform") << QString() << QStringList{"-platform", "tavrik-no-such-platform"};
}

// A window system that is not there at all is the toolkit's to name, with those it has; the
// program still ends with a failure of its own.
void TestCommandLine::aWindowSystemThatDoesNotExistIsNamedWithThoseThatDo()
{
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QProcess program;
    program.setProcessEnvironment(environmentWithoutADisplay(platform));
    program.start(TAVRIK_EXECUTABLE, arguments);
    QVERIFY(program.waitForFinished(10000));
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
#ifdef Q_OS_WIN
    const char *const native = "windows";
#else
    const char *const native = "xcb";
#endif
    for (const char *said : {"\"tavrik-no-such-platform\"", "offscreen", native})
        QVERIFY2(standardError.contains(said), qPrintable(standardError));
}

// The fortune file is read on a thread of its own from the program's start, beside the
// toolkit's: the toolkit must still take the program's own first thread for its main one.
// On one processor the reader, if let, often gets to the toolkit's thread data first.
void TestCommandLine::theToolkitStartsOnTheMainThread()
{
#ifndef Q_OS_LINUX
    QSKIP("the program is held to one processor with Linux's sched_setaffinity");
#else
    const ProgramCopy copy;
    QVERIFY(copy.make());
    QFile sayings(copy.inFolder(u"fortunes.ini"_s));
    QVERIFY(sayings.open(QIODevice::WriteOnly));
    // A file of some size, which the reader is still busy with while the toolkit starts.
    const QByteArray saying = "A saying of some forty characters or so.\r\n";
    QCOMPARE(sayings.write(saying.repeated(1'000'000)), 1'000'000 * saying.size());
    sayings.close();
    cpu_set_t allowed;
    QCOMPARE(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    for (int start = 0; start < 10; ++start) {
        QProcess program;
        QProcessEnvironment environment = programEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.setChildProcessModifier([first] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(first, &one);
            (void)::sched_setaffinity(0, sizeof one, &one);
        });
        program.start(copy.executable(), {});
        QVERIFY(program.waitForStarted());
        // The toolkit is up, its window shown, well within this.
        QTest::qWait(700);
        program.kill();
        QVERIFY(program.waitForFinished(5000));
        const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(!standardError.contains("main() thread"), qPrintable(standardError));
    }
#endif
}

void TestCommandLine::anAnswerThatCannotBeWrittenIsAnError_data()
{
    QTest::addColumn<QString>("option");
    for (const char *option : {"--version", "--help", "--help-all"})
        QTest::newRow(option) << QString(option);
}

// An answer to a full disk fails, and says why, as the system's own tools do.
void TestCommandLine::anAnswerThatCannotBeWrittenIsAnError()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no /dev/full to stand for a full disk");
#endif
    QFETCH(QString, option);
    QProcess program;
    program.setProcessEnvironment(programEnvironment());
    program.setStandardOutputFile("/dev/full");
    program.start(TAVRIK_EXECUTABLE, {option});
    QVERIFY(program.waitForFinished(10000));
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
    QVERIFY2(standardError.contains("could not be written: ")
                 && standardError.contains(qt_error_string(ENOSPC)),
             qPrintable(standardError));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
