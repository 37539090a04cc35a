#include "form1.h"
#include "messages.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1StringView(window::applicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIK_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrik-fortune-teller"));

    window::Form1 form(QCoreApplication::applicationDirPath());
    if (!form.load())
        return EXIT_FAILURE;
    form.showCentred();
    return QApplication::exec();
}
