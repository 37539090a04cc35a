// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunepool.h"

#include "fortunes/encodings.h"

#include <QtGlobal>

#include <bit>

namespace fortunes {

namespace {

constexpr int itemsPerWord = 64;

constexpr qsizetype lowbit(qsizetype i)
{
    return i & -i;
}

constexpr qsizetype highestPowerOfTwoIn(qsizetype n)
{
    return n == 0 ? 0 : qsizetype(std::bit_floor(quint64(n)));
}

// The position of the `n`-th set bit of a word, counting from 1.
int nthSetBit(quint64 word, qsizetype n)
{
    for (int bit = 0;; ++bit) {
        if ((word >> bit & 1) && --n == 0)
            return bit;
    }
}

} // namespace

QString FortunePool::at(qsizetype index, qsizetype maxLength) const
{
    const QByteArrayView utf8 = m_items.lineIn(m_text.data(), itemOf(index));
    // No character takes more than four bytes, and none gives fewer than one UTF-16 unit for
    // each four: four bytes a character are always enough.
    QString text = fromUtf8Exactly(utf8.first(qMin(utf8.size(), 4 * maxLength)));
    text.truncate(maxLength);
    return text;
}

void FortunePool::fill(FortuneLines::Parts lines)
{
    clear();
    m_text = std::move(lines.text);
    m_items = std::move(lines.lines);
    m_count = m_items.count();

    // Every item is live: whole words of set bits, and the tree built in one pass.
    const qsizetype words = (m_count + itemsPerWord - 1) / itemsPerWord;
    m_live.resize(words);
    m_tree.resize(words + 1);
    for (qsizetype word = 0; word < words; ++word) {
        const qsizetype inWord = qMin<qsizetype>(itemsPerWord, m_count - word * itemsPerWord);
        m_live[word] = inWord == itemsPerWord ? ~quint64(0) : (quint64(1) << inWord) - 1;
        m_tree[word + 1] = inWord;
    }
    for (qsizetype node = 1; node <= words; ++node) {
        if (const qsizetype parent = node + lowbit(node); parent <= words)
            m_tree[parent] += m_tree[node];
    }
    m_topBit = highestPowerOfTwoIn(words);
}

void FortunePool::removeAt(qsizetype index)
{
    const qsizetype item = itemOf(index);
    m_live[item / itemsPerWord] &= ~(quint64(1) << (item % itemsPerWord));
    addToTree(item / itemsPerWord, -1);
    if (--m_count == 0)
        clear(); // the texts of drawn items are let go together, when the pool runs out
}

void FortunePool::clear()
{
    m_text.clear();
    m_items.clear();
    m_live.clear();
    m_tree.clear();
    m_topBit = 0;
    m_count = 0;
}

qsizetype FortunePool::itemOf(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_count);
    // Down the tree to the word that holds the live item, then along its bits.
    qsizetype node = 0;
    qsizetype remaining = index + 1;
    for (qsizetype step = m_topBit; step != 0; step /= 2) {
        const qsizetype next = node + step;
        if (next < m_tree.size() && m_tree[next] < remaining) {
            node = next;
            remaining -= m_tree[next];
        }
    }
    return node * itemsPerWord + nthSetBit(m_live[node], remaining);
}

void FortunePool::addToTree(qsizetype word, qsizetype change)
{
    for (qsizetype node = word + 1; node < m_tree.size(); node += lowbit(node))
        m_tree[node] += change;
}

} // namespace fortunes
