#pragma once

#include "fortunefile.h"
#include "pagedarray.h"

#include <QAnyStringView>
#include <QString>

namespace fortunes {

/// The fortunes not yet drawn, in the order they were appended.
///
/// A draw takes an item out of the middle, so a plain array would move half the pool on
/// every press. Items stay where they were appended instead, and a Fenwick tree of live
/// items finds the n-th one and takes it out in logarithmic time. Their texts share one
/// UTF-8 buffer: a load takes over the buffer the file was read into, so that a million
/// lines cost neither a million allocations nor a copy.
class FortunePool
{
public:
    /// Number of items not yet taken out.
    [[nodiscard]] qsizetype count() const { return m_count; }
    /// Text of the live item with this 0-based index.
    [[nodiscard]] QString at(qsizetype index) const;
    /// Adds a text at the end.
    void append(QAnyStringView text);
    /// Adds every line at the end, in order; an empty pool takes their memory over.
    void append(FortuneLines &&lines);
    /// Takes out the live item with this 0-based index; later items move down by one.
    void removeAt(qsizetype index);
    /// Takes out every item and lets their memory go.
    void clear();

private:
    // 1-based slot in m_spans of the live item with this 0-based index.
    [[nodiscard]] std::size_t slotOf(qsizetype index) const;

    PagedArray<char> m_text;
    PagedArray<Span> m_spans;     // each item's text in m_text, live or taken out
    PagedArray<qsizetype> m_tree; // m_tree[i]: live items in slots (i - lowbit(i), i]; [0] unused
    std::size_t m_topBit = 0;     // highest power of two not above m_spans.size()
    qsizetype m_count = 0;
};

} // namespace fortunes
