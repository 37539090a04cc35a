// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/application.h"
#include "window/form1.h"

#include <QApplication>

#include <cstdlib>
#include <future>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = window::answerCommandLine(argc, argv))
        return *status;

    // The fonts are looked up while the toolkit reaches the display.
    const std::future<void> fontConfiguration = window::loadFontConfigurationAhead();
    QApplication app(argc, argv);
    window::describeApplication();
    const QString programDirectory = QCoreApplication::applicationDirPath();
    // The file is read while the window is built; the window still shows its first saying
    // when it first appears.
    std::future<fortunes::FortuneLines> reading = fortunes::readFortunesAhead(programDirectory);
    fontConfiguration.wait();
    window::Form1 form(programDirectory);
    if (!form.load(std::move(reading)))
        return EXIT_FAILURE;
    form.showCentred();
    return QApplication::exec();
}
