// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/pagedarray.h"
#include "fortunes/pagedarray_p.h"

#include <windows.h>

#include <QtGlobal>

#include <cstdlib>

namespace fortunes::pages {

namespace {

// Windows gives no huge pages without a privilege that users lack: a block mapped on its own
// has the ordinary ones.
// A large block keeps this much address space ahead of it, which costs no memory, so that it
// grows in place as the file is read; one that outgrows it moves.
constexpr std::size_t reservedSpan = sizeof(void *) == 8 ? std::size_t(1) << 36 : 0;

std::size_t pageSize()
{
    static const std::size_t size = [] {
        SYSTEM_INFO info = {};
        GetSystemInfo(&info);
        return std::size_t(info.dwPageSize);
    }();
    return size;
}

bool commit(void *at, std::size_t bytes)
{
    return bytes == 0 || VirtualAlloc(at, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

// The address space reserved for the block at `data` past `from`, where nothing is committed.
std::size_t reservedAfter(void *data, std::size_t from)
{
    MEMORY_BASIC_INFORMATION region = {};
    auto *const at = static_cast<char *>(data) + from;
    if (VirtualQuery(at, &region, sizeof region) == 0 || region.AllocationBase != data
        || region.State != MEM_RESERVE)
        return 0;
    return region.RegionSize;
}

} // namespace

void *map(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    if (bytes < ownMapping)
        return heapBlock(bytes);
    const std::size_t size = roundUp(bytes, pageSize());
    void *data = VirtualAlloc(nullptr, qMax(size, reservedSpan), MEM_RESERVE, PAGE_NOACCESS);
    if (!data && size < reservedSpan) // a process whose address space is nearly taken
        data = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
    if (!data)
        throw std::bad_alloc();
    // Committed pages come zeroed.
    if (!commit(data, size)) {
        VirtualFree(data, 0, MEM_RELEASE);
        throw std::bad_alloc();
    }
    return data;
}

void *grow(void *data, std::size_t bytes, std::size_t grownBytes, std::size_t usedBytes)
{
    if (bytes >= ownMapping) {
        const std::size_t size = roundUp(bytes, pageSize());
        const std::size_t grownSize = roundUp(grownBytes, pageSize());
        if (grownSize <= size)
            return data;
        if (grownSize - size <= reservedAfter(data, size)) {
            if (!commit(static_cast<char *>(data) + size, grownSize - size))
                throw std::bad_alloc();
            return data;
        }
    }
    return movedBlock(data, bytes, grownBytes, usedBytes);
}

void *shrink(void *data, std::size_t bytes, std::size_t shrunkBytes)
{
    if (bytes < ownMapping)
        return data;
    const std::size_t size = roundUp(bytes, pageSize());
    const std::size_t shrunk = roundUp(shrunkSize(bytes, shrunkBytes), pageSize());
    // The memory goes back; the address space stays reserved, which costs nothing.
    if (shrunk < size)
        VirtualFree(static_cast<char *>(data) + shrunk, size - shrunk, MEM_DECOMMIT);
    return data;
}

void unmap(void *data, std::size_t bytes, std::size_t released)
{
    Q_UNUSED(released);
    if (bytes < ownMapping)
        std::free(data);
    else
        VirtualFree(data, 0, MEM_RELEASE);
}

std::size_t releaseFront(void *data, std::size_t bytes, std::size_t released, std::size_t toByte)
{
    if (bytes < ownMapping)
        return 0;
    const std::size_t to = toByte / pageSize() * pageSize();
    if (to <= released)
        return released;
    VirtualFree(static_cast<char *>(data) + released, to - released, MEM_DECOMMIT);
    return to;
}

} // namespace fortunes::pages
