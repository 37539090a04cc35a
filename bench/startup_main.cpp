// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
// The real window, started as the program starts it, ending after its first expose.
#include "bench/firstexpose.h"

#include "window/application.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const std::future<void> fontConfiguration = window::loadFontConfigurationAhead();
    QApplication app(argc, argv);
    window::describeApplication();
    const QString programDirectory = QCoreApplication::applicationDirPath();
    std::future<fortunes::FortuneLines> reading = fortunes::readFortunesAhead(programDirectory);
    fontConfiguration.wait();
    window::Form1 form(programDirectory);
    if (!form.load(std::move(reading)))
        return 1;
    quitAfterFirstExpose(form);
    form.showCentred();
    return QApplication::exec();
}
