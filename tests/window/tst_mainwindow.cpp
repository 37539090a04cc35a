// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/testfiles.h"
#include "tests/window/loadedwindow.h"
#include "tests/window/modalboxes.h"
#include "tests/window/offscreenwarnings.h"
#include "tests/window/textboxes.h"

#include "window/fortunebox.h"
#include "window/mainwindow.h"
#include "window/objectnames.h"
#include "window/texts.h"

#include <QAccessible>
#include <QGlyphRun>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include <cstdint>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using window::MainWindow;
namespace objectNames = window::objectNames;

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void controlsSitWhereTheDesignPutsThem_data();
    void controlsSitWhereTheDesignPutsThem();
    void windowIsFixedWithItsCaptionAndMenus();
    void startUpShowsAFortuneOnTheFourthLine();
    void eachPressDrawsExactlyOneFortune_data();
    void eachPressDrawsExactlyOneFortune();
    void onlyTheButtonTakesTheFocusAndTypingChangesNothing();
    void everySayingShowsWholeOrEndsInAnEllipsis_data();
    void everySayingShowsWholeOrEndsInAnEllipsis();
    void screenReaderHearsTheClockTheSayingAndEachPress();
    void pressWithNoFortunesShowsTheMessage();
    void refillIsReadWhileTheWindowGoesOn();
    void helpItemsShowTheirBoxesInOrder_data();
    void helpItemsShowTheirBoxesInOrder();
    void folderNamedInLatin1IsReadAndShownInTheHelp();
    void folderOfAnyNameIsReadAndShownInTheHelp();
    void folderNamedWithAnAmpersandShowsAsItIs_data();
    void folderNamedWithAnAmpersandShowsAsItIs();
    void controlCharactersShowAsVisibleSymbols();
    void tooltipFollowsTheSayingOnShow();
    void startUpFailureIsReportedWithPathAndReason();
    void exitClosesTheWindow();

private:
    // Replaced by init(), which deletes the previous folder. The windows are locals of the tests,
    // so each is gone before its folder is.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMainWindow::initTestCase()
{
    ignoreOffscreenSizeHintWarnings();
}

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeFortuneFile(m_dir->path(),
                     "good luck\r\nmany happy returns\r\nfair winds\r\nclear skies\r\nkind words\r\n");
}

void TestMainWindow::controlsSitWhereTheDesignPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // The pixel sizes hold at 96 dpi, where 15 of the design's twips make a pixel.
    QTest::newRow("clock line") << QString(objectNames::clockLine) << QRect(16, 8, 409, 25);
    QTest::newRow("fortune box") << QString(objectNames::fortuneBox) << QRect(16, 40, 481, 265);
    QTest::newRow("button") << QString(objectNames::drawButton) << QRect(16, 312, 481, 41);
    QTest::newRow("credit line") << QString(objectNames::creditLine) << QRect(32, 368, 457, 41);
}

void TestMainWindow::controlsSitWhereTheDesignPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow());

    auto *const control = mainWindow.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // The geometry is relative to the parent, so this makes the positions count from below the
    // menu bar and not from the top of the window.
    QCOMPARE(control->parentWidget(), mainWindow.centralWidget());
    QVERIFY(control->isVisible());
    QCOMPARE(mainWindow.centralWidget()->size(), QSize(508, 417));
}

void TestMainWindow::windowIsFixedWithItsCaptionAndMenus()
{
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(mainWindow.loadFortunes());
    mainWindow.showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    QCOMPARE(mainWindow.windowTitle(), QString("The Tavrik (who is not even Chinese) Fortune Teller"));
    // Equal limits are what keep the window from being resized by its edges.
    QCOMPARE(mainWindow.minimumSize(), mainWindow.maximumSize());
    // The design's 417 pixels are the central area's alone; the menu bar's height comes on top and
    // depends on its font.
    QCOMPARE(mainWindow.size(), QSize(508, mainWindow.menuBar()->height() + 417));
    QVERIFY(!(mainWindow.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(mainWindow.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(mainWindow.windowFlags() & Qt::WindowCloseButtonHint);
    // Centred to within the frame, which the platform adds only once the window is shown.
    const QRect screen = mainWindow.screen()->availableGeometry();
    // The difference is the height of the title bar and borders, taken as the slack allowed in
    // both directions. The extra pixel covers the rounding of a centre where the platform adds no
    // frame at all.
    const int frame = mainWindow.frameGeometry().height() - mainWindow.height() + 1;
    QVERIFY(qAbs(mainWindow.frameGeometry().center().x() - screen.center().x()) <= frame);
    QVERIFY(qAbs(mainWindow.frameGeometry().center().y() - screen.center().y()) <= frame);

    QStringList menus;
    // Flattens each menu into one string such as "File: Exit", so that a single comparison covers
    // the titles, the items and their order.
    for (QAction *menu : mainWindow.menuBar()->actions()) {
        QStringList items;
        for (QAction *item : menu->menu()->actions())
            items += item->text();
        menus += menu->text() + ": " + items.join(", ");
    }
    QCOMPARE(menus, (QStringList{"File: Exit", "Help: Basic, RollingYourOwn, About"}));

    auto *const button = loadedWindow.button();
    QCOMPARE(button->text(), QString("Fortune Cookie Me Please"));
    QVERIFY(button->font().bold());
    QVERIFY(!button->isDefault());
    for (const QLatin1StringView name : {objectNames::fortuneBox, objectNames::creditLine})
        QVERIFY2(!mainWindow.findChild<QWidget *>(name)->accessibleName().isEmpty(), name.data());
    QVERIFY(mainWindow.findChild<QPlainTextEdit *>(objectNames::creditLine)
                ->toPlainText()
                .contains("(fortunes@example.org)"));
}

void TestMainWindow::startUpShowsAFortuneOnTheFourthLine()
{
    LoadedWindow loadedWindow(m_dir->path(), first());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(mainWindow.loadFortunes());

    auto *const box = loadedWindow.box();
    QCOMPARE(box->toPlainText(), QString("\n\n\nGOOD LUCK"));
    QCOMPARE(box->document()->blockCount(), 4);
    QCOMPARE(box->document()->findBlockByNumber(3).text(), QString("GOOD LUCK"));
    QCOMPARE(box->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
}

namespace {

// The ways a person presses the button.
enum class Press : std::uint8_t
{
    MouseClick,
    Return,
    KeypadEnter,
    Space,
};

} // namespace

// Lets the enum be a column of the data table. It stands at global scope because the macro
// specialises a template of Qt's.
Q_DECLARE_METATYPE(Press)

void TestMainWindow::eachPressDrawsExactlyOneFortune_data()
{
    QTest::addColumn<Press>("press");
    QTest::newRow("mouse click") << Press::MouseClick;
    QTest::newRow("Return key") << Press::Return;
    QTest::newRow("keypad Enter") << Press::KeypadEnter;
    QTest::newRow("space bar") << Press::Space;
}

void TestMainWindow::eachPressDrawsExactlyOneFortune()
{
    QFETCH(Press, press);
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow(LoadedWindow::Shown::Active));
    auto *const button = loadedWindow.button();
    auto *const box = loadedWindow.box();
    QCOMPARE(QApplication::focusWidget(), button);

    for (qsizetype left = 3; left >= 1; --left) {
        const QString before = box->toPlainText();
        // A person's presses are milliseconds apart: a key let go and pressed again within
        // the same one is how X repeats a key held down.
        QTest::qWait(2);
        switch (press) {
        case Press::MouseClick:
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        case Press::Return:
            QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Return);
            break;
        case Press::KeypadEnter:
            QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Press::Space:
            QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Space);
            break;
        }
        // Answered once: the load's saying, then one for each press.
        QCOMPARE(loadedWindow.answers, 1 + 4 - left);
        QVERIFY(box->toPlainText() != before);
        QVERIFY(box->toPlainText().startsWith("\n\n\n"));
    }
}

void TestMainWindow::onlyTheButtonTakesTheFocusAndTypingChangesNothing()
{
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow(LoadedWindow::Shown::Active));
    auto *const button = loadedWindow.button();
    auto *const fortune = loadedWindow.box();
    auto *const credit = mainWindow.findChild<QPlainTextEdit *>(objectNames::creditLine);
    const QString fortuneBefore = fortune->toPlainText();
    const QString creditBefore = credit->toPlainText();

    for (QWidget *target : {static_cast<QWidget *>(fortune), static_cast<QWidget *>(credit)}) {
        QTest::mouseClick(target->focusProxy() ? target->focusProxy() : target, Qt::LeftButton);
        QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Tab);
        QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Backtab);
        for (const char c : QByteArray("typed"))
            QTest::keyClick(mainWindow.windowHandle(), c);
        QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Backspace);
        QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Delete);
        QTest::keyClicks(target, "typed straight in");
        QCOMPARE(QApplication::focusWidget(), button);
    }
    QCOMPARE(fortune->toPlainText(), fortuneBefore);
    QCOMPARE(credit->toPlainText(), creditBefore);
    QCOMPARE(loadedWindow.answers, 1); // the load's saying, and no press
}

namespace {

// `count` words of about six letters, separated by blanks.
QByteArray words(qsizetype count)
{
    static const char *const some[] = {"fortune", "smiles", "upon", "the", "patient", "gardener"};
    QByteArray bytes;
    // One round of the six words with their blanks is 41 bytes. So 43 words make 294 bytes, 286
    // make 1,950 and 1,500,000 make about 10 MB, which is what the row names below round.
    for (qsizetype i = 0; i < count; ++i)
        bytes += QByteArray(i ? " " : "") + some[i % 6];
    return bytes;
}

} // namespace

void TestMainWindow::everySayingShowsWholeOrEndsInAnEllipsis_data()
{
    QTest::addColumn<QByteArray>("saying");
    // A range and not one size, since how the lines wrap depends on the font's measures. Equal
    // bounds demand an exact size: 18 for a saying that needs no shrinking, 9 for one that is cut
    // at the floor.
    QTest::addColumn<qreal>("smallestSize");
    QTest::addColumn<qreal>("largestSize");
    QTest::addColumn<bool>("cut");

    QTest::newRow("short: its own 18 pt") << QByteArray("good luck") << 18.0 << 18.0 << false;
    QTest::newRow("300 characters: smaller, whole") << words(43) << 9.5 << 17.5 << false;
    // Fourteen line feeds make fifteen lines, and with the three empty ones before them the box
    // has to hold eighteen.
    QTest::newRow("15 lines of lone LFs: smaller, whole")
        << QByteArray("line\n").repeated(14) + "line" << 9.0 << 17.5 << false;
    // There is no blank to wrap at, so the word fits whole only if a line may break between any
    // two letters.
    QTest::newRow("one word of 200 letters: broken anywhere, whole")
        << QByteArray(200, 'w') << 9.0 << 18.0 << false;
    QTest::newRow("2,000 characters: cut at the floor") << words(286) << 9.0 << 9.0 << true;
    QTest::newRow("200 lone LFs: cut at the floor") << QByteArray("x\n").repeated(200) << 9.0 << 9.0 << true;
    QTest::newRow("20,000 characters: cut at the floor") << words(2860) << 9.0 << 9.0 << true;
    QTest::newRow("10 MB of words: cut at the floor") << words(1500000) << 9.0 << 9.0 << true;
    QTest::newRow("10 MB of one word: cut at the floor")
        << QByteArray(qsizetype(10) * 1024 * 1024, 'w') << 9.0 << 9.0 << true;
}

void TestMainWindow::everySayingShowsWholeOrEndsInAnEllipsis()
{
    QFETCH(QByteArray, saying);
    QFETCH(qreal, smallestSize);
    QFETCH(qreal, largestSize);
    QFETCH(bool, cut);
    // Ended by CR LF, and followed by as many empty CR LF lines as it holds line feeds, so
    // that the line feeds inside stay in the one saying; the first line is drawn.
    writeFortuneFile(m_dir->path(), saying + QByteArray("\r\n").repeated(1 + saying.count('\n')));
    LoadedWindow loadedWindow(m_dir->path(), first());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow(LoadedWindow::Shown::Active));
    auto *const box = loadedWindow.box();
    const QString upper = QString::fromUtf8(saying).toUpper();

    const qreal size = box->font().pointSizeF();
    QVERIFY2(size >= smallestSize && size <= largestSize, qPrintable(QString::number(size)));
    QVERIFY2(bottomOfLastLine(box) <= box->viewport()->height(),
             qPrintable(u"%1 > %2"_s.arg(bottomOfLastLine(box)).arg(box->viewport()->height())));

    const QString shown = box->toPlainText();
    QVERIFY(shown.startsWith("\n\n\n"));
    if (!cut) {
        QCOMPARE(shown.sliced(3), upper);
        QVERIFY(box->toolTip().isEmpty());
        return;
    }
    QVERIFY2(shown.endsWith(u'\u2026'), qPrintable(shown.right(20)));
    const QString kept = shown.sliced(3).chopped(1);
    QVERIFY(!kept.isEmpty());
    QVERIFY(upper.startsWith(kept));
    QVERIFY(upper.size() > kept.size());

    // The tooltip shows what the box could not, up to its own limit.
    const QPoint middle = box->viewport()->rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, box->viewport()->mapToGlobal(middle));
    QApplication::sendEvent(box->viewport(), &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QTextDocument tip;
    tip.setHtml(QToolTip::text());
    // Its lines are the saying's, one after the other.
    const QString tipText = tip.toPlainText().remove(u'\n').remove(QChar::LineSeparator);
    const QString unbroken = QString(upper).remove(u'\n');
    QVERIFY(tipText.size() > kept.size());
    QVERIFY(tipText.size() <= 4001);
    QVERIFY(unbroken.startsWith(tipText.chopped(1)) || unbroken == tipText);
    QCOMPARE(tipText.endsWith(u'\u2026'), tipText != unbroken);
    // Of reading size: no wider than 60 characters of its font and its frame, and no taller
    // than the screen.
    QWidget *shownTip = nullptr;
    for (QWidget *const widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            shownTip = widget;
    QVERIFY(shownTip);
    const int frame = 2
                          * (shownTip->contentsMargins().left()
                             + shownTip->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth))
                      + 8;
    QVERIFY2(shownTip->width() <= 60 * QFontMetrics(QToolTip::font()).averageCharWidth() + frame,
             qPrintable(QString::number(shownTip->width())));
    QVERIFY2(shownTip->height() <= mainWindow.screen()->availableGeometry().height(),
             qPrintable(QString::number(shownTip->height())));
    QToolTip::hideText();
}

// What a screen reader is told, read through the same interfaces that it reads.
void TestMainWindow::screenReaderHearsTheClockTheSayingAndEachPress()
{
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow(LoadedWindow::Shown::Active));
    auto *const label = mainWindow.findChild<QLabel *>(objectNames::clockLine);
    auto *const box = loadedWindow.box();
    auto *const button = loadedWindow.button();

    QTRY_VERIFY_WITH_TIMEOUT(!label->text().isEmpty(), 2000);
    QAccessibleInterface *const clock = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(clock->text(QAccessible::Name), label->text());
    QVERIFY(clock->text(QAccessible::Name).contains("     Week: "));
    QCOMPARE(clock->text(QAccessible::Description), QString("Clock"));

    // The box is there to be read: available, read-only, and out of the way of the focus.
    QAccessibleInterface *const fortune = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(fortune->text(QAccessible::Name), QString("Fortune"));
    QVERIFY(!fortune->state().disabled);
    QVERIFY(fortune->state().readOnly);
    QVERIFY(!fortune->state().focusable);
    QVERIFY(!fortune->state().selectable);
    QCOMPARE(fortune->textInterface()->text(0, fortune->textInterface()->characterCount()),
             box->toPlainText());

    // The credit line is read as available text too, though nothing can be done with it.
    QAccessibleInterface *const credits = QAccessible::queryAccessibleInterface(
        mainWindow.findChild<QPlainTextEdit *>(objectNames::creditLine));
    QCOMPARE(credits->text(QAccessible::Name), QString("Credits"));
    QVERIFY(!credits->state().disabled);
    QVERIFY(credits->state().readOnly);
    QVERIFY(!credits->state().focusable);

    // The focused button carries the saying on show, which is read with it, and each new
    // saying is told once the press is done: announced (Qt 6.8 and later), or as the
    // button's new description.
    QAccessibleInterface *const press = QAccessible::queryAccessibleInterface(button);
    QVERIFY(press->state().focused);
    QCOMPARE(press->text(QAccessible::Description), box->toPlainText().sliced(3));
    static QStringList announced;
    announced.clear();
    QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            announced += static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#else
        Q_UNUSED(event);
#endif
    });
    QAccessible::setActive(true);
    const auto restore = qScopeGuard([] {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
    });
    constexpr bool announces = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    const auto told = [&] {
        return announces ? announced.value(announced.size() - 1) : press->text(QAccessible::Description);
    };
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(2); // milliseconds apart, as a person's presses are
        QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Return);
        const QString shown = box->toPlainText();
        QTRY_COMPARE(told(), shown.startsWith(u"\n\n\n"_s) ? shown.sliced(3) : shown);
    }
    QCOMPARE(box->toPlainText(), QString(window::endOfRoundText)); // four sayings: the end of the round
    if (announces)
        QCOMPARE(announced.size(), 4);

    // Once the focus has gone, the button carries the saying on show again, for when it
    // comes back.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QTRY_COMPARE(press->text(QAccessible::Description), QString(window::endOfRoundText));
}

void TestMainWindow::pressWithNoFortunesShowsTheMessage()
{
    writeFortuneFile(m_dir->path(), {});
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow());
    auto *const button = loadedWindow.button();

    const QList<SeenBox> boxes = pressOkOnEveryBox([&] { QTest::mouseClick(button, Qt::LeftButton); });

    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].caption, QString("NO FORTUNES:"));
    QCOMPARE(boxes[0].text,
             QString("There are no fortunes in the fortune.ini file. Please see HELP to add fortunes"));
    QCOMPARE(boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(boxes[0].buttons, QMessageBox::Ok);
    QCOMPARE(boxes[0].owner, &mainWindow);
    QVERIFY(loadedWindow.box()->toPlainText().isEmpty());
}

// The press that empties the pool shows the end of the round at once, and the file, grown to
// a million lines meanwhile, is read while the window's event loop goes on. Presses made
// before the read is done are each answered once it is, none lost and none twice.
void TestMainWindow::refillIsReadWhileTheWindowGoesOn()
{
    writeFortuneFile(m_dir->path(), numberedFortunes(2));
    LoadedWindow loadedWindow(m_dir->path());
    QVERIFY(loadedWindow.loadAndShow());
    auto *const button = loadedWindow.button();
    auto *const box = loadedWindow.box();
    QSignalSpy said(box, &window::FortuneBox::textShown);
    constexpr int lines = 1'000'000;
    writeFortuneFile(m_dir->path(), numberedFortunes(lines));

    button->click();
    QCOMPARE(box->toPlainText(), window::endOfRoundText);
    QCOMPARE(said.count(), 1);
    button->click();
    button->click();
    QCOMPARE(box->toPlainText(), window::endOfRoundText);
    QCOMPARE(loadedWindow.answers, 2); // the load's saying and the end of the round

    int turns = 0; // of the event loop while the file is read
    QTimer turn;
    connect(&turn, &QTimer::timeout, &turn, [&] { turns += loadedWindow.answers < 4 ? 1 : 0; });
    turn.start(0);
    QVERIFY(loadedWindow.answered(4));
    QVERIFY(turns > 0);
    QCOMPARE(said.count(), 1 + 2);
    QVERIFY(box->toPlainText().startsWith("\n\n\nSAYING "));
}

void TestMainWindow::helpItemsShowTheirBoxesInOrder_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Basic")
        << "Basic" << QStringList{"HELP:"}
        << QStringList{
               "Use the ENTER KEY, or SPACE BAR, or YOUR MOUSE to get the next fortune. Each time that you "
               "load the app all of the fortunes in the fortunes.ini file are loaded. Each time a random "
               "fortune is displayed it is removed from the current load of the app. However, when you close "
               "the app and reopen it, the full list of fortunes are loaded again. It is best to keep the "
               "app open until at least all of the fortunes have been seen"};
    // Two boxes from one item: captions and texts are parallel lists in the order of showing.
    // %DIR% is a mark filled in by the test, because init() makes the row's folder only after this
    // table has been built.
    QTest::newRow("RollingYourOwn")
        << "RollingYourOwn" << QStringList{"ROLLING YOUR OWN FORTUNES:", "HELP:"}
        << QStringList{"Fortunes are listed in the fortunes.ini file that must be in the same directory "
                       "where the EXE for the app resides. Open the fortunes.ini file in a PLAIN TEXT EDITOR "
                       "like NOTEPAD and add your own. DON'T SKIP LINES, or use word wrap. DON'T EDIT IN MS "
                       "WORD. In other words, each line in the PLAIN TEXT, NOTEPAD EDITOR is a fortune",
                       "The fortunes.ini file MUST be located in the following directory: \n\n%DIR%"};
    QTest::newRow("About") << "About" << QStringList{"Tavrik Fortune Teller"}
                           << QStringList{u"Tavrik Fortune Teller\nVERSION: 1.0.1\n"
                                          u"Copyright \u00a9 2026 the Tavrik Fortune Teller authors\n"
                                          u"https://www.example.org"_s};
}

void TestMainWindow::helpItemsShowTheirBoxesInOrder()
{
    QFETCH(QString, item);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, texts);
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow());
    auto *const action = mainWindow.findChild<QAction *>(item);
    QVERIFY(action);
    const QString fortuneBefore = loadedWindow.box()->toPlainText();

    const QList<SeenBox> boxes = pressOkOnEveryBox([&] { action->trigger(); });

    QCOMPARE(boxes.size(), captions.size());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes[i].caption, captions[i]);
        const QString expected = QString(texts[i]).replace("%DIR%", QDir::toNativeSeparators(m_dir->path()));
        QCOMPARE(boxes[i].text, expected);
        QCOMPARE(boxes[i].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes[i].buttons, QMessageBox::Ok);
        QCOMPARE(boxes[i].owner, &mainWindow);
    }
    QCOMPARE(loadedWindow.answers, 1); // no press
    QCOMPARE(loadedWindow.box()->toPlainText(), fortuneBefore);
    QCOMPARE(readFortuneFileBytes(m_dir->path()).count('\n'), 5);
}

namespace {

// Loads the window from the fortune file in its folder, whose one saying is "beside the
// program", and opens the help that names the folder; the text of that box goes to `named`.
void openTheHelpThatNamesTheFolder(LoadedWindow &loadedWindow, QString &named)
{
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(mainWindow.loadFortunes());
    QCOMPARE(loadedWindow.box()->toPlainText(), u"\n\n\nBESIDE THE PROGRAM"_s);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const QList<SeenBox> boxes =
        pressOkOnEveryBox([&] { mainWindow.findChild<QAction *>("RollingYourOwn")->trigger(); });
    QCOMPARE(boxes.size(), 2);
    named = boxes[1].text;
}

} // namespace

// A folder whose name is not UTF-8 still holds the file the window reads; the help names
// it with a replacement character where its name cannot be shown.
void TestMainWindow::folderNamedInLatin1IsReadAndShownInTheHelp()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names its folders in UTF-16, never in bytes of another encoding");
#else
    const QByteArray folder = QFile::encodeName(m_dir->path()) + "/caf\xe9";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    // The temporary folder cannot remove by text what is not named in it.
    const auto removeFolder = qScopeGuard([&] {
        ::unlink((folder + "/fortunes.ini").constData());
        ::rmdir(folder.constData());
    });
    const QByteArray saying = "beside the program\r\n";
    const int file = ::open((folder + "/fortunes.ini").constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(file >= 0);
    QCOMPARE(::write(file, saying.constData(), std::size_t(saying.size())), ssize_t(saying.size()));
    ::close(file);

    LoadedWindow loadedWindow{fortunes::NativePath(folder)};
    QString named;
    openTheHelpThatNamesTheFolder(loadedWindow, named);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(named.endsWith(m_dir->path() + u"/caf\ufffd"_s), qPrintable(named));
#endif
}

// A folder named in letters of no one code page, Cyrillic, Japanese and an emoji (outside the
// ANSI code page of any Windows), holds the file the window reads and is named in the help
// as it is.
void TestMainWindow::folderOfAnyNameIsReadAndShownInTheHelp()
{
    const QString folder =
        m_dir->filePath(u"\u0413\u0430\u0434\u0430\u043b\u043a\u0430 \u5360\u3044 \U0001f960"_s);
    QVERIFY(QDir().mkdir(folder));
    writeFortuneFile(folder, "beside the program\r\n");
    LoadedWindow loadedWindow{folder};
    QString named;
    openTheHelpThatNamesTheFolder(loadedWindow, named);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(named.endsWith(QDir::toNativeSeparators(folder)), qPrintable(named));
}

void TestMainWindow::folderNamedWithAnAmpersandShowsAsItIs_data()
{
    QTest::addColumn<bool>("startUpError");
    QTest::newRow("the location box") << false;
    QTest::newRow("the start-up error box") << true;
}

// Every box shows its text as it is: an & in a folder's name is no access key's mark.
void TestMainWindow::folderNamedWithAnAmpersandShowsAsItIs()
{
    QFETCH(bool, startUpError);
    const QString folder = m_dir->filePath(u"R&D_dir"_s);
    QVERIFY(QDir().mkdir(folder));
    if (startUpError)
        QVERIFY(QDir().mkdir(fortuneFileIn(folder)));
    else
        writeFortuneFile(folder, "one\ntwo\n");
    LoadedWindow loadedWindow{folder};
    MainWindow &mainWindow = loadedWindow.mainWindow;

    bool loaded = false;
    QList<SeenBox> boxes = pressOkOnEveryBox([&] { loaded = mainWindow.loadFortunes(); });
    if (!startUpError) {
        QVERIFY(loaded);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        boxes = pressOkOnEveryBox([&] { mainWindow.findChild<QAction *>("RollingYourOwn")->trigger(); });
        QCOMPARE(boxes.size(), 2);
        boxes.removeFirst();
    }
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(folder)), qPrintable(boxes[0].text));
    QVERIFY(boxes[0].shownAsItIs);
}

// NUL, ESC, BEL, DEL and an undefined Windows-1252 byte each show as a glyph of a font, not
// as the empty box of a glyph no font has; a screen reader is given the same symbols.
void TestMainWindow::controlCharactersShowAsVisibleSymbols()
{
    writeFortuneFile(m_dir->path(), QByteArray("a\0b\x1b"
                                               "c\x07"
                                               "d\x7f"
                                               "e\x81\r\n",
                                               12));
    LoadedWindow loadedWindow(m_dir->path());
    QVERIFY(loadedWindow.loadAndShow());
    auto *const box = loadedWindow.box();
    const QString shown = box->toPlainText().sliced(3);
    QCOMPARE(shown, u"A\u2400B\u241bC\u2407D\u2421E\ufffd"_s);

    QTextLayout layout(shown, box->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName() + " has no glyph for a symbol"));
            ++glyphs;
        }
    }
    QCOMPARE(glyphs, shown.size());
    const QString description =
        QAccessible::queryAccessibleInterface(loadedWindow.button())->text(QAccessible::Description);
    QCOMPARE(description, shown);
}

// A press while the pointer rests on the box and the saying's tooltip is up leaves no
// tooltip of the saying before.
void TestMainWindow::tooltipFollowsTheSayingOnShow()
{
    QByteArray file;
    for (int i = 0; i < 3; ++i)
        file += "saying " + QByteArray::number(i) + ' ' + QByteArray("long words ").repeated(300) + "\r\n";
    writeFortuneFile(m_dir->path(), file);
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow(LoadedWindow::Shown::Active));
    auto *const box = loadedWindow.box();
    const QPoint middle = box->viewport()->rect().center();
    QTest::mouseMove(box->viewport(), middle);
    QTRY_VERIFY(box->viewport()->underMouse());
    QHelpEvent hover(QEvent::ToolTip, middle, box->viewport()->mapToGlobal(middle));
    QApplication::sendEvent(box->viewport(), &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    const QString before = QToolTip::text();
    QVERIFY(before.contains(box->toPlainText().sliced(3, 8)));

    QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Return);
    QVERIFY(box->toolTip() != before);
    QVERIFY2(!QToolTip::isVisible() || QToolTip::text() == box->toolTip(),
             qPrintable(QToolTip::text().left(80)));
    QToolTip::hideText();
}

void TestMainWindow::startUpFailureIsReportedWithPathAndReason()
{
    QFile::remove(fortuneFileIn(m_dir->path()));
    QVERIFY(QDir().mkdir(fortuneFileIn(m_dir->path())));
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;

    bool loaded = true;
    const QList<SeenBox> boxes = pressOkOnEveryBox([&] { loaded = mainWindow.loadFortunes(); });

    QVERIFY(!loaded);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].caption, QString("Tavrik Fortune Teller"));
    QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(fortuneFileIn(m_dir->path())) + "\n"),
             qPrintable(boxes[0].text));
    QVERIFY(!boxes[0].text.trimmed().endsWith("fortunes.ini")); // the system's reason follows
    QVERIFY(!mainWindow.isVisible());
    QCOMPARE(loadedWindow.answers, 0);
}

void TestMainWindow::exitClosesTheWindow()
{
    LoadedWindow loadedWindow(m_dir->path());
    MainWindow &mainWindow = loadedWindow.mainWindow;
    QVERIFY(loadedWindow.loadAndShow());
    mainWindow.findChild<QAction *>("Exit")->trigger();
    QVERIFY(!mainWindow.isVisible());
    // Leaving the program does not take the fortune file away.
    QVERIFY(QFileInfo::exists(fortuneFileIn(m_dir->path())));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
