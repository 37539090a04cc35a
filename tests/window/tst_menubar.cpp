// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/menubar.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;
using window::MenuBar;

// The window's menu bar on its own, over a window whose button has the keyboard.
class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void barAndItsMenusShareTheDesktopsFont();
    void altTapLeavesTheKeyboardOnTheButton_data();
    void altTapLeavesTheKeyboardOnTheButton();
};

// A desktop font of 20 pt, serif or not, is the bar's and its menus' alike: the bar does not
// keep its window's 8.25 pt while its menus grow.
void TestMenuBar::barAndItsMenusShareTheDesktopsFont()
{
    const QFont desktop = QApplication::font();
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
    QFont large(u"DejaVu Serif"_s);
    large.setPointSizeF(20);
    QApplication::setFont(large);
    QMainWindow window;
    QFont small = window.font();
    small.setPointSizeF(8.25);
    window.setFont(small);
    auto *const bar = new MenuBar(&window);
    window.setMenuBar(bar);
    for (const QString &caption : {u"File"_s, u"Help"_s})
        bar->addMenuNamed(caption)->addAction(u"An item"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(bar->font().pointSizeF(), 20.0);
    QCOMPARE(bar->font().family(), large.family());
    for (QAction *menu : bar->actions()) {
        QCOMPARE(menu->menu()->font().pointSizeF(), 20.0);
        QCOMPARE(menu->menu()->font().family(), large.family());
        QCOMPARE(menu->menu()->objectName(), menu->text());
    }
    QVERIFY(bar->height() > QFontMetrics(large).height());
}

void TestMenuBar::altTapLeavesTheKeyboardOnTheButton_data()
{
    QTest::addColumn<QString>("style");
    // Fusion takes the keyboard to a menu bar at a tap of Alt; the bar's own style does not.
    for (const QString &style : QStyleFactory::keys())
        QTest::addRow("%s", qPrintable(style)) << style;
}

// A tap of Alt leaves no menu of the bar active, so Enter after it presses the button and
// never opens the first menu to choose its first item unseen.
void TestMenuBar::altTapLeavesTheKeyboardOnTheButton()
{
    QFETCH(QString, style);
    QStyle *const styled = QStyleFactory::create(style);
    QVERIFY(styled);
    QApplication::setStyle(styled);
    QMainWindow window;
    auto *const bar = new MenuBar(&window);
    window.setMenuBar(bar);
    QAction *const exit = bar->addMenuNamed(u"File"_s)->addAction(u"Exit"_s);
    auto *const button = new QPushButton(u"Fortune Cookie Me Please"_s, &window);
    window.setCentralWidget(button);
    button->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy chosen(exit, &QAction::triggered);

    QTest::keyClick(window.windowHandle(), Qt::Key_Alt);
    QCOMPARE(bar->activeAction(), nullptr);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(chosen.count(), 0);
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
