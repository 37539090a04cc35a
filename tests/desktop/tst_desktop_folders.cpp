// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/desktop/accessibletree.h"
#include "tests/desktop/desktopsession.h"
#include "tests/testfiles.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

// The real program where a user may have put it: in a folder whose name is not UTF-8, or one
// too deep for the system to name.
class TestDesktopFolders : public DesktopTestCase
{
    Q_OBJECT

private slots:
    void programInAFolderNamedInLatin1ReadsTheFileBesideIt();
    void programInAFolderTooDeepToNameSaysSoAndReadsNothing();
};

// Copied into a folder whose name is not UTF-8, and started through a link from a working
// folder that holds a fortune file of its own: the program reads the file beside itself, and
// reads and makes nothing in the working folder.
void TestDesktopFolders::programInAFolderNamedInLatin1ReadsTheFileBesideIt()
{
    const QByteArray folder = QFile::encodeName(m_session.programFolder()) + "/caf\xe9";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray program = folder + "/TavrikFortuneCookie";
    const QByteArray besideProgram = folder + "/fortunes.ini";
    const auto removeFolder = qScopeGuard([&] {
        ::unlink(program.constData());
        ::unlink(besideProgram.constData());
        ::rmdir(folder.constData());
    });
    QCOMPARE(::rename(QFile::encodeName(m_session.inProgramFolder("TavrikFortuneCookie")).constData(),
                      program.constData()),
             0);
    writeFortuneFile(m_session.programFolder(), "beside the program\r\n");
    QCOMPARE(::rename(QFile::encodeName(fortuneFileIn(m_session.programFolder())).constData(),
                      besideProgram.constData()),
             0);
    QCOMPARE(::symlink("caf\xe9/TavrikFortuneCookie",
                       QFile::encodeName(m_session.inProgramFolder("launch")).constData()),
             0);
    QVERIFY(QDir(m_session.programFolder()).mkdir("work"));
    const QString work = m_session.inProgramFolder("work");
    writeFortuneFile(work, "in the working folder\r\n");

    const QProcessEnvironment accessible = m_session.onTheAccessibilityBus();
    m_session.startProgram(accessible, m_session.inProgramFolder("launch"), work);
    QVERIFY2(!m_session.waitForWindow("^The Tavrik").isEmpty(), "the main window did not appear");
    const QJsonObject tree = m_session.accessibilityTree();
    QVERIFY2(!tree.isEmpty(), "the program is not on the accessibility bus");
    QCOMPARE(findAccessible(tree, "text", "Fortune")["text"].toString(), QString("\n\n\nBESIDE THE PROGRAM"));
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"fortunes.ini"});
    QCOMPARE(readFortuneFileBytes(work), QByteArray("in the working folder\r\n"));
}

// From a folder deeper than the system can name, the program cannot tell where it is: it says
// so in a box and ends with a failure, and reads or makes no fortune file anywhere else, the
// root and the working folder included.
void TestDesktopFolders::programInAFolderTooDeepToNameSaysSoAndReadsNothing()
{
    // Twenty folders of 250 letters each: a path of over 5,000 bytes, made and taken down
    // folder by folder, since no call takes a path that long whole.
    const QByteArray name(250, 'd');
    std::vector<int> folders{
        ::open(QFile::encodeName(m_session.programFolder()).constData(), O_DIRECTORY | O_CLOEXEC)};
    const auto takeDown = qScopeGuard([&] {
        ::unlinkat(folders.back(), "TavrikFortuneCookie", 0);
        ::unlinkat(folders.back(), "fortunes.ini", 0);
        for (std::size_t i = folders.size() - 1; i > 0; --i) {
            ::close(folders[i]);
            ::unlinkat(folders[i - 1], name.constData(), AT_REMOVEDIR);
        }
        ::close(folders.front());
    });
    QByteArray launch = "#!/bin/sh\ncd \"$(dirname \"$0\")\"";
    for (int depth = 0; depth < 20; ++depth) {
        QCOMPARE(::mkdirat(folders.back(), name.constData(), 0700), 0);
        folders.push_back(::openat(folders.back(), name.constData(), O_DIRECTORY | O_CLOEXEC));
        QVERIFY(folders.back() >= 0);
        launch += " && cd -P " + name;
    }
    launch += " && exec ./TavrikFortuneCookie\n";
    QCOMPARE(::renameat(folders.front(), "TavrikFortuneCookie", folders.back(), "TavrikFortuneCookie"), 0);
    const QString launcher = m_session.inProgramFolder("launch");
    writeFortuneFile(m_session.programFolder(), {}); // the file is written through this helper, then moved
    QVERIFY(QFile::rename(fortuneFileIn(m_session.programFolder()), launcher));
    QFile script(launcher);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(script.write(launch), launch.size());
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const bool rootHadOne = QFileInfo::exists("/fortunes.ini");

    const QProcessEnvironment accessible = m_session.onTheAccessibilityBus();
    m_session.startProgram(accessible, launcher);
    const QString box = m_session.waitForWindow("^Tavrik Fortune Teller$");
    QVERIFY2(!box.isEmpty(), "no box appeared");
    QVERIFY(
        m_session.runOnDisplay("xdotool", {"search", "--onlyvisible", "--name", "^The Tavrik"}).isEmpty());
    const QString told =
        findTold(m_session.accessibilityTree(), "The folder that holds the program could not be found");
    QVERIFY2(!told.isEmpty(), "the box does not say that the program's folder could not be found");
    QVERIFY2(told.contains(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))), qPrintable(told));

    m_session.dismissAndSeeTheProgramFail(box);
    if (QTest::currentTestFailed())
        return;
    if (!rootHadOne)
        QVERIFY(!QFileInfo::exists("/fortunes.ini"));
    QVERIFY(::faccessat(folders.back(), "fortunes.ini", F_OK, 0) != 0);
    QCOMPARE(QDir(m_session.programFolder()).entryList(QDir::Files), QStringList{"launch"});
}

QTEST_GUILESS_MAIN(TestDesktopFolders)
#include "tst_desktop_folders.moc"
