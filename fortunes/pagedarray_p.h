// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// What the blocks' code shares across systems.
namespace fortunes::pages {

/// From a megabyte on, a block is mapped on its own; a smaller one is left to the heap, which
/// wastes less and which memory checkers watch.
inline constexpr std::size_t ownMapping = std::size_t(1024) * 1024;

[[nodiscard]] constexpr std::size_t roundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

/// `bytes` of fresh, zeroed memory from the heap, for a block smaller than ownMapping.
/// Throws std::bad_alloc when there is none.
[[nodiscard]] void *heapBlock(std::size_t bytes);

/// A block of `grownBytes` made anew, holding the first `usedBytes` of the block of `bytes` at
/// `data`, which is freed.
[[nodiscard]] void *movedBlock(void *data, std::size_t bytes, std::size_t grownBytes, std::size_t usedBytes);

} // namespace fortunes::pages
