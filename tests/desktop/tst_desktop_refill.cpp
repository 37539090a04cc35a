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

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 gigabyte = 1'000'000'000;
const QString endOfRound = u"Just oooooooooooooh for today"_s;

// Whether the process holds the file open, as /proc tells.
// The environment in which the program is on the session's accessibility bus, where the
// test reads what its fortune box shows.
QProcessEnvironment onTheBus(const DesktopSession &session)
{
    QProcessEnvironment accessible;
    accessible.insert("DBUS_SESSION_BUS_ADDRESS", session.busAddress());
    accessible.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return accessible;
}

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
// draws once.
class TestDesktopRefill : public DesktopTestCase
{
    Q_OBJECT

private slots:
    void boxOpenedDuringARefillStandsOverAnUnchangedWindow();
    void closeDuringARefillEndsTheProgramAtOnce();
    void windowDestroyedFromOutsideEndsTheProgram();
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
    QString window = m_session.startAndActivateMainWindow(onTheBus(m_session));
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

// Another client destroys the window (as `xdotool windowclose` does): the program ends.
void TestDesktopRefill::windowDestroyedFromOutsideEndsTheProgram()
{
    writeFortuneFile(m_session.programFolder(), numberedFortunes(3));
    const QString window = m_session.startAndActivateMainWindow();
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    bool ok = false;
    m_session.runOnDisplay("xdotool", {"windowclose", window}, &ok);
    QVERIFY(ok);
    QVERIFY(m_session.program().waitForFinished(10000));
    QCOMPARE(m_session.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_session.program().exitCode(), 0);
}

void TestDesktopRefill::heldKeyDrawsOnce_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QString>("key");
    QTest::newRow("Return, under a window manager") << true << u"Return"_s;
    QTest::newRow("space, under a window manager") << true << u"space"_s;
    QTest::newRow("Return, with no window manager") << false << u"Return"_s;
}

// A key held for two seconds, which X repeats some forty times, draws one saying. Of 100
// sayings the load shows one and a round ends at the 99th press: the held key and 98 taps
// end it only where the held key drew once.
void TestDesktopRefill::heldKeyDrawsOnce()
{
    QFETCH(bool, windowManager);
    QFETCH(QString, key);
    writeFortuneFile(m_session.programFolder(), numberedFortunes(100));
    QProcess xvfb;
    QProcess manager;
    const QString sessionDisplay = m_session.display();
    const auto restore = qScopeGuard([&] {
        m_session.endProgram();
        m_session.setDisplay(sessionDisplay);
        for (QProcess *process : {&manager, &xvfb}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    });
    QString window;
    bool ok = false;
    if (windowManager) {
        window = m_session.startAndActivateMainWindow(onTheBus(m_session));
    } else {
        QString display;
        QVERIFY(DesktopSession::startDesktop(xvfb, manager, display, u"1024x768x24"_s,
                                             m_session.sessionEnvironment()));
        manager.terminate();
        QVERIFY(manager.waitForFinished(5000));
        m_session.setDisplay(display);
        m_session.startProgram(onTheBus(m_session));
        window = m_session.waitForWindow("^The Tavrik");
        // With no window manager the keyboard goes where the pointer is.
        if (!window.isEmpty())
            m_session.runOnDisplay("xdotool", {"mousemove", "--window", window, "250", "200"}, &ok);
    }
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");

    m_session.runOnDisplay("xdotool", {"keydown", key, "sleep", "2", "keyup", key}, &ok);
    QVERIFY(ok);
    m_session.runOnDisplay("xdotool", {"key", "--repeat", "98", "--delay", "20", key}, &ok);
    QVERIFY(ok);
    QTRY_COMPARE_WITH_TIMEOUT(fortuneBoxText(), endOfRound, 10000);
}

QTEST_GUILESS_MAIN(TestDesktopRefill)
#include "tst_desktop_refill.moc"
