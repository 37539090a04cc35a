// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/testfiles.h"
#include "tests/window/loadedwindow.h"
#include "tests/window/modalboxes.h"
#include "tests/window/offscreenwarnings.h"
#include "tests/window/textboxes.h"

#include "window/mainwindow.h"
#include "window/objectnames.h"
#include "window/texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using window::MainWindow;
namespace objectNames = window::objectNames;

// The window at the resolution each run is started with (QT_FONT_DPI, 96 unless set): laid
// out by the design's twips, every control inside the client area and no text cut off.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void controlsFollowTheTwipsAtThisResolution_data();
    void controlsFollowTheTwipsAtThisResolution();
    void noTextIsCutOff_data();
    void noTextIsCutOff();

private:
    // Stays at 96 when QT_FONT_DPI is not set; the expected pixels are worked out from it.
    int m_dpi = 96;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_mainWindow;
};

void TestLayout::initTestCase()
{
    ignoreOffscreenSizeHintWarnings();
    if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
        m_dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
}

void TestLayout::init()
{
    // Runs before each data row; the assignment deletes the folder of the row before.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeFortuneFile(m_dir->path(), "good luck\r\nfair winds\r\n");
}

void TestLayout::controlsFollowTheTwipsAtThisResolution_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    // A twip is 1/1440 inch, so 15 of them make a pixel at 96 dpi: the fortune box's 240, 600,
    // 7215, 3975 become 16, 40, 481, 265.
    QTest::newRow("clock line") << QString(objectNames::clockLine) << QRect(240, 120, 6135, 375);
    QTest::newRow("fortune box") << QString(objectNames::fortuneBox) << QRect(240, 600, 7215, 3975);
    QTest::newRow("button") << QString(objectNames::drawButton) << QRect(240, 4680, 7215, 615);
    QTest::newRow("credit line") << QString(objectNames::creditLine) << QRect(480, 5520, 6855, 615);
}

void TestLayout::controlsFollowTheTwipsAtThisResolution()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(mainWindow.loadFortunes());
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // The pixels below are computed from m_dpi, so they mean something only if the window runs at
    // that resolution too.
    QCOMPARE(mainWindow.logicalDpiY(), m_dpi);

    // Position and size are rounded separately, not the right and bottom edges: at 120 dpi a width
    // of 6135 twips is 511.25 and gives 511 pixels.
    const auto pixels = [this](int t) { return qRound(t * m_dpi / 1440.0); };
    auto *const control = mainWindow.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             QRect(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height())));
    QCOMPARE(mainWindow.centralWidget()->size(), QSize(pixels(7620), pixels(6255)));
    QVERIFY(mainWindow.centralWidget()->rect().contains(control->geometry()));
}

void TestLayout::noTextIsCutOff_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Canadian French, whose time is long") << QLocale(QLocale::French, QLocale::Canada);
    QTest::newRow("Portuguese of Macao") << QLocale(QLocale::Portuguese, QLocale::Macao);
    QTest::newRow("Spanish of the US") << QLocale(QLocale::Spanish, QLocale::UnitedStates);
}

void TestLayout::noTextIsCutOff()
{
    QFETCH(QLocale, locale);
    // Set before the window is built, because a default-constructed QLocale takes the default in
    // force at that moment.
    QLocale::setDefault(locale);
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(mainWindow.loadFortunes());
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // Put back ahead of the checks on the text, since a check that fails returns from the function
    // at once.
    QLocale::setDefault(QLocale::c());

    auto *const clock = mainWindow.findChild<QLabel *>(objectNames::clockLine);
    // The clock line may still be empty when the window is exposed, so it is polled for up to two
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!clock->text().isEmpty(), 2000);
    QVERIFY2(QFontMetricsF(clock->font()).horizontalAdvance(clock->text()) <= clock->contentsRect().width(),
             qPrintable(clock->text()));
    // Anchored at the end: a line shortened to fit must still close with the five blanks and the
    // whole week number.
    const QRegularExpression week("     Week: \\d+$");
    QVERIFY2(week.match(clock->text()).hasMatch(), qPrintable(clock->text()));

    auto *const credit = mainWindow.findChild<QPlainTextEdit *>(objectNames::creditLine);
    // Compares where the last laid-out line ends with the visible height, as a text edit would
    // otherwise hide the overflow by scrolling.
    QVERIFY2(bottomOfLastLine(credit) <= credit->viewport()->height(),
             qPrintable(u"%1 > %2"_s.arg(bottomOfLastLine(credit)).arg(credit->viewport()->height())));

    auto *const button = loadedWindow.button();
    QVERIFY(QFontMetricsF(button->font()).horizontalAdvance(button->text()) < button->contentsRect().width());
    QVERIFY(QFontMetricsF(button->font()).height() < button->contentsRect().height());
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
