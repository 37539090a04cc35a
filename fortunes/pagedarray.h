// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace fortunes {

namespace pages {

/// `bytes` of fresh, zeroed memory; a large block is mapped on its own, in huge pages where
/// the system gives them.
/// Throws std::bad_alloc when the system has none to give.
[[nodiscard]] void *map(std::size_t bytes);
/// Makes a block of `bytes` hold `grownBytes`, keeping its first `usedBytes`; a block mapped
/// on its own grows in place or moves its pages, without copying them. Throws std::bad_alloc
/// when the system has no room for it.
[[nodiscard]] void *grow(void *data, std::size_t bytes, std::size_t grownBytes, std::size_t usedBytes);
/// Makes a block of `bytes` hold `shrunkBytes` or a little more, keeping what lies before;
/// a block mapped on its own gives the system back the memory and the address space past
/// that.
[[nodiscard]] void *shrink(void *data, std::size_t bytes, std::size_t shrunkBytes);
/// Frees a block of `bytes`, of which the first `released` were given back already.
void unmap(void *data, std::size_t bytes, std::size_t released = 0);
/// Gives the system back the whole pages of a block of `bytes` that lie before `toByte`, their
/// memory and their address space, past the first `released` given back already: they must
/// not be touched again. Returns how many bytes from the start are given back now. A block
/// kept on the heap keeps them all.
[[nodiscard]] std::size_t releaseFront(void *data, std::size_t bytes, std::size_t released,
                                       std::size_t toByte);
/// How many bytes a block that holds `bytes` stands for, at the least, once shrunk.
[[nodiscard]] std::size_t shrunkSize(std::size_t bytes, std::size_t shrunkBytes);

} // namespace pages

/// A growable array of plain values in memory mapped for it alone.
///
/// Most of what loading a large fortune file costs is the first touch of fresh pages. In
/// memory of its own an array can ask for huge pages, so that a file of many megabytes
/// costs a few dozen page faults rather than thousands.
template <typename T> class PagedArray
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PagedArray() = default;
    PagedArray(const PagedArray &) = delete;
    PagedArray &operator=(const PagedArray &) = delete;
    PagedArray(PagedArray &&other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_size(std::exchange(other.m_size, 0))
        , m_capacity(std::exchange(other.m_capacity, 0))
        , m_released(std::exchange(other.m_released, 0))
    {}
    PagedArray &operator=(PagedArray &&other) noexcept
    {
        PagedArray gone(std::move(*this));
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_released, other.m_released);
        return *this;
    }
    ~PagedArray() { pages::unmap(m_data, std::size_t(m_capacity) * sizeof(T), m_released); }

    [[nodiscard]] T *data() { return m_data; }
    [[nodiscard]] const T *data() const { return m_data; }
    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] qsizetype capacity() const { return m_capacity; }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }
    [[nodiscard]] T &operator[](qsizetype index) { return m_data[index]; }
    [[nodiscard]] const T &operator[](qsizetype index) const { return m_data[index]; }

    /// Makes room for `capacity` values in all; what is there moves along.
    void reserve(qsizetype capacity)
    {
        if (capacity <= m_capacity)
            return;
        // More values than a 32-bit system's sizes can count the bytes of.
        if (std::size_t(capacity) > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        m_data =
            static_cast<T *>(pages::grow(m_data, std::size_t(m_capacity) * sizeof(T),
                                         std::size_t(capacity) * sizeof(T), std::size_t(m_size) * sizeof(T)));
        m_capacity = capacity;
    }
    /// Sets the size; values past the old size are zero the first time they are reached.
    void resize(qsizetype size)
    {
        reserve(size);
        m_size = size;
    }
    /// Makes room for at least `capacity` values, at least doubling what there is, so that
    /// growing bit by bit moves each value only a few times.
    void reserveGrowing(qsizetype capacity)
    {
        if (capacity > m_capacity)
            reserve(qMax(capacity, m_capacity < 16 ? 16 : 2 * m_capacity));
    }
    /// Makes room for at least `capacity` values, at least `step` more than there is room
    /// for, so that an array grown to the size of a file it is made from moves a bounded
    /// number of times and never takes much more address space than it ends up needing.
    void reserveInSteps(qsizetype capacity, qsizetype step)
    {
        if (capacity > m_capacity)
            reserve(qMax(capacity, m_capacity + step));
    }
    /// Sets the size to `size`, no more than it is, and gives back the room past it.
    void shrink(qsizetype size)
    {
        m_size = size;
        m_data = static_cast<T *>(
            pages::shrink(m_data, std::size_t(m_capacity) * sizeof(T), std::size_t(size) * sizeof(T)));
        m_capacity =
            qsizetype(pages::shrunkSize(std::size_t(m_capacity) * sizeof(T), std::size_t(size) * sizeof(T))
                      / sizeof(T));
    }
    void append(const T &value)
    {
        reserveGrowing(m_size + 1);
        m_data[m_size++] = value;
    }
    /// Copies `count` values to the end, growing as a single append does.
    void append(const T *values, qsizetype count)
    {
        reserveGrowing(m_size + count);
        std::copy_n(values, count, m_data + m_size);
        m_size += count;
    }
    void clear() { *this = PagedArray(); }
    /// Lets the memory and the address space of the values before `to` go while the array
    /// stays: what has been read for the last time need not stay while the rest is worked on.
    /// Those values must not be touched again, nor the array grown or shrunk; the system may
    /// hand their addresses to another array.
    void releaseFront(qsizetype to)
    {
        m_released = pages::releaseFront(m_data, std::size_t(m_capacity) * sizeof(T), m_released,
                                         std::size_t(to) * sizeof(T));
    }

private:
    T *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    std::size_t m_released = 0; // bytes at the start given back to the system
};

} // namespace fortunes
