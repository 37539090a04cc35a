// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/mainwindow.h"

#include "window/announcer.h"
#include "window/clockline.h"
#include "window/creditline.h"
#include "window/enterpushbutton.h"
#include "window/fonts.h"
#include "window/fortunebox.h"
#include "window/menubar.h"
#include "window/messagebox.h"
#include "window/messages.h"
#include "window/objectnames.h"
#include "window/placement.h"
#include "window/texts.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortuneteller.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace window {

namespace {

// The layout, in twips (1440 to the inch) from the top left of the client area. At 96 dots
// per inch a pixel is 15 twips; at other resolutions the window grows with its fonts.
constexpr QSize clientTwips(7620, 6255);
// Each rectangle is x, y, width and height: at 96 dots per inch this one comes to 16, 8, 409 and
// 25 pixels.
constexpr QRect clockLineTwips(240, 120, 6135, 375);
constexpr QRect fortuneBoxTwips(240, 600, 7215, 3975);
constexpr QRect drawButtonTwips(240, 4680, 7215, 615);
// Ends at 5520 + 615 = 6135 twips, which leaves 120 (8 pixels at 96 dots per inch) below it in the
// client area.
constexpr QRect creditLineTwips(480, 5520, 6855, 615);

} // namespace

MainWindow::MainWindow(fortunes::FortuneTeller &teller, QWidget *parent)
    : QMainWindow(parent)
    , m_client(new QWidget(this))
    , m_clockLine(new ClockLine(m_client))
    , m_fortuneBox(new FortuneBox(m_client))
    , m_drawButton(new EnterPushButton(buttonCaption, m_client))
    , m_creditLine(new CreditLine(m_client))
    , m_announcer(new Announcer(m_drawButton, m_client))
    , m_teller(teller)
{
    setObjectName(objectNames::mainWindow);
    setWindowTitle(windowCaption);
    setFont(windowFont(8.25));
    // Title, system menu, minimise and close: no maximise box, which a fixed window
    // could not use.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    m_client->setFixedSize(inPixels(QRect(QPoint(), clientTwips)).size());
    setCentralWidget(m_client);
    m_clockLine->setGeometry(inPixels(clockLineTwips));
    m_fortuneBox->setGeometry(inPixels(fortuneBoxTwips));
    m_drawButton->setGeometry(inPixels(drawButtonTwips));
    m_creditLine->setGeometry(inPixels(creditLineTwips));
    m_creditLine->followPalette(palette());

    m_drawButton->setObjectName(objectNames::drawButton);
    m_drawButton->setFont(windowFont(8.25, true));
    m_drawButton->setAutoDefault(false);
    connect(m_drawButton, &QPushButton::clicked, this, [this] { m_teller.drawFortune(); });
    connect(m_fortuneBox, &FortuneBox::textShown, m_announcer, &Announcer::announce);
    connectTeller();

    setTabOrder(m_fortuneBox, m_drawButton);
    setTabOrder(m_drawButton, m_clockLine);
    setTabOrder(m_clockLine, m_creditLine);

    createMenus();

    // Fixed size: the window manager sees equal minimum and maximum sizes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_drawButton->setFocus();
}

// The client widget is a child of the window and goes with it, taking its own children along; the
// teller is only a reference and is left alone.
MainWindow::~MainWindow() = default;

// Position and size are rounded separately, across by the horizontal resolution and down by the
// vertical. At 120 dots per inch a height of 375 twips is 31.25, so 31 pixels.
QRect MainWindow::inPixels(const QRect &twips) const
{
    const auto x = [this](int t) { return qRound(t * logicalDpiX() / 1440.0); };
    const auto y = [this](int t) { return qRound(t * logicalDpiY() / 1440.0); };
    return {x(twips.x()), y(twips.y()), x(twips.width()), y(twips.height())};
}

void MainWindow::createMenus()
{
    const auto addItem = [this](QMenu *menu, const QString &caption, auto handler) {
        QAction *const action = menu->addAction(caption);
        action->setObjectName(caption);
        // Without this, macOS may move an item to the application menu on the strength of its
        // caption, "About" for one.
        action->setMenuRole(QAction::NoRole);
        connect(action, &QAction::triggered, this, handler);
    };

    auto *const bar = new MenuBar(this);
    setMenuBar(bar);
    // Exit takes the same path as the close box, through closeEvent(), which quits the program.
    addItem(bar->addMenuNamed(fileMenu), exitItem, &QWidget::close);

    QMenu *const help = bar->addMenuNamed(helpMenu);
    addItem(help, basicItem, &MainWindow::showBasicHelp);
    addItem(help, rollingYourOwnItem, &MainWindow::showRollingYourOwn);
    addItem(help, aboutItem, &MainWindow::showAbout);
}

// Every connection has the window for its context, so that a close cuts them all at once.
void MainWindow::connectTeller()
{
    using fortunes::FortuneTeller;
    connect(&m_teller, &FortuneTeller::sayingDrawn, this,
            [this](const QString &saying, bool goesOn) { m_fortuneBox->showSaying(saying, goesOn); });
    connect(&m_teller, &FortuneTeller::roundEnded, this, [this] { m_fortuneBox->showText(endOfRoundText); });
    connect(&m_teller, &FortuneTeller::noFortunes, this,
            [this] { showBox(noFortunesCaption, noFortunesText, QMessageBox::Warning); });
    connect(&m_teller, &FortuneTeller::nothingLoaded, this, [] { QApplication::beep(); });
}

bool MainWindow::loadFortunes()
{
    try {
        m_teller.loadFortunes();
        return true;
    } catch (const fortunes::FortuneFileError &error) {
        showBox(applicationTitle, startUpErrorText(error.step(), error.path(), error.reason()),
                QMessageBox::Warning);
        return false;
    }
}

void MainWindow::showBox(const QString &caption, const QString &text, QMessageBox::Icon icon)
{
    // Nothing changes behind an open box: the teller answers what came meanwhile once it
    // is dismissed.
    m_teller.hold();
    showMessageBox(this, caption, text, icon);
    m_teller.letGo();
}

void MainWindow::showCentred()
{
    // The order matters: polishing settles style and fonts, the size follows from them, and
    // centring needs the size. Centring also has to be arranged before show(), as it waits for the
    // first expose.
    ensurePolished();
    adjustSize();
    centreOnScreenOnceFramed(this);
    show();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        m_creditLine->followPalette(palette());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Nothing is kept, so a close is never refused: the program ends with its window, at
    // once. Quitting ends every event loop, a message box's included; the toolkit alone
    // would end the program only once no other window was left open. What the teller still
    // has to tell is no longer shown, and opens no box that would outlast the quit.
    event->accept();
    disconnect(&m_teller, nullptr, this, nullptr);
    QCoreApplication::quit();
}

void MainWindow::showBasicHelp()
{
    showBox(helpCaption, basicHelpText, QMessageBox::NoIcon);
}

void MainWindow::showRollingYourOwn()
{
    showBox(writingFortunesCaption, writingFortunesText, QMessageBox::NoIcon);
    showBox(helpCaption, locationText(m_teller.source().programDirectory().toDisplayString()),
            QMessageBox::NoIcon);
}

void MainWindow::showAbout()
{
    showBox(applicationTitle, aboutText(), QMessageBox::NoIcon);
}

} // namespace window
