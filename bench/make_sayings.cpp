// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
// Writes a fortune file for the benchmarks:
//   make_sayings LINES PATH        LINES typical sayings
//   make_sayings word|words PATH   one saying of 10 MB: one word, or words
//   make_sayings short PATH        one saying of 40 characters
//   make_sayings 1252 PATH         a Windows-1252 line, then 4,000,000 typical sayings
//   make_sayings utf16 PATH        2,000,000 typical sayings in UTF-16 LE
//   make_sayings empty PATH        128 Mi empty lines
#include "bench/sayings.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        qFatal("usage: make_sayings LINES|word|words|short|1252|utf16|empty PATH");
    const QString &kind = arguments[1];
    const QByteArray bytes =
        kind == QLatin1StringView("word")    ? bench::oneLongSaying(false)
        : kind == QLatin1StringView("words") ? bench::oneLongSaying(true)
        : kind == QLatin1StringView("short") ? bench::oneShortSaying()
        : kind == QLatin1StringView("1252")  ? "caf\xe9\r\n" + bench::typicalSayings(4'000'000)
        : kind == QLatin1StringView("utf16") ? bench::inUtf16(bench::typicalSayings(2'000'000))
        : kind == QLatin1StringView("empty") ? QByteArray(qsizetype(128) << 20, '\n')
                                             : bench::typicalSayings(qsizetype(kind.toLongLong()));
    QFile file(arguments[2]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(arguments[2]));
    return 0;
}
