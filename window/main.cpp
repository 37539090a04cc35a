// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/application.h"

int main(int argc, char *argv[])
{
    window::CommandLine commandLine(argc, argv);
    if (const std::optional<int> status = commandLine.answer())
        return *status;
    return window::runWindow(commandLine);
}
