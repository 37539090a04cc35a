// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/window/offscreenwarnings.h"

#include "window/announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using window::Announcer;

namespace {

// A window with the button that has the focus, a box to take it, and the announcer.
struct AnnouncingWindow
{
    AnnouncingWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(box);
        button->setFocus();
    }
    void showAndActivate() const
    {
        window.show();
        window.activateWindow();
    }

    mutable QWidget window;
    QPushButton *button = new QPushButton(u"Press"_s, &window);
    QLineEdit *box = new QLineEdit(&window);
    Announcer *announcer = new Announcer(button, &window);
};

// How often a widget comes up.
class Shows : public QObject
{
public:
    explicit Shows(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        count += event->type() == QEvent::Show ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The announcer on its own: each new saying is spoken once, the last of those announced in one go,
// and the button that has the focus carries the saying for when the focus comes back to it.
class TestAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ignoreOffscreenSizeHintWarnings(); }
    void aSayingBeforeTheWindowIsUpIsReadWithTheButton();
    void ofSayingsAnnouncedInOneGoOnlyTheLastIsSpoken();
    void theButtonCarriesTheSayingOnceTheFocusHasGone_data();
    void theButtonCarriesTheSayingOnceTheFocusHasGone();
};

void TestAnnouncer::aSayingBeforeTheWindowIsUpIsReadWithTheButton()
{
    AnnouncingWindow shown;
    const Shows shows(shown.announcer);
    shown.announcer->announce(u"FIRST"_s);
    shown.showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    QTest::qWait(50);
    QCOMPARE(shows.count, 0); // nothing comes up to be spoken
    QCOMPARE(shown.button->accessibleDescription(), u"FIRST"_s);
    QCOMPARE(shown.announcer->text(), u"FIRST"_s);
}

// Before Qt 6.8 a saying is spoken as the notification comes up with it as its name, and the
// button's description follows it. From 6.8 on, it is the toolkit's announcement, which only
// an accessibility bridge hands on, and Qt's offscreen platform has none: the desktop's
// screen-reader test hears it, from Orca.
void TestAnnouncer::ofSayingsAnnouncedInOneGoOnlyTheLastIsSpoken()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QSKIP("from Qt 6.8 on a saying is spoken through the accessibility bridge, which offscreen has not");
#else
    AnnouncingWindow shown;
    shown.showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    const Shows shows(shown.announcer);
    // A press that ends a round: a saying of the refill, then the end of the round.
    shown.announcer->announce(u"UNSEEN"_s);
    shown.announcer->announce(u"THE END OF A ROUND"_s);
    QCOMPARE(shows.count, 0); // spoken once control is back in the event loop
    QTRY_COMPARE(shows.count, 1);
    QTest::qWait(50);
    QCOMPARE(shows.count, 1);
    const QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(shown.announcer);
    QVERIFY(notification);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), u"THE END OF A ROUND"_s);
    QCOMPARE(shown.button->accessibleDescription(), u"THE END OF A ROUND"_s);

    // The next press is spoken too, even where it shows the same text.
    shown.announcer->announce(u"THE END OF A ROUND"_s);
    QTRY_COMPARE(shows.count, 2);
#endif
}

void TestAnnouncer::theButtonCarriesTheSayingOnceTheFocusHasGone_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("carried"); // by the button once the focus has gone
    QTest::newRow("to a box") << Qt::TabFocusReason << true;
    QTest::newRow("to another window") << Qt::ActiveWindowFocusReason << true;
    QTest::newRow("for a moment, to a menu") << Qt::PopupFocusReason << false;
}

// From Qt 6.8 on, while the button has the focus its description does not change with each
// saying, which some screen readers would speak as well as the announcement; once the focus
// has gone, the button carries the saying, to be read with it when the focus comes back.
// Before, the description is what a saying is read from, and always follows it.
void TestAnnouncer::theButtonCarriesTheSayingOnceTheFocusHasGone()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, carried);
    AnnouncingWindow shown;
    shown.announcer->announce(u"FIRST"_s);
    shown.showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    QVERIFY(shown.button->hasFocus());
    shown.announcer->announce(u"SECOND"_s);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QTRY_COMPARE(shown.button->accessibleDescription(), QString());
    shown.box->setFocus(reason);
    QTest::qWait(50);
    QCOMPARE(shown.button->accessibleDescription(), carried ? u"SECOND"_s : QString());
#else
    Q_UNUSED(carried);
    QTRY_COMPARE(shown.button->accessibleDescription(), u"SECOND"_s);
    shown.box->setFocus(reason);
    QTest::qWait(50);
    QCOMPARE(shown.button->accessibleDescription(), u"SECOND"_s);
#endif
    QCOMPARE(shown.announcer->text(), u"SECOND"_s);
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
