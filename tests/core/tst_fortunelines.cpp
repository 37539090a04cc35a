// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/lines.h"
#include "tests/testfiles.h"

#include "fortunes/fortunelines.h"

#include <QRandomGenerator>
#include <QTest>

using namespace fortunes;
using namespace Qt::StringLiterals;

// The bytes of a fortune file, as every editor and encoding writes them, split into fortunes
// however the reads hand them over.
class TestFortuneLines : public QObject
{
    Q_OBJECT

private slots:
    void splitsBytesIntoFortunes_data();
    void splitsBytesIntoFortunes();
    void lineEndsCountedManyBytesAtATimeAsOneAtATime_data();
    void lineEndsCountedManyBytesAtATimeAsOneAtATime();
    void readStopsWhenAsked_data();
    void readStopsWhenAsked();
};

void TestFortuneLines::splitsBytesIntoFortunes_data()
{
    // The rows below fix one rule for LF: it ends a line only where lone LFs outnumber the line
    // ends that have a CR, whether CR LF or CR alone. Otherwise a lone LF is part of the text.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fortunes");

    QTest::newRow("empty file has none") << QByteArray() << QStringList();
    QTest::newRow("CR LF ends a line, empty lines count")
        << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("last line needs no terminator") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("LF only: LF ends a line, no empty last line")
        << QByteArray("a\nb\nc\n") << QStringList{"a", "b", "c"};
    QTest::newRow("LF only: an empty line counts, the last needs no LF")
        << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
    QTest::newRow("LF only: a lone LF is one empty fortune") << QByteArray("\n") << QStringList{""};
    // One lone LF against two CR LF, so the LF is text.
    QTest::newRow("CR LF with a lone LF inside: the LF stays")
        << QByteArray("a\nb\r\nc\r\n") << QStringList{"a\nb", "c"};
    // Three lone LFs against one CR LF: LF ends lines, and the CR LF still counts as one line end,
    // not two.
    QTest::newRow("LF lines with one CR LF among them: every line end ends a line")
        << QByteArray("a\nb\r\nc\nd\n") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("LF lines with a CR LF line appended: one saying a line")
        << QByteArray("one\ntwo\nthree\nadded on Windows\r\n")
        << QStringList{"one", "two", "three", "added on Windows"};
    QTest::newRow("LF lines with a lone CR among them: the CR ends a line too")
        << QByteArray("a\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    // Two against two. A tie goes to the CR, so LF needs a true majority.
    QTest::newRow("as many lone LFs as CR line ends: the LFs stay")
        << QByteArray("a\nb\r\nc\nd\r\n") << QStringList{"a\nb", "c\nd"};
    QTest::newRow("CR LF lines with one lone LF: the LF stays")
        << QByteArray("a\r\nb\nc\r\nd\r\n") << QStringList{"a", "b\nc", "d"};
    // A tie again, one against one, so the final LF is kept as the last character of "b\n".
    QTest::newRow("CR LF lines, the last one ended by a lone LF: it stays in the saying")
        << QByteArray("a\r\nb\n") << QStringList{"a", "b\n"};
    // The literal is broken after the mark because a hex escape takes in all the hex digits that
    // follow it, and "a" is one.
    QTest::newRow("LF only, after a byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                                    "a\nb\n")
                                                      << QStringList{"a", "b"};
    QTest::newRow("LF only, Windows-1252 and UTF-8 lines")
        << QByteArray("caf\xe9\nna\xc3\xafve\n\x80") << QStringList{u"café"_s, u"naïve"_s, u"€"_s};
    // LF followed by CR is no pair: it counts as one lone LF and one CR, a tie, so the LF stays
    // and the CR ends the line.
    QTest::newRow("LF before CR stays") << QByteArray("a\n\rb") << QStringList{"a\n", "b"};
    // The first CR is not followed by LF and ends "a"; the CR LF after it ends an empty line.
    QTest::newRow("CR then CR LF is an empty line") << QByteArray("a\r\r\n") << QStringList{"a", ""};
    QTest::newRow("a lone terminator is one empty fortune") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("nothing is trimmed")
        << QByteArray("  x \r\n\t\r\n   ") << QStringList{"  x ", "\t", "   "};
    QTest::newRow("equal lines are two fortunes") << QByteArray("x\r\nx") << QStringList{"x", "x"};
    QTest::newRow("UTF-8") << QByteArray("stra\xc3\x9f"
                                         "e\r\n\xe2\x82\xac")
                           << QStringList{u"straße"_s, u"€"_s};
    QTest::newRow("byte-order mark is not part of the first fortune") << QByteArray("\xef\xbb\xbf"
                                                                                    "a\r\nb")
                                                                      << QStringList{"a", "b"};
    // The same three bytes are a mark only at the very start of the file; after a line end they
    // are the character U+FEFF.
    QTest::newRow("U+FEFF inside the file is part of its fortune") << QByteArray("a\r\n\xef\xbb\xbf"
                                                                                 "b")
                                                                   << QStringList{u"a"_s, u"\ufeffb"_s};
    QTest::newRow("only the first of two byte-order marks is dropped")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                      "b")
        << QStringList{u"\ufeffb"_s};
    QTest::newRow("a byte-order mark alone is an empty file") << QByteArray("\xef\xbb\xbf") << QStringList();
    // These bytes cannot be UTF-8: 0xE9 needs two continuation bytes after it, and 0x80, 0x93 and
    // 0x94 cannot begin a character.
    QTest::newRow("invalid UTF-8 is read as Windows-1252")
        << QByteArray("caf\xe9\r\n\x80 5\r\n\x93q\x94")
        << QStringList{u"café"_s, u"€ 5"_s, u"\u201cq\u201d"_s};
    // Windows-1252 gives these five bytes no character, so each becomes the control character of
    // the same number and none is lost or replaced.
    QTest::newRow("bytes Windows-1252 leaves undefined still show")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringList{u"\u0081\u008d\u008f\u0090\u009d"_s};
    QTest::newRow("each line is UTF-8 or Windows-1252 by itself")
        << QByteArray("caf\xc3\xa9 cr\xc3\xa8me\r\ncaf\xe9 cr\xe8me\r\n\xe2\x82\xac\r\n\x80")
        << QStringList{u"café crème"_s, u"café crème"_s, u"€"_s, u"€"_s};
    // The first two bytes of a euro sign, cut off by the line end, are read singly as
    // Windows-1252. The next line is valid UTF-8 and must not be drawn along.
    QTest::newRow("a sequence cut short makes only its own line Windows-1252")
        << QByteArray("\xe2\x82\r\n\xc3\xa9") << QStringList{u"â‚"_s, u"é"_s};
    // The length is given because the text holds NUL bytes, at which a plain literal would end: 2
    // bytes of mark and 5 units of 2 bytes make 12.
    QTest::newRow("UTF-16 LE with CR LF") << QByteArray("\xff\xfe"
                                                        "a\0\xe9\0\r\0\n\0\xac\x20",
                                                        12)
                                          << QStringList{u"aé"_s, u"€"_s};
    QTest::newRow("UTF-16 BE with CR LF") << QByteArray("\xfe\xff"
                                                        "\0a\0\xe9\0\r\0\n\x20\xac",
                                                        12)
                                          << QStringList{u"aé"_s, u"€"_s};
    // The majority rule holds for UTF-16 too: one lone LF against two CRs leaves the LF in the
    // text.
    QTest::newRow("UTF-16 LE: a lone LF stays, CR ends a line, no empty last line")
        << QByteArray("\xff\xfe"
                      "a\0\n\0b\0\r\0c\0\r\0",
                      14)
        << QStringList{u"a\nb"_s, u"c"_s};
    QTest::newRow("UTF-16 LE, LF only: LF ends a line") << QByteArray("\xff\xfe"
                                                                      "a\0\n\0\n\0b\0\n\0",
                                                                      12)
                                                        << QStringList{u"a"_s, u""_s, u"b"_s};
    // Two lone LFs against one CR LF, so all of them end lines and "c" gets no CR.
    QTest::newRow("UTF-16 LE: LF lines with one CR LF line, one saying a line")
        << QByteArray("\xff\xfe"
                      "a\0\n\0b\0\n\0c\0\r\0\n\0",
                      16)
        << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("UTF-16 BE, LF only: LF ends a line") << QByteArray("\xfe\xff"
                                                                      "\0a\0\n\0b",
                                                                      8)
                                                        << QStringList{u"a"_s, u"b"_s};
    // The first four bytes are a whole surrogate pair. The second 3D D8 is followed by "x" and has
    // no partner, and the final "y" is half a unit; each of the two becomes U+FFFD.
    QTest::newRow("UTF-16 LE: a pair stays a pair, a lone surrogate and an odd byte are replaced")
        << QByteArray("\xff\xfe"
                      "\x3d\xd8\x00\xde\r\0\x3d\xd8x\0\r\0y",
                      15)
        << QStringList{u"\U0001F600"_s, u"\ufffdx"_s, u"\ufffd"_s};
    QTest::newRow("UTF-16 LE: a second byte-order mark is part of the first fortune")
        << QByteArray("\xff\xfe\xff\xfe"
                      "a\0",
                      6)
        << QStringList{u"\ufeffa"_s};
    QTest::newRow("UTF-16 LE: the mark alone is an empty file") << QByteArray("\xff\xfe") << QStringList();
    // The mark is dropped even though the line after it is not UTF-8: a mark does not settle the
    // encoding of the lines.
    QTest::newRow("UTF-8 byte-order mark before Windows-1252") << QByteArray("\xef\xbb\xbf"
                                                                             "caf\xe9")
                                                               << QStringList{u"café"_s};
    // A file is decoded a mebibyte at a time, and what has been read is let go behind.
    const qsizetype mebibyte = qsizetype(1) << 20;
    // One unit short of a mebibyte, so the high surrogate added next is the last unit of the first
    // stretch and the low surrogate the first of the second.
    const QString beforePair(mebibyte / 2 - 1, u'a');
    const QString pairAcross = beforePair + u"\U0001F600\nb"_s;
    QTest::newRow("UTF-16 LE: a pair across the first mebibyte stays a pair")
        << QByteArray("\xff\xfe") + utf16LittleEndian(pairAcross)
        << QStringList{beforePair + u"\U0001F600"_s, u"b"_s};
    // These 524,288 units fill the first mebibyte exactly, so the odd byte is alone in the stretch
    // after it.
    const QString mebibyteOfText(mebibyte / 2, u'a');
    QTest::newRow("UTF-16 LE: an odd byte alone after the first mebibyte")
        << QByteArray("\xff\xfe") + utf16LittleEndian(mebibyteOfText) + 'x'
        << QStringList{mebibyteOfText + u"\ufffd"_s};
    // A mebibyte and a half, so that no stretch of one mebibyte can hold the whole line.
    const QByteArray longLine(3 * mebibyte / 2, 'x');
    QTest::newRow("a Windows-1252 line between lines of megabytes")
        << longLine + "\n" + longLine + "\ncaf\xe9\n" + longLine + "\n" + longLine
        << QStringList{longLine, longLine, u"café"_s, longLine, longLine};
    // Given its length for the sake of the NUL, which has to come through as a character inside
    // the fortune.
    QTest::newRow("NUL and control bytes are kept")
        << QByteArray("a\0b\x01\r\n\x1b", 7)
        << QStringList{QString::fromLatin1("a\0b\x01", 4), QStringLiteral("\x1b")};
}

void TestFortuneLines::splitsBytesIntoFortunes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fortunes);
    QCOMPARE(splitFortunes(bytes), fortunes);
    // Read a few bytes at a time, a byte-order mark, a character or a CR LF comes in two reads.
    for (const qsizetype stretch : {1, 2, 3, 7}) {
        // The row name does not say which size failed, so the message does.
        const QByteArray where = "read " + QByteArray::number(stretch) + " bytes at a time";
        QVERIFY2(splitFortunes(bytes, stretch) == fortunes, where.constData());
    }
}

namespace {

// Bytes drawn at random from `alphabet`, the same every run.
QByteArray drawnFrom(QByteArrayView alphabet, qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    // The bytes need no starting value, since the loop writes each of them.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = alphabet[random.bounded(int(alphabet.size()))];
    return bytes;
}

QByteArray everyByteValue()
{
    QByteArray bytes;
    // The counter is an int: an 8-bit one would wrap from 255 to 0 and the loop would not end.
    for (int value = 0; value < 256; ++value)
        bytes += char(value);
    return bytes;
}

} // namespace

void TestFortuneLines::lineEndsCountedManyBytesAtATimeAsOneAtATime_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("stretch"); // how much is added at a time
    QTest::addColumn<qsizetype>("offset");  // of the first byte from an aligned address
    // CR and LF are each a third of the alphabet. About 2 in 9 bytes are then an LF without a CR
    // before it, against 3 in 9 that are a CR, so LF does not end lines here.
    const QByteArray windows = drawnFrom("ab\r\n\r\n", 100'000, 1);
    // LF is 2 of 9 letters and CR 1 of 9, so lone LFs outnumber the CRs and end lines, the other
    // outcome of the count.
    const QByteArray linux = drawnFrom("abcdef\n\n\r", 100'000, 2);
    QTest::newRow("CR LF lines, in one stretch") << windows << qsizetype(100'000) << qsizetype(0);
    QTest::newRow("CR LF lines, from an odd address") << windows << qsizetype(100'000) << qsizetype(3);
    // Each stretch is just one block of sixteen, so a CR in its last byte has its LF in the next
    // call.
    QTest::newRow("CR LF lines, 16 bytes a stretch") << windows << qsizetype(16) << qsizetype(0);
    // One block and one byte left over in each call, which mixes both ways of counting.
    QTest::newRow("CR LF lines, 17 bytes a stretch") << windows << qsizetype(17) << qsizetype(1);
    // 255 blocks are 4,080 bytes, and 255 is the most a one-byte counter holds. The other 17 bytes
    // add one block more and a single byte.
    QTest::newRow("LF lines, a counter's worth and one") << linux << qsizetype(255 * 16 + 17) << qsizetype(0);
    QTest::newRow("LF lines, 4 KiB a stretch") << linux << qsizetype(4096) << qsizetype(5);
    QTest::newRow("every byte value")
        << drawnFrom(everyByteValue(), 50'000, 3) << qsizetype(1000) << qsizetype(0);
    // 4,079 letters put the one byte past ASCII at the sixteenth place of the 255th block. A check
    // that missed the last lane would still report ASCII.
    QTest::newRow("ASCII but one byte past it, in the last lane")
        << QByteArray(255 * 16 - 1, 'a') + '\xe9' + QByteArray(40, '\r') << qsizetype(100'000)
        << qsizetype(0);
    // 20,000 CRs make 1,250 blocks, so each of the sixteen places meets 1,250 CRs, far past the
    // 255 of a one-byte count.
    QTest::newRow("CRs only, more than a byte's count in each lane")
        << QByteArray(20'000, '\r') << qsizetype(100'000) << qsizetype(0);
}

// The counter takes sixteen bytes at a time where it is given enough, and one at a time
// otherwise: on every processor and at every alignment both ways count the same.
void TestFortuneLines::lineEndsCountedManyBytesAtATimeAsOneAtATime()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, stretch);
    QFETCH(qsizetype, offset);
    const QByteArray shifted = QByteArray(offset, 'x') + bytes;
    // Points into shifted, which has to outlive both counters' loops; the letters in front only
    // move the address and are never counted.
    const char *const text = shifted.constData() + offset;
    LineEndCounter manyAtATime;
    // The last stretch may be shorter: 100,000 bytes in stretches of 4,097 make 24 full ones and
    // 1,672 bytes.
    for (qsizetype at = 0; at < bytes.size(); at += stretch)
        manyAtATime.add(text + at, qMin(stretch, bytes.size() - at));
    // With one byte in a call, a CR LF always comes in two calls, so the counter has to remember a
    // CR from one call to the next.
    LineEndCounter oneAtATime;
    for (qsizetype at = 0; at < bytes.size(); ++at)
        oneAtATime.add(text + at, 1);
    const LineEnds many = manyAtATime.counted();
    const LineEnds one = oneAtATime.counted();
    QCOMPARE(many.lines, one.lines);
    QCOMPARE(many.lfEndsLines, one.lfEndsLines);
    QCOMPARE(many.ascii, one.ascii);
    // And as the lines are split.
    QCOMPARE(many.lines, qsizetype(splitFortunes(bytes).size()));
}

void TestFortuneLines::readStopsWhenAsked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whileSplitting"); // asked once every byte is in, else after the first stretch
    QByteArray utf8;
    for (int i = 0; i < 200000; ++i)
        utf8 += "saying number " + QByteArray::number(i) + "\r\n";
    QByteArray windows1252 = utf8;
    windows1252.insert(10, "caf\xe9");
    const QByteArray utf16 = "\xff\xfe" + utf16LittleEndian(QString::fromLatin1(utf8.left(1 << 20)));
    for (const bool whileSplitting : {false, true}) {
        const char *const when = whileSplitting ? "while the lines are split" : "while the bytes are read";
        QTest::addRow("UTF-8, %s", when) << utf8 << whileSplitting;
        QTest::addRow("a Windows-1252 line, %s", when) << windows1252 << whileSplitting;
        QTest::addRow("UTF-16, %s", when) << utf16 << whileSplitting;
    }
}

// A read that is asked to stop gives up with ReadStopped, so that a program that ends does
// not wait for a read of gigabytes.
void TestFortuneLines::readStopsWhenAsked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, whileSplitting);
    std::stop_source stop;
    // Asks for the stop as it hands over the first stretch, or as it tells of the end.
    class Stopping : public BytesInMemory
    {
    public:
        Stopping(QByteArrayView bytes, std::stop_source &stop, bool atTheEnd)
            : BytesInMemory(bytes, 65536)
            , m_stop(stop)
            , m_atTheEnd(atTheEnd)
        {}
        qsizetype read(char *buffer, qsizetype most) override
        {
            const qsizetype got = BytesInMemory::read(buffer, most);
            if (!m_atTheEnd || got == 0)
                m_stop.request_stop();
            return got;
        }

    private:
        std::stop_source &m_stop;
        bool m_atTheEnd;
    } stream(bytes, stop, whileSplitting);

    QVERIFY_THROWS_EXCEPTION(ReadStopped,
                             (void)readLines(stream, bytes.size(), bytes.size() * 16, stop.get_token()));
    // Unasked, the same bytes load.
    QVERIFY(linesOf(bytes).size() > 0);
}

QTEST_GUILESS_MAIN(TestFortuneLines)
#include "tst_fortunelines.moc"
