// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/enterpushbutton.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace window {

namespace {

bool pressesTheButton(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

EnterPushButton::EnterPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    // A held key that opens a box goes on repeating in the box, and its release may come
    // there: the button hears of every key the program gets.
    QCoreApplication::instance()->installEventFilter(this);
}

bool EnterPushButton::eventFilter(QObject *watched, QEvent *event)
{
    // The button's own presses are noted as it takes them, once it has judged them; a press on
    // its way to the button passes the window's handle first, which is not a widget. A
    // release is noted wherever it goes: as a box closes, it may reach a window whose widgets
    // have no focus yet, and a key left down there would swallow the next press.
    if (watched != this) {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType())
            notePress(static_cast<QKeyEvent *>(event));
        else if (event->type() == QEvent::KeyRelease)
            noteRelease(static_cast<QKeyEvent *>(event));
    }
    // Keys let go in another program's window are never heard of.
    if (event->type() == QEvent::ApplicationDeactivate)
        m_down.clear();
    return QPushButton::eventFilter(watched, event);
}

bool EnterPushButton::repeatsAHeldKey(const QKeyEvent *press) const
{
    if (press->isAutoRepeat() || m_down.contains(press->key()))
        return true;
    // A time of 0 is none at all: events made by a program rather than a keyboard.
    const auto released = m_releasedAt.constFind(press->key());
    return press->timestamp() != 0 && released != m_releasedAt.cend() && *released == press->timestamp();
}

void EnterPushButton::notePress(const QKeyEvent *press)
{
    if (pressesTheButton(press->key()))
        m_down.insert(press->key());
}

void EnterPushButton::noteRelease(const QKeyEvent *release)
{
    // A release that the toolkit marks as a repeat's comes with the key still held.
    if (!pressesTheButton(release->key()) || release->isAutoRepeat())
        return;
    m_down.remove(release->key());
    m_releasedAt.insert(release->key(), release->timestamp());
}

void EnterPushButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool space = event->key() == Qt::Key_Space;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!(enter && plain) && !space) {
        QPushButton::keyPressEvent(event);
        return;
    }
    const bool repeat = repeatsAHeldKey(event);
    notePress(event);
    if (repeat) {
        // Space presses on its release, which a repeat's release does not find down.
        event->accept();
        return;
    }
    if (enter)
        click();
    else
        QPushButton::keyPressEvent(event);
}

void EnterPushButton::focusInEvent(QFocusEvent *event)
{
    // The focus back from a box that a press closed: the release of that press may never
    // reach the program, and a key left down would swallow the next press. A key still held
    // is told by its repeats' times.
    m_down.clear();
    QPushButton::focusInEvent(event);
}

void EnterPushButton::keyReleaseEvent(QKeyEvent *event)
{
    noteRelease(event);
    QPushButton::keyReleaseEvent(event);
}

} // namespace window
