// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/pagedarray.h"

#include <QString>

namespace fortunes {

/// The sayings of a load not yet drawn, in file order.
///
/// A draw takes an item out of the middle, so a plain array would move half the pool on
/// every press. Items stay where they were appended instead: a bit for each marks it live,
/// 64 to a word, and a Fenwick tree of the words' counts finds the n-th live item and takes
/// it out in logarithmic time, at two bits an item. Their texts share one UTF-8 buffer: the
/// pool takes over the buffer the file was read into, with its line index, so that a
/// million lines cost neither a million allocations nor a copy.
class FortunePool
{
public:
    /// Number of items not yet taken out.
    [[nodiscard]] qsizetype count() const { return m_count; }
    /// The first `maxLength` characters of the text of the live item with this 0-based
    /// index, decoding no more of it than needed.
    [[nodiscard]] QString at(qsizetype index, qsizetype maxLength) const;
    /// Fills the pool with every line of a load, in order, taking their memory over. A pool
    /// is filled only once it has run out: anything still in it is let go.
    void fill(FortuneLines::Parts lines);
    /// Takes out the live item with this 0-based index; later items move down by one.
    void removeAt(qsizetype index);
    /// Takes out every item and lets their memory go.
    void clear();

private:
    // The item, live or taken out, that holds the live item with this 0-based index.
    [[nodiscard]] qsizetype itemOf(qsizetype index) const;
    void addToTree(qsizetype word, qsizetype change);

    PagedArray<char> m_text;
    LineIndex m_items;            // each item's text in m_text
    PagedArray<quint64> m_live;   // bit i % 64 of word i / 64: whether item i is still in the pool
    PagedArray<qsizetype> m_tree; // 1-based: m_tree[w] counts the live items of words (w - lowbit(w), w]
    qsizetype m_topBit = 0;       // highest power of two not above the number of words
    qsizetype m_count = 0;
};

} // namespace fortunes
