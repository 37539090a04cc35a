/*
 * Drives a real Form1 over a fortune file in a temporary directory, in two data-driven tests. One
 * puts a file, a directory or nothing readable in place before the first load and checks the
 * return value, the boxes, the pool count and the text shown. The other loads three good lines,
 * changes the file when one fortune is left, and follows the next two presses. Both end by
 * comparing the file's bytes with what the test put there, wherever the file can be read.
 */
#include "modalboxes.h"
#include "testfiles.h"

#include "form1.h"
#include "fortunefile.h"
#include "fortuneteller.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using window::Form1;

// Whatever the fortune file holds, and whatever happens to it between refills, the real
// window keeps working, shows the right thing and never writes to the file. The runner
// starts this program as an unprivileged user when it runs as root, so that the
// permission cases really fail.
class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void anyFileLoadsOrIsReported_data();
    void anyFileLoadsOrIsReported();
    void fileChangedBetweenRefills_data();
    void fileChangedBetweenRefills();
};

namespace {

// The fixed seed gives the same bytes on every run, so a failure can be repeated. bounded(256)
// excludes its limit, so a byte takes any value from 0 to 255.
QByteArray garbage(qsizetype size)
{
    QRandomGenerator random(7);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// The box is found by its object name, which must match the one the form gives it: findChild
// returns null for an unknown name.
QString fortuneBoxText(Form1 &form)
{
    return form.findChild<QPlainTextEdit *>("TxtFortune")->toPlainText();
}

void press(Form1 &form)
{
    QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
}

} // namespace

// Qt Test runs this before the other slots, and a failure here keeps them from running.
void TestBadInput::initTestCase()
{
    ignoreOffscreenSizeHintWarnings();
    if (!filePermissionsApply())
        QFAIL("file permissions do not bind this user, so the permission cases could not fail; "
              "run them as an unprivileged user");
}

void TestBadInput::anyFileLoadsOrIsReported_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");

    QTest::newRow("binary garbage") << "file" << garbage(qsizetype(64) * 1024) << true;
    // The length is given because the text holds NUL bytes, at the first of which a plain C string
    // would end.
    QTest::newRow("NUL bytes") << "file" << QByteArray("a\0b\r\n\0\0\r\nc", 10) << true;
    QTest::newRow("invalid UTF-8") << "file" << QByteArray("caf\xe9\r\nna\xefve\r\n") << true;
    QTest::newRow("byte-order mark") << "file" << QByteArray("\xef\xbb\xbfone\r\ntwo") << true;
    QTest::newRow("one line of 10 MB") << "file" << QByteArray(qsizetype(10) * 1024 * 1024, 'x') << true;
    QTest::newRow("CR only") << "file" << QByteArray("a\rb\rc\r") << true;
    QTest::newRow("LF only: one fortune") << "file" << QByteArray("a\nb\nc\n") << true;
    QTest::newRow("mixed endings") << "file" << QByteArray("a\r\nb\rc\nd\r\n\r") << true;
    QTest::newRow("a directory named fortunes.ini") << "directory" << QByteArray() << false;
    QTest::newRow("unreadable file") << "unreadable" << QByteArray("a\r\nb\r\n") << false;
    QTest::newRow("program directory not writable, no file")
        << "read-only directory" << QByteArray() << false;
}

void TestBadInput::anyFileLoadsOrIsReported()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("fortunes.ini");
    if (setup == "directory") {
        QVERIFY(QDir(dir.path()).mkdir("fortunes.ini"));
    } else if (setup == "read-only directory") {
        // Without write permission no file can be created in the directory; with execute
        // permission the later check for the file can still look inside.
        QVERIFY(QFile(dir.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        // The bytes go in before the permissions change, since writeFortuneFile ends the program
        // when it cannot open the file for writing.
        writeFortuneFile(dir.path(), bytes);
        if (setup == "unreadable")
            QVERIFY(QFile(path).setPermissions(QFileDevice::WriteOwner));
    }
    Form1 form(dir.path());

    bool loaded = false;
    const QList<SeenBox> boxes = pressOkOnEveryBox([&] { loaded = form.load(); });

    QCOMPARE(loaded, loads);
    if (loads) {
        // The expected count comes from the program's own splitting, so a row states only whether
        // its bytes load.
        const qsizetype lines = fortunes::splitFortunes(bytes).size();
        QVERIFY(boxes.isEmpty());
        // A one-line file keeps its fortune; any other shows one and takes it out.
        QCOMPARE(form.poolCount(), lines == 1 ? 1 : lines - 1);
        QVERIFY(fortuneBoxText(form).startsWith("\n\n\n"));
        // A press comes before the comparison, so that it covers what a press does to the file as
        // well as the load.
        press(form);
        QCOMPARE(readFortuneFileBytes(dir.path()), bytes);
    } else {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.contains(path), qPrintable(boxes[0].text));
        QCOMPARE(form.poolCount(), 0);
        QVERIFY(fortuneBoxText(form).isEmpty());
        if (setup == "unreadable")
            QVERIFY(QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        if (setup == "read-only directory") {
            QVERIFY(!QFileInfo::exists(path));
            QVERIFY(QFile(dir.path())
                        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                        | QFileDevice::ExeOwner));
        }
    }
}

// The pool counts follow the rule of the first load: ten lines leave 9 and two leave 1, but a
// single line stays and also leaves 1.
void TestBadInput::fileChangedBetweenRefills_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("poolAfterRefill");
    QTest::addColumn<QString>("nextPress");
    QTest::newRow("deleted: created again, empty") << "delete" << 0 << "no fortunes";
    QTest::newRow("emptied") << "empty" << 0 << "no fortunes";
    QTest::newRow("grown to ten lines") << "grow" << 9 << "fortune";
    QTest::newRow("shrunk to two lines: every press ends a cycle") << "shrink" << 1 << "end of cycle";
    QTest::newRow("shrunk to one line: it stays") << "one line" << 1 << "fortune";
    QTest::newRow("made unreadable") << "unreadable" << 0 << "no fortunes";
    QTest::newRow("replaced by a directory") << "directory" << 0 << "no fortunes";
}

void TestBadInput::fileChangedBetweenRefills()
{
    QFETCH(QString, change);
    QFETCH(int, poolAfterRefill);
    QFETCH(QString, nextPress);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("fortunes.ini");
    writeFortuneFile(dir.path(), numberedFortunes(3));
    Form1 form(dir.path());
    QVERIFY(form.load());
    press(form);
    // Of three fortunes the load showed one and the press another, which leaves one. The next
    // press is the one that reads the file again, so the change has to be made at this point.
    QCOMPARE(form.poolCount(), 1);

    // What the file must hold at the end; it stays empty for the deleted and the emptied file.
    QByteArray bytes;
    if (change == "delete") {
        QVERIFY(QFile::remove(path));
    } else if (change == "directory") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(dir.path()).mkdir("fortunes.ini"));
    } else if (change == "unreadable") {
        bytes = numberedFortunes(3);
        QVERIFY(QFile(path).setPermissions(QFileDevice::WriteOwner));
    } else {
        bytes = change == "grow"       ? numberedFortunes(10)
                : change == "shrink"   ? numberedFortunes(2)
                : change == "one line" ? QByteArray("the last one")
                                       : QByteArray();
        writeFortuneFile(dir.path(), bytes);
    }

    // A refill that fails opens no box: this press shows the end of the cycle whatever became of
    // the file.
    QList<SeenBox> boxes = pressOkOnEveryBox([&] { press(form); });
    QVERIFY(boxes.isEmpty());
    QCOMPARE(fortuneBoxText(form), QString(fortunes::endOfCycleText));
    QCOMPARE(form.poolCount(), poolAfterRefill);

    // Only now does an empty pool show, as a box. Two lines left one in the pool, so this press
    // ends the cycle again; a single line also left one, but it is shown as a fortune.
    boxes = pressOkOnEveryBox([&] { press(form); });
    QCOMPARE(boxes.size(), nextPress == "no fortunes" ? 1 : 0);
    if (nextPress == "no fortunes")
        QCOMPARE(boxes[0].caption, QString("NO FORTUNES:"));
    else if (nextPress == "end of cycle")
        QCOMPARE(fortuneBoxText(form), QString(fortunes::endOfCycleText));
    else
        QVERIFY(fortuneBoxText(form).startsWith("\n\n\n"));

    // Read permission has to be back before the comparison, because readFortuneFileBytes returns
    // no bytes for a file it cannot open.
    if (change == "unreadable")
        QVERIFY(QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (change != "directory")
        QCOMPARE(readFortuneFileBytes(dir.path()), bytes);
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
