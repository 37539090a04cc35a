// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/messagebox.h"

#include "window/messages.h"
#include "window/placement.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace window {

using namespace Qt::StringLiterals;

namespace {

// Whether the toolkit tells a screen reader that `label` labels `widget`.
bool isLabelledBy(QWidget *widget, QLabel *label)
{
    QAccessibleInterface *const labelled = QAccessible::queryAccessibleInterface(widget);
    if (!labelled)
        return false;
    const auto relations = labelled->relations(QAccessible::Label);
    return std::any_of(relations.begin(), relations.end(),
                       [label](const auto &relation) { return relation.first->object() == label; });
}

} // namespace

void MessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    // A screen reader reads the focused OK button every time, the box's own text not always:
    // the text labels the button (and describes it too where Qt, before 6.11, tells of no
    // label). As a buddy's label it takes & for an access key, so each & is doubled.
    QAbstractButton *const ok = button(QMessageBox::Ok);
    if (auto *const label = findChild<QLabel *>(u"qt_msgbox_label"_s); label && ok && label->buddy() != ok) {
        const QString shown = text();
        label->setText(QString(shown).replace(u'&', u"&&"_s));
        label->setBuddy(ok);
        if (!isLabelledBy(ok, label))
            ok->setAccessibleDescription(shown);
    }
    if (parentWidget() && !parentWidget()->isVisible())
        centreOnScreenOnceFramed(this);
}

void showMessageBox(QWidget *owner, const QString &caption, const QString &text, QMessageBox::Icon icon)
{
    const auto made = [&](QWidget *parent) {
        auto *box = new MessageBox(icon, caption, withDisplayLineBreaks(text), QMessageBox::Ok, parent);
        box->setTextFormat(Qt::PlainText);
        return box;
    };
    if (!owner) {
        const std::unique_ptr<MessageBox> box(made(nullptr));
        box->exec();
        return;
    }
    // A box that comes up again is the same box, kept by its window: a screen reader still
    // holding the box it read last finds it there. Asked over and over about a box that was
    // gone, Orca 48 missed the next one.
    const QString name = caption + u'\n' + text;
    auto *box = static_cast<MessageBox *>(owner->findChild<QMessageBox *>(name, Qt::FindDirectChildrenOnly));
    if (!box) {
        box = made(owner);
        box->setObjectName(name);
    }
    box->exec();
}

} // namespace window
