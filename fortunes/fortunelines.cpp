// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunelines.h"

#include "fortunes/encodings.h"

#include <cstring>

namespace fortunes {

namespace {

// Sixteen bytes at a time, as the processor's vector registers hold them.
using Bytes = unsigned char __attribute__((vector_size(16)));
constexpr qsizetype bytesAtATime = sizeof(Bytes);

// Vectors go by reference: by value they would be passed in another way on a 32-bit x86
// without SSE than with it.
void load(Bytes &bytes, const char *text)
{
    std::memcpy(&bytes, text, sizeof bytes);
}

// The sum of the bytes of a vector.
qsizetype sumOf(const Bytes &bytes)
{
    qsizetype sum = 0;
    for (qsizetype i = 0; i < bytesAtATime; ++i)
        sum += bytes[i];
    return sum;
}

// How much of a text is worked on before the memory of what has been read is let go.
constexpr qsizetype releaseStep = qsizetype(1) << 20;

// Lets the memory and the address space of a text go behind the work on it, a stretch at a
// time.
class ReleaseBehind
{
public:
    explicit ReleaseBehind(PagedArray<char> &text)
        : m_text(text)
    {}
    // Everything before `offset` has been read for the last time.
    void before(qsizetype offset) { m_text.releaseFront(offset / releaseStep * releaseStep); }

private:
    PagedArray<char> &m_text;
};

// Throws ReadStopped once a stop has been asked for, looking each time the work has gone a
// stretch further: a program that ends does not wait for a split of gigabytes.
class StopCheck
{
public:
    explicit StopCheck(const std::stop_token &stop)
        : m_stop(stop)
    {}
    void at(qsizetype offset)
    {
        if (offset >= m_next) {
            now();
            m_next = offset + releaseStep;
        }
    }
    void now() const { throwIfStopped(m_stop); }

private:
    const std::stop_token &m_stop;
    qsizetype m_next = 0;
};

} // namespace

// The line ends are counted at the speed of memory, sixteen bytes at a time beside the
// sixteen from one byte on, for a CR followed by an LF; the counts add up in the bytes of a
// vector, which hold up to 255.
void LineEndCounter::add(const char *text, qsizetype size)
{
    if (size == 0)
        return;
    if (m_last == '\r' && text[0] == '\n' && m_size > 0)
        ++m_crLfs;
    qsizetype i = 0;
    while (i + bytesAtATime + 1 <= size) {
        Bytes crSum = {};
        Bytes lfSum = {};
        Bytes crLfSum = {};
        Bytes seenBytes = {};
        for (int round = 0; round < 255 && i + bytesAtATime + 1 <= size; ++round, i += bytesAtATime) {
            Bytes bytes;
            Bytes next;
            load(bytes, text + i);
            load(next, text + i + 1);
            const auto cr = Bytes(bytes == '\r');
            crSum -= cr;
            lfSum -= Bytes(bytes == '\n');
            crLfSum -= cr & Bytes(next == '\n');
            seenBytes |= bytes;
        }
        m_crs += sumOf(crSum);
        m_lfs += sumOf(lfSum);
        m_crLfs += sumOf(crLfSum);
        for (qsizetype lane = 0; lane < bytesAtATime; ++lane)
            m_seen |= seenBytes[lane];
    }
    for (; i < size; ++i) {
        m_seen |= static_cast<unsigned char>(text[i]);
        m_crs += text[i] == '\r';
        m_lfs += text[i] == '\n';
        m_crLfs += text[i] == '\r' && i + 1 < size && text[i + 1] == '\n';
    }
    m_beforeLast = size > 1 ? text[size - 2] : m_last;
    m_last = text[size - 1];
    m_size += size;
}

// CR and CR LF always end a line. Where lone LFs outnumber them, the file was written on
// Linux, perhaps with a few lines pasted from Windows, and an LF ends a line too; where they
// do not, it was written on Windows, and an LF alone is part of its saying.
LineEnds LineEndCounter::counted() const
{
    const qsizetype loneLfs = m_lfs - m_crLfs;
    const bool lfEndsLines = loneLfs > m_crs;
    const qsizetype terminators = m_crs + (lfEndsLines ? loneLfs : 0);
    const bool lastEnded =
        m_size > 0
        && (m_last == '\r' || (m_last == '\n' && (lfEndsLines || (m_size > 1 && m_beforeLast == '\r'))));
    return {lfEndsLines, terminators + (m_size > 0 && !lastEnded ? 1 : 0), m_seen < 0x80};
}

// Finds where each line ends. Each search goes on from where the last one found its
// character, so that the whole text is searched once for each kind of line end.
class FortuneLines::LineFinder
{
public:
    LineFinder(const char *text, qsizetype size, bool lfEndsLines)
        : m_text(text)
        , m_size(size)
        , m_nextLf(lfEndsLines ? -1 : size)
    {}

    struct Line
    {
        qsizetype end;
        int terminator; // its length: none at the end of the text, 1 or 2 (CR LF)
    };

    // The line that begins at `begin`.
    Line from(qsizetype begin)
    {
        const qsizetype end = qMin(next(m_nextCr, '\r', begin), next(m_nextLf, '\n', begin));
        if (end == m_size)
            return {end, 0};
        return {end, m_text[end] == '\r' && end + 1 < m_size && m_text[end + 1] == '\n' ? 2 : 1};
    }

private:
    qsizetype next(qsizetype &cached, char c, qsizetype from) const
    {
        if (cached < from) {
            const void *const found = std::memchr(m_text + from, c, std::size_t(m_size - from));
            cached = found ? static_cast<const char *>(found) - m_text : m_size;
        }
        return cached;
    }

    const char *m_text;
    qsizetype m_size;
    qsizetype m_nextCr = -1;
    qsizetype m_nextLf;
};

FortuneLines::FortuneLines(PagedArray<char> bytes, const LineEnds &ends, qsizetype memoryLimit,
                           const std::stop_token &stop)
    : m_text(std::move(bytes))
{
    split(utf8MarkBytes(QByteArrayView(m_text.data(), m_text.size())), ends, memoryLimit, stop);
}

qsizetype FortuneLines::utf8MarkBytes(QByteArrayView text)
{
    return text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// One pass: find each line's end, check that it is UTF-8, and move it down over the line
// ends before it, so that the lines lie one after the other from the start of the text.
void FortuneLines::split(qsizetype start, qsizetype memoryLimit, const std::stop_token &stop)
{
    LineEndCounter counter;
    counter.add(m_text.data() + start, m_text.size() - start);
    split(start, counter.counted(), memoryLimit, stop);
}

void FortuneLines::split(qsizetype start, const LineEnds &ends, qsizetype memoryLimit,
                         const std::stop_token &stop)
{
    char *const text = m_text.data();
    const qsizetype size = m_text.size();
    // The pool adds two bits a line, and a word of its tree for every 64.
    const qsizetype poolBytes = ends.lines / 4;
    if (size > memoryLimit - LineIndex::bytesFor(ends.lines, size) - poolBytes)
        throw TooLargeToIndex();
    m_lines.reserve(ends.lines);

    // Line ends are ASCII, never part of a longer character: every line of a file that is
    // UTF-8 as a whole is UTF-8.
    const bool allUtf8 = ends.ascii || QByteArrayView(text + start, size - start).isValidUtf8();
    LineFinder finder(text, size, ends.lfEndsLines);
    StopCheck stopCheck(stop);
    qsizetype written = 0;
    for (qsizetype begin = start; begin < size;) {
        stopCheck.at(begin);
        const LineFinder::Line line = finder.from(begin);
        if (!allUtf8 && !isUtf8(QByteArrayView(text + begin, line.end - begin))) {
            transcodeFrom(begin, written, finder, stop);
            return;
        }
        if (written != begin)
            std::memmove(text + written, text + begin, std::size_t(line.end - begin));
        written += line.end - begin;
        m_lines.append(written);
        begin = line.end + line.terminator;
    }
    m_text.shrink(written);
}

// From the first line that is not UTF-8 on, the lines go into UTF-8 text of their own: the
// lines before it first, then each line as it is decoded. What has been read is given back,
// its memory and its address space, as the work goes on, and the text grows in steps as it
// is written, so that the file and its text are never held whole together.
void FortuneLines::transcodeFrom(qsizetype begin, qsizetype written, LineFinder &finder,
                                 const std::stop_token &stop)
{
    const char *const in = m_text.data();
    const qsizetype size = m_text.size();
    const qsizetype step = growthStep(size);
    ReleaseBehind release(m_text);
    StopCheck stopCheck(stop);
    PagedArray<char> out;
    while (out.size() < written) {
        stopCheck.now();
        const qsizetype copied = out.size();
        const qsizetype stretch = qMin(written - copied, releaseStep);
        out.reserveInSteps(copied + stretch, step);
        out.resize(copied + stretch);
        std::memcpy(out.data() + copied, in + copied, std::size_t(stretch));
        release.before(out.size());
    }
    while (begin < size) {
        const LineFinder::Line line = finder.from(begin);
        const bool utf8 = isUtf8(QByteArrayView(in + begin, line.end - begin));
        // A long line goes a stretch at a time, and so is let go a stretch at a time.
        for (qsizetype from = begin; from < line.end;) {
            stopCheck.at(from);
            const QByteArrayView bytes(in + from, qMin(line.end - from, releaseStep));
            const qsizetype end = out.size();
            if (utf8) {
                out.reserveInSteps(end + bytes.size(), step);
                out.append(bytes.data(), bytes.size());
            } else {
                out.reserveInSteps(end + 3 * bytes.size(), step);
                out.resize(appendWindows1252AsUtf8(bytes, out.data() + end) - out.data());
            }
            from += bytes.size();
            release.before(from);
        }
        m_lines.append(out.size());
        begin = line.end + line.terminator;
        release.before(begin);
    }
    m_text = std::move(out);
}

FortuneLines FortuneLines::fromDecodedUtf16(PagedArray<char> text, qsizetype memoryLimit,
                                            const std::stop_token &stop)
{
    FortuneLines lines;
    lines.m_text = std::move(text);
    lines.split(0, memoryLimit, stop);
    return lines;
}

FortuneLines::Parts FortuneLines::takeParts() &&
{
    return {std::move(m_text), std::move(m_lines)};
}

} // namespace fortunes
