// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/clockline.h"

#include "window/clock.h"
#include "window/fittedtext.h"
#include "window/fonts.h"
#include "window/objectnames.h"
#include "window/texts.h"

#include <QTimer>

namespace window {

namespace {

// The line shrinks down to this size when a locale writes it long.
constexpr qreal floorPointSize = 7;

} // namespace

ClockLine::ClockLine(QWidget *parent)
    : QLabel(parent)
    , m_timer(new QTimer(this))
{
    setObjectName(objectNames::clockLine);
    setFont(clockFont());
    setTextFormat(Qt::PlainText);
    // Unnamed, a label is read out by its text: the clock line itself.
    setAccessibleDescription(clockDescription);

    m_timer->setObjectName(objectNames::clockTimer);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ClockLine::tick);
}

void ClockLine::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (!m_timer->isActive())
        m_timer->start();
}

void ClockLine::tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QFont font = clockFont();
    // Too long even at the smallest size: the date and time give way, never the week.
    const FittedText fitted = fitLineKeepingEnd(clockText(now, QLocale()), weekText(now.date()).size(), font,
                                                contentsRect().width(), floorPointSize);
    showInSize(this, font, fitted.pointSize);
    setText(fitted.text);
}

} // namespace window
