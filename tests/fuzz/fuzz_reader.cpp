// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the fortune file reader and checks what must hold for any file.
#include "tests/lines.h"

#include "fortunes/encodings.h"
#include "fortunes/fortunelines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "reader invariant broken: %s\n", what);
        std::abort();
    }
}

// Whether an LF alone ends a line: where lone LFs outnumber the line ends with a CR.
template <typename View> bool lfEndsLines(View text)
{
    qsizetype loneLfs = 0;
    qsizetype crs = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        crs += text[i] == '\r';
        loneLfs += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
    }
    return loneLfs > crs;
}

// The pieces between terminators, with no empty piece after a final one. CR and CR LF end
// a line, and so does an LF alone where lfEndsLines says so.
template <typename View> QList<View> pieces(View text)
{
    const bool lfEnds = lfEndsLines(text);
    QList<View> found;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && !(lfEnds && text[i] == '\n'))
            continue;
        found.append(text.sliced(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        found.append(text.sliced(start));
    return found;
}

// Windows-1252: one character a byte, Latin-1 outside 0x80 to 0x9F.
void requireWindows1252(QByteArrayView line, const QString &fortune)
{
    require(fortune.size() == line.size(), "one character a byte");
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= 0x80 && byte < 0xA0)
            require(fortune[i] != u'\r' && fortune[i] != u'\n' && !fortune[i].isNull(),
                    "0x80 to 0x9F decode to printable characters");
        else
            require(fortune[i] == QChar(byte), "other bytes decode as themselves");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList fortunes = splitFortunes(input);
    for (const QString &fortune : fortunes) {
        require(!fortune.contains(u'\r'), "no fortune holds a CR");
        require(!fortune.contains(u'\n') || input.contains('\r'),
                "an LF stays inside a fortune only in a file with a CR");
    }

    if (input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF")) {
        // UTF-16 of the mark's order, decoded whole; what cannot be decoded or kept in UTF-8
        // (an unpaired surrogate, an odd byte at the end) is a replacement character.
        QStringDecoder decoder(input[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QByteArrayView units = input.sliced(2);
        QString text = decoder.decode(units.first(units.size() - units.size() % 2));
        if (units.size() % 2 != 0)
            text += QChar::ReplacementCharacter;
        const QList<QStringView> lines = pieces(QStringView(text));
        require(fortunes.size() == lines.size(), "UTF-16: one fortune for every terminator");
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QByteArray utf8 = encoder.encode(lines[i]);
            require(fortunes[i] == fortunes::fromUtf8Exactly(utf8), "UTF-16 decodes line by line");
            require(fortunes[i].size() == lines[i].size(), "UTF-16: one character a unit");
        }
        return 0;
    }

    QByteArrayView body = input;
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    const QList<QByteArrayView> lines = pieces(body);
    require(fortunes.size() == lines.size(), "one fortune for every terminator");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isValidUtf8())
            require(fortunes[i] == fortunes::fromUtf8Exactly(lines[i]), "a UTF-8 line decodes exactly");
        else
            requireWindows1252(lines[i], fortunes[i]);
    }
    return 0;
}
