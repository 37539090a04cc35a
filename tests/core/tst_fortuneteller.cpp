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

// Whether each of `some` is one of `all`, none more often than there.
bool takenFrom(QStringList all, const QStringList &some)
{
    return std::all_of(some.begin(), some.end(), [&all](const QString &one) { return all.removeOne(one); });
}

} // namespace

// Stands outside the unnamed namespace, since the macro specialises a Qt template and has to be
// used at global scope.
Q_DECLARE_METATYPE(PressStep)

class TestFortuneTeller : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadThatFindsNoLinesBeepsAndShowsNothing_data();
    void loadThatFindsNoLinesBeepsAndShowsNothing();
    void startUpShowsOneFortuneAndTakesItOut();
    void middleOfThreeComesUpTwiceAsOften();
    void drawHandsOverASayingUpToTheLimit_data();
    void drawHandsOverASayingUpToTheLimit();
    void everyNMinusOnethPressShowsEndOfRound_data();
    void everyNMinusOnethPressShowsEndOfRound();
    void pressThatEmptiesThePoolRefillsAndDrawsOnce();
    void emptyPoolShowsOnlyTheMessage();
    void refillThatFindsNoFortunes_data();
    void refillThatFindsNoFortunes();
    void pressesThatWaitAreAnsweredInTurn_data();
    void pressesThatWaitAreAnsweredInTurn();
    void nothingIsToldWhileHeld();
    void tellerGoingStopsItsRefill();
    void oneLinePoolFollowsItsFile_data();
    void oneLinePoolFollowsItsFile();
    void everyLineOfALargeFileLoads_data();
    void everyLineOfALargeFileLoads();
    void startUpFailureLeavesEverythingAsItWas();
    void loadingNeverChangesTheFile();
    void readAheadLoadsAsALoadNowDoes_data();
    void readAheadLoadsAsALoadNowDoes();

private:
    // A teller of the test's program directory, and a stand-in window that shows it.
    FortuneTeller &makeTeller(RandomSource random = TimeSeededRandom());
    void load() { m_window->load(); }
    void press() { QVERIFY(m_window->press()); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FortuneTeller> m_teller;
    std::unique_ptr<WindowStandIn> m_window;
};

void TestFortuneTeller::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFortuneTeller::cleanup()
{
    m_window.reset();
    m_teller.reset();
    m_dir.reset();
}

FortuneTeller &TestFortuneTeller::makeTeller(RandomSource random)
{
    m_window.reset();
    m_teller = std::make_unique<FortuneTeller>(FortuneSource(m_dir->path()), std::move(random));
    m_window = std::make_unique<WindowStandIn>(*m_teller);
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

    QCOMPARE(m_window->beeps, 1);
    QVERIFY(m_window->shown.isEmpty());
    QVERIFY(m_window->boxes == 0);
    QFileInfo file(fortuneFileIn(m_dir->path()));
    QVERIFY(file.isFile());
    QCOMPARE(file.size(), 0);
    press();
    QCOMPARE(m_window->boxes, 1);
}

void TestFortuneTeller::startUpShowsOneFortuneAndTakesItOut()
{
    writeFortuneFile(m_dir->path(), "first\r\nsecond\r\nthird\r\n");
    makeTeller(scripted(std::make_shared<QList<double>>(QList{0.75})));

    load();
    // 0.75 x 2 = 1.5 goes to the even neighbour, 2.
    QCOMPARE(m_window->shown, QStringList{"third"});

    // What is left is drawn in its order, and the second of it ends the round.
    press();
    press();
    QCOMPARE(m_window->shown, (QStringList{"third", "first", WindowStandIn::endOfRound}));
    QCOMPARE(m_window->beeps, 0);
}

void TestFortuneTeller::middleOfThreeComesUpTwiceAsOften()
{
    // Each round loads a, b, c and x, draws x at the load (r just below 1 takes the last
    // line), then presses once with the real generator, which runs on from round to round.
    const auto generator = std::make_shared<TimeSeededRandom>();
    QHash<QString, int> seen;
    constexpr int draws = 40000;
    writeFortuneFile(m_dir->path(), "a\r\nb\r\nc\r\nx");
    for (int i = 0; i < draws; ++i) {
        FortuneTeller teller(FortuneSource(m_dir->path()), [generator, atLoad = true]() mutable {
            return std::exchange(atLoad, false) ? 1.0 - 0x1.0p-53 : (*generator)();
        });
        WindowStandIn window(teller);
        window.load();
        QCOMPARE(window.fortuneText, u"x"_s);
        QVERIFY(window.press());
        ++seen[window.fortuneText];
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

void TestFortuneTeller::drawHandsOverASayingUpToTheLimit_data()
{
    QTest::addColumn<QString>("saying");
    QTest::addColumn<QString>("handed");
    QTest::addColumn<bool>("goesOn");
    const QString a(sayingLimit, u'a');
    QTest::newRow("a saying at the limit, whole") << a << a << false;
    QTest::newRow("a saying past it, up to it") << a + u'b' << a << true;
    QTest::newRow("never half a surrogate pair") << a.chopped(1) + u"\U0001F600"_s << a.chopped(1) << true;
}

// However long the saying, a draw hands over no more than the limit, and says whether it
// goes on.
void TestFortuneTeller::drawHandsOverASayingUpToTheLimit()
{
    QFETCH(QString, saying);
    QFETCH(QString, handed);
    QFETCH(bool, goesOn);
    writeFortuneFile(m_dir->path(), saying.toUtf8() + "\n");
    makeTeller();
    load();
    QCOMPARE(m_window->fortuneText, handed);
    QCOMPARE(m_window->goesOn, goesOn);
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

// Drives the real generator through three whole rounds. Each round shows sayings of the file,
// none more often than the file holds it; the first round's load shows one more, as the
// refill that ends each round draws the next round's first saying unseen.
void TestFortuneTeller::everyNMinusOnethPressShowsEndOfRound()
{
    QFETCH(QStringList, lines);
    const qsizetype n = lines.size();
    writeFortuneFile(m_dir->path(), lines.join("\r\n").toUtf8());
    makeTeller();

    load();
    QCOMPARE(m_window->shown.size(), 1);
    QStringList round = m_window->shown;
    for (qsizetype i = 1; i <= 3 * (n - 1); ++i) {
        press();
        if (i % (n - 1) == 0) {
            QCOMPARE(m_window->fortuneText, WindowStandIn::endOfRound);
            QCOMPARE(round.size(), i == n - 1 ? n - 1 : n - 2);
            QVERIFY2(takenFrom(lines, round), qPrintable(round.join(u'|')));
            round.clear();
        } else {
            QVERIFY(m_window->fortuneText != WindowStandIn::endOfRound);
            round += m_window->fortuneText;
        }
    }
    QCOMPARE(m_window->beeps, 0);
    QVERIFY(m_window->boxes == 0);
}

void TestFortuneTeller::pressThatEmptiesThePoolRefillsAndDrawsOnce()
{
    writeFortuneFile(m_dir->path(), "a\r\nb\r\nc\r\n");
    makeTeller(scripted(std::make_shared<QList<double>>(QList{0.0, 0.6, 0.9, 0.25})));

    load();  // a
    press(); // 0.6 x 1 rounds to 1: c
    press(); // b, the last one; the refill draws 0.25 x 2 = 0.5, down to a, which the end
             // of the round stands over
    QCOMPARE(m_window->shown, (QStringList{"a", "c", WindowStandIn::endOfRound}));

    // The new round holds b and c alone: r = 0 draws b, and c ends it.
    press();
    press();
    QCOMPARE(m_window->shown,
             (QStringList{"a", "c", WindowStandIn::endOfRound, "b", WindowStandIn::endOfRound}));
}

void TestFortuneTeller::emptyPoolShowsOnlyTheMessage()
{
    makeTeller();
    load();
    writeFortuneFile(m_dir->path(), "not read again by a press\r\n");

    press();
    press();

    QCOMPARE(m_window->boxes, 2);
    QVERIFY(m_window->shown.isEmpty());
    QCOMPARE(m_window->beeps, 1);
}

void TestFortuneTeller::refillThatFindsNoFortunes_data()
{
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<int>("beeps");
    QTest::newRow("file emptied meanwhile") << FileChange::Empty << 1;
    QTest::newRow("file deleted meanwhile is created again") << FileChange::Delete << 1;
    QTest::newRow("file that cannot be read is skipped") << FileChange::ReplaceByDirectory << 0;
    QTest::newRow("named pipe in the file's place is skipped") << FileChange::ReplaceByNamedPipe << 0;
}

void TestFortuneTeller::refillThatFindsNoFortunes()
{
    QFETCH(FileChange, change);
    QFETCH(int, beeps);
    if (const char *const why = cannotChangeHere(change))
        QSKIP(why);
    writeFortuneFile(m_dir->path(), "one\r\ntwo\r\n");
    makeTeller();
    load();

    const QString path = fortuneFileIn(m_dir->path());
    QVERIFY(applyChange(m_dir->path(), change));

    press();
    QCOMPARE(m_window->fortuneText, WindowStandIn::endOfRound);
    press();
    QCOMPARE(m_window->boxes, 1);
    QCOMPARE(m_window->fortuneText, WindowStandIn::endOfRound);
    QCOMPARE(m_window->beeps, beeps);
    QVERIFY(QFileInfo::exists(path));
}

void TestFortuneTeller::pressesThatWaitAreAnsweredInTurn_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("readable"); // whether the refill can read the file
    QTest::addColumn<bool>("held");     // whether the teller is held while the presses come
    QTest::addColumn<int>("waiting");   // presses after the one that ends the round
    QTest::addColumn<QStringList>("told");
    const QString saying = u"saying"_s;
    const QString end = u"end"_s;
    const QString box = u"box"_s;
    for (const bool held : {false, true}) {
        const char *const how = held ? ", held" : "";
        QTest::addRow("five lines, two presses wait%s", how)
            << 5 << true << held << 2 << QStringList{end, saying, saying};
        QTest::addRow("three lines, the second waiting press ends the next round%s", how)
            << 3 << true << held << 3 << QStringList{end, saying, end, saying};
        QTest::addRow("one line: each waiting press reads it again%s", how)
            << 1 << true << held << 2 << QStringList{saying, saying, saying};
    }
    // Held, so that every press comes before the refill is in, however fast it reads.
    QTest::newRow("unreadable: the presses that waited bring up one box")
        << 4 << false << true << 3 << QStringList{end, box};
}

// The press that empties the pool ends the round at once and reads the file again; presses
// that come before the refill is in are each answered once, in turn, when it is, as one
// thread would have answered them: none lost, none twice.
void TestFortuneTeller::pressesThatWaitAreAnsweredInTurn()
{
    QFETCH(int, lines);
    QFETCH(bool, readable);
    QFETCH(bool, held);
    QFETCH(int, waiting);
    QFETCH(QStringList, told);
    writeFortuneFile(m_dir->path(), numberedFortunes(lines));
    FortuneTeller &teller = makeTeller();
    load();
    for (int press = 2; press < lines; ++press)
        teller.drawFortune();
    if (!readable)
        QVERIFY(applyChange(m_dir->path(), FileChange::ReplaceByDirectory));
    const qsizetype before = m_window->told.size();
    const auto toldSince = [&] { return m_window->told.mid(before); };

    teller.drawFortune();
    if (held)
        teller.hold();
    for (int press = 0; press < waiting; ++press)
        teller.drawFortune();
    if (held)
        teller.letGo();

    QTRY_COMPARE_WITH_TIMEOUT(toldSince(), told, 30000);
    // Nothing else is left to come.
    QTest::qWait(50);
    QCOMPARE(toldSince(), told);
}

// While the teller is held, as while the window shows a box, a refill that comes in and the
// presses that wait for it tell nothing; once let go, they are answered in order.
void TestFortuneTeller::nothingIsToldWhileHeld()
{
    writeFortuneFile(m_dir->path(), numberedFortunes(2));
    FortuneTeller &teller = makeTeller();
    load();
    writeFortuneFile(m_dir->path(), {});
    const qsizetype before = m_window->told.size();
    const auto toldSince = [&] { return m_window->told.mid(before); };

    teller.drawFortune();
    teller.drawFortune();
    teller.hold();
    teller.hold(); // a box over a box
    QTest::qWait(200);
    teller.letGo();
    QTest::qWait(50);
    QCOMPARE(toldSince(), QStringList{u"end"_s});

    teller.letGo();
    QTRY_COMPARE_WITH_TIMEOUT(toldSince(), (QStringList{u"end"_s, u"beep"_s, u"box"_s}), 30000);
}

// A teller that goes while its refill is being read stops the read and waits for it, and
// nothing is told after it has gone.
void TestFortuneTeller::tellerGoingStopsItsRefill()
{
    writeFortuneFile(m_dir->path(), numberedFortunes(2));
    FortuneTeller &teller = makeTeller();
    load();
    writeFortuneFile(m_dir->path(), numberedFortunes(2000000));
    press();
    QCOMPARE(m_window->fortuneText, WindowStandIn::endOfRound);
    teller.drawFortune();
    m_window.reset();
    m_teller.reset();
    // The read's file is closed: the folder can go at once.
    QVERIFY(m_dir->remove());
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

    QTest::newRow("one line: its saying at every press, and no round ends")
        << QByteArray("the only one\r\n") << QList<PressStep>(6, saying);
    QTest::newRow("one line, then three")
        << QByteArray("first saying\r\n")
        << QList<PressStep>{
               saying, write("a\r\nb\r\nc\r\n", Shows::EndOfRound), saying, endOfRound, saying, endOfRound};
    QTest::newRow("one line, then another one")
        << QByteArray("first\r\n") << QList<PressStep>{write("second", Shows::Saying), saying};
    // Each file changes once the refill before it is in: the press before it showed a saying.
    QTest::newRow("two lines, then one at a refill, then four")
        << QByteArray("one\r\ntwo")
        << QList<PressStep>{write("solo", Shows::EndOfRound),
                            saying,
                            write("w\rx\ry\rz\r", Shows::EndOfRound),
                            saying,
                            saying,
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
            file = step.bytes;
        }
        const int boxes = m_window->boxes;
        const QString before = m_window->fortuneText;
        press();
        const QByteArray where = "press " + QByteArray::number(i + 1);
        switch (step.shows) {
        case Shows::Saying:
            QVERIFY2(splitFortunes(file).contains(m_window->fortuneText), where.constData());
            break;
        case Shows::EndOfRound:
            QVERIFY2(m_window->fortuneText == WindowStandIn::endOfRound, where.constData());
            if (step.change == FileChange::Rewrite && file.isEmpty())
                ++emptyRefills;
            break;
        case Shows::Box:
            QVERIFY2(m_window->boxes == boxes + 1, where.constData());
            QVERIFY2(m_window->fortuneText == before, where.constData());
            break;
        }
        if (step.shows != Shows::Box)
            QVERIFY2(m_window->boxes == boxes, where.constData());
    }
    QTRY_COMPARE(m_window->beeps, emptyRefills);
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
    makeTeller(scripted(std::make_shared<QList<double>>(QList{0.0, 1.0 - 0x1.0p-53})));

    load();
    QCOMPARE(m_window->beeps, 0);
    QCOMPARE(m_window->fortuneText, u"saying 0"_s);

    press(); // r just below 1 reaches the very last line
    QCOMPARE(m_window->fortuneText, u"saying %1"_s.arg(lines - 1));
}

void TestFortuneTeller::startUpFailureLeavesEverythingAsItWas()
{
    QVERIFY(QDir().mkdir(fortuneFileIn(m_dir->path())));
    makeTeller();

    QVERIFY_THROWS_EXCEPTION(FortuneFileError, load());
    QVERIFY(m_window->shown.isEmpty());
    QCOMPARE(m_window->beeps, 0);
    press();
    QCOMPARE(m_window->boxes, 1);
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
    if (const char *const why = cannotChangeHere(change))
        QSKIP(why);
    writeFortuneFile(m_dir->path(), "x\r\n");
    QVERIFY(applyChange(m_dir->path(), change, bytes));
    const auto sameDraws = [] { return scripted(std::make_shared<QList<double>>(QList{0.5})); };

    std::optional<FortuneFileError> aheadError;
    FortuneSource source(m_dir->path());
    source.readAhead(FortuneSource::Missing::CreateIt);
    FortuneTeller aheadTeller(std::move(source), sameDraws());
    WindowStandIn ahead(aheadTeller);
    try {
        ahead.load();
    } catch (const FortuneFileError &error) {
        aheadError = error;
    }

    std::optional<FortuneFileError> nowError;
    makeTeller(sameDraws());
    try {
        load();
    } catch (const FortuneFileError &error) {
        nowError = error;
    }

    QCOMPARE(aheadError.has_value(), nowError.has_value());
    if (aheadError && nowError) {
        QCOMPARE(aheadError->step(), nowError->step());
        QCOMPARE(aheadError->path(), nowError->path());
        QCOMPARE(aheadError->reason(), nowError->reason());
    } else {
        QVERIFY(QFileInfo(fortuneFileIn(m_dir->path())).isFile());
    }
    // The same sayings are left: drawn first to last, the same ones show, up to the end of
    // the round or the box that says there are none.
    for (int press = 0; press < 50 && !ahead.shown.endsWith(WindowStandIn::endOfRound) && ahead.boxes == 0;
         ++press) {
        QVERIFY(ahead.press());
        QVERIFY(m_window->press());
    }
    QCOMPARE(ahead.shown, m_window->shown);
    QCOMPARE(ahead.boxes, m_window->boxes);
    QCOMPARE(ahead.beeps, m_window->beeps);
}

QTEST_GUILESS_MAIN(TestFortuneTeller)
#include "tst_fortuneteller.moc"
