// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QTest>

// The real program asked for help or its version, or given what it does not take, with no
// window system to reach.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

// The form of `out` picks the check: text ending in a newline must equal the whole standard
// output, any other text need only occur in it. An empty `error` demands a silent standard error.
void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error");
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Tavrik Fortune Teller 1.0.1\n"
                               << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << "Tavrik Fortune Teller 1.0.1\n"
                        << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "fortunes.ini"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "--version"
                        << "";
    QTest::newRow("--help-all") << QStringList{"--help-all"} << 0 << "--help"
                                << "";
    QTest::newRow("an unknown option") << QStringList{"--fortune-file=x"} << 2 << ""
                                       << "Unknown option 'fortune-file'";
    QTest::newRow("an argument") << QStringList{"my-sayings.ini"} << 2 << ""
                                 << "takes no arguments";
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, error);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as offscreen inherited from the caller would let a
    // GUI program start with no display and hide what is being tested.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    program.setProcessEnvironment(environment);
    program.start(TAVRIK_EXECUTABLE, arguments);
    // Also false when the program could not be started, not only after ten seconds without an end.
    QVERIFY(program.waitForFinished(10000));
    const QString standardOutput = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    // Checked before the exit code, which means something only after a normal exit; a crash also
    // counts as finished above.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == status, qPrintable(standardError));
    // "Tavrik Fortune Teller 1.0.1\n" is compared whole, while "fortunes.ini" is only looked for
    // within the help text.
    if (out.endsWith('\n'))
        QCOMPARE(standardOutput, out);
    else
        QVERIFY2(standardOutput.contains(out), qPrintable(standardOutput));
    // Silence needs its own branch, since contains() is true of an empty string whatever was
    // printed.
    if (error.isEmpty())
        QVERIFY2(standardError.isEmpty(), qPrintable(standardError));
    else
        QVERIFY2(standardError.contains(error), qPrintable(standardError));
}

// Runs on a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
