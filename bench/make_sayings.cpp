// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
// Writes a fortune file for the benchmarks:
//   make_sayings LINES PATH        LINES typical sayings
//   make_sayings word|words PATH   one saying of 10 MB: one word, or words
//   make_sayings short PATH        one saying of 40 characters
#include "bench/sayings.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        qFatal("usage: make_sayings LINES|word|words|short PATH");
    const QString &kind = arguments[1];
    const QByteArray bytes = kind == QLatin1StringView("word")    ? bench::oneLongSaying(false)
                             : kind == QLatin1StringView("words") ? bench::oneLongSaying(true)
                             : kind == QLatin1StringView("short") ? bench::oneShortSaying()
                                                                  : bench::typicalSayings(kind.toLongLong());
    QFile file(arguments[2]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(arguments[2]));
    return 0;
}
