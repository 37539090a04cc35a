// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/fakewindow.h"
#include "tests/testfiles.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortuneteller.h"
#include "fortunes/fortunetext.h"
#include "fortunes/readahead.h"
#include "fortunes/texts.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>

using namespace fortunes;
using namespace Qt::StringLiterals;

namespace {

// Hands out the given values of r in turn, then 0.
RandomSource scripted(const std::shared_ptr<QList<double>> &values)
{
    // The lambda holds a shared pointer, so copies of it take from one list, and copying the
    // source does not start the script again.
    return [values] { return values->isEmpty() ? 0.0 : values->takeFirst(); };
}

// Gives two lists the same order, so that comparing them asks only whether they hold the same
// strings, each as often. The list comes by value, and the caller's own order stays.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// What a press leaves on show.
enum class Shows : std::uint8_t
{
    // The text on show is one of the file's sayings.
    Saying,
    // The end-of-cycle text covers the saying that the refill drew just before it.
    EndOfCycle,
    // A message box opens, and the text already on show stays.
    Box,
};

// A change to the fortune file, or none, then a press, and what it shows.
struct PressStep
{
    // With no value, the file stays as the step before left it.
    std::optional<FileChange> change;
    // The file's new content for a Rewrite; the steps with another change, or with none, leave it
    // empty.
    QByteArray bytes;
    Shows shows = Shows::Saying;
};

// The pool holds lines as they stand in the file, while the window records what it was given to
// show. Pool lines go through here before the two are compared. Order and repeats are kept.
QStringList displayForms(const QStringList &fortunes)
{
    QStringList forms;
    for (const QString &fortune : fortunes)
        forms.append(displayForm(fortune));
    return forms;
}

} // namespace

// Lets a list of steps be a column of test data. The macro has to stand outside every namespace,
// hence its place after the unnamed one.
Q_DECLARE_METATYPE(PressStep)

class TestFortuneTeller : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no row sees the file, window or teller of another.
    void init();
    void cleanup();
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs it once for
    // each row made there.
    void loadThatFindsNoLinesBeepsAndShowsNothing_data();
    void loadThatFindsNoLinesBeepsAndShowsNothing();
    void startUpShowsOneFortuneAndTakesItOut();
    void middleOfThreeComesUpTwiceAsOften();
    void everyNMinusOnethPressShowsEndOfCycle_data();
    void everyNMinusOnethPressShowsEndOfCycle();
    void pressThatEmptiesThePoolRefillsAndDrawsOnce();
    void emptyPoolShowsOnlyTheMessage();
    void refillThatFindsNoFortunes_data();
    void refillThatFindsNoFortunes();
    void oneLinePoolFollowsItsFile_data();
    void oneLinePoolFollowsItsFile();
    void everyLineOfALargeFileLoads_data();
    void everyLineOfALargeFileLoads();
    void startUpFailureLeavesEverythingAsItWas();
    void loadingNeverChangesTheFile();
    void readAheadLoadsAsALoadNowDoes_data();
    void readAheadLoadsAsALoadNowDoes();

private:
    // A teller of the test's program directory, showing through the test's fake window.
    FortuneTeller &makeTeller(RandomSource random = TimeSeededRandom());

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeWindow m_window;
    // Declared after the window it shows through, so it is destroyed before it.
    std::unique_ptr<FortuneTeller> m_teller;
};

void TestFortuneTeller::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Assigns in place: the object stays the same one and only its records start afresh.
    m_window = FakeWindow();
}

void TestFortuneTeller::cleanup()
{
    // The teller goes before the folder it was made for; destroying the QTemporaryDir deletes the
    // folder with its files.
    m_teller.reset();
    m_dir.reset();
}

FortuneTeller &TestFortuneTeller::makeTeller(RandomSource random)
{
    // A second call in the same test destroys the first teller, and a reference from the earlier
    // call is then no longer valid.
    m_teller = std::make_unique<FortuneTeller>(m_window, m_dir->path(), std::move(random));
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
    FakeWindow &window = m_window;
    FortuneTeller &teller = makeTeller();

    teller.LoadFortunes();

    QCOMPARE(window.beeps, 1);
    QVERIFY(window.shown.isEmpty());
    QVERIFY(window.boxes.isEmpty());
    QVERIFY(window.pool.isEmpty());
    // Holds for both rows: a missing file has been created by now, and an empty one has gained
    // nothing.
    QFileInfo file(fortuneFileIn(m_dir->path()));
    QVERIFY(file.isFile());
    QCOMPARE(file.size(), 0);
}

void TestFortuneTeller::startUpShowsOneFortuneAndTakesItOut()
{
    writeFortuneFile(m_dir->path(), "first\r\nsecond\r\nthird\r\n");
    FakeWindow &window = m_window;
    FortuneTeller &teller = makeTeller(scripted(std::make_shared<QList<double>>(QList{0.75})));

    teller.LoadFortunes();

    // 0.75 x 2 = 1.5 goes to the even neighbour, 2.
    QCOMPARE(window.shown, QStringList{"\r\n\r\n\r\nTHIRD"});
    // The drawn line has left the pool, and the others keep the file's order.
    QCOMPARE(window.pool, (QStringList{"first", "second"}));
    QCOMPARE(window.beeps, 0);
}

void TestFortuneTeller::middleOfThreeComesUpTwiceAsOften()
{
    FakeWindow window;
    // The pool is set by hand and each draw leaves two of its three lines, so no refill comes and
    // no fortune file is needed.
    FortuneTeller teller(window, QString());
    QHash<QString, int> seen;
    constexpr int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        // Filled anew for each draw, so that all draws choose among the same three. With r x 2
        // rounded to the nearest index, r up to 0.5 gives a, r from 1.5 / 2 = 0.75 gives c, and
        // the half between gives b.
        window.pool = QStringList{"a", "b", "c"};
        teller.DrawFortune();
        ++seen[window.fortuneText];
    }
    // Four standard deviations of a binomial count either way.
    const auto near = [](int count, double share) {
        // For b, 20,000 are expected with a deviation of sqrt(20,000 x 0.5) = 100, so 400 either
        // way passes. For a and c it is 10,000, give or take about 346.
        const double expected = draws * share;
        return std::abs(count - expected) < 4 * std::sqrt(expected * (1 - share));
    };
    QVERIFY2(near(seen[displayForm("a")], 0.25), qPrintable(QString::number(seen[displayForm("a")])));
    QVERIFY2(near(seen[displayForm("b")], 0.50), qPrintable(QString::number(seen[displayForm("b")])));
    QVERIFY2(near(seen[displayForm("c")], 0.25), qPrintable(QString::number(seen[displayForm("c")])));
}

void TestFortuneTeller::everyNMinusOnethPressShowsEndOfCycle_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two lines: every press") << QStringList{"one", "two"};
    QTest::newRow("three lines") << QStringList{"one", "two", "three"};
    // An empty line between others counts as a fortune, and a repeated line counts each time it
    // stands in the file, so n is 7 here.
    QTest::newRow("seven lines with an empty one and a repeat")
        << QStringList{"a", "", "b", "c", "b", "d", "e"};
}

// Drives the real generator through three whole cycles. After every press, the pool and the
// fortunes drawn since the last refill together are exactly the file's lines.
void TestFortuneTeller::everyNMinusOnethPressShowsEndOfCycle()
{
    QFETCH(QStringList, lines);
    const qsizetype n = lines.size();
    writeFortuneFile(m_dir->path(), lines.join("\r\n").toUtf8());
    FakeWindow &window = m_window;
    FortuneTeller &teller = makeTeller();

    // Loading already draws one of the n lines and leaves n - 1, which is why a cycle takes n - 1
    // presses and not n.
    teller.LoadFortunes();
    QCOMPARE(window.shown.size(), 1);
    QStringList drawn = window.shown;
    const QStringList all = sorted(displayForms(lines));

    for (qsizetype press = 1; press <= 3 * (n - 1); ++press) {
        // Marks where this press's own texts begin in the window's record.
        const qsizetype before = window.shown.size();
        teller.DrawFortune();
        const QStringList now = window.shown.mid(before);
        // With three lines this is every second press: 2, 4 and 6. With two lines n - 1 is 1, so
        // it is every press.
        if (press % (n - 1) == 0) {
            QCOMPARE(now.size(), 3);
            QCOMPARE(now.last(), endOfCycleText);
            // Of the three texts, the first is the last saying of the old pool and the second is
            // the refill's draw. Only the second belongs to the new cycle, so the count starts
            // again from it.
            drawn = QStringList{now.at(1)};
        } else {
            QCOMPARE(now.size(), 1);
            QVERIFY(now.first() != endOfCycleText);
            drawn += now.first();
        }
        QCOMPARE(sorted(displayForms(window.pool) + drawn), all);
    }
    QCOMPARE(window.beeps, 0);
    QVERIFY(window.boxes.isEmpty());
}

void TestFortuneTeller::pressThatEmptiesThePoolRefillsAndDrawsOnce()
{
    writeFortuneFile(m_dir->path(), "a\r\nb\r\nc\r\n");
    FakeWindow &window = m_window;
    // One value for each draw in order: the load, the first press, then two for the press that
    // empties the pool. The 0.9 picks from a single line, where 0.9 x 0 = 0 leaves no choice.
    FortuneTeller &teller = makeTeller(scripted(std::make_shared<QList<double>>(QList{0.0, 0.6, 0.9, 0.25})));

    teller.LoadFortunes(); // a
    teller.DrawFortune();  // 0.6 x 1 rounds to 1: c
    QCOMPARE(window.pool, QStringList{"b"});

    teller.DrawFortune(); // b, the last one; the refill draws 0.25 x 2 = 0.5, down to a
    // Skips the two sayings shown before this press, a and c.
    QCOMPARE(window.shown.mid(2), (QStringList{displayForm("b"), displayForm("a"), endOfCycleText}));
    QCOMPARE(window.pool, (QStringList{"b", "c"}));
    QCOMPARE(window.fortuneText, endOfCycleText);
}

void TestFortuneTeller::emptyPoolShowsOnlyTheMessage()
{
    FakeWindow &window = m_window;
    FortuneTeller &teller = makeTeller();
    teller.LoadFortunes();
    // The window records this text like any other, so finding it alone in the record at the end
    // shows that neither press put up a text.
    window.setFortuneText("left alone");
    // The file now has a line, yet both presses must still report an empty pool.
    writeFortuneFile(m_dir->path(), "not read again by a press\r\n");

    teller.DrawFortune();
    teller.DrawFortune();

    QCOMPARE(window.boxes.size(), 2);
    for (const FakeWindow::Box &box : std::as_const(window.boxes)) {
        QCOMPARE(box.caption, QString("NO FORTUNES:"));
        QCOMPARE(box.text,
                 QString("There are no fortunes in the fortune.ini file. Please see HELP to add fortunes"));
        QCOMPARE(box.icon, MessageIcon::Exclamation);
    }
    QCOMPARE(window.shown, QStringList{"left alone"});
    QVERIFY(window.pool.isEmpty());
    // The one beep came from the load, which found no lines; the presses add none.
    QCOMPARE(window.beeps, 1);
}

void TestFortuneTeller::refillThatFindsNoFortunes_data()
{
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<int>("beeps");
    QTest::newRow("file emptied meanwhile") << FileChange::Empty << 1;
    QTest::newRow("file deleted meanwhile is created again") << FileChange::Delete << 1;
    // A refill passes over an unreadable file without a beep or an error, unlike the load at
    // start-up, which throws.
    QTest::newRow("file that cannot be read is skipped") << FileChange::ReplaceByDirectory << 0;
}

void TestFortuneTeller::refillThatFindsNoFortunes()
{
    QFETCH(FileChange, change);
    QFETCH(int, beeps);
    writeFortuneFile(m_dir->path(), "one\r\ntwo\r\n");
    FakeWindow &window = m_window;
    FortuneTeller &teller = makeTeller();
    teller.LoadFortunes();
    // One of two lines is left, so the next press empties the pool and reads the changed file.
    QCOMPARE(window.pool.size(), 1);

    const QString path = fortuneFileIn(m_dir->path());
    QVERIFY(applyChange(m_dir->path(), change));

    teller.DrawFortune();
    QCOMPARE(window.fortuneText, endOfCycleText);
    QCOMPARE(window.beeps, beeps);
    QVERIFY(window.pool.isEmpty());
    QVERIFY(window.boxes.isEmpty());
    QVERIFY(QFileInfo::exists(path));

    // The refill left the pool empty, so this press opens the box and leaves the end-of-cycle text
    // in place.
    teller.DrawFortune();
    QCOMPARE(window.boxes.size(), 1);
    QCOMPARE(window.fortuneText, endOfCycleText);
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
    const PressStep endOfRound = keep(Shows::EndOfCycle);

    QTest::newRow("one line: its saying at every press, and no round ends")
        << QByteArray("the only one\r\n") << QList<PressStep>(6, saying);
    // The press after the rewrite ends the round, and its refill draws one of three, leaving two.
    // The next press shows a saying, and the one after takes the last line and ends the round
    // again.
    QTest::newRow("one line, then three")
        << QByteArray("first saying\r\n")
        << QList<PressStep>{
               saying, write("a\r\nb\r\nc\r\n", Shows::EndOfCycle), saying, endOfRound, saying, endOfRound};
    // The replacement shows at the very next press, and with one line before and after, no round
    // ends.
    QTest::newRow("one line, then another one")
        << QByteArray("first\r\n") << QList<PressStep>{write("second", Shows::Saying), saying};
    // The four lines end in a bare \r. After the refill has drawn one, three remain: two presses
    // show sayings and the third ends the round.
    QTest::newRow("two lines, then one at a refill, then four")
        << QByteArray("one\r\ntwo") << QList<PressStep>{endOfRound, write("solo", Shows::EndOfCycle),
                                                        saying,     write("w\rx\ry\rz\r", Shows::EndOfCycle),
                                                        saying,     saying,
                                                        endOfRound};
    QTest::newRow("one line, then emptied")
        << QByteArray("first\r\n") << QList<PressStep>{write({}, Shows::EndOfCycle), keep(Shows::Box)};
    QTest::newRow("one line, then a folder in its place")
        << QByteArray("first\r\n")
        << QList<PressStep>{PressStep{FileChange::ReplaceByDirectory, {}, Shows::EndOfCycle},
                            keep(Shows::Box)};
}

void TestFortuneTeller::oneLinePoolFollowsItsFile()
{
    QFETCH(QByteArray, initial);
    QFETCH(QList<PressStep>, steps);
    writeFortuneFile(m_dir->path(), initial);
    FakeWindow &window = m_window;
    FortuneTeller &teller = makeTeller();
    teller.LoadFortunes();

    // Follows what was last written to the file, so that a shown saying is checked against the
    // current lines and not the initial ones.
    QByteArray file = initial;
    int emptyRefills = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const PressStep &step = steps.at(i);
        if (step.change) {
            QVERIFY(applyChange(m_dir->path(), *step.change, step.bytes));
            file = step.bytes;
        }
        const qsizetype boxes = window.boxes.size();
        const QString before = window.fortuneText;
        teller.DrawFortune();
        // Goes into each failure message, since a row presses several times.
        const QByteArray where = "press " + QByteArray::number(i + 1);
        switch (step.shows) {
        case Shows::Saying:
            QVERIFY2(displayForms(splitFortunes(file)).contains(window.fortuneText), where.constData());
            break;
        case Shows::EndOfCycle:
            QVERIFY2(window.fortuneText == endOfCycleText, where.constData());
            // Only a refill from an emptied file beeps. A folder in the file's place ends the
            // round too, but silently, so it is not counted.
            if (step.change == FileChange::Rewrite && file.isEmpty())
                ++emptyRefills;
            break;
        case Shows::Box:
            QVERIFY2(window.boxes.size() == boxes + 1, where.constData());
            QVERIFY2(window.fortuneText == before, where.constData());
            break;
        }
        if (step.shows != Shows::Box)
            QVERIFY2(window.boxes.size() == boxes, where.constData());
    }
    QCOMPARE(window.beeps, emptyRefills);
}

void TestFortuneTeller::everyLineOfALargeFileLoads_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("32,767 lines") << 32767;
    // One more than a signed 16-bit number can hold, so a count or index of that width would fail
    // here.
    QTest::newRow("32,768 lines") << 32768;
    QTest::newRow("100,000 lines") << 100000;
}

void TestFortuneTeller::everyLineOfALargeFileLoads()
{
    QFETCH(int, lines);
    writeFortuneFile(m_dir->path(), numberedFortunes(lines));
    FakeWindow &window = m_window;
    // The second value is the largest double below 1. With 100,000 lines, 99,999 are left after
    // the load, and r x 99,998 rounds to 99,998, the last index.
    FortuneTeller &teller =
        makeTeller(scripted(std::make_shared<QList<double>>(QList{0.0, 1.0 - 0x1.0p-53})));

    teller.LoadFortunes();
    QCOMPARE(window.beeps, 0);
    QCOMPARE(window.fortuneText, displayForm("saying 0"));
    QCOMPARE(window.pool.size(), lines - 1);

    teller.DrawFortune(); // r just below 1 reaches the very last line
    // The sayings are numbered from 0, so the last is one less than the count.
    QCOMPARE(window.fortuneText, displayForm(u"saying %1"_s.arg(lines - 1)));
    QCOMPARE(window.pool.size(), lines - 2);
}

void TestFortuneTeller::startUpFailureLeavesEverythingAsItWas()
{
    // A folder with the file's name makes the read fail.
    QVERIFY(QDir().mkdir(fortuneFileIn(m_dir->path())));
    FakeWindow &window = m_window;
    FortuneTeller &teller = makeTeller();

    QVERIFY_THROWS_EXCEPTION(FortuneFileError, teller.LoadFortunes());
    QVERIFY(window.pool.isEmpty());
    QVERIFY(window.shown.isEmpty());
    QCOMPARE(window.beeps, 0);
}

void TestFortuneTeller::loadingNeverChangesTheFile()
{
    // Holds a byte order mark, three kinds of line end, an empty line and a byte that is not valid
    // UTF-8, all of which a rewrite could easily alter.
    const QByteArray bytes("\xef\xbb\xbf"
                           "one\r\ntwo\nstill two\r\rfour \xe9\r\n\r\n");
    writeFortuneFile(m_dir->path(), bytes);
    const QDateTime modified = QFileInfo(fortuneFileIn(m_dir->path())).lastModified();
    FortuneTeller &teller = makeTeller();

    teller.LoadFortunes();
    // However its line ends are read, the file has at most six lines, so twenty presses go through
    // several refills as well as the load.
    for (int press = 0; press < 20; ++press)
        teller.DrawFortune();

    QCOMPARE(readFortuneFileBytes(m_dir->path()), bytes);
    // Can reveal a rewrite with the same bytes, which the comparison above cannot.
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
    // The length is given because the text contains zero bytes, and without it the array would end
    // at the first: 2 bytes of byte order mark and 8 characters of 2 bytes each.
    QTest::newRow("UTF-16") << FileChange::Rewrite << QByteArray("\xff\xfeo\0n\0e\0\r\0\n\0t\0w\0o\0", 18);
    QTest::newRow("100,000 lines") << FileChange::Rewrite << numberedFortunes(100000);
    QTest::newRow("folder in the file's place") << FileChange::ReplaceByDirectory << QByteArray();
    // An ordinary blocking open of a pipe for reading waits until something opens it for writing,
    // and nothing here does, so a load that waited would hang the test.
    QTest::newRow("named pipe in the file's place") << FileChange::ReplaceByNamedPipe << QByteArray();
}

// The program reads its file on a thread of its own while the window is built. What that
// read hands over must load exactly as a read at the time of the load, errors included.
void TestFortuneTeller::readAheadLoadsAsALoadNowDoes()
{
    QFETCH(FileChange, change);
    QFETCH(QByteArray, bytes);
    // Puts a file there first, so that each change has something to delete or replace.
    writeFortuneFile(m_dir->path(), "x\r\n");
    QVERIFY(applyChange(m_dir->path(), change, bytes));
    // Makes a new script at each call. With one shared script the second teller would get 0 where
    // the first got 0.5, and in the 100,000-line row they would draw different sayings.
    const auto sameDraws = [] { return scripted(std::make_shared<QList<double>>(QList{0.5})); };

    std::optional<FortuneFileError> aheadError;
    FakeWindow ahead;
    FortuneTeller aheadTeller(ahead, m_dir->path(), sameDraws());
    std::future<FortuneLines> reading = readFortunesAhead(m_dir->path());
    try {
        // get() waits for the reading thread and throws here whatever error the read ended with,
        // so it has to be inside the try.
        aheadTeller.LoadFortunes(reading.get());
    } catch (const FortuneFileError &error) {
        aheadError = error;
    }

    std::optional<FortuneFileError> nowError;
    FortuneTeller &nowTeller = makeTeller(sameDraws());
    try {
        nowTeller.LoadFortunes();
    } catch (const FortuneFileError &error) {
        nowError = error;
    }

    // Both loads must fail or both succeed; the details of the errors are compared only after
    // that.
    QCOMPARE(aheadError.has_value(), nowError.has_value());
    if (aheadError && nowError) {
        QCOMPARE(aheadError->step(), nowError->step());
        QCOMPARE(aheadError->path(), nowError->path());
        QCOMPARE(aheadError->reason(), nowError->reason());
    } else {
        QVERIFY(QFileInfo(fortuneFileIn(m_dir->path())).isFile());
    }
    // Compared after a failure as well: both windows must then have been left in the same state.
    QCOMPARE(ahead.pool, m_window.pool);
    QCOMPARE(ahead.shown, m_window.shown);
    QCOMPARE(ahead.beeps, m_window.beeps);
}

// Runs without a GUI application, as the fake window takes the place of a real one.
QTEST_GUILESS_MAIN(TestFortuneTeller)
#include "tst_fortuneteller.moc"
