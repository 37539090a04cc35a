// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/desktop/accessibletree.h"
#include "tests/desktop/desktopsession.h"
#include "tests/testfiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 gigabyte = 1'000'000'000;
const QString endOfRound = u"Just oooooooooooooh for today"_s;

// Whether the process holds the file open, as /proc tells.
bool holdsOpen(qint64 pid, const QString &file)
{
    const QByteArray canonical = QFile::encodeName(QFileInfo(file).canonicalFilePath());
    const QDir descriptors(u"/proc/%1/fd"_s.arg(pid));
    const QStringList open = descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(open.begin(), open.end(), [&](const QString &descriptor) {
        char target[4096];
        const ssize_t size = ::readlink(QFile::encodeName(descriptors.filePath(descriptor)).constData(),
                                        target, sizeof target);
        return size > 0 && QByteArrayView(target, size) == canonical;
    });
}

} // namespace

// The real program while it reads a large fortune file again, and with a key held down: a
// box stays as it was over a refill, a close ends the program at once, and a held key
// draws once, on X and on Wayland.
class TestDesktopRefill : public DesktopTestCase
{
    Q_OBJECT

private slots:
    void boxOpenedDuringARefillStandsOverAnUnchangedWindow();
    void closeDuringARefillEndsTheProgramAtOnce();
    void heldKeyDrawsOnce_data();
    void heldKeyDrawsOnce();

private:
    // Starts the program on a file of two sayings, grows the file to `size` bytes, and
    // presses Return, which ends the round and starts the refill; waits until the refill has
    // opened the file. The main window, or nothing.
    QString startRefillOf(qint64 size);
    [[nodiscard]] QString fortuneBoxText() const
    {
        return findAccessible(m_session.accessibilityTree(), "text", "Fortune")["text"].toString();
    }
};

QString TestDesktopRefill::startRefillOf(qint64 size)
{
    writeFortuneFile(m_session.programFolder(), numberedFortunes(2));
    QString window = m_session.startAndActivateMainWindow(m_session.onTheAccessibilityBus());
    if (window.isEmpty())
        return {};
    writeSparseFortuneFile(m_session.programFolder(), size, numberedFortunes(3));
    bool ok = false;
    m_session.runOnDisplay("xdotool", {"key", "Return"}, &ok);
    const QString file = fortuneFileIn(m_session.programFolder());
    const qint64 pid = m_session.program().processId();
    if (!ok || !QTest::qWaitFor([&] { return holdsOpen(pid, file); }, 10000))
        return {};
    return window;
}

// An About box opened while a refill is read, after a press that waits for it: the refill
// comes in under the box and changes nothing behind it; the waiting press is answered once
// the box has gone.
void TestDesktopRefill::boxOpenedDuringARefillStandsOverAnUnchangedWindow()
{
    const QString window = startRefillOf(gigabyte * 3 / 2);
    QVERIFY2(!window.isEmpty(), "the refill did not start");
    bool ok = false;
    m_session.runOnDisplay("xdotool", {"key", "Return"}, &ok); // waits for the refill
    QVERIFY(ok);
    m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "48", "8", "click", "1"}, &ok);
    QVERIFY(ok);
    QTest::qWait(300);
    m_session.runOnDisplay("xdotool", {"key", "Up", "Return"}, &ok); // the last item, About
    QVERIFY(ok);
    QVERIFY2(!m_session.waitForWindow("^Tavrik Fortune Teller$").isEmpty(), "no About box");

    const QString file = fortuneFileIn(m_session.programFolder());
    const qint64 pid = m_session.program().processId();
    QVERIFY2(QTest::qWaitFor([&] { return !holdsOpen(pid, file); }, 120000), "the refill was not read");
    QTest::qWait(500); // its lines handed over, and held
    QCOMPARE(fortuneBoxText(), endOfRound);

    m_session.runOnDisplay("xdotool", {"key", "Return"}, &ok); // OK
    QVERIFY(ok);
    QTRY_VERIFY_WITH_TIMEOUT(fortuneBoxText().startsWith(u"\n\n\n"_s), 20000);
}

// Closed while a refill of 2 GB is read, the program ends at once: the read stops, and
// nothing it read is waited for.
void TestDesktopRefill::closeDuringARefillEndsTheProgramAtOnce()
{
    const QString window = startRefillOf(2 * gigabyte);
    QVERIFY2(!window.isEmpty(), "the refill did not start");
    QTest::qWait(300);
    QVERIFY(holdsOpen(m_session.program().processId(), fortuneFileIn(m_session.programFolder())));

    bool ok = false;
    m_session.runOnDisplay("xdotool", {"key", "alt+F4"}, &ok);
    QElapsedTimer closed;
    closed.start();
    QVERIFY(ok);
    QVERIFY(m_session.program().waitForFinished(10000));
    const qint64 took = closed.elapsed();
    QCOMPARE(m_session.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_session.program().exitCode(), 0);
    // A sanitizer's own work at the exit is not the program's.
    if (!qEnvironmentVariableIsSet("ASAN_OPTIONS"))
        QVERIFY2(took < 100, qPrintable(u"the program ended %1 ms after the close"_s.arg(took)));
}

namespace {

// Where the program runs as a held key reaches it.
enum class Desktop : std::uint8_t
{
    WindowManager,   // X, under openbox
    NoWindowManager, // X alone, the keyboard where the pointer is
    Wayland,         // Weston's kiosk shell, in a window of its own on X, which hands it the keys
};

} // namespace

Q_DECLARE_METATYPE(Desktop)

void TestDesktopRefill::heldKeyDrawsOnce_data()
{
    QTest::addColumn<Desktop>("desktop");
    QTest::addColumn<QString>("key");
    QTest::newRow("Return, under a window manager") << Desktop::WindowManager << u"Return"_s;
    QTest::newRow("space, under a window manager") << Desktop::WindowManager << u"space"_s;
    QTest::newRow("Return, with no window manager") << Desktop::NoWindowManager << u"Return"_s;
    QTest::newRow("Return, on Wayland") << Desktop::Wayland << u"Return"_s;
}

// A key held for two seconds, which X repeats some forty times, draws one saying. Of 100
// sayings the load shows one and a round ends at the 99th press: the held key and 98 taps
// end it only where the held key drew once.
void TestDesktopRefill::heldKeyDrawsOnce()
{
    QFETCH(Desktop, desktop);
    QFETCH(QString, key);
    writeFortuneFile(m_session.programFolder(), numberedFortunes(100));
    QProcess xvfb;
    QProcess manager;
    QProcess weston;
    const QString sessionDisplay = m_session.display();
    const auto restore = qScopeGuard([&] {
        m_session.endProgram();
        m_session.setDisplay(sessionDisplay);
        for (QProcess *process : {&weston, &manager, &xvfb}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    });
    bool ok = false;
    if (desktop == Desktop::WindowManager) {
        QVERIFY2(!m_session.startAndActivateMainWindow(m_session.onTheAccessibilityBus()).isEmpty(),
                 "the main window did not appear or could not be activated");
    } else {
        QString display;
        QVERIFY(DesktopSession::startDesktop(xvfb, manager, display, u"1280x1024x24"_s,
                                             m_session.sessionEnvironment()));
        manager.terminate();
        QVERIFY(manager.waitForFinished(5000));
        m_session.setDisplay(display);
        QProcessEnvironment environment = m_session.onTheAccessibilityBus();
        if (desktop == Desktop::Wayland) {
            QProcessEnvironment westons = m_session.sessionEnvironment();
            weston.setProcessEnvironment(westons);
            weston.setProcessChannelMode(QProcess::MergedChannels);
            // Weston 12 and later name the renderer with --renderer, and older ones with
            // --use-pixman.
            QProcess help;
            help.setProcessChannelMode(QProcess::MergedChannels);
            help.start("weston", {"--help"});
            help.waitForFinished(10000);
            const QString pixman =
                help.readAll().contains("--renderer") ? u"--renderer=pixman"_s : u"--use-pixman"_s;
            weston.start("weston", {"--backend=x11-backend.so", "--shell=kiosk-shell.so", pixman,
                                    "--socket=wayland-tavrik-keys", "--width=1000", "--height=800"});
            const QString socket = QDir(westons.value("XDG_RUNTIME_DIR")).filePath("wayland-tavrik-keys");
            QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 15000),
                     qPrintable(u"weston did not come up: "_s + QString::fromLocal8Bit(weston.readAll())));
            environment.insert("WAYLAND_DISPLAY", "wayland-tavrik-keys");
            environment.insert("QT_QPA_PLATFORM", "wayland");
        }
        m_session.startProgram(environment);
        // With no window manager the keyboard goes where the pointer is: into the program's
        // window, or into Weston's, which hands the keys to the program it shows whole.
        if (desktop == Desktop::NoWindowManager) {
            const QString window = m_session.waitForWindow("^The Tavrik");
            QVERIFY2(!window.isEmpty(), "the main window did not appear");
            m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "250", "200"}, &ok);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(fortuneBoxText().startsWith(u"\n\n\n"_s), 20000);
            m_session.runOnDisplay("xdotool", {"mousemove", "500", "400"}, &ok);
        }
        QVERIFY(ok);
    }

    m_session.runOnDisplay("xdotool", {"keydown", key, "sleep", "2", "keyup", key}, &ok);
    QVERIFY(ok);
    m_session.runOnDisplay("xdotool", {"key", "--repeat", "98", "--delay", "20", key}, &ok);
    QVERIFY(ok);
    QTRY_COMPARE_WITH_TIMEOUT(fortuneBoxText(), endOfRound, 10000);
}

QTEST_GUILESS_MAIN(TestDesktopRefill)
#include "tst_desktop_refill.moc"
