// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
// The toolkit's floor: an empty fixed-size main window. It ends after its first expose,
// or with --stay keeps running until it is killed.
#include "bench/firstexpose.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto *const client = new QWidget;
    client->setFixedSize(508, 417);
    window.setCentralWidget(client);
    if (!QCoreApplication::arguments().contains(QStringLiteral("--stay")))
        quitAfterFirstExpose(window);
    window.show();
    return QApplication::exec();
}
