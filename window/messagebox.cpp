// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/messagebox.h"

#include "window/messages.h"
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
    // A label with a buddy takes an & for the mark of an access key: doubled, each shows as
    // itself, and no key of the box's text becomes a hidden shortcut.
    QAbstractButton *const ok = button(QMessageBox::Ok);
    if (auto *const label = findChild<QLabel *>(u"qt_msgbox_label"_s); label && ok && label->buddy() != ok) {
        ok->setAccessibleDescription(text());
        label->setText(QString(text()).replace(u'&', u"&&"_s));
        label->setBuddy(ok);
    }
    if (parentWidget() && !parentWidget()->isVisible())
        centreOnScreenOnceFramed(this);
}

void showMessageBox(QWidget *owner, const QString &caption, const QString &text, QMessageBox::Icon icon)
{
    MessageBox box(icon, caption, withDisplayLineBreaks(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace window
