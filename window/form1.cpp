// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/form1.h"

#include "window/announcer.h"
#include "window/clock.h"
#include "window/displaybox.h"
#include "window/enterpushbutton.h"
#include "window/fittedtext.h"
#include "window/fonts.h"
#include "window/messagebox.h"
#include "window/messages.h"
#include "window/placement.h"
#include "window/poollist.h"

#include "fortunes/fortunefile.h"
#include "fortunes/fortunetext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>

namespace window {

using namespace Qt::StringLiterals;

namespace {

// The layout, in twips (1440 to the inch) from the top left of the client area. At 96 dots
// per inch a pixel is 15 twips; at other resolutions the window grows with its fonts.
constexpr QSize clientTwips(7620, 6255);
constexpr QRect label1Twips(240, 120, 6135, 375);
constexpr QRect txtFortuneTwips(240, 600, 7215, 3975);
constexpr QRect command1Twips(240, 4680, 7215, 615);
constexpr QRect list1Twips(960, 4800, 6375, 645);
constexpr QRect text1Twips(480, 5520, 6855, 615);

// A saying that does not fit the fortune box at its own size shrinks down to this size,
// still easy to read; a longer one is cut there, and its tooltip shows the rest.
constexpr qreal fortuneFloorPointSize = 9;
// The clock line shrinks the same way when a locale writes it long.
constexpr qreal clockFloorPointSize = 7;
// What a tooltip leaves of the screen's height, in pixels, for its own frame and for room.
constexpr int toolTipScreenMargin = 64;

} // namespace

Form1::Form1(const fortunes::NativePath &programDirectory, fortunes::RandomSource random, QWidget *parent)
    : QMainWindow(parent)
    , m_client(new QWidget(this))
    , m_label1(new QLabel(m_client))
    , m_txtFortune(new QPlainTextEdit(m_client))
    , m_command1(new EnterPushButton(buttonCaption, m_client))
    , m_list1(new PoolList(m_client))
    , m_text1(new QPlainTextEdit(m_client))
    , m_timer1(new QTimer(this))
    , m_announcer(new Announcer(m_command1, m_client))
    , m_teller(*this, programDirectory, std::move(random))
{
    setObjectName(u"Form1"_s);
    setWindowTitle(windowCaption);
    setFont(windowFont(8.25));
    // Title, system menu, minimise and close: no maximise box, which a fixed window
    // could not use.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    m_client->setFixedSize(inPixels(QRect(QPoint(), clientTwips)).size());
    setCentralWidget(m_client);

    m_label1->setObjectName(u"Label1"_s);
    m_label1->setGeometry(inPixels(label1Twips));
    m_label1->setFont(clockFont());
    m_label1->setTextFormat(Qt::PlainText);
    // Unnamed, a label is read out by its text: the clock line itself.
    m_label1->setAccessibleDescription(clockDescription);

    m_txtFortune->setObjectName(u"TxtFortune"_s);
    m_txtFortune->setGeometry(inPixels(txtFortuneTwips));
    setUpDisplayBox(m_txtFortune, QColor(0, 255, 255), QColor(0, 0, 192));
    m_txtFortune->setFont(fortuneFont());
    m_txtFortune->setAccessibleName(fortuneBoxName);

    m_command1->setObjectName(u"Command1"_s);
    m_command1->setGeometry(inPixels(command1Twips));
    m_command1->setFont(windowFont(8.25, true));
    m_command1->setAutoDefault(false);
    connect(m_command1, &QPushButton::clicked, this, [this] { m_teller.DrawFortune(); });

    m_list1->setObjectName(u"List1"_s);
    m_list1->setGeometry(inPixels(list1Twips));
    m_list1->hide();

    // Enabled but inert, as the fortune box is, so that a screen reader does not call it
    // unavailable.
    m_text1->setObjectName(u"Text1"_s);
    m_text1->setGeometry(inPixels(text1Twips));
    showCreditLineInPalette();
    m_text1->setPlainText(creditLine);
    m_text1->setAccessibleName(creditLineName);

    setTabOrder(m_txtFortune, m_command1);
    setTabOrder(m_command1, m_list1);
    setTabOrder(m_list1, m_label1);
    setTabOrder(m_label1, m_text1);

    createMenus();

    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &Form1::showClock);

    // Fixed size: the window manager sees equal minimum and maximum sizes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_command1->setFocus();
}

Form1::~Form1() = default;

QRect Form1::inPixels(const QRect &twips) const
{
    const auto x = [this](int t) { return qRound(t * logicalDpiX() / 1440.0); };
    const auto y = [this](int t) { return qRound(t * logicalDpiY() / 1440.0); };
    return {x(twips.x()), y(twips.y()), x(twips.width()), y(twips.height())};
}

void Form1::createMenus()
{
    const auto addItem = [this](QMenu *menu, const QString &caption, auto handler) {
        QAction *const action = menu->addAction(caption);
        action->setObjectName(caption);
        action->setMenuRole(QAction::NoRole);
        connect(action, &QAction::triggered, this, handler);
    };

    QMenu *const file = menuBar()->addMenu(fileMenu);
    file->setObjectName(fileMenu);
    addItem(file, exitItem, &QWidget::close);

    QMenu *const help = menuBar()->addMenu(helpMenu);
    help->setObjectName(helpMenu);
    addItem(help, basicItem, &Form1::showBasicHelp);
    addItem(help, rollingYourOwnItem, &Form1::showRollingYourOwn);
    addItem(help, aboutItem, &Form1::showAbout);
}

bool Form1::load(std::future<fortunes::FortuneLines> reading)
{
    try {
        m_teller.LoadFortunes(reading.get());
        return true;
    } catch (const fortunes::FortuneFileError &error) {
        messageBox(applicationTitle, startUpErrorText(error.step(), error.path(), error.reason()),
                   fortunes::MessageIcon::Exclamation);
        return false;
    }
}

void Form1::showCentred()
{
    ensurePolished();
    adjustSize();
    centreOnScreenOnceFramed(this);
    show();
}

qsizetype Form1::poolCount() const
{
    return m_list1->items().count();
}

QString Form1::itemText(qsizetype index, qsizetype maxLength) const
{
    return m_list1->items().at(index, maxLength);
}

void Form1::appendLines(fortunes::FortuneLines &&lines)
{
    m_list1->items().append(std::move(lines));
}

void Form1::remove(qsizetype index)
{
    m_list1->items().removeAt(index);
}

void Form1::setFortuneText(const QString &text)
{
    const bool cut = showInFortuneBox(text);
    const QString saying = fortunes::sayingOf(text);
    showSayingInToolTip(saying, cut);
    // The button has the focus, and a screen reader reads the saying with it; each new one
    // after the window is up is spoken as it comes.
    m_announcer->tell(saying);
}

bool Form1::showInFortuneBox(const QString &text)
{
    const TextArea area{QSizeF(m_txtFortune->contentsRect().size()),
                        m_txtFortune->document()->documentMargin(),
                        m_txtFortune->document()->defaultTextOption()};
    const QFont font = fortuneFont();
    const FittedText fitted = fitText(text, font, area, fortuneFloorPointSize);
    showInSize(m_txtFortune, font, fitted.pointSize);
    // Through a cursor: QTextDocument::setPlainText keeps some memory on every call, which
    // adds up to megabytes over a long session of presses.
    QTextCursor cursor(m_txtFortune->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(fitted.text);
    return fitted.cut;
}

void Form1::showSayingInToolTip(const QString &saying, bool cut)
{
    // A tooltip of reading size, and never taller than the screen.
    const qreal toolTipHeight = screen()->availableGeometry().height() - toolTipScreenMargin;
    m_txtFortune->setToolTip(cut ? toolTipFor(saying, QToolTip::font(), toolTipHeight) : QString());
    // A tooltip up over the box belongs to the saying before: it goes, or shows this one.
    if (QToolTip::isVisible() && m_txtFortune->viewport()->underMouse()) {
        if (cut)
            QToolTip::showText(QCursor::pos(), m_txtFortune->toolTip(), m_txtFortune->viewport());
        else
            QToolTip::hideText();
    }
}

void Form1::beep()
{
    QApplication::beep();
}

void Form1::messageBox(const QString &caption, const QString &text, fortunes::MessageIcon icon)
{
    showMessageBox(this, caption, text,
                   icon == fortunes::MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
}

void Form1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_timer1->isActive())
        m_timer1->start();
}

void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showCreditLineInPalette();
}

void Form1::showCreditLineInPalette()
{
    setUpDisplayBox(m_text1, creditLineBackground(palette()),
                    palette().color(QPalette::Active, QPalette::Text));
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Nothing is kept, so a close is never refused: the program ends with its window, at
    // once. Quitting ends every event loop, a message box's included; the toolkit alone
    // would end the program only once no other window was left open.
    event->accept();
    QCoreApplication::quit();
}

void Form1::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QFont font = clockFont();
    // Too long even at the smallest size: the date and time give way, never the week.
    const FittedText fitted = fitLineKeepingEnd(clockLine(now, QLocale()), weekText(now.date()).size(), font,
                                                m_label1->contentsRect().width(), clockFloorPointSize);
    showInSize(m_label1, font, fitted.pointSize);
    m_label1->setText(fitted.text);
}

void Form1::showBasicHelp()
{
    messageBox(helpCaption, basicHelpText, fortunes::MessageIcon::None);
}

void Form1::showRollingYourOwn()
{
    messageBox(writingFortunesCaption, writingFortunesText, fortunes::MessageIcon::None);
    messageBox(helpCaption, locationText(m_teller.programDirectory().toDisplayString()),
               fortunes::MessageIcon::None);
}

void Form1::showAbout()
{
    messageBox(applicationTitle, aboutText(), fortunes::MessageIcon::None);
}

} // namespace window
