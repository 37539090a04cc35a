// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/pagedarray.h"
#include "fortunes/pagedarray_p.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace fortunes::pages {

namespace {

constexpr std::size_t hugePage = std::size_t(2) * 1024 * 1024;
// From half a huge page on, one huge page is cheaper than the small pages it replaces:
// zeroing two megabytes costs less than faulting in one of them page by page.
static_assert(ownMapping == hugePage / 2);

} // namespace

void *map(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    // Huge pages cover only whole, aligned stretches of a mapping: less than half of one is
    // left to the heap, which wastes less and which memory checkers watch.
    if (bytes < ownMapping)
        return heapBlock(bytes);
    const std::size_t size = roundUp(bytes, hugePage);
    // Map a huge page more than needed, then give back what lies outside the aligned part.
    void *const mapped =
        mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto *const start = static_cast<char *>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    char *const aligned = start + (roundUp(address, hugePage) - address);
    if (aligned != start)
        munmap(start, std::size_t(aligned - start));
    if (const std::size_t after = std::size_t(start + size + hugePage - (aligned + size)); after > 0)
        munmap(aligned + size, after);
#ifdef MADV_HUGEPAGE
    madvise(aligned, size, MADV_HUGEPAGE); // advice only: without it, ordinary pages serve
#endif
    return aligned;
}

void *grow(void *data, std::size_t bytes, std::size_t grownBytes, std::size_t usedBytes)
{
    if (bytes >= ownMapping) {
        const std::size_t size = roundUp(bytes, hugePage);
        const std::size_t grownSize = roundUp(grownBytes, hugePage);
        if (grownSize == size)
            return data;
        void *const moved = mremap(data, size, grownSize, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(moved, grownSize, MADV_HUGEPAGE);
#endif
        return moved;
    }
    return movedBlock(data, bytes, grownBytes, usedBytes);
}

void *shrink(void *data, std::size_t bytes, std::size_t shrunkBytes)
{
    if (bytes < ownMapping)
        return data;
    const std::size_t size = roundUp(bytes, hugePage);
    const std::size_t shrunk = roundUp(shrunkSize(bytes, shrunkBytes), hugePage);
    if (shrunk < size)
        munmap(static_cast<char *>(data) + shrunk, size - shrunk);
    return data;
}

void unmap(void *data, std::size_t bytes, std::size_t released)
{
    if (bytes < ownMapping)
        std::free(data);
    else
        munmap(static_cast<char *>(data) + released, roundUp(bytes, hugePage) - released);
}

std::size_t releaseFront(void *data, std::size_t bytes, std::size_t released, std::size_t toByte)
{
    if (bytes < ownMapping)
        return 0;
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t to = toByte / page * page;
    if (to <= released)
        return released;
    munmap(static_cast<char *>(data) + released, to - released);
    return to;
}

} // namespace fortunes::pages
