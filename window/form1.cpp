#include "form1.h"

#include "clock.h"
#include "fittedtext.h"
#include "messages.h"
#include "poollist.h"

#include "fortunefile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>

namespace window {

using namespace Qt::StringLiterals;

namespace {

constexpr QSize clientSize(508, 417);

// A saying that does not fit the fortune box at its own size shrinks down to this size,
// still easy to read; a longer one is cut there, and its tooltip shows the rest.
constexpr qreal fortuneFloorPointSize = 9;
// What the tooltip shows of a cut saying: far more than the box, still a box on screen.
constexpr qsizetype toolTipLimit = 4000;

// A push button that Enter presses too, as Space does: it is the window's only control
// that takes the focus, so Enter has nothing else to mean.
class EnterPushButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!event->isAutoRepeat())
                click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The families of the classic desktop; where they are missing, a sans-serif stands in.
QFont sansFont(const QString &family, qreal pointSize, bool bold = false)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont fortuneFont()
{
    return sansFont(u"Arial"_s, 18);
}

// The tooltip of a saying cut short: its whole text, wrapped, up to a limit. It goes as
// rich text, which the tooltip wraps, so the saying itself is escaped.
QString toolTipFor(QStringView saying)
{
    const bool cut = saying.size() > toolTipLimit;
    if (cut) {
        saying = saying.first(toolTipLimit);
        if (saying.back().isHighSurrogate())
            saying.chop(1);
    }
    return u"<p style=\"white-space:pre-wrap\">"_s + saying.toString().toHtmlEscaped()
           + (cut ? u"\u2026"_s : QString()) + u"</p>"_s;
}

// A box that shows text and takes no input: centred, disabled, and in the same colours
// whether enabled or not, so that disabling it does not grey the text out of reach.
// Without a text colour it keeps the system's.
void setUpDisplayBox(QPlainTextEdit *box, const QRect &geometry, const QColor &base, const QColor &text)
{
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setUndoRedoEnabled(false);
    box->setEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->document()->setDefaultTextOption(option);
    QPalette palette = box->palette();
    const QColor textColour = text.isValid() ? text : palette.color(QPalette::Active, QPalette::Text);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Text, textColour);
    }
    box->setPalette(palette);
}

} // namespace

Form1::Form1(const QString &programDirectory, QWidget *parent)
    : Form1(programDirectory, fortunes::TimeSeededRandom(), parent)
{}

Form1::Form1(const QString &programDirectory, fortunes::RandomSource random, QWidget *parent)
    : QMainWindow(parent)
    , m_label1(new QLabel)
    , m_txtFortune(new QPlainTextEdit)
    , m_command1(new EnterPushButton(QLatin1StringView(buttonCaption)))
    , m_list1(new PoolList)
    , m_text1(new QPlainTextEdit)
    , m_timer1(new QTimer(this))
    , m_teller(*this, programDirectory, std::move(random))
{
    setObjectName(u"Form1"_s);
    setWindowTitle(QLatin1StringView(windowCaption));
    setFont(sansFont(u"MS Sans Serif"_s, 8.25));

    auto *const client = new QWidget;
    client->setFixedSize(clientSize);
    setCentralWidget(client);

    m_label1->setObjectName(u"Label1"_s);
    m_label1->setParent(client);
    m_label1->setGeometry(16, 8, 409, 25);
    m_label1->setFont(sansFont(u"MS Sans Serif"_s, 13.5));
    m_label1->setTextFormat(Qt::PlainText);
    m_label1->setAccessibleName(u"Clock"_s);

    m_txtFortune->setObjectName(u"TxtFortune"_s);
    m_txtFortune->setParent(client);
    setUpDisplayBox(m_txtFortune, QRect(16, 40, 481, 265), QColor(0, 255, 255), QColor(0, 0, 192));
    m_txtFortune->setFont(fortuneFont());
    m_txtFortune->setAccessibleName(u"Fortune"_s);

    m_command1->setObjectName(u"Command1"_s);
    m_command1->setParent(client);
    m_command1->setGeometry(16, 312, 481, 41);
    m_command1->setFont(sansFont(u"MS Sans Serif"_s, 8.25, true));
    m_command1->setAutoDefault(false);
    connect(m_command1, &QPushButton::clicked, this, [this] { m_teller.DrawFortune(); });

    m_list1->setObjectName(u"List1"_s);
    m_list1->setParent(client);
    m_list1->setGeometry(64, 320, 425, 43);
    m_list1->hide();

    // The system's active-border colour of the classic desktop this window recalls.
    m_text1->setObjectName(u"Text1"_s);
    m_text1->setParent(client);
    setUpDisplayBox(m_text1, QRect(32, 368, 457, 41), QColor(212, 208, 200), {});
    m_text1->setPlainText(QLatin1StringView(creditLine));
    m_text1->setAccessibleName(u"Credits"_s);

    setTabOrder(m_txtFortune, m_command1);
    setTabOrder(m_command1, m_list1);
    setTabOrder(m_list1, m_label1);
    setTabOrder(m_label1, m_text1);

    createMenus();

    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &Form1::showClock);

    // Fixed size: the window manager sees equal minimum and maximum sizes, and no maximise box.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    m_command1->setFocus();
}

Form1::~Form1() = default;

void Form1::createMenus()
{
    const auto addItem = [this](QMenu *menu, const QString &caption, auto handler) {
        QAction *const action = menu->addAction(caption);
        action->setObjectName(caption);
        action->setMenuRole(QAction::NoRole);
        connect(action, &QAction::triggered, this, handler);
    };

    QMenu *const file = menuBar()->addMenu(u"File"_s);
    file->setObjectName(u"File"_s);
    addItem(file, u"Exit"_s, &QWidget::close);

    QMenu *const help = menuBar()->addMenu(u"Help"_s);
    help->setObjectName(u"Help"_s);
    addItem(help, u"Basic"_s, &Form1::showBasicHelp);
    addItem(help, u"RollingYourOwn"_s, &Form1::showRollingYourOwn);
    addItem(help, u"About"_s, &Form1::showAbout);
}

bool Form1::load()
{
    try {
        m_teller.LoadFortunes();
        return true;
    } catch (const fortunes::FortuneFileError &error) {
        messageBox(QLatin1StringView(applicationTitle),
                   startUpErrorText(error.step(), QDir::toNativeSeparators(error.path()), error.reason()),
                   fortunes::MessageIcon::Exclamation);
        return false;
    }
}

void Form1::showCentred()
{
    const QScreen *const screen = this->screen();
    ensurePolished();
    adjustSize();
    if (screen)
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                 screen->availableGeometry())
                 .topLeft());
    show();
}

qsizetype Form1::poolCount() const
{
    return m_list1->items().count();
}

QString Form1::itemText(qsizetype index) const
{
    return m_list1->items().at(index);
}

void Form1::append(QAnyStringView text)
{
    m_list1->items().append(text);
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
    const TextArea area{QSizeF(m_txtFortune->contentsRect().size()),
                        m_txtFortune->document()->documentMargin(),
                        m_txtFortune->document()->defaultTextOption()};
    const FittedText fitted = fitText(text, fortuneFont(), area, fortuneFloorPointSize);
    if (m_txtFortune->font().pointSizeF() != fitted.pointSize) {
        QFont font = fortuneFont();
        font.setPointSizeF(fitted.pointSize);
        m_txtFortune->setFont(font);
    }
    // Through a cursor: QTextDocument::setPlainText keeps some memory on every call, which
    // adds up to megabytes over a long session of presses.
    QTextCursor cursor(m_txtFortune->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(fitted.text);
    QStringView saying(text);
    while (saying.startsWith(u"\r\n"))
        saying = saying.sliced(2); // the line breaks that put it on the fourth line
    m_txtFortune->setToolTip(fitted.cut ? toolTipFor(saying) : QString());
}

void Form1::beep()
{
    QApplication::beep();
}

void Form1::messageBox(const QString &caption, const QString &text, fortunes::MessageIcon icon)
{
    QMessageBox box(icon == fortunes::MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    caption, withDisplayLineBreaks(text), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Form1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_timer1->isActive())
        m_timer1->start();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Nothing is kept, so a close is never refused: the program ends with its window.
    event->accept();
    QCoreApplication::quit();
}

void Form1::showClock()
{
    m_label1->setText(clockLine(QDateTime::currentDateTime(), QLocale()));
}

void Form1::showBasicHelp()
{
    messageBox(QLatin1StringView(helpCaption), QLatin1StringView(basicHelpText), fortunes::MessageIcon::None);
}

void Form1::showRollingYourOwn()
{
    messageBox(QLatin1StringView(writingFortunesCaption), QLatin1StringView(writingFortunesText),
               fortunes::MessageIcon::None);
    messageBox(QLatin1StringView(helpCaption),
               locationText(QDir::toNativeSeparators(m_teller.programDirectory())),
               fortunes::MessageIcon::None);
}

void Form1::showAbout()
{
    messageBox(QLatin1StringView(applicationTitle),
               aboutText(TAVRIK_VERSION_MAJOR, TAVRIK_VERSION_MINOR, TAVRIK_VERSION_PATCH),
               fortunes::MessageIcon::None);
}

} // namespace window
