#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// A fortune file of `lines` made-up sayings of about 60 bytes each, the same every time.
inline QByteArray typicalSayings(qsizetype lines)
{
    static const char *const words[] = {
        "a",      "kind",  "word",   "travels", "farther", "than",   "fast",   "horse",
        "the",    "river", "finds",  "its",     "way",     "around", "stone",  "patience",
        "brings", "small", "reward", "today",   "friend",  "smile",  "garden", "grows",
        "quiet",  "mind",  "hears",  "luck",    "morning", "tea",    "light",  "path",
    };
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
