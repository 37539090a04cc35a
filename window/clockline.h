// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

class QTimer;

namespace window {

/// The line above the fortune box that tells the date, the time and the week. It ticks
/// every second once it is first shown, and stays empty until the first tick.
class ClockLine : public QLabel
{
    Q_OBJECT

public:
    explicit ClockLine(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// Shows the time now, at the largest size at which the line fits.
    void tick();

    QTimer *const m_timer;
};

} // namespace window
