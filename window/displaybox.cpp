// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/displaybox.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace window {

QColor creditLineBackground(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    return window.lightness() >= 128 ? QColor(212, 208, 200) : window.lighter(125);
}

namespace {

// A read-only text box zooms with Ctrl and the wheel, and its text scrolls with the wheel:
// a box that shows a fitted text keeps it as it was fitted.
class KeepsItsText : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const auto *const key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::ZoomIn) || key->matches(QKeySequence::ZoomOut))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void setUpDisplayBox(QPlainTextEdit *box, const QColor &base, const QColor &text)
{
    static const QString keeperName = QStringLiteral("keepsItsText");
    if (!box->findChild<QObject *>(keeperName, Qt::FindDirectChildrenOnly)) {
        auto *const keeper = new KeepsItsText(box);
        keeper->setObjectName(keeperName);
        box->installEventFilter(keeper);
        box->viewport()->installEventFilter(keeper);
    }
    box->setReadOnly(true);
    box->setUndoRedoEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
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

} // namespace window
