// Feeds arbitrary bytes to the fortune file reader and checks what must hold for any file.
#include "fortunefile.h"
#include "fortunetext.h"

#include <QByteArray>
#include <QString>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = fortunes::splitFortunes(input);

    QByteArrayView body = input;
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);

    // One line for every terminator, and one more when the last line has none.
    qsizetype terminators = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '\r') {
            ++terminators;
            if (i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
        }
    }
    const bool terminated = body.endsWith('\r') || body.endsWith("\r\n");
    require(lines.size() == (body.isEmpty() ? 0 : terminators + (terminated ? 0 : 1)),
            "one fortune for every terminator");

    for (const QString &line : lines)
        require(!line.contains(u'\r'), "no fortune holds a CR");

    // Joined back with their terminators, the fortunes are a decoding of the file.
    QString joined = lines.join(u'\r');
    if (terminated)
        joined += u'\r';
    const QByteArray normalised = body.toByteArray().replace("\r\n", "\r");
    if (body.isValidUtf8()) {
        require(joined == fortunes::fromUtf8Exactly(normalised), "UTF-8 decodes exactly");
    } else {
        // Windows-1252: one character a byte, Latin-1 outside 0x80 to 0x9F.
        require(joined.size() == normalised.size(), "one character a byte");
        for (qsizetype i = 0; i < normalised.size(); ++i) {
            const auto byte = static_cast<unsigned char>(normalised[i]);
            if (byte >= 0x80 && byte < 0xA0)
                require(joined[i] != u'\r' && joined[i] != u'\n' && !joined[i].isNull(),
                        "0x80 to 0x9F decode to printable characters");
            else
                require(joined[i] == QChar(byte), "other bytes decode as themselves");
        }
    }
    return 0;
}
