#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <vector>

namespace fortunes {

/// The fortunes not yet drawn, in the order they were appended.
///
/// A draw takes an item out of the middle, so a plain array would move half the pool on
/// every press. Items stay where they were appended instead, and a Fenwick tree of live
/// items finds the n-th one and takes it out in logarithmic time. Their texts share one
/// UTF-8 buffer, so that a load of a million lines makes no million allocations and
/// touches half the memory that UTF-16 would.
class FortunePool
{
public:
    [[nodiscard]] qsizetype count() const { return m_count; }
    [[nodiscard]] QString at(qsizetype index) const;
    void append(QAnyStringView text);
    void removeAt(qsizetype index);
    void clear();

private:
    // 1-based slot in m_offsets of the live item with this 0-based index.
    [[nodiscard]] std::size_t slotOf(qsizetype index) const;

    QByteArray m_text;
    std::vector<qsizetype> m_offsets; // where each item's text begins; the next one's ends it
    std::vector<qsizetype> m_tree{0}; // m_tree[i]: live items in slots (i - lowbit(i), i]
    std::size_t m_topBit = 0;         // highest power of two not above m_offsets.size()
    qsizetype m_count = 0;
};

} // namespace fortunes
