// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/core/windowstandin.h"
#include "tests/testfiles.h"

#include "fortunes/fortunesource.h"
#include "fortunes/fortuneteller.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <memory>
#include <new>
#include <thread>

using namespace fortunes;
using namespace Qt::StringLiterals;

namespace {

// Limits a resource of the process for as long as it lives; then the old limit is back.
class ResourceLimit
{
public:
    ResourceLimit(int resource, rlim_t most)
        : m_resource(resource)
    {
        if (::getrlimit(resource, &m_old) != 0)
            qFatal("cannot read a resource limit");
        rlimit limit = m_old;
        limit.rlim_cur = most;
        if (::setrlimit(resource, &limit) != 0)
            qFatal("cannot set a resource limit");
    }
    ResourceLimit(const ResourceLimit &) = delete;
    ResourceLimit &operator=(const ResourceLimit &) = delete;
    ~ResourceLimit() { ::setrlimit(m_resource, &m_old); }

private:
    int m_resource;
    rlimit m_old = {};
};

// Whether a thread can be started now.
bool threadStarts()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

// Whether `bytes` of memory can be had now.
bool roomFor(std::size_t bytes)
{
    try {
        const auto room = std::make_unique<char[]>(bytes);
        return room != nullptr;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

// The address space the process has now, as the kernel counts it.
rlim_t addressSpaceNow()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').first().toULongLong()) * 1024;
    }
    return 0;
}

// A teller of a file of two sayings, the first of them shown, whose file has grown to
// `lines` sayings since, so that the next press ends the round and reads it again.
struct GrownFile
{
    explicit GrownFile(int lines)
        : teller(FortuneSource(dir.path()))
        , window(teller)
    {
        writeFortuneFile(dir.path(), numberedFortunes(2));
        window.load();
        writeFortuneFile(dir.path(), numberedFortunes(lines));
    }

    // The press that ends the round and starts the refill, then one that waits for it.
    void pressOverTheRefill()
    {
        QVERIFY(window.press());
        QCOMPARE(window.fortuneText, WindowStandIn::endOfRound);
        QVERIFY(window.press());
    }

    QTemporaryDir dir;
    FortuneTeller teller;
    WindowStandIn window;
};

} // namespace

// The refill where the system gives no more: no thread to read it on, no memory to read it
// into. Each press is still answered, as the no-fortunes box at the worst; nothing hangs and
// nothing aborts. Run as an unprivileged user, on whom a limit on processes binds.
class TestRefillLimits : public QObject
{
    Q_OBJECT

private slots:
    void refillWithNoThreadIsReadOnTheTellersThread();
    void refillWithNoMemoryFindsNoFortunes();
};

// Where no thread can be had, the refill is read on the teller's own thread.
void TestRefillLimits::refillWithNoThreadIsReadOnTheTellersThread()
{
    GrownFile grown(5);
    QVERIFY(grown.dir.isValid());
    {
        // The user runs at least this process: no more may be started, threads included.
        const ResourceLimit oneProcess(RLIMIT_NPROC, 1);
        if (threadStarts())
            QSKIP("a limit on processes does not bind on this user");
        grown.pressOverTheRefill();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(grown.window.fortuneText.startsWith(u"saying "_s));
    QCOMPARE(grown.window.boxes, 0);
}

// With the address space taken up to what the process has, neither a new thread's stack nor
// the file's lines find room: the refill finds no fortunes, and the press that waited says so.
void TestRefillLimits::refillWithNoMemoryFindsNoFortunes()
{
    if (underAddressSanitizer)
        QSKIP("the sanitizer's shadow memory needs the whole address space");
    GrownFile grown(1'000'000);
    QVERIFY(grown.dir.isValid());
    {
        const rlim_t now = addressSpaceNow();
        QVERIFY(now > 0);
        const ResourceLimit noMore(RLIMIT_AS, now + rlim_t(1024) * 1024);
        if (roomFor(std::size_t(64) * 1024 * 1024))
            QSKIP(addressSpaceLimitDoesNotBind);
        grown.pressOverTheRefill();
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(grown.window.boxes, 1);
    // With room again, the file loads at the next refill... which a program that found no
    // fortunes never makes: its pool stays empty until it is started again.
    QVERIFY(grown.window.press());
    QCOMPARE(grown.window.boxes, 2);
}

QTEST_GUILESS_MAIN(TestRefillLimits)
#include "tst_refilllimits.moc"
