// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunesource.h"
#include "fortunes/fortuneteller.h"
#include "fortunes/randomsource.h"
#include "window/fortunebox.h"
#include "window/mainwindow.h"
#include "window/objectnames.h"

#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <utility>

// The program's window as it makes it at start-up, for a fortune file in a folder: a teller of
// the file's sayings, and the window that shows them. The tests and the benchmarks press its
// button and read its box as a person does, and see the teller's pool where a case is about it.
struct LoadedWindow
{
    // How far a case waits for the window to be up.
    enum class Shown : std::uint8_t
    {
        Exposed, // on the screen
        Active,  // and with the keyboard focus
    };

    explicit LoadedWindow(const fortunes::NativePath &folder,
                          fortunes::RandomSource random = fortunes::TimeSeededRandom())
        : teller(fortunes::FortuneSource(folder), std::move(random))
        , mainWindow(teller)
    {}

    // Loads the fortune file, as the program does before it shows the window; false where a
    // box reported that it could not be read.
    [[nodiscard]] bool load() { return mainWindow.loadFortunes(); }

    // Loads, and shows the window, as the program does at start-up.
    [[nodiscard]] bool loadAndShow(Shown shown = Shown::Exposed)
    {
        if (!load())
            return false;
        mainWindow.show();
        return shown == Shown::Active ? QTest::qWaitForWindowActive(&mainWindow)
                                      : QTest::qWaitForWindowExposed(&mainWindow);
    }

    // Waits, running the event loop, until a refill that a press started has been read and
    // handed over, as a person's next press finds it; false where it is not after 30 s.
    [[nodiscard]] bool refillHandedOver() const
    {
        return QTest::qWaitFor([this] { return !teller.isRefilling(); }, 30000);
    }

    // A click of the button, and the refill it starts read and handed over.
    void press() const
    {
        QTest::mouseClick(button(), Qt::LeftButton);
        QVERIFY(refillHandedOver());
    }

    [[nodiscard]] QPushButton *button() const
    {
        return mainWindow.findChild<QPushButton *>(window::objectNames::drawButton);
    }
    [[nodiscard]] window::FortuneBox *box() const
    {
        return mainWindow.findChild<window::FortuneBox *>(window::objectNames::fortuneBox);
    }
    // What the fortune box shows.
    [[nodiscard]] QString boxText() const { return box()->toPlainText(); }

    fortunes::FortuneTeller teller;
    window::MainWindow mainWindow;
};

// Always the first saying of the pool, so that a case can say which one shows.
inline fortunes::RandomSource first()
{
    return [] { return 0.0; };
}
