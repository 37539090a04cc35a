#pragma once

#include <QString>

#include <vector>

namespace fortunes {

/// The fortunes not yet drawn, in the order they were appended.
///
/// A draw takes an item out of the middle, so a plain array would move half the pool on
/// every press. Items stay where they were appended instead, and a Fenwick tree of live
/// items finds the n-th one and takes it out in logarithmic time.
class FortunePool
{
public:
    [[nodiscard]] qsizetype count() const { return m_count; }
    [[nodiscard]] const QString &at(qsizetype index) const;
    void append(const QString &text);
    void removeAt(qsizetype index);
    void clear();

private:
    // 1-based slot in m_items of the live item with this 0-based index.
    [[nodiscard]] std::size_t slotOf(qsizetype index) const;

    std::vector<QString> m_items;
    std::vector<qsizetype> m_tree{0}; // m_tree[i]: live items in slots (i - lowbit(i), i]
    std::size_t m_topBit = 0;         // highest power of two not above m_items.size()
    qsizetype m_count = 0;
};

} // namespace fortunes
