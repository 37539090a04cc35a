// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/application.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = window::answerCommandLine(argc, argv))
        return *status;
    return window::runWindow(argc, argv);
}
