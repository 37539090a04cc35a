// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "window/firstexpose.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

// Prints what happened when, on the monotonic clock in nanoseconds.
inline void markTime(const char *what)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

// Prints when the window is first mapped (its first expose arrives) and when that expose
// has been painted, then ends the program. The quit is queued behind the paint that the
// expose starts.
inline void quitAfterFirstExpose(QWidget &widget)
{
    window::whenFirstExposed(&widget, [] {
        markTime("mapped");
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            markTime("painted");
            QCoreApplication::quit();
        });
    });
}
