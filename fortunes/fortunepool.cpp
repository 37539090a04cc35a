// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunepool.h"

#include "fortunes/encodings.h"

#include <QStringEncoder>
#include <QtGlobal>

#include <bit>
#include <cstring>
#include <type_traits>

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

QString FortunePool::at(qsizetype index) const
{
    return fromUtf8Exactly(m_items.lineIn(m_text.data(), itemOf(index)));
}

QString FortunePool::at(qsizetype index, qsizetype maxLength) const
{
    const QByteArrayView utf8 = m_items.lineIn(m_text.data(), itemOf(index));
    // No character takes more than four bytes, and none gives fewer than one UTF-16 unit for
    // each four: four bytes a character are always enough.
    QString text = fromUtf8Exactly(utf8.first(qMin(utf8.size(), 4 * maxLength)));
    text.truncate(maxLength);
    return text;
}

void FortunePool::append(QAnyStringView text)
{
    if (m_items.count() == 0)
        clear();
    text.visit([this](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QUtf8StringView>) {
            const qsizetype start = m_text.size();
            m_text.reserveGrowing(start + view.size());
            m_text.resize(start + view.size());
            if (!view.isEmpty())
                std::memcpy(m_text.data() + start, view.data(), std::size_t(view.size()));
        } else {
            // UTF-8 takes at most three bytes for each UTF-16 unit.
            const QString utf16 = view.toString();
            m_text.reserveGrowing(m_text.size() + 3 * utf16.size());
            QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const char *const end = encoder.appendToBuffer(m_text.data() + m_text.size(), utf16);
            m_text.resize(end - m_text.data());
        }
    });
    m_items.append(m_text.size());

    const qsizetype item = m_items.count() - 1;
    const qsizetype word = item / itemsPerWord;
    if (word == m_live.size()) {
        m_live.append(0);
        if (m_tree.isEmpty())
            m_tree.append(0);
        // The new node covers its own word and the nodes below it that end inside its range.
        const qsizetype node = word + 1;
        qsizetype live = 0;
        for (qsizetype child = node - 1; child > node - lowbit(node); child -= lowbit(child))
            live += m_tree[child];
        m_tree.append(live);
        m_topBit = highestPowerOfTwoIn(m_live.size());
    }
    m_live[word] |= quint64(1) << (item % itemsPerWord);
    addToTree(word, 1);
    ++m_count;
}

void FortunePool::append(FortuneLines &&lines)
{
    if (m_count != 0) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            append(lines.text(i));
        return;
    }
    clear();
    FortuneLines::Parts parts = std::move(lines).takeParts();
    m_text = std::move(parts.text);
    m_items = std::move(parts.lines);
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
