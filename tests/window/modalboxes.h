// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QWidget *owner;
    bool shownAsItIs; // the box's label looks as a plain label of its text does, with no access key
};

// The text of a box as a screen reader is told it, with its OK button: the button's
// description, or the text of the label that the toolkit says is the button's. Nothing when
// it is told neither.
inline QString textOf(QMessageBox *box)
{
    QAbstractButton *const ok = box->button(QMessageBox::Ok);
    if (QString told = ok->accessibleDescription(); !told.isEmpty())
        return told;
    const auto labels = QAccessible::queryAccessibleInterface(ok)->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// Whether the label of a box shows its text as a plain label of the same text, font and
// size does, pixel for pixel, holds no access key, and is read out as that text.
inline bool shownAsItIs(QMessageBox *box)
{
    auto *const label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return false;
    QAccessibleInterface *const readOut = QAccessible::queryAccessibleInterface(label);
    if (!readOut || readOut->text(QAccessible::Name) != textOf(box))
        return false;
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(textOf(box));
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    plain.setWordWrap(label->wordWrap());
    plain.setIndent(label->indent());
    plain.setMargin(label->margin());
    plain.setContentsMargins(label->contentsMargins());
    plain.setTextInteractionFlags(label->textInteractionFlags());
    plain.resize(label->size());
    const auto pixels = [](QWidget *widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    return pixels(label) == pixels(&plain) && QKeySequence::mnemonic(label->text()).isEmpty();
}

// Runs `action`, showing every message box that is up meanwhile to `look` every 5 ms, as a
// person looks at it; where `look` says so, presses its OK button.
inline void lookAtEveryBox(const std::function<void()> &action,
                           const std::function<bool(QMessageBox *)> &look)
{
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&look] {
        auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible() && look(box))
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();
    action();
}

// Runs `action`, pressing OK on every message box that opens meanwhile, as a person would,
// and returns what each box showed, in order.
inline QList<SeenBox> pressOkOnEveryBox(const std::function<void()> &action)
{
    QList<SeenBox> seen;
    lookAtEveryBox(action, [&seen](QMessageBox *box) {
        seen.append({box->windowTitle(), textOf(box), box->icon(), box->standardButtons(),
                     box->parentWidget(), shownAsItIs(box)});
        return true;
    });
    return seen;
}
