#pragma once

// Big memory blocks mapped from the system.

#include <cstddef>

// The size of the blocks that are mapped in huge pages.
constexpr std::size_t mem_big_block_bytes = std::size_t(2) << 20;

// A block of mem_big_block_bytes, aligned to its size, whose pages are
// mapped; null when it cannot be had. Give it back with std::free.
void* mem_map_big_block();

// A block that a living mem_map_ahead made ready, or null.
void* mem_take_mapped_ahead();
