// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/desktop/accessibletree.h"
#include "tests/desktop/desktopsession.h"
#include "tests/testfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

// The real program as a blind user meets it: read over AT-SPI, and heard through the real
// Orca.
class TestDesktopScreenReader : public DesktopTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        makeUsersAccessibilitySocket();
        DesktopTestCase::initTestCase();
        // Started before the tests' own screen reader, which would end it if it could see it.
        QVERIFY(m_scratch.isValid());
        const QString orca = m_scratch.filePath("orca");
        QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), orca));
        m_otherScreenReader.start(orca, {"600"});
        QVERIFY(m_otherScreenReader.waitForStarted());
    }
    // Each case has a screen reader of its own: Orca 48 keeps the objects of a program that
    // has ended by the addresses of its proxies for them, and until it forgets them, once a
    // minute, it ignores a new program whose objects come to have such an address.
    void cleanup()
    {
        DesktopTestCase::cleanup();
        m_session.stopScreenReader();
    }
    void cleanupTestCase()
    {
        DesktopTestCase::cleanupTestCase();
        m_otherScreenReader.kill();
        m_otherScreenReader.waitForFinished(5000);
    }
    void screenReaderHearsTheClockTheSayingAndEachPress();
    void screenReaderSpeaksEachSayingAndEveryBox_data();
    void screenReaderSpeaksEachSayingAndEveryBox();
    void anotherScreenReaderOfTheUserIsLeftRunning();
    void theUsersOwnAccessibilityBusIsLeftAlone();

private:
    void makeUsersAccessibilitySocket();

    QTemporaryDir m_userRuntime; // the user's runtime folder, as the test's own programs inherit it
    QString m_sentinel;          // a socket where the user's own accessibility bus would be
    QTemporaryDir m_scratch;
    QProcess m_otherScreenReader; // a process called orca, as a user's own screen reader is
};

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

// The socket of the user's own accessibility bus, named by display and kept in the user's
// runtime folder, so that the test sees whether it is left alone: the session's buses are the
// test's own, in a runtime folder of its own. The user's runtime folder is a stand-in, the one
// this test hands down to all it starts: a program that took it instead of the session's
// would find the socket there, and the user's real one, which another suite run by the same
// user may be watching too, is never touched.
void TestDesktopScreenReader::makeUsersAccessibilitySocket()
{
    QVERIFY(m_userRuntime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_userRuntime.path()));
    const QString userDisplay = qEnvironmentVariable("DISPLAY");
    const QString number = QRegularExpression(":(\\d+)").match(userDisplay).captured(1);
    m_sentinel = m_userRuntime.filePath("at-spi/") + (number.isEmpty() ? u"bus"_s : u"bus_"_s + number);
    QVERIFY(QDir().mkpath(QFileInfo(m_sentinel).path()));
    QVERIFY(makeSocketFile(m_sentinel));
}

// What Orca would read: the clock line by its text, the fortune box as available read-only
// text, and the saying on show as the focused button's description.
void TestDesktopScreenReader::screenReaderHearsTheClockTheSayingAndEachPress()
{
    writeFortuneFile(m_session.programFolder(), numberedFortunes(5));
    const QProcessEnvironment accessible = m_session.onTheAccessibilityBus();
    const QString window = m_session.startAndActivateMainWindow(accessible);
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    QTest::qWait(1500); // past the clock's first tick

    QJsonObject tree = m_session.accessibilityTree();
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
    m_session.runOnDisplay("xdotool", {"key", "Return"}, &ok);
    QVERIFY(ok);
    const auto readAgain = [&] {
        tree = m_session.accessibilityTree();
        return findAccessible(tree, "text", "Fortune")["text"] != box["text"];
    };
    QTRY_VERIFY_WITH_TIMEOUT(readAgain(), 10000);
    const QString shown = findAccessible(tree, "text", "Fortune")["text"].toString().sliced(3);
    // While the button keeps the focus, the new saying is told as it comes (announced, where
    // the toolkit announces), and the button never carries a saying no longer on show.
    const QString described =
        findAccessible(tree, "push button", "Fortune Cookie Me Please")["description"].toString();
    QVERIFY2(described.isEmpty() || described == shown, qPrintable(described));
    // Once the focus has gone, here to a box, the button carries the saying on show again,
    // for when the focus comes back.
    m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "56", "8", "click", "1"}, &ok);
    QVERIFY(ok);
    QTest::qWait(500);
    m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "80", "30", "click", "1"}, &ok);
    QVERIFY(ok);
    const QString help = m_session.waitForWindow("^HELP:$");
    QVERIFY2(!help.isEmpty(), "the Basic box did not appear");
    const auto describesTheSayingOnShow = [&] {
        tree = m_session.accessibilityTree();
        return findAccessible(tree, "push button", "Fortune Cookie Me Please")["description"].toString()
               == shown;
    };
    QTRY_VERIFY_WITH_TIMEOUT(describesTheSayingOnShow(), 10000);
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

void TestDesktopScreenReader::screenReaderSpeaksEachSayingAndEveryBox_data()
{
    QTest::addColumn<Doing>("doing");
    QTest::addColumn<QByteArray>("sayings");
    QTest::addColumn<QStringList>("heard"); // what each time must be spoken, in order; none: the saying
    using enum Doing;
    const QByteArray five = numberedFortunes(5);
    QTest::newRow("Enter") << PressEnter << five << QStringList();
    QTest::newRow("Space") << PressSpace << five << QStringList();
    QTest::newRow("a click") << ClickTheButton << five << QStringList();
    QTest::newRow("end of a round: two sayings, every press ends one")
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
void TestDesktopScreenReader::screenReaderSpeaksEachSayingAndEveryBox()
{
    QFETCH(Doing, doing);
    QFETCH(QByteArray, sayings);
    QFETCH(QStringList, heard);
    for (const char *tool : {"orca", "speech-dispatcher"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    const QString screenReaderFailed = m_session.startScreenReader();
    QVERIFY2(screenReaderFailed.isEmpty(), qPrintable(screenReaderFailed));
    (void)m_session.spokenSinceLastAsked();

    QProcessEnvironment accessible;
    accessible.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // A fortune file that cannot be read brings up the start-up box in place of the window.
    const bool startsWithABox = doing == Doing::StartWithAnUnreadableFile;
    if (startsWithABox)
        QVERIFY(QDir().mkdir(fortuneFileIn(m_session.programFolder())));
    else
        writeFortuneFile(m_session.programFolder(), sayings);
    m_session.startProgram(accessible, {}, QDir::tempPath(), m_session.sessionEnvironment());
    const QString window =
        m_session.waitForWindow(startsWithABox ? "^Tavrik Fortune Teller$" : "^The Tavrik");
    QVERIFY2(!window.isEmpty(), "the window did not appear");
    bool ok = false;
    m_session.runOnDisplay("xdotool", {"windowactivate", "--sync", window}, &ok);
    QVERIFY(ok);
    QStringList spoken;
    const auto hear = [&](const QString &what, int within = 10000) {
        return QTest::qWaitFor(
            [&] {
                spoken += m_session.spokenSinceLastAsked();
                return spoken.join('\n').contains(what);
            },
            within);
    };
    // At start: the window, the button, and the saying on show. Each version of Orca words
    // roles and punctuation its own way: what matters is what is said of the program.
    if (!startsWithABox)
        QVERIFY2(hear("Fortune Cookie Me Please"), qPrintable(spoken.join('\n')));
    const auto sayingOnShow = [this] {
        return findAccessible(m_session.accessibilityTree(), "text", "Fortune")["text"].toString().sliced(3);
    };
    if (!startsWithABox && !sayings.isEmpty()) {
        const QString first = sayingOnShow();
        QVERIFY2(hear(first), qPrintable(spoken.join('\n') + "\nexpected " + first));
    }

    // The start-up box comes up once, and its dismissal ends the program.
    const int times = startsWithABox ? 1 : 3;
    for (int time = 0; time < times; ++time) {
        QTest::qWait(300);
        spoken = m_session.spokenSinceLastAsked();
        const QString before = sayings.isEmpty() ? QString() : sayingOnShow();
        switch (doing) {
        case Doing::PressEnter:
        case Doing::PressWithNoFortunes:
            m_session.runOnDisplay("xdotool", {"key", "Return"});
            break;
        case Doing::PressSpace:
            m_session.runOnDisplay("xdotool", {"key", "space"});
            break;
        case Doing::ClickTheButton:
            m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "250", "350", "click", "1"});
            break;
        case Doing::OpenBasicByMouse:
        case Doing::OpenAboutByMouse:
            m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "56", "8", "click", "1"});
            QTest::qWait(500);
            m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "80",
                                               doing == Doing::OpenBasicByMouse ? "30" : "72", "click", "1"});
            break;
        case Doing::OpenBasicByKeyboard:
        case Doing::OpenRollingYourOwnByKeyboard:
            m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "56", "8", "click", "1"});
            QTest::qWait(500);
            m_session.runOnDisplay("xdotool", {"key", "Down"});
            if (doing == Doing::OpenRollingYourOwnByKeyboard)
                m_session.runOnDisplay("xdotool", {"key", "Down"});
            m_session.runOnDisplay("xdotool", {"key", "Return"});
            break;
        case Doing::StartWithAnUnreadableFile:
            break; // the box is up already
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
            spoken += m_session.spokenSinceLastAsked();
            QCOMPARE(spoken.join('\n').count(what), 1);
            qInfo("%s", qPrintable(u"heard: '%1'"_s.arg(spoken.join("' '"))));
            // Never a saying no longer on show: the one before the press, or at the end of a
            // round the one the refill drew unseen.
            if (heard.isEmpty())
                QVERIFY2(!spoken.join('\n').contains(before), qPrintable(spoken.join('\n')));
            if (what.startsWith("Just oooo"))
                QVERIFY2(!spoken.join('\n').contains("SAYING"), qPrintable(spoken.join('\n')));
            if (!press) {
                m_session.runOnDisplay("xdotool", {"key", "Return"}); // dismisses the box
                QTest::qWait(300);
            }
            spoken.clear();
        }
    }
    if (startsWithABox) {
        QTRY_COMPARE_WITH_TIMEOUT(m_session.program().state(), QProcess::NotRunning, 10000);
        QCOMPARE(m_session.program().exitCode(), 1);
    } else
        QCOMPARE(m_session.program().state(), QProcess::Running);
}

// A process called orca that the user had running before the tests, as their own screen
// reader, is still running once the tests' screen reader has started.
void TestDesktopScreenReader::anotherScreenReaderOfTheUserIsLeftRunning()
{
    const QString screenReaderFailed = m_session.startScreenReader();
    QVERIFY2(screenReaderFailed.isEmpty(), qPrintable(screenReaderFailed));
    QTest::qWait(1000);
    QCOMPARE(m_otherScreenReader.state(), QProcess::Running);
}

// The desktop the test ran on keeps its own accessibility: the socket of the user's own bus
// is where it was once the test's buses are gone.
void TestDesktopScreenReader::theUsersOwnAccessibilityBusIsLeftAlone()
{
    m_session.stopScreenReader();
    m_session.stopBus();
    QTest::qWait(1000); // the accessibility bus ends with the session bus
    QVERIFY2(QFileInfo::exists(m_sentinel), qPrintable(m_sentinel));
}

QTEST_GUILESS_MAIN(TestDesktopScreenReader)
#include "tst_desktop_screenreader.moc"
