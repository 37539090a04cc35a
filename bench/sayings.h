// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QRandomGenerator>

namespace bench {

inline const char *const words[] = {
    "a",      "kind",  "word",   "travels", "farther", "than",   "fast",   "horse",
    "the",    "river", "finds",  "its",     "way",     "around", "stone",  "patience",
    "brings", "small", "reward", "today",   "friend",  "smile",  "garden", "grows",
    "quiet",  "mind",  "hears",  "luck",    "morning", "tea",    "light",  "path",
};

// A fortune file of `lines` made-up sayings of about 60 bytes each, the same every time.
inline QByteArray typicalSayings(qsizetype lines)
{
    QRandomGenerator random(20261222);
    QByteArray bytes;
    bytes.reserve(lines * 62);
    for (qsizetype i = 0; i < lines; ++i) {
        const qsizetype start = bytes.size();
        while (bytes.size() - start < 56) {
            bytes += words[random.bounded(int(std::size(words)))];
            bytes += ' ';
        }
        bytes[bytes.size() - 1] = '.';
        bytes += "\r\n";
    }
    return bytes;
}

// The size of the long saying the benchmarks show: far more than any box can hold.
inline constexpr qsizetype longSayingSize = qsizetype(10) * 1024 * 1024;

// A fortune file of one saying of `size` bytes: one word, or words and blanks.
inline QByteArray oneLongSaying(bool spaced, qsizetype size = longSayingSize)
{
    if (!spaced)
        return QByteArray(size, 'w');
    QRandomGenerator random(20261222);
    QByteArray bytes;
    bytes.reserve(size + 16);
    while (bytes.size() < size) {
        bytes += words[random.bounded(int(std::size(words)))];
        bytes += ' ';
    }
    bytes.truncate(size);
    return bytes;
}

// An ASCII fortune file as UTF-16 LE, after its byte-order mark.
inline QByteArray inUtf16(const QByteArray &ascii)
{
    QByteArray bytes(2 + 2 * ascii.size(), '\0');
    bytes[0] = '\xff';
    bytes[1] = '\xfe';
    for (qsizetype i = 0; i < ascii.size(); ++i)
        bytes[2 + 2 * i] = ascii[i];
    return bytes;
}

// A fortune file of one saying of 40 characters.
inline QByteArray oneShortSaying()
{
    return "A kind word travels farther than a horse";
}

} // namespace bench
