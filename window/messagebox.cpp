// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/messagebox.h"

#include "window/placement.h"

#include <QAbstractButton>
#include <QLabel>

namespace window {

using namespace Qt::StringLiterals;

void MessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    // A screen reader reads the text as the OK button's description, with the button,
    // which takes the focus: that it does every time, while it reads a box's own text only
    // when it hears of the box before it has moved on to the box by itself. The text, as
    // the button's label, is not read a second time as the box's.
    QAbstractButton *const ok = button(QMessageBox::Ok);
    if (auto *const label = findChild<QLabel *>(u"qt_msgbox_label"_s); label && ok) {
        label->setBuddy(ok);
        ok->setAccessibleDescription(text());
    }
    if (parentWidget() && !parentWidget()->isVisible())
        centreOnScreenOnceFramed(this);
}

} // namespace window
