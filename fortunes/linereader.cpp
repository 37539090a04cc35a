// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/linereader.h"

#include "fortunes/encodings.h"

#include <cstring>
#include <limits>

namespace fortunes {

namespace {

// Another stream's bytes, until the read is asked to stop.
class StoppableBytes : public ByteStream
{
public:
    StoppableBytes(ByteStream &bytes, const std::stop_token &stop)
        : m_bytes(bytes)
        , m_stop(stop)
    {}
    qsizetype read(char *buffer, qsizetype most) override
    {
        throwIfStopped(m_stop);
        return m_bytes.read(buffer, most);
    }

private:
    ByteStream &m_bytes;
    const std::stop_token &m_stop;
};

// How far a file of `expectedSize` bytes when opened may grow while it is read: growthWhileReading
// more, or as far as a size can go where that is nearer (a 32-bit system's 2 GiB).
qsizetype readingBound(qsizetype expectedSize)
{
    return expectedSize > std::numeric_limits<qsizetype>::max() - growthWhileReading
               ? std::numeric_limits<qsizetype>::max()
               : expectedSize + growthWhileReading;
}

// How much is read at a time: what was just read is looked at again while it is still in the
// processor's caches.
constexpr qsizetype readStretch = qsizetype(1) << 20;

// Reads the rest of a file into memory of its own, after the `head` already read, and counts
// its line ends as it goes, after a UTF-8 byte-order mark. Room is made for the file as it
// was opened, and one byte more to tell at once whether it has grown; a file that grows gets
// more, up to the bound and one byte past it.
FortuneLines readAll(ByteStream &stream, qsizetype expectedSize, QByteArrayView head, qsizetype memoryLimit,
                     const std::stop_token &stop)
{
    const qsizetype bound = readingBound(expectedSize);
    // A byte more, where a size can hold one: on a 32-bit system a file may be as large as
    // a size goes.
    const auto andAByteMore = [](qsizetype size) {
        return size < std::numeric_limits<qsizetype>::max() ? size + 1 : size;
    };
    PagedArray<char> bytes;
    bytes.reserve(andAByteMore(qMax(expectedSize, head.size())));
    bytes.append(head.data(), head.size());
    LineEndCounter counter;
    qsizetype counted = -1; // none yet: where counting starts is known after three bytes
    const auto count = [&](bool all) {
        if (counted < 0 && (all || bytes.size() >= 3))
            counted = FortuneLines::utf8MarkBytes(QByteArrayView(bytes.data(), bytes.size()));
        if (counted >= 0 && counted < bytes.size()) {
            counter.add(bytes.data() + counted, bytes.size() - counted);
            counted = bytes.size();
        }
    };
    const auto finished = [&] {
        count(true);
        return FortuneLines(std::move(bytes), counter.counted(), memoryLimit, stop);
    };
    constexpr qsizetype largest = std::numeric_limits<qsizetype>::max();
    while (bytes.size() <= bound) {
        if (bytes.size() == bytes.capacity()) {
            if (bytes.capacity() == largest) {
                // Full as far as a size goes: the file ends here, or it has grown past it.
                char more = 0;
                if (stream.read(&more, 1) == 0)
                    return finished();
                break;
            }
            const qsizetype doubled =
                bytes.capacity() < (largest - 4096) / 2 ? 2 * bytes.capacity() + 4096 : largest;
            bytes.reserve(qMin(andAByteMore(bound), doubled));
        }
        const qsizetype got =
            stream.read(bytes.data() + bytes.size(), qMin(bytes.capacity() - bytes.size(), readStretch));
        if (got == 0)
            return finished();
        bytes.resize(bytes.size() + got);
        count(false);
    }
    throw GrewWhileReading(bound);
}

// Reads the rest of a file in UTF-16 after its byte-order mark, decoding it into UTF-8 as it
// comes, a stretch at a time, so that the file itself is never held whole.
PagedArray<char> readUtf16(ByteStream &stream, qsizetype expectedSize, QStringConverter::Encoding encoding)
{
    const qsizetype bound = readingBound(expectedSize);
    PagedArray<char> buffer;
    buffer.resize(readStretch + 4);
    // Most of a text is ASCII: a byte of UTF-8 for two of the file.
    Utf16Decoder decoder(encoding, growthStep(expectedSize / 2));
    PagedArray<char> text;
    qsizetype read = 2;
    qsizetype held = 0; // bytes of a character cut short at the end of the last stretch
    for (;;) {
        const qsizetype got = stream.read(buffer.data() + held, readStretch);
        if (got > bound - read)
            throw GrewWhileReading(bound);
        read += got;
        const qsizetype bytes = held + got;
        const qsizetype taken = decoder.decode(QByteArrayView(buffer.data(), bytes), got == 0, text);
        held = bytes - taken;
        if (got == 0)
            return text;
        std::memmove(buffer.data(), buffer.data() + taken, std::size_t(held));
    }
}

} // namespace

// UTF-16 is decoded as it is read, so that the file itself is never held whole; any other form
// is read whole and then split.
FortuneLines readLines(ByteStream &file, qsizetype expectedSize, qsizetype memoryLimit,
                       const std::stop_token &stop)
{
    StoppableBytes stream(file, stop);
    char head[2];
    qsizetype headBytes = 0;
    while (headBytes < 2) {
        const qsizetype got = stream.read(head + headBytes, 2 - headBytes);
        if (got == 0)
            break;
        headBytes += got;
    }
    const QByteArrayView start(head, headBytes);
    if (start == "\xFF\xFE" || start == "\xFE\xFF") {
        const auto encoding = head[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        return FortuneLines::fromDecodedUtf16(readUtf16(stream, expectedSize, encoding), memoryLimit, stop);
    }
    return readAll(stream, expectedSize, start, memoryLimit, stop);
}

} // namespace fortunes
