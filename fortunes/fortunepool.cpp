#include "fortunepool.h"

#include "fortunetext.h"

#include <QStringEncoder>
#include <QtGlobal>

#include <type_traits>

namespace fortunes {

namespace {

constexpr std::size_t lowbit(std::size_t i)
{
    return i & (~i + 1);
}

void appendUtf16(QByteArray &utf8, QStringView text)
{
    // UTF-8 takes at most three bytes for each UTF-16 unit.
    const qsizetype start = utf8.size();
    utf8.resize(start + 3 * text.size());
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const char *const end = encoder.appendToBuffer(utf8.data() + start, text);
    utf8.truncate(end - utf8.constData());
}

} // namespace

QString FortunePool::at(qsizetype index) const
{
    const std::size_t slot = slotOf(index);
    const qsizetype begin = m_offsets[slot - 1];
    const qsizetype end = slot < m_offsets.size() ? m_offsets[slot] : m_text.size();
    return fromUtf8Exactly(QByteArrayView(m_text).sliced(begin, end - begin));
}

void FortunePool::append(QAnyStringView text)
{
    m_offsets.push_back(m_text.size());
    text.visit([this](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QUtf8StringView>)
            m_text.append(view.data(), view.size());
        else if constexpr (std::is_same_v<View, QStringView>)
            appendUtf16(m_text, view);
        else
            appendUtf16(m_text, QString(view));
    });
    const std::size_t slot = m_offsets.size();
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
    for (std::size_t i = slot; i < m_tree.size(); i += lowbit(i))
        --m_tree[i];
    if (--m_count == 0)
        clear(); // the texts of drawn items are let go together, when the pool runs out
}

void FortunePool::clear()
{
    m_text = QByteArray();
    m_offsets.clear();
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
