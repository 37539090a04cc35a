// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/randomsource.h"
#include "window/mainwindow.h"
#include "window/objectnames.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Waits, running the event loop, until a refill that a press started has been read and
// handed over, as a person's next press finds it; false where it is not after 30 s.
inline bool refillHandedOver(const window::MainWindow &mainWindow)
{
    return QTest::qWaitFor([&mainWindow] { return !mainWindow.teller().isRefilling(); }, 30000);
}

// A press of the button, and the refill it starts read and handed over.
inline void press(window::MainWindow &mainWindow)
{
    QTest::mouseClick(mainWindow.findChild<QPushButton *>(window::objectNames::drawButton), Qt::LeftButton);
    QVERIFY(refillHandedOver(mainWindow));
}

// What the fortune box shows.
inline QString fortuneBoxText(window::MainWindow &mainWindow)
{
    return mainWindow.findChild<QPlainTextEdit *>(window::objectNames::fortuneBox)->toPlainText();
}

// Always the first saying of the pool, so that a case can say which one shows.
inline fortunes::RandomSource first()
{
    return [] { return 0.0; };
}
