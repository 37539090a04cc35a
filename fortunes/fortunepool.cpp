#include "fortunepool.h"

#include "fortunetext.h"

#include <QStringEncoder>
#include <QtGlobal>

#include <cstring>
#include <type_traits>

namespace fortunes {

namespace {

constexpr std::size_t lowbit(std::size_t i)
{
    return i & (~i + 1);
}

constexpr std::size_t highestPowerOfTwoIn(std::size_t n)
{
    std::size_t bit = n == 0 ? 0 : 1;
    while (bit != 0 && 2 * bit <= n)
        bit *= 2;
    return bit;
}

void appendUtf8(PagedArray<char> &text, const char *data, qsizetype size)
{
    const qsizetype start = text.size();
    if (start + size > text.capacity())
        text.reserve(qMax(start + size, 2 * text.capacity()));
    text.resize(start + size);
    if (size > 0)
        std::memcpy(text.data() + start, data, std::size_t(size));
}

void appendUtf16(PagedArray<char> &text, QStringView utf16)
{
    // UTF-8 takes at most three bytes for each UTF-16 unit.
    const qsizetype start = text.size();
    if (start + 3 * utf16.size() > text.capacity())
        text.reserve(qMax(start + 3 * utf16.size(), 2 * text.capacity()));
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const char *const end = encoder.appendToBuffer(text.data() + start, utf16);
    text.resize(end - text.data());
}

} // namespace

QString FortunePool::at(qsizetype index) const
{
    const Span span = m_spans[qsizetype(slotOf(index)) - 1];
    return fromUtf8Exactly(QByteArrayView(m_text.data() + span.offset, span.length));
}

void FortunePool::append(QAnyStringView text)
{
    const qsizetype offset = m_text.size();
    text.visit([this](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QUtf8StringView>)
            appendUtf8(m_text, view.data(), view.size());
        else if constexpr (std::is_same_v<View, QStringView>)
            appendUtf16(m_text, view);
        else
            appendUtf16(m_text, QString(view));
    });
    m_spans.append({offset, m_text.size() - offset});
    if (m_tree.isEmpty())
        m_tree.append(0);
    const auto slot = std::size_t(m_spans.size());
    // The new node covers itself and the nodes below it that end inside its range.
    qsizetype live = 1;
    for (std::size_t child = slot - 1; child > slot - lowbit(slot); child -= lowbit(child))
        live += m_tree[qsizetype(child)];
    m_tree.append(live);
    if (slot >= 2 * m_topBit)
        m_topBit = m_topBit == 0 ? 1 : 2 * m_topBit;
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
    m_text = std::move(lines.m_text);
    m_spans = std::move(lines.m_spans);
    // With every item live, node i covers lowbit(i) of them: the tree is built in one pass.
    const qsizetype n = m_spans.size();
    m_tree.resize(n + 1);
    for (qsizetype i = 1; i <= n; ++i)
        m_tree[i] = qsizetype(lowbit(std::size_t(i)));
    m_topBit = highestPowerOfTwoIn(std::size_t(n));
    m_count = n;
}

void FortunePool::removeAt(qsizetype index)
{
    const std::size_t slot = slotOf(index);
    for (std::size_t i = slot; i < std::size_t(m_tree.size()); i += lowbit(i))
        --m_tree[qsizetype(i)];
    if (--m_count == 0)
        clear(); // the texts of drawn items are let go together, when the pool runs out
}

void FortunePool::clear()
{
    m_text.clear();
    m_spans.clear();
    m_tree.clear();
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
        if (next < std::size_t(m_tree.size()) && m_tree[qsizetype(next)] < remaining) {
            slot = next;
            remaining -= m_tree[qsizetype(next)];
        }
    }
    return slot + 1;
}

} // namespace fortunes
