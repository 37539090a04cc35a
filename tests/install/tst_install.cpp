// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

// Installs the build into scratch prefixes, and unpacks the Debian package.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsProgramBesideItsFortuneFileWithLauncherAndEntry();
    void launcherFindsTheFortuneFileBesideTheProgram();
    void reinstallKeepsTheUsersFortuneFile();
    void debianPackageHoldsTheSameLayout();
    void softwareCatalogueListsTheProgramWithItsIcon();
    void desktopEntryLaunchesFromAPrefixWithASpace();
    void uninstallRemovesAllButTheFortuneFile();
    void uninstallRefusesWhatLiesOutsideThePrefix();
    void setUpWithoutRootOrSudoSaysHowToInstall();
    void prefixThatNoDesktopEntryCanNameIsRefused();
    void manualPageRendersWithoutWarnings_data();
    void manualPageRendersWithoutWarnings();

private:
    static QString run(const QString &program, const QStringList &arguments, int *status = nullptr);
    static bool install(const QString &prefix);
    static QString installFresh(const QTemporaryDir &dir, const QString &path);
    static void verifyLayout(const QString &root, const QString &prefix,
                             const QString &launcherFolder = "bin");
    static QByteArray readAll(const QString &path);

    QTemporaryDir m_dir;
    QString m_prefix;
};

QString TestInstall::run(const QString &program, const QStringList &arguments, int *status)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAll());
}

// Installs the build under `prefix`; says what went wrong when it fails.
bool TestInstall::install(const QString &prefix)
{
    int status = 0;
    const QString output = run(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix}, &status);
    if (status != 0)
        qWarning("%s", qPrintable(output));
    return status == 0;
}

// A fresh install at `path` in the scratch folder `dir`: its prefix, or none if it failed.
QString TestInstall::installFresh(const QTemporaryDir &dir, const QString &path)
{
    const QString prefix = dir.filePath(path);
    return dir.isValid() && install(prefix) ? prefix : QString();
}

QByteArray TestInstall::readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestInstall::initTestCase()
{
    for (const char *tool : {"desktop-file-validate", "dpkg-deb", "appstreamcli"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    QVERIFY(m_dir.isValid());
    m_prefix = m_dir.filePath("prefix");
    QVERIFY(install(m_prefix));
}

// `root` is where the files are, `prefix` the path they are installed for, `launcherFolder`
// the launcher's folder under it.
void TestInstall::verifyLayout(const QString &root, const QString &prefix, const QString &launcherFolder)
{
    const QString program = root + "/lib/tavrik-fortune-teller/TavrikFortuneCookie";
    QVERIFY(QFileInfo(program).isExecutable());
    // Under /usr the sayings are the administrator's, in /etc, and the program's folder links there.
    const QFileInfo fortunes(root + "/lib/tavrik-fortune-teller/fortunes.ini");
    if (prefix == "/usr") {
        QVERIFY(fortunes.isSymLink());
        QCOMPARE(fortunes.symLinkTarget(), QString("/etc/tavrik-fortune-teller/fortunes.ini"));
        QCOMPARE(readAll(root + "/../etc/tavrik-fortune-teller/fortunes.ini"), readAll(SAMPLE_FORTUNES));
    } else {
        QVERIFY(!fortunes.isSymLink());
        QCOMPARE(readAll(fortunes.filePath()), readAll(SAMPLE_FORTUNES));
    }

    const QFileInfo launcher(root + '/' + launcherFolder + "/TavrikFortuneCookie");
    QVERIFY(launcher.isSymLink());
    QCOMPARE(launcher.symLinkTarget(), QFileInfo(program).canonicalFilePath());

    QCOMPARE(readAll(root + "/share/icons/hicolor/32x32/apps/org.example.TavrikFortuneTeller.png"),
             readAll(ICON_PNG));
    for (const int size : {48, 64, 128, 256}) {
        const QImage icon(
            root + u"/share/icons/hicolor/%1x%1/apps/org.example.TavrikFortuneTeller.png"_s.arg(size));
        QCOMPARE(icon.size(), QSize(size, size));
        // The same picture: scaled down to 32 pixels it is the window's icon again.
        QCOMPARE(icon.scaled(32, 32).convertToFormat(QImage::Format_ARGB32),
                 QImage(ICON_PNG).convertToFormat(QImage::Format_ARGB32));
    }
    QVERIFY(readAll(root + "/share/icons/hicolor/scalable/apps/org.example.TavrikFortuneTeller.svg")
                .startsWith("<svg "));
    QVERIFY(QFileInfo(root + "/share/man/man6/TavrikFortuneCookie.6.gz").isFile());
    QVERIFY(QFileInfo(root + "/share/doc/tavrik-fortune-teller/copyright").isFile());

    const QString entry = root + "/share/applications/org.example.TavrikFortuneTeller.desktop";
    int status = 0;
    const QString verdict = run("desktop-file-validate", {entry}, &status);
    QVERIFY2(status == 0 && verdict.trimmed().isEmpty(), qPrintable(verdict));
    const QString text = QString::fromUtf8(readAll(entry));
    const QString launcherPath = prefix + '/' + launcherFolder + "/TavrikFortuneCookie";
    const QString exec = launcherPath.contains(' ') ? '"' + launcherPath + '"' : launcherPath;
    QVERIFY2(text.contains("\nExec=" + exec + "\n"), qPrintable(text));
    QVERIFY(text.contains("\nIcon=org.example.TavrikFortuneTeller\n"));
    QVERIFY(text.contains("\nName=Tavrik Fortune Teller\n"));
    // The window's WM_CLASS, which the desktop test reads off the real window.
    QVERIFY(text.contains("\nStartupWMClass=Tavrik Fortune Teller\n"));

    // The software centre's entry carries the desktop entry's id and validates.
    const QString metainfo = root + "/share/metainfo/org.example.TavrikFortuneTeller.metainfo.xml";
    const QString checked = run("appstreamcli", {"validate", "--no-net", "--no-color", metainfo}, &status);
    QVERIFY2(status == 0, qPrintable(checked));
    const QString xml = QString::fromUtf8(readAll(metainfo));
    QVERIFY(xml.contains("<id>org.example.TavrikFortuneTeller</id>"));
    QVERIFY(
        xml.contains("<launchable type=\"desktop-id\">org.example.TavrikFortuneTeller.desktop</launchable>"));
    QVERIFY(xml.contains("<release version=\"" TAVRIK_VERSION "\""));
}

void TestInstall::installsProgramBesideItsFortuneFileWithLauncherAndEntry()
{
    verifyLayout(m_prefix, m_prefix);
}

// Started through the link on bin/, the program uses the folder it really lives in: with
// no fortune file there, it creates one there, and none beside the link.
void TestInstall::launcherFindsTheFortuneFileBesideTheProgram()
{
    const QTemporaryDir dir;
    const QString prefix = installFresh(dir, "p");
    QVERIFY(!prefix.isEmpty());
    const QString fortunes = prefix + "/lib/tavrik-fortune-teller/fortunes.ini";
    QVERIFY(QFile::remove(fortunes));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(prefix + "/bin/TavrikFortuneCookie", {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(fortunes), 10000);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
    QCOMPARE(QFileInfo(fortunes).size(), 0);
    QVERIFY(!QFileInfo::exists(prefix + "/bin/fortunes.ini"));
    QVERIFY(!QFileInfo::exists(fortuneFileIn(dir.path())));
}

void TestInstall::reinstallKeepsTheUsersFortuneFile()
{
    const QString fortunes = m_prefix + "/lib/tavrik-fortune-teller/fortunes.ini";
    const QByteArray own("my own saying\r\nand another\r\n");
    {
        QFile file(fortunes);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(own);
    }
    QVERIFY(install(m_prefix));
    QCOMPARE(readAll(fortunes), own);
}

// The package that debian/rules builds, as the test debian_package left it: a game's
// launcher in /usr/games, and the rest as an install under /usr lays it out.
void TestInstall::debianPackageHoldsTheSameLayout()
{
    if (QString(PACKAGE_DIR).isEmpty())
        QSKIP("The Debian package is built and checked by the check build (FORTUNE_TEST_DEBIAN_PACKAGE).");
    const QStringList debs = QDir(PACKAGE_DIR).entryList({"tavrik-fortune-teller_*.deb"});
    QCOMPARE(debs.size(), 1);
    const QString deb = QDir(PACKAGE_DIR).filePath(debs.first());

    int status = 0;
    const QString root = m_dir.filePath("root");
    run("dpkg-deb", {"-x", deb, root}, &status);
    QCOMPARE(status, 0);
    verifyLayout(root + "/usr", "/usr", "games");
    QVERIFY(!QFileInfo::exists(root + "/usr/bin"));

    const QString control =
        run("dpkg-deb", {"-f", deb, "Package", "Version", "Section", "Depends", "Recommends"}, &status);
    QCOMPARE(status, 0);
    QVERIFY2(control.contains("Package: tavrik-fortune-teller\n"), qPrintable(control));
    QVERIFY2(control.contains("Section: games\n"), qPrintable(control));
    QVERIFY2(control.contains("Version: " TAVRIK_VERSION "-"), qPrintable(control));
    QVERIFY2(control.contains("libqt6widgets6") && control.contains("qt6-qpa-plugins"), qPrintable(control));
    QVERIFY2(control.contains("fonts-freefont-ttf") && control.contains("Recommends: fonts-liberation2"),
             qPrintable(control));
    QVERIFY2(control.contains("fonts-noto-color-emoji") && control.contains("qt6-wayland"),
             qPrintable(control));
    const QString conffiles = run("sh", {"-c", "dpkg-deb --ctrl-tarfile \"$0\" | tar -xO ./conffiles", deb});
    QCOMPARE(conffiles.trimmed(), QString("/etc/tavrik-fortune-teller/fortunes.ini"));
}

// What Debian's software catalogue, and so GNOME Software and Discover, is built from: the
// installed tree composed into a catalogue, with no error and no warning.
void TestInstall::softwareCatalogueListsTheProgramWithItsIcon()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath("root");
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DESTDIR", root);
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", "/usr"});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());

    const QString out = dir.filePath("out");
    int status = 0;
    const QString composed = run("appstreamcli",
                                 {"compose", "--no-color", "--print-report=full", "--origin=tavrik",
                                  "--result-root=" + out, "--prefix=/usr", root},
                                 &status);
    qInfo("%s", qPrintable(composed));
    QVERIFY2(status == 0, qPrintable(composed));
    QStringList faults;
    for (const QString &line : composed.split('\n'))
        if (line.trimmed().startsWith("E:") || line.trimmed().startsWith("W:"))
            faults += line;
    QVERIFY2(faults.isEmpty(), qPrintable(composed));

    QProcess unzip;
    unzip.start("gzip", {"-dc", out + "/usr/share/swcatalog/xml/tavrik.xml.gz"});
    QVERIFY(unzip.waitForFinished(10000));
    const QString catalogue = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY2(catalogue.contains("<id>org.example.TavrikFortuneTeller</id>"), qPrintable(catalogue));
    QVERIFY2(catalogue.contains("<icon type=\"cached\""), qPrintable(catalogue));
    // A software centre's 64-pixel icon, in the format the composer chose (PNG, or from
    // appstream 1.2 on, JPEG XL).
    const QStringList icons = QDir(out + "/usr/share/swcatalog/icons/tavrik/64x64")
                                  .entryList({"org.example.TavrikFortuneTeller.*"}, QDir::Files);
    QVERIFY2(icons.size() == 1, qPrintable(icons.join(' ')));
}

// The entry as a desktop launches it, from a prefix whose path holds a space: the program
// starts, and shows it by making its missing fortune file beside itself.
void TestInstall::desktopEntryLaunchesFromAPrefixWithASpace()
{
    const QTemporaryDir dir;
    const QString prefix = installFresh(dir, "my home/.local");
    QVERIFY(!prefix.isEmpty());
    verifyLayout(prefix, prefix);
    const QString fortunes = prefix + "/lib/tavrik-fortune-teller/fortunes.ini";
    QVERIFY(QFile::remove(fortunes));
    const QString entry = prefix + "/share/applications/org.example.TavrikFortuneTeller.desktop";

    QProcess gio;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    gio.setProcessEnvironment(environment);
    // The program inherits gio's output, which must outlive gio itself.
    gio.setStandardOutputFile(QProcess::nullDevice());
    gio.setStandardErrorFile(QProcess::nullDevice());
    gio.start("gio", {"launch", entry});
    QVERIFY(gio.waitForFinished(10000));
    QCOMPARE(gio.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(fortunes), 10000);

    // The program it started, found by its executable, is ended again.
    const QString program =
        QFileInfo(prefix + "/lib/tavrik-fortune-teller/TavrikFortuneCookie").canonicalFilePath();
    bool ended = false;
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (QFileInfo("/proc/" + pid + "/exe").symLinkTarget() == program)
            ended = run("kill", {pid}).isEmpty();
    }
    QVERIFY(ended);
}

// An uninstall takes out everything the install put in, and keeps the fortune file, which by
// then may hold the user's own sayings. An install staged under DESTDIR, as a package build
// stages it, changes nothing of that; a file at the path the package installs to, here in a
// mount namespace of the test's own over a folder of its own, stays.
void TestInstall::uninstallRemovesAllButTheFortuneFile()
{
    const QTemporaryDir dir;
    const QString prefix = installFresh(dir, "my home/.local");
    QVERIFY(!prefix.isEmpty());
    const QString fortunes = prefix + "/lib/tavrik-fortune-teller/fortunes.ini";
    const QByteArray own("my own saying\r\n");
    {
        QFile file(fortunes);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(own);
    }
    int status = 0;
    QString output =
        run("env",
            {"DESTDIR=" + dir.filePath("staged"), CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", "/usr"},
            &status);
    QVERIFY2(status == 0, qPrintable(output));

    const QString packagesPages = "/usr/share/man";
    QVERIFY(QFileInfo(packagesPages).isDir());
    const QString script =
        uR"sh(mount -t tmpfs tavrik-test "$1" && mkdir "$1/man6" && echo package > "$1/man6/TavrikFortuneCookie.6.gz" &&
            "$2" --build "$3" --target uninstall && test "$(cat "$1/man6/TavrikFortuneCookie.6.gz")" = package &&
            echo "the package's page is still there")sh"_s;
    QStringList namespaced{"--mount", "--propagation", "private"};
    if (::geteuid() != 0)
        namespaced.prepend("--map-root-user");
    output = run("unshare",
                 namespaced + QStringList{"sh", "-c", script, "sh", packagesPages, CMAKE_COMMAND, BUILD_DIR},
                 &status);
    qInfo("%s", qPrintable(output));
    QVERIFY2(status == 0, qPrintable(output));
    QVERIFY(output.contains("the package's page is still there"));
    QVERIFY2(!output.contains(dir.filePath("staged")) && !output.contains("Removing: /usr/"),
             qPrintable(output));

    QStringList left;
    QDirIterator files(prefix, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        left += QDir(prefix).relativeFilePath(files.next());
    QCOMPARE(left, QStringList{"lib/tavrik-fortune-teller/fortunes.ini"});
    QCOMPARE(readAll(fortunes), own);
    for (const char *removed :
         {"Removing: ", "/bin/TavrikFortuneCookie", "/lib/tavrik-fortune-teller/TavrikFortuneCookie",
          "/share/applications/org.example.TavrikFortuneTeller.desktop",
          "/share/icons/hicolor/scalable/apps/org.example.TavrikFortuneTeller.svg",
          "/share/metainfo/org.example.TavrikFortuneTeller.metainfo.xml",
          "/share/man/man6/TavrikFortuneCookie.6.gz", "/share/doc/tavrik-fortune-teller/copyright",
          "/share/doc/tavrik-fortune-teller/changelog.gz"})
        QVERIFY2(output.contains(removed), removed);

    // Uninstalled, the build has nothing left to take out, and says so.
    output = run(CMAKE_COMMAND, {"--build", BUILD_DIR, "--target", "uninstall"}, &status);
    QVERIFY2(status == 0, qPrintable(output));
    QVERIFY2(output.contains("Nothing to uninstall"), qPrintable(output));
}

// A record of an install that names a file outside its prefix is refused whole: nothing of
// it is removed.
void TestInstall::uninstallRefusesWhatLiesOutsideThePrefix()
{
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString prefix = dir.filePath("prefix");
    const QString outside = dir.filePath("not installed");
    for (const QString &path : {prefix + "/bin/TavrikFortuneCookie", outside}) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString records = dir.filePath("records");
    QVERIFY(QDir().mkpath(records));
    QFile record(records + "/one.txt");
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.write(QFile::encodeName(prefix + "\n" + prefix + "/bin/TavrikFortuneCookie\n" + prefix
                                   + "/../not installed\n"));
    record.close();

    int status = 0;
    const QString output =
        run(CMAKE_COMMAND,
            {"-DRECORDS=" + records, "-DPACKAGE=tavrik-fortune-teller", "-P", UNINSTALL_SCRIPT}, &status);
    QVERIFY(status != 0);
    QVERIFY2(output.simplified().contains("which is not under its prefix"), qPrintable(output));
    QVERIFY(QFileInfo::exists(prefix + "/bin/TavrikFortuneCookie"));
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(record.exists());
}

// Where packages are missing and neither root nor sudo can install them, ./run and ./check say
// which and the command that installs them, and stop; here as an unprivileged user whose
// PATH has no sudo.
void TestInstall::setUpWithoutRootOrSudoSaysHowToInstall()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile(dir.path())
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                | QFileDevice::ReadOther | QFileDevice::ExeOther));
    QVERIFY(QFile::copy(PACKAGES_SCRIPT, dir.filePath("packages.sh")));
    QVERIFY(QDir(dir.path()).mkdir("bin"));
    for (const char *tool : {"sh", "dpkg-query", "grep", "id", "cat", "rm", "mktemp"}) {
        const QString found = QStandardPaths::findExecutable(tool);
        QVERIFY2(!found.isEmpty(), tool);
        QVERIFY(QFile::link(found, dir.filePath(u"bin/"_s + tool)));
    }
    QVERIFY(QStandardPaths::findExecutable("sudo", {dir.filePath("bin")}).isEmpty());
    const QString script = u". \"$0/packages.sh\" && install_missing_packages \"a test needs\" "
                           u"dpkg tavrik-no-such-package && echo went on"_s;
    QStringList command{"env", "-i", "PATH=" + dir.filePath("bin"), "sh", "-c", script, dir.path()};
    if (::geteuid() == 0)
        command = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"} + command;
    int status = 0;
    const QString output = run(::geteuid() == 0 ? u"setpriv"_s : command.takeFirst(), command, &status);
    QVERIFY2(status == 1, qPrintable(output));
    QVERIFY2(output.contains("1 Debian packages that a test needs are missing"), qPrintable(output));
    QVERIFY2(output.contains("\n    apt-get install --no-install-recommends tavrik-no-such-package\n"),
             qPrintable(output));
    QVERIFY2(!output.contains("went on") && !output.contains("sudo"), qPrintable(output));
}

// A prefix with a % is refused before anything is installed: a desktop entry that names a
// launcher there would not start.
void TestInstall::prefixThatNoDesktopEntryCanNameIsRefused()
{
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString prefix = dir.filePath("100% mine");
    int status = 0;
    const QString output = run(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix}, &status);
    QVERIFY(status != 0);
    QVERIFY2(output.simplified().contains("a desktop entry cannot name a program under a path with a %"),
             qPrintable(output));
    QVERIFY(!QFileInfo::exists(prefix));
}

void TestInstall::manualPageRendersWithoutWarnings_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("C.UTF-8") << "C.UTF-8";
}

// In any locale, the page renders as man shows it with no warning from groff: a character
// the terminal's device lacks would be dropped from what the reader sees.
void TestInstall::manualPageRendersWithoutWarnings()
{
    QFETCH(QString, locale);
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    environment.insert("MANWIDTH", "80");
    environment.insert("MAN_KEEP_STDERR", "1");
    man.setProcessEnvironment(environment);
    man.start("man", {"--warnings", "-l", MANUAL_PAGE});
    QVERIFY(man.waitForFinished(30000));
    const QString warnings = QString::fromLocal8Bit(man.readAllStandardError());
    const QString page = QString::fromLocal8Bit(man.readAllStandardOutput());
    QCOMPARE(man.exitCode(), 0);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    // Justified, the line may hold more than one blank between two words.
    QVERIFY2(page.simplified().contains("NUL (U+2400)"), qPrintable(page.left(400)));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
