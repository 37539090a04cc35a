// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "window/mainwindow.h"

#include <QTest>

// Waits, running the event loop, until a refill that a press started has been read and
// handed over, as a person's next press finds it; false where it is not after 30 s.
inline bool refillHandedOver(const window::MainWindow &mainWindow)
{
    return QTest::qWaitFor([&mainWindow] { return !mainWindow.teller().isRefilling(); }, 30000);
}
