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
// button and read its box as a person does, and hear when the teller has answered a press.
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
    {
        // After the window's own, so that a box the answer opens has been dismissed by then.
        using fortunes::FortuneTeller;
        const auto answer = [this] { ++answers; };
        QObject::connect(&teller, &FortuneTeller::sayingDrawn, &mainWindow, answer);
        QObject::connect(&teller, &FortuneTeller::roundEnded, &mainWindow, answer);
        QObject::connect(&teller, &FortuneTeller::noFortunes, &mainWindow, answer);
    }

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

    // Waits, running the event loop, until the teller has answered `presses` presses in all,
    // with a saying, the end of a round or the no-fortunes box, as a person waits to see what
    // a press drew; false where it has not after 30 s.
    [[nodiscard]] bool answered(int presses) const
    {
        return QTest::qWaitFor([this, presses] { return answers >= presses; }, 30000);
    }

    // A click of the button, and its answer.
    void press() const
    {
        const int before = answers;
        QTest::mouseClick(button(), Qt::LeftButton);
        QVERIFY(answered(before + 1));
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
    int answers = 0; // the presses answered so far, and the load's saying
};

// Always the first saying of the pool, so that a case can say which one shows.
inline fortunes::RandomSource first()
{
    return [] { return 0.0; };
}
