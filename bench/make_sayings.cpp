// Writes a fortune file of typical sayings: make_sayings LINES PATH
#include "sayings.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        qFatal("usage: make_sayings LINES PATH");
    QFile file(arguments[2]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(typicalSayings(arguments[1].toLongLong())) < 0)
        qFatal("cannot write %s", qPrintable(arguments[2]));
    return 0;
}
