// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/lines.h"
#include "tests/testfiles.h"
#include "tests/window/loadedwindow.h"
#include "tests/window/modalboxes.h"
#include "tests/window/offscreenwarnings.h"

#include "fortunes/fortunefile.h"
#include "fortunes/randomsource.h"
#include "window/mainwindow.h"
#include "window/objectnames.h"
#include "window/texts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using window::MainWindow;
namespace objectNames = window::objectNames;

// Whatever the fortune file holds, whatever stands in its place, and whatever happens to
// it between refills, the real window keeps working, shows the right thing and never
// writes to the file. The runner starts this program as an unprivileged user when it runs
// as root, so that the permission cases really fail.
class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void anyFileLoads_data();
    void anyFileLoads();
    void whatCannotBeLoadedIsReported_data();
    void whatCannotBeLoadedIsReported();
    void fileChangedBetweenRefills_data();
    void fileChangedBetweenRefills();

private:
    // Made anew by init() and dropped by cleanup(), so no data row sees files or permissions that
    // an earlier row left. The pointer lets cleanup() choose the moment of removal.
    std::unique_ptr<QTemporaryDir> m_dir; // the program directory of each case
};

namespace {

// The seed is fixed, so each run feeds the window the same bytes and a failure can be repeated.
QByteArray garbage(qsizetype size)
{
    QRandomGenerator random(7);
    // The bytes may start uninitialized because the loop below writes each of them before the
    // array is returned.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// Writes a byte-order mark, then two bytes for each UTF-16 unit in the order the mark announces.
// For example € (U+20AC) becomes AC 20 in little endian and 20 AC in big endian.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? "\xff\xfe" : "\xfe\xff";
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

} // namespace

void TestBadInput::initTestCase()
{
    ignoreOffscreenSizeHintWarnings();
    // Where no mode bits bind a user (Windows), the cases that need them skip by name.
    if (!filePermissionsApply() && !cannotStandHere(Stands::UnreadableFile))
        QFAIL("file permissions do not bind this user, so the permission cases could not fail; "
              "run them as an unprivileged user");
}

void TestBadInput::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Runs after each data row, also after one that left early on a failed check, so the permissions
// are given back on that path too.
void TestBadInput::cleanup()
{
    // A case may leave its folder read-only; its owner can still empty it.
    QFile(m_dir->path())
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Destroying the QTemporaryDir deletes the folder. This has to follow the change of
    // permissions, as entries cannot be removed from a folder its owner may not write to.
    m_dir.reset();
}

void TestBadInput::anyFileLoads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // the box after loading; none: any saying
    // Where no text is given, `shown` stays empty and anyFileLoads() checks only the three leading
    // line breaks. Where one is given, it is that of the file's first fortune.
    const auto file = [](const char *name, const QByteArray &bytes, const QString &shown = {}) {
        QTest::newRow(name) << bytes << shown;
    };

    file("binary garbage", garbage(qsizetype(64) * 1024));
    // The length is passed because the array would otherwise end at the first NUL. The ten bytes
    // are a, NUL, b, CR, LF, NUL, NUL, CR, LF and c.
    file("NUL bytes", QByteArray("a\0b\r\n\0\0\r\nc", 10), u"\n\n\nA\u2400B"_s);
    // The byte E9 opens a three-byte sequence in UTF-8, but CR follows it, so the line is not
    // valid UTF-8. In Windows-1252 the same byte is é, which is what the box must show.
    file("invalid UTF-8", QByteArray("caf\xe9\r\nna\xefve\r\n"), u"\n\n\nCAFÉ"_s);
    file("byte-order mark", QByteArray("\xef\xbb\xbfone\r\ntwo"), u"\n\n\nONE"_s);
    file("one line of 10 MB", QByteArray(qsizetype(10) * 1024 * 1024, 'x'));
    file("CR only", QByteArray("a\rb\rc\r"), u"\n\n\nA"_s);
    file("LF only: a fortune a line", QByteArray("a\nb\nc\n"), u"\n\n\nA"_s);
    file("LF lines with one CR LF among them: a fortune a line", QByteArray("a\nb\r\nc\n"), u"\n\n\nA"_s);
    // Two CR LF stand against one lone LF, and the LF stays inside the first fortune. In the row
    // above it is two lone LF against one CR LF, and there the LF ends a fortune.
    file("CR LF lines with one lone LF: the LF stays", QByteArray("a\nb\r\nc\r\n"), u"\n\n\nA\nB"_s);
    file("UTF-16 LE with LF only", utf16(u"one\ntwo\nthree\n"_s, true), u"\n\n\nONE"_s);
    file("mixed endings", QByteArray("a\r\nb\rc\nd\r\n\r"), u"\n\n\nA"_s);
    file("UTF-16 LE with CR LF", utf16(u"café crème\r\n€ 5\r\n"_s, true), u"\n\n\nCAFÉ CRÈME"_s);
    file("UTF-16 BE with CR LF", utf16(u"café crème\r\n€ 5\r\n"_s, false), u"\n\n\nCAFÉ CRÈME"_s);
    // One lone LF against one CR LF: on a tie the CR LF still separates the fortunes, so the first
    // is "one\ntwo".
    file("UTF-16 LE with lone LF", utf16(u"one\ntwo\r\nthree"_s, true), u"\n\n\nONE\nTWO"_s);
    file("UTF-16 BE with lone LF", utf16(u"one\ntwo\r\nthree"_s, false), u"\n\n\nONE\nTWO"_s);
    // The two encodings are mixed in both orders, here and in the next row, because only the first
    // line's text is compared.
    file("a Windows-1252 line among UTF-8 ones", QByteArray("caf\xe9 cr\xe8me\r\ncaf\xc3\xa9\r\n"),
         u"\n\n\nCAFÉ CRÈME"_s);
    file("a UTF-8 line among Windows-1252 ones", QByteArray("caf\xc3\xa9 cr\xc3\xa8me\r\ncaf\xe9\r\n"),
         u"\n\n\nCAFÉ CRÈME"_s);
}

void TestBadInput::anyFileLoads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QTemporaryDir &dir = *m_dir;
    writeFortuneFile(dir.path(), bytes);
    LoadedWindow loadedWindow(dir.path(), first());
    MainWindow &mainWindow = loadedWindow.mainWindow;

    bool loaded = false;
    const QList<SeenBox> boxes = pressOkOnEveryBox([&] { loaded = mainWindow.loadFortunes(); });

    QVERIFY(loaded);
    const qsizetype lines = splitFortunes(bytes).size();
    QVERIFY(boxes.isEmpty());
    QVERIFY(loadedWindow.boxText().startsWith("\n\n\n"));
    if (!shown.isEmpty())
        QCOMPARE(loadedWindow.boxText(), shown);
    // A one-line file keeps its fortune; any other shows one and takes it out, so that of
    // two lines the next press ends the round.
    const QString first = loadedWindow.boxText();
    loadedWindow.press();
    if (lines == 1)
        QCOMPARE(loadedWindow.boxText(), first);
    else
        QCOMPARE(loadedWindow.boxText() == window::endOfRoundText, lines == 2);
    QCOMPARE(readFortuneFileBytes(dir.path()), bytes);
}

void TestBadInput::whatCannotBeLoadedIsReported_data()
{
    QTest::addColumn<Stands>("stands");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reported"); // a part of the start-up box's text
    QTest::newRow("a directory named fortunes.ini")
        << Stands::Directory << QByteArray() << u"could not be opened:"_s;
    QTest::newRow("unreadable file") << Stands::UnreadableFile << QByteArray("a\r\nb\r\n")
                                     << u"could not be opened:"_s;
    // Opening a pipe for reading normally waits until a writer appears, so a loader that simply
    // opened it would hang here instead of reporting.
    QTest::newRow("a named pipe, with no writer")
        << Stands::NamedPipe << QByteArray() << u"This is a named pipe, not a file."_s;
    QTest::newRow("a link to /dev/zero")
        << Stands::LinkToDevice << QByteArray() << u"This is a device, not a file."_s;
    // A /proc file passes for a regular file, and its reported size does not tell how much a read
    // will yield. The expected message is therefore about reading, not about the kind of file.
    QTest::newRow("a link to a /proc file that grows past the bound")
        << Stands::LinkToEndlessProcFile << QByteArray() << u"could not be read:"_s;
    // A missing file is normally created, as the "deleted" row of the refill cases shows, so what
    // fails here is the creation and not the opening.
    QTest::newRow("program directory not writable, no file")
        << Stands::NothingInReadOnlyFolder << QByteArray() << u"could not be created:"_s;
}

void TestBadInput::whatCannotBeLoadedIsReported()
{
    QFETCH(Stands, stands);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reported);
    QTemporaryDir &dir = *m_dir;
    const QString path = fortuneFileIn(dir.path());
    if (const char *const why = cannotStandHere(stands))
        QSKIP(why);
    if (stands == Stands::LinkToEndlessProcFile && !hasEndlessProcFile())
        QSKIP("this system has no readable /proc/kallsyms");
    QVERIFY(putInPlace(dir.path(), stands, bytes));
    LoadedWindow loadedWindow(dir.path(), first());
    MainWindow &mainWindow = loadedWindow.mainWindow;

    bool loaded = false;
    const QList<SeenBox> boxes = pressOkOnEveryBox([&] { loaded = mainWindow.loadFortunes(); });

    QVERIFY(!loaded);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].text.contains(reported), qPrintable(boxes[0].text));
    QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(boxes[0].text));
    QVERIFY(loadedWindow.boxText().isEmpty());
    const QFileInfo info(path);
    switch (stands) {
    case Stands::UnreadableFile:
        QVERIFY(QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(readFortuneFileBytes(dir.path()), bytes);
        break;
    case Stands::NothingInReadOnlyFolder:
        QVERIFY(!info.exists());
        QVERIFY(
            QFile(dir.path())
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        break;
    case Stands::NamedPipe:
        QVERIFY(!info.isFile() && info.exists()); // still the pipe, never replaced
        break;
    case Stands::LinkToDevice:
    case Stands::LinkToEndlessProcFile:
        QVERIFY(info.isSymLink());
        break;
    default:
        break;
    }
}

namespace {

// What the press after the refill shows.
enum class NextPress : std::uint8_t
{
    NoFortunesMessage,
    EndOfRound,
    Fortune,
};

} // namespace

// The macro has to stand at global scope, which is why the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(NextPress)

void TestBadInput::fileChangedBetweenRefills_data()
{
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<QByteArray>("bytes"); // what the file holds after the change
    QTest::addColumn<int>("poolAfterRefill");
    QTest::addColumn<NextPress>("nextPress");
    using enum NextPress;
    QTest::newRow("deleted: created again, empty")
        << FileChange::Delete << QByteArray() << 0 << NoFortunesMessage;
    QTest::newRow("emptied") << FileChange::Empty << QByteArray() << 0 << NoFortunesMessage;
    // A refill leaves one fewer than the file holds, as loading does: ten lines give 9. A file of
    // one line is the exception and keeps its 1.
    QTest::newRow("grown to ten lines") << FileChange::Rewrite << numberedFortunes(10) << 9 << Fortune;
    QTest::newRow("shrunk to two lines: every press ends a round")
        << FileChange::Rewrite << numberedFortunes(2) << 1 << EndOfRound;
    QTest::newRow("shrunk to one line: it stays")
        << FileChange::Rewrite << QByteArray("the last one") << 1 << Fortune;
    QTest::newRow("rewritten as UTF-16")
        << FileChange::Rewrite << utf16(u"un\r\ndeux\r\ntrois"_s, true) << 2 << Fortune;
    // These are the bytes the file already held, so the comparison at the end of the case shows
    // that it was not altered while unreadable.
    QTest::newRow("made unreadable") << FileChange::MakeUnreadable << numberedFortunes(3) << 0
                                     << NoFortunesMessage;
    QTest::newRow("replaced by a directory")
        << FileChange::ReplaceByDirectory << QByteArray() << 0 << NoFortunesMessage;
    QTest::newRow("replaced by a named pipe: skipped, never waited on")
        << FileChange::ReplaceByNamedPipe << QByteArray() << 0 << NoFortunesMessage;
}

void TestBadInput::fileChangedBetweenRefills()
{
    QFETCH(FileChange, change);
    QFETCH(QByteArray, bytes);
    QFETCH(int, poolAfterRefill);
    QFETCH(NextPress, nextPress);
    if (const char *const why = cannotChangeHere(change))
        QSKIP(why);
    QTemporaryDir &dir = *m_dir;
    const QString path = fortuneFileIn(dir.path());
    writeFortuneFile(dir.path(), numberedFortunes(3));
    LoadedWindow loadedWindow(dir.path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(mainWindow.loadFortunes());
    loadedWindow.press();
    QVERIFY(loadedWindow.boxText() != window::endOfRoundText);

    QVERIFY(applyChange(dir.path(), change, bytes));

    QList<SeenBox> boxes = pressOkOnEveryBox([&] { loadedWindow.press(); });
    QVERIFY(boxes.isEmpty());
    QCOMPARE(loadedWindow.boxText(), window::endOfRoundText);

    boxes = pressOkOnEveryBox([&] { loadedWindow.press(); });
    QCOMPARE(boxes.size(), nextPress == NextPress::NoFortunesMessage ? 1 : 0);
    switch (nextPress) {
    case NextPress::NoFortunesMessage:
        QCOMPARE(boxes[0].caption, QString("NO FORTUNES:"));
        break;
    case NextPress::EndOfRound:
        QCOMPARE(loadedWindow.boxText(), window::endOfRoundText);
        break;
    case NextPress::Fortune:
        QVERIFY(loadedWindow.boxText().startsWith("\n\n\n"));
        // The rest of the new round: the last of its sayings ends it.
        for (int press = 2; poolAfterRefill > 1 && press <= poolAfterRefill; ++press) {
            loadedWindow.press();
            QCOMPARE(loadedWindow.boxText() == window::endOfRoundText, press == poolAfterRefill);
        }
        break;
    }

    if (change == FileChange::MakeUnreadable)
        QVERIFY(QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (change != FileChange::ReplaceByDirectory && change != FileChange::ReplaceByNamedPipe)
        QCOMPARE(readFortuneFileBytes(dir.path()), bytes); // made unreadable: the bytes it had
}

// Real windows are built here, so the test needs the main that creates a QApplication.
QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
