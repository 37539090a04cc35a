// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/application.h"
#include "window/form1.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = window::answerCommandLine(argc, argv))
        return *status;

    QApplication app(argc, argv);
    window::describeApplication();
    window::Form1 form(QCoreApplication::applicationDirPath());
    if (!form.load())
        return EXIT_FAILURE;
    form.showCentred();
    return QApplication::exec();
}
