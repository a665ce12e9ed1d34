#pragma once

// For the tests of the memory services: system allocations that fail.

// The next `after` system allocations succeed, every later one fails;
// -1 lets all succeed again.
void v3_mem_fail_system_allocations(int after);
// The size word in front of a block of v3_mem_alloc.
unsigned v3_mem_block_word(const void* block);
// Free blocks in the size class of `block_size` bytes.
int v3_mem_free_blocks(int block_size);
