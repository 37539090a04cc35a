// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/core/windowstandin.h"
#include "tests/lines.h"
#include "tests/testfiles.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortunesource.h"
#include "fortunes/fortuneteller.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

using namespace fortunes;
using namespace Qt::StringLiterals;

namespace {

// Hands out the given values of r in turn, then 0.
RandomSource scripted(const std::shared_ptr<QList<double>> &values)
{
    // The lambda holds the shared pointer by value, so the list outlives the caller's pointer and
    // copies of the source take from one list.
    return [values] { return values->isEmpty() ? 0.0 : values->takeFirst(); };
}

// Works on its own copy, so that lists can be compared without regard to order but with repeats
// still counted.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// What a press leaves on show.
enum class Shows : std::uint8_t
{
    // A text of the file as it stands at that press.
    Saying,
    // The end-of-round text in place of a fortune; a refill has been tried.
    EndOfRound,
    // The no-fortunes box; the text shown before it stays.
    Box,
};

// A change to the fortune file, or none, then a press, and what it shows.
struct PressStep
{
    // Without a value the file is left as the previous step made it.
    std::optional<FileChange> change;
    QByteArray bytes;
    Shows shows = Shows::Saying;
};

// What is left of `all` once each of `some` is taken out of it once.
QStringList without(QStringList all, const QStringList &some)
{
    // removeOne takes out only the first equal text: b, c, b without b leaves c, b. A repeated
    // line thus keeps its second copy.
    for (const QString &one : some)
        all.removeOne(one);
    return all;
}

} // namespace

// Stands outside the unnamed namespace, since the macro specialises a Qt template and has to be
// used at global scope.
Q_DECLARE_METATYPE(PressStep)

class TestFortuneTeller : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and for each row of a table,
    // so no row sees the files or counts of another.
    void init();
    void cleanup();
    void loadThatFindsNoLinesBeepsAndShowsNothing_data();
    void loadThatFindsNoLinesBeepsAndShowsNothing();
    void startUpShowsOneFortuneAndTakesItOut();
    void middleOfThreeComesUpTwiceAsOften();
    void everyNMinusOnethPressShowsEndOfRound_data();
    void everyNMinusOnethPressShowsEndOfRound();
    void pressThatEmptiesThePoolRefillsAndDrawsOnce();
    void emptyPoolShowsOnlyTheMessage();
    void refillThatFindsNoFortunes_data();
    void refillThatFindsNoFortunes();
    void pressesWhileARefillIsReadWaitForIt_data();
    void pressesWhileARefillIsReadWaitForIt();
    void oneLinePoolFollowsItsFile_data();
    void oneLinePoolFollowsItsFile();
    void everyLineOfALargeFileLoads_data();
    void everyLineOfALargeFileLoads();
    void startUpFailureLeavesEverythingAsItWas();
    void loadingNeverChangesTheFile();
    void readAheadLoadsAsALoadNowDoes_data();
    void readAheadLoadsAsALoadNowDoes();

private:
    // A teller of the test's program directory.
    FortuneTeller &makeTeller(RandomSource random = TimeSeededRandom());
    void load() { m_window.load(*m_teller); }
    void press() { m_window.press(*m_teller); }
    [[nodiscard]] QStringList pool() const { return poolTexts(m_teller->pool()); }

    std::unique_ptr<QTemporaryDir> m_dir;
    WindowStandIn m_window;
    std::unique_ptr<FortuneTeller> m_teller;
};

void TestFortuneTeller::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = WindowStandIn();
}

void TestFortuneTeller::cleanup()
{
    // The teller goes before the directory its source reads from.
    m_teller.reset();
    m_dir.reset();
}

FortuneTeller &TestFortuneTeller::makeTeller(RandomSource random)
{
    // Replaces an earlier teller, so a reference returned before is no longer valid after a second
    // call.
    m_teller = std::make_unique<FortuneTeller>(FortuneSource(m_dir->path()), std::move(random));
    return *m_teller;
}

void TestFortuneTeller::loadThatFindsNoLinesBeepsAndShowsNothing_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("missing file is created empty") << false;
    QTest::newRow("empty file") << true;
}

void TestFortuneTeller::loadThatFindsNoLinesBeepsAndShowsNothing()
{
    QFETCH(bool, fileExists);
    if (fileExists)
        writeFortuneFile(m_dir->path(), {});
    makeTeller();

    load();

    QCOMPARE(m_window.beeps, 1);
    QVERIFY(m_window.shown.isEmpty());
    QVERIFY(m_window.boxes == 0);
    QVERIFY(pool().isEmpty());
    // Made only after the load, because QFileInfo may keep what it learned about a file, and the
    // missing file is created by the load.
    QFileInfo file(fortuneFileIn(m_dir->path()));
    QVERIFY(file.isFile());
    QCOMPARE(file.size(), 0);
}

void TestFortuneTeller::startUpShowsOneFortuneAndTakesItOut()
{
    writeFortuneFile(m_dir->path(), "first\r\nsecond\r\nthird\r\n");
    makeTeller(scripted(std::make_shared<QList<double>>(QList{0.75})));

    load();

    // 0.75 x 2 = 1.5 goes to the even neighbour, 2.
    QCOMPARE(m_window.shown, QStringList{"third"});
    QCOMPARE(pool(), (QStringList{"first", "second"}));
    QCOMPARE(m_window.beeps, 0);
}

void TestFortuneTeller::middleOfThreeComesUpTwiceAsOften()
{
    // Each round loads a, b, c and x, draws x at the load (r just below 1 takes the last
    // line), then presses once with the real generator, which runs on from round to round.
    const auto generator = std::make_shared<TimeSeededRandom>();
    QHash<QString, int> seen;
    // The share of "a" gives 10,000 expected draws with a deviation of about 87, so a count may be
    // off by some 346; for "b" it is 20,000 and 400.
    constexpr int draws = 40000;
    writeFortuneFile(m_dir->path(), "a\r\nb\r\nc\r\nx");
    for (int i = 0; i < draws; ++i) {
        // std::exchange returns true only at the first call, so the load gets the largest double
        // below 1, and 3 times that rounds to index 3, the "x". Later calls go to the shared
        // generator.
        FortuneTeller teller(FortuneSource(m_dir->path()), [generator, atLoad = true]() mutable {
            return std::exchange(atLoad, false) ? 1.0 - 0x1.0p-53 : (*generator)();
        });
        QCOMPARE(teller.loadFortunes().saying, u"x"_s);
        // Three lines are left and r x 2 is rounded: up to 0.5 gives a, from there to 1.5 gives b,
        // above that c. The middle one owns half of the range and each end a quarter.
        ++seen[teller.drawFortune().saying];
    }
    // Four standard deviations of a binomial count either way.
    const auto near = [](int count, double share) {
        const double expected = draws * share;
        return std::abs(count - expected) < 4 * std::sqrt(expected * (1 - share));
    };
    QVERIFY2(near(seen[u"a"_s], 0.25), qPrintable(QString::number(seen[u"a"_s])));
    QVERIFY2(near(seen[u"b"_s], 0.50), qPrintable(QString::number(seen[u"b"_s])));
    QVERIFY2(near(seen[u"c"_s], 0.25), qPrintable(QString::number(seen[u"c"_s])));
}

void TestFortuneTeller::everyNMinusOnethPressShowsEndOfRound_data()
{
    QTest::addColumn<QStringList>("lines");
    // The load takes one of the two, so the next press always takes the last.
    QTest::newRow("two lines: every press") << QStringList{"one", "two"};
    QTest::newRow("three lines") << QStringList{"one", "two", "three"};
    // The repeat makes the comparison count copies, and the empty line has to be drawn like the
    // others.
    QTest::newRow("seven lines with an empty one and a repeat")
        << QStringList{"a", "", "b", "c", "b", "d", "e"};
}

// Drives the real generator through three whole rounds. After every press, the pool and the
// fortunes drawn since the last refill together are exactly the file's lines.
void TestFortuneTeller::everyNMinusOnethPressShowsEndOfRound()
{
    QFETCH(QStringList, lines);
    const qsizetype n = lines.size();
    // Joined without a line end after the last line, so the file has exactly n lines.
    writeFortuneFile(m_dir->path(), lines.join("\r\n").toUtf8());
    makeTeller();

    load();
    QCOMPARE(m_window.shown.size(), 1);
    QStringList drawn = m_window.shown;
    const QStringList all = sorted(lines);

    // The load draws one line, which leaves n - 1 presses to a round: with three lines, rounds end
    // at presses 2, 4 and 6.
    for (qsizetype i = 1; i <= 3 * (n - 1); ++i) {
        press();
        if (i % (n - 1) == 0) {
            // The refill drew the first saying of the next round, unseen.
            QCOMPARE(m_window.fortuneText, WindowStandIn::endOfRound);
            // The saying drawn by the refill was never on show, so it is worked out as the one
            // line missing from the pool.
            drawn = without(all, pool());
            QCOMPARE(drawn.size(), 1);
        } else {
            QVERIFY(m_window.fortuneText != WindowStandIn::endOfRound);
            drawn += m_window.fortuneText;
        }
        QCOMPARE(sorted(pool() + drawn), all);
    }
    QCOMPARE(m_window.beeps, 0);
    QVERIFY(m_window.boxes == 0);
}

void TestFortuneTeller::pressThatEmptiesThePoolRefillsAndDrawsOnce()
{
    writeFortuneFile(m_dir->path(), "a\r\nb\r\nc\r\n");
    // Each draw uses up a value, even with a single line left: 0.9 x 0 takes b. Were it not used
    // there, the refill would get 0.9 and take c instead of a.
    makeTeller(scripted(std::make_shared<QList<double>>(QList{0.0, 0.6, 0.9, 0.25})));

    load();  // a
    press(); // 0.6 x 1 rounds to 1: c
    QCOMPARE(pool(), QStringList{"b"});

    press(); // b, the last one; the refill draws 0.25 x 2 = 0.5, down to a, which the end
             // of the round stands over
    QCOMPARE(m_window.shown, (QStringList{"a", "c", WindowStandIn::endOfRound}));
    // The saying under the end-of-round text counts as drawn: a is out of the new pool.
    QCOMPARE(pool(), (QStringList{"b", "c"}));
    QCOMPARE(m_window.fortuneText, WindowStandIn::endOfRound);
}

void TestFortuneTeller::emptyPoolShowsOnlyTheMessage()
{
    makeTeller();
    load();
    // Written after the load, so a press that read the file again would show this line instead of
    // the box.
    writeFortuneFile(m_dir->path(), "not read again by a press\r\n");

    press();
    press();

    QCOMPARE(m_window.boxes, 2);
    QVERIFY(m_window.shown.isEmpty());
    QVERIFY(pool().isEmpty());
    // The one beep comes from the load of the empty file; the presses add none.
    QCOMPARE(m_window.beeps, 1);
}

void TestFortuneTeller::refillThatFindsNoFortunes_data()
{
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<int>("beeps");
    QTest::newRow("file emptied meanwhile") << FileChange::Empty << 1;
    QTest::newRow("file deleted meanwhile is created again") << FileChange::Delete << 1;
    // A beep goes with a read that found no lines. A read that fails gives no lines to count,
    // hence none here.
    QTest::newRow("file that cannot be read is skipped") << FileChange::ReplaceByDirectory << 0;
}

void TestFortuneTeller::refillThatFindsNoFortunes()
{
    QFETCH(FileChange, change);
    QFETCH(int, beeps);
    // Two lines, so the load leaves one and the very next press has to refill.
    writeFortuneFile(m_dir->path(), "one\r\ntwo\r\n");
    makeTeller();
    load();
    QCOMPARE(pool().size(), 1);

    const QString path = fortuneFileIn(m_dir->path());
    // Changed between load and press, so that only the refill meets the new state.
    QVERIFY(applyChange(m_dir->path(), change));

    press();
    QCOMPARE(m_window.fortuneText, WindowStandIn::endOfRound);
    QCOMPARE(m_window.beeps, beeps);
    QVERIFY(pool().isEmpty());
    QVERIFY(m_window.boxes == 0);
    QVERIFY(QFileInfo::exists(path));

    // The failed refill left the pool empty with nothing under way, so this press brings the box
    // and leaves the end-of-round text.
    press();
    QCOMPARE(m_window.boxes, 1);
    QCOMPARE(m_window.fortuneText, WindowStandIn::endOfRound);
}

void TestFortuneTeller::pressesWhileARefillIsReadWaitForIt_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("readable");                // whether the refill could read the file
    QTest::addColumn<int>("waiting");                  // presses while the refill is read
    QTest::addColumn<QList<Outcome::Show>>("answers"); // what the refill, then each press, shows
    QTest::addColumn<bool>("refillingAgain");
    using enum Outcome::Show;
    QTest::newRow("five lines, two presses wait")
        << 5 << true << 2 << QList{Nothing, Saying, Saying} << false;
    // The refill draws one of three unseen. The first waiting press takes the second line, the
    // next empties the pool and asks for a refill, and the third goes on waiting, so it has no
    // answer yet.
    QTest::newRow("three lines, the second waiting press ends the next round")
        << 3 << true << 3 << QList{Nothing, Saying, EndOfRound} << true;
    QTest::newRow("unreadable: each waiting press finds no fortunes")
        << 4 << false << 2 << QList{Nothing, NoFortunes, NoFortunes} << false;
    // With one line the refill shows the saying itself and the pool is empty again, so the first
    // waiting press asks for another refill and the second still waits.
    QTest::newRow("one line: the first waiting press reads it again")
        << 1 << true << 2 << QList{Saying, Nothing} << true;
}

// The press that empties the pool ends the round at once and asks for a refill; presses that
// come before the refill is handed over show nothing then, and are each answered once, in
// turn, when it is: none lost, none twice.
void TestFortuneTeller::pressesWhileARefillIsReadWaitForIt()
{
    QFETCH(int, lines);
    QFETCH(bool, readable);
    QFETCH(int, waiting);
    QFETCH(QList<Outcome::Show>, answers);
    QFETCH(bool, refillingAgain);
    writeFortuneFile(m_dir->path(), numberedFortunes(lines));
    FortuneTeller &teller = makeTeller();
    load();

    Outcome emptied;
    // The load took one line, so lines - 1 presses empty the pool. With one line it is empty
    // already, and std::max still allows the one press that asks for the refill.
    for (int press = 1; press < std::max(lines, 2) && !emptied.refill; ++press)
        emptied = teller.drawFortune();
    QVERIFY(emptied.refill);
    // A single line has no rounds: its press shows nothing until the refill brings the saying.
    QCOMPARE(emptied.show, lines == 1 ? Outcome::Show::Nothing : Outcome::Show::EndOfRound);
    QVERIFY(teller.isRefilling());
    for (int press = 0; press < waiting; ++press) {
        const Outcome pressed = teller.drawFortune();
        QCOMPARE(pressed.show, Outcome::Show::Nothing);
        QVERIFY(!pressed.refill);
    }

    // No value stands for a file that could not be read, which differs from a file read and found
    // empty.
    const QList<Outcome> outcomes =
        teller.refilled(readable ? std::optional(readFortunes(m_dir->path())) : std::nullopt);
    QList<Outcome::Show> shown;
    for (const Outcome &outcome : outcomes)
        shown.append(outcome.show);
    QCOMPARE(shown, answers);
    QCOMPARE(teller.isRefilling(), refillingAgain);
    // Only the last outcome may ask for a refill, because the presses after it have to wait for
    // that one.
    QCOMPARE(outcomes.last().refill, refillingAgain);
    for (qsizetype i = 0; i + 1 < outcomes.size(); ++i)
        QVERIFY(!outcomes.at(i).refill);
    // The refill's own draw takes one line and each waiting press another: 5 - 1 - 2 leaves 2.
    if (!refillingAgain && readable)
        QCOMPARE(pool().size(), lines - 1 - waiting);

    // What still waits is answered by the next refill, once; a refill that nothing asked
    // for changes nothing.
    if (refillingAgain) {
        // The first outcome belongs to the refill, the rest to presses. With three lines, 3
        // waiting and 3 outcomes leave 1 press, so the next refill gives 2 outcomes.
        const qsizetype left = waiting - (outcomes.size() - 1);
        QCOMPARE(teller.refilled(readFortunes(m_dir->path())).size(), 1 + left);
    } else {
        const QStringList before = pool();
        QVERIFY(teller.refilled(readFortunes(m_dir->path())).isEmpty());
        QCOMPARE(pool(), before);
    }
}

void TestFortuneTeller::oneLinePoolFollowsItsFile_data()
{
    // Each step changes the file, or leaves it, then presses once and says what shows:
    // a saying of the file as it then is, the end of a round, or the no-fortunes box.
    QTest::addColumn<QByteArray>("initial");
    QTest::addColumn<QList<PressStep>>("steps");
    const auto keep = [](Shows shows) { return PressStep{std::nullopt, {}, shows}; };
    const auto write = [](const QByteArray &bytes, Shows shows) {
        return PressStep{FileChange::Rewrite, bytes, shows};
    };
    const PressStep saying = keep(Shows::Saying);
    const PressStep endOfRound = keep(Shows::EndOfRound);

    // The load takes the only line, so each of the six presses has to read the file again to show
    // it.
    QTest::newRow("one line: its saying at every press, and no round ends")
        << QByteArray("the only one\r\n") << QList<PressStep>(6, saying);
    // The press after the change finds three lines and so ends a round, its draw unseen. Two lines
    // are left: one shows as a saying, the last ends the round, and the next round does the same.
    QTest::newRow("one line, then three")
        << QByteArray("first saying\r\n")
        << QList<PressStep>{
               saying, write("a\r\nb\r\nc\r\n", Shows::EndOfRound), saying, endOfRound, saying, endOfRound};
    QTest::newRow("one line, then another one")
        << QByteArray("first\r\n") << QList<PressStep>{write("second", Shows::Saying), saying};
    // The refill draws "solo" unseen, which leaves the pool empty, so the next press reads it
    // again and shows it. Of the four lines one is drawn unseen, two show, and the last ends the
    // round.
    QTest::newRow("two lines, then one at a refill, then four")
        << QByteArray("one\r\ntwo") << QList<PressStep>{endOfRound, write("solo", Shows::EndOfRound),
                                                        saying,     write("w\rx\ry\rz\r", Shows::EndOfRound),
                                                        saying,     saying,
                                                        endOfRound};
    QTest::newRow("one line, then emptied")
        << QByteArray("first\r\n") << QList<PressStep>{write({}, Shows::EndOfRound), keep(Shows::Box)};
    QTest::newRow("one line, then a folder in its place")
        << QByteArray("first\r\n")
        << QList<PressStep>{PressStep{FileChange::ReplaceByDirectory, {}, Shows::EndOfRound},
                            keep(Shows::Box)};
}

void TestFortuneTeller::oneLinePoolFollowsItsFile()
{
    QFETCH(QByteArray, initial);
    QFETCH(QList<PressStep>, steps);
    writeFortuneFile(m_dir->path(), initial);
    makeTeller();
    load();

    QByteArray file = initial;
    int emptyRefills = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const PressStep &step = steps.at(i);
        if (step.change) {
            QVERIFY(applyChange(m_dir->path(), *step.change, step.bytes));
            // Follows what the file now holds, for the check of the next sayings; a folder has no
            // bytes and leaves it empty.
            file = step.bytes;
        }
        const int boxes = m_window.boxes;
        const QString before = m_window.fortuneText;
        press();
        const QByteArray where = "press " + QByteArray::number(i + 1);
        switch (step.shows) {
        case Shows::Saying:
            // The draws are truly random here, so any line of the present file will do.
            QVERIFY2(splitFortunes(file).contains(m_window.fortuneText), where.constData());
            break;
        case Shows::EndOfRound:
            QVERIFY2(m_window.fortuneText == WindowStandIn::endOfRound, where.constData());
            // Only a file rewritten with no lines makes the refill beep; the folder in its place
            // ends the round silently.
            if (step.change == FileChange::Rewrite && file.isEmpty())
                ++emptyRefills;
            break;
        case Shows::Box:
            QVERIFY2(m_window.boxes == boxes + 1, where.constData());
            QVERIFY2(m_window.fortuneText == before, where.constData());
            break;
        }
        if (step.shows != Shows::Box)
            QVERIFY2(m_window.boxes == boxes, where.constData());
    }
    QCOMPARE(m_window.beeps, emptyRefills);
}

void TestFortuneTeller::everyLineOfALargeFileLoads_data()
{
    QTest::addColumn<int>("lines");
    // The first two rows lie on either side of the largest signed 16-bit number, where a count or
    // index of that size would overflow.
    QTest::newRow("32,767 lines") << 32767;
    QTest::newRow("32,768 lines") << 32768;
    QTest::newRow("100,000 lines") << 100000;
}

void TestFortuneTeller::everyLineOfALargeFileLoads()
{
    QFETCH(int, lines);
    writeFortuneFile(m_dir->path(), numberedFortunes(lines));
    // The load takes index 0. The press then multiplies a number just below 1 by the last index,
    // which rounds to that index itself.
    makeTeller(scripted(std::make_shared<QList<double>>(QList{0.0, 1.0 - 0x1.0p-53})));

    load();
    QCOMPARE(m_window.beeps, 0);
    QCOMPARE(m_window.fortuneText, u"saying 0"_s);
    QCOMPARE(pool().size(), lines - 1);

    press(); // r just below 1 reaches the very last line
    QCOMPARE(m_window.fortuneText, u"saying %1"_s.arg(lines - 1));
    QCOMPARE(pool().size(), lines - 2);
}

void TestFortuneTeller::startUpFailureLeavesEverythingAsItWas()
{
    // A directory at the file's own path exists, so nothing is created, yet it cannot be read as a
    // file.
    QVERIFY(QDir().mkdir(fortuneFileIn(m_dir->path())));
    makeTeller();

    // The error has to leave the load before the window records anything, hence no beep and no
    // text below.
    QVERIFY_THROWS_EXCEPTION(FortuneFileError, load());
    QVERIFY(pool().isEmpty());
    QVERIFY(m_window.shown.isEmpty());
    QCOMPARE(m_window.beeps, 0);
}

void TestFortuneTeller::loadingNeverChangesTheFile()
{
    const QByteArray bytes("\xef\xbb\xbf"
                           "one\r\ntwo\nstill two\r\rfour \xe9\r\n\r\n");
    writeFortuneFile(m_dir->path(), bytes);
    const QDateTime modified = QFileInfo(fortuneFileIn(m_dir->path())).lastModified();
    makeTeller();

    load();
    // The file has five fortunes, as its one lone LF stays in a text. The load draws one and each
    // fourth press refills, so twenty presses read the file five more times.
    for (int i = 0; i < 20; ++i)
        press();

    QCOMPARE(readFortuneFileBytes(m_dir->path()), bytes);
    // The time shows a rewrite that puts back the very same bytes, which the comparison above
    // would miss.
    QCOMPARE(QFileInfo(fortuneFileIn(m_dir->path())).lastModified(), modified);
}

void TestFortuneTeller::readAheadLoadsAsALoadNowDoes_data()
{
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing file is created") << FileChange::Delete << QByteArray();
    QTest::newRow("empty file") << FileChange::Empty << QByteArray();
    QTest::newRow("mixed line ends and encodings")
        << FileChange::Rewrite << QByteArray("one\r\ntwo\nstill two\r\rfour \xe9\r\n\r\n");
    // Two bytes of mark and eight units make 18; the length is given because of the NULs.
    QTest::newRow("UTF-16") << FileChange::Rewrite << QByteArray("\xff\xfeo\0n\0e\0\r\0\n\0t\0w\0o\0", 18);
    QTest::newRow("100,000 lines") << FileChange::Rewrite << numberedFortunes(100000);
    QTest::newRow("folder in the file's place") << FileChange::ReplaceByDirectory << QByteArray();
    QTest::newRow("named pipe in the file's place") << FileChange::ReplaceByNamedPipe << QByteArray();
}

// The program reads its file on a thread of its own while the window is built. What that
// read hands over must load exactly as a read at the time of the load, errors included.
void TestFortuneTeller::readAheadLoadsAsALoadNowDoes()
{
    QFETCH(FileChange, change);
    QFETCH(QByteArray, bytes);
    // Gives each change a file to delete, empty or replace.
    writeFortuneFile(m_dir->path(), "x\r\n");
    QVERIFY(applyChange(m_dir->path(), change, bytes));
    // Makes a new list at each call. With a shared one the first teller would use up 0.5 and the
    // second would draw with 0.
    const auto sameDraws = [] { return scripted(std::make_shared<QList<double>>(QList{0.5})); };

    std::optional<FortuneFileError> aheadError;
    WindowStandIn ahead;
    FortuneSource source(m_dir->path());
    // Called before the source is moved into the teller, and outside the try block: an error of
    // the early read has to come out of loadFortunes.
    source.readAhead();
    FortuneTeller aheadTeller(std::move(source), sameDraws());
    try {
        ahead.record(aheadTeller.loadFortunes());
    } catch (const FortuneFileError &error) {
        aheadError = error;
    }

    std::optional<FortuneFileError> nowError;
    // Loads second. In the row of the missing file the first teller has created it by now, so this
    // one finds an empty file, and both have to end up alike.
    FortuneTeller &nowTeller = makeTeller(sameDraws());
    try {
        m_window.load(nowTeller);
    } catch (const FortuneFileError &error) {
        nowError = error;
    }

    // Either both fail or neither does; only then can the errors be compared field by field.
    QCOMPARE(aheadError.has_value(), nowError.has_value());
    if (aheadError && nowError) {
        QCOMPARE(aheadError->step(), nowError->step());
        QCOMPARE(aheadError->path(), nowError->path());
        QCOMPARE(aheadError->reason(), nowError->reason());
    } else {
        QVERIFY(QFileInfo(fortuneFileIn(m_dir->path())).isFile());
    }
    QCOMPARE(poolTexts(aheadTeller.pool()), pool());
    QCOMPARE(ahead.shown, m_window.shown);
    QCOMPARE(ahead.beeps, m_window.beeps);
}

QTEST_GUILESS_MAIN(TestFortuneTeller)
#include "tst_fortuneteller.moc"
