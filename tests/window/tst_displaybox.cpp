// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/window/offscreenwarnings.h"

#include "window/creditline.h"
#include "window/displaybox.h"
#include "window/fortunebox.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cstdint>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The text boxes of the window.
enum class Box : std::uint8_t
{
    Display,
    Fortune,
    Credit,
};

std::unique_ptr<window::DisplayBox> made(Box kind)
{
    switch (kind) {
    case Box::Fortune:
        return std::make_unique<window::FortuneBox>();
    case Box::Credit:
        return std::make_unique<window::CreditLine>();
    case Box::Display:
        break;
    }
    return std::make_unique<window::DisplayBox>();
}

} // namespace

Q_DECLARE_METATYPE(Box)

// The text boxes on their own: each keeps its text as it was fitted, whatever the wheel and
// the zoom keys do, and never takes the focus.
class TestDisplayBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ignoreOffscreenSizeHintWarnings(); }
    void neitherZoomsNorScrolls_data();
    void neitherZoomsNorScrolls();
};

void TestDisplayBox::neitherZoomsNorScrolls_data()
{
    QTest::addColumn<Box>("kind");
    QTest::newRow("a display box") << Box::Display;
    QTest::newRow("the fortune box") << Box::Fortune;
    QTest::newRow("the credit line") << Box::Credit;
}

// Ctrl with the wheel, Ctrl+plus and Ctrl+minus, and the wheel alone, leave a box holding
// more lines than it shows as it was.
void TestDisplayBox::neitherZoomsNorScrolls()
{
    QFETCH(Box, kind);
    const std::unique_ptr<window::DisplayBox> box = made(kind);
    box->resize(300, 120);
    box->setPlainText(u"a line of the box\n"_s.repeated(40));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QVERIFY(box->verticalScrollBar()->maximum() > 0);

    const qreal size = box->font().pointSizeF();
    const QPoint middle = box->viewport()->rect().center();
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(middle, box->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &event);
    };
    for (int i = 0; i < 10; ++i)
        wheel(120, Qt::ControlModifier);
    QCOMPARE(box->font().pointSizeF(), size);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(box.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(box->font().pointSizeF(), size);
    for (int i = 0; i < 10; ++i) {
        wheel(-120, Qt::ControlModifier);
        QTest::keyClick(box.get(), Qt::Key_Minus, Qt::ControlModifier);
    }
    QCOMPARE(box->font().pointSizeF(), size);
    for (int i = 0; i < 10; ++i)
        wheel(-120, Qt::NoModifier);
    QCOMPARE(box->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(TestDisplayBox)
#include "tst_displaybox.moc"
