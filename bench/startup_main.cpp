// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
// The real window, started as the program starts it, ending after its first expose.
#include "bench/firstexpose.h"

#include "window/application.h"
#include "window/mainwindow.h"

int main(int argc, char *argv[])
{
    window::CommandLine commandLine(argc, argv);
    return window::runWindow(commandLine, [](window::MainWindow &window) { quitAfterFirstExpose(window); });
}
