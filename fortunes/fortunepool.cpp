#include "fortunepool.h"

#include <QtGlobal>

namespace fortunes {

namespace {

constexpr std::size_t lowbit(std::size_t i)
{
    return i & (~i + 1);
}

} // namespace

const QString &FortunePool::at(qsizetype index) const
{
    return m_items[slotOf(index) - 1];
}

void FortunePool::append(const QString &text)
{
    m_items.push_back(text);
    const std::size_t slot = m_items.size();
    // The new node covers itself and the nodes below it that end inside its range.
    qsizetype live = 1;
    for (std::size_t child = slot - 1; child > slot - lowbit(slot); child -= lowbit(child))
        live += m_tree[child];
    m_tree.push_back(live);
    if (slot >= 2 * m_topBit)
        m_topBit = m_topBit == 0 ? 1 : 2 * m_topBit;
    ++m_count;
}

void FortunePool::removeAt(qsizetype index)
{
    const std::size_t slot = slotOf(index);
    m_items[slot - 1] = QString();
    for (std::size_t i = slot; i < m_tree.size(); i += lowbit(i))
        --m_tree[i];
    if (--m_count == 0)
        clear(); // the next load starts on fresh storage instead of behind a trail of holes
}

void FortunePool::clear()
{
    m_items.clear();
    m_tree.assign(1, 0);
    m_topBit = 0;
    m_count = 0;
}

std::size_t FortunePool::slotOf(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_count);
    std::size_t slot = 0;
    qsizetype remaining = index + 1;
    for (std::size_t step = m_topBit; step != 0; step /= 2) {
        const std::size_t next = slot + step;
        if (next < m_tree.size() && m_tree[next] < remaining) {
            slot = next;
            remaining -= m_tree[next];
        }
    }
    return slot + 1;
}

} // namespace fortunes
