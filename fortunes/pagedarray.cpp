// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/pagedarray.h"
#include "fortunes/pagedarray_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace fortunes::pages {

void *heapBlock(std::size_t bytes)
{
    void *const data = std::calloc(bytes, 1);
    if (!data)
        throw std::bad_alloc();
    return data;
}

void *movedBlock(void *data, std::size_t bytes, std::size_t grownBytes, std::size_t usedBytes)
{
    void *const grown = map(grownBytes);
    if (usedBytes > 0)
        std::memcpy(grown, data, usedBytes);
    unmap(data, bytes);
    return grown;
}

std::size_t shrunkSize(std::size_t bytes, std::size_t shrunkBytes)
{
    // A block mapped on its own stays one, however little it keeps.
    return bytes < ownMapping ? bytes : std::max(shrunkBytes, ownMapping);
}

} // namespace fortunes::pages
