#pragma once

// The V3 system's record pools and allocators.

#include <cstddef>
#include <cstdint>

// Two families of memory services:
//
// Runtime pools (pool_*) hold the records of the run-time tables, the
// elements and their values. A fixed pool hands out records of one size
// from blocks of first-count records, then later-count records a block,
// and takes freed records back on a free list (it is the runtime's
// mem_fixed_rec_pool under a mem_chunk_rule); a variable pool cuts records
// of any size from blocks and frees nothing singly (mem_pool_class under a
// mem_scratch_rule). pool_reinit forgets every record of a fixed pool and
// reuses its blocks in chain order. Misuse
// (no pool, the wrong kind) and exhausted memory end the program with
// status 4; exhausted memory first gives up the emergency pool and writes
// the crash file.
//
// The general allocator (v3_mem_alloc) serves the V3 interpreter: blocks
// carry an 8-byte header whose first word is the block size ORed with the
// size flag 0x50000000; blocks up to 7992 bytes (headers included) go back
// to free lists of 999 size classes of 8 bytes, larger ones to the system.
// Named chunk pools and named fixed-record pools take their blocks from it.
//
// Every size is rounded up to a multiple of 8, so every record is 8-byte
// aligned. Nothing is cleared.

struct v3_pool;

// ---- Runtime pools ----------------------------------------------------------
v3_pool* pool_init(bool fixed, int32_t first_count, int32_t later_count, int32_t record_size);
void* pool_new_record(v3_pool* pool);
void* pool_new_var_record(v3_pool* pool, int32_t size);
// Puts the record back and nulls the caller's pointer; 0 for a null pointer.
int pool_free_record(v3_pool* pool, void** record);
// A fixed pool starts again at its first block; 0 (and nothing) for a variable pool.
int pool_reinit(v3_pool* pool);
// Frees the pool and nulls the handle when no record is in use or `force`;
// otherwise keeps it and answers the number of records in use.
int pool_free_pool(v3_pool** pool, bool force);
// Records of a fixed pool handed out and not freed.
int32_t pool_in_use(const v3_pool* pool);
// The rounded record size of a fixed pool.
int32_t pool_record_size(const v3_pool* pool);

// A block from the system of the size rounded up to 8; null when none.
void* mem_malloc(std::size_t size);
void v3_mem_free(void* block);

// The chunk allocator: blocks of up to 100000 bytes that live as long as
// the program.
void v3_mem_chunk_init();
void* v3_mem_chunk_alloc(std::size_t size);

// ---- The general allocator --------------------------------------------------
void* v3_mem_alloc(std::size_t size);
void v3_mem_release(void* block);
// Answers the previous setting.
bool v3_mem_set_debug(bool on);
void v3_mem_analyse();

// A named chunk pool: blocks cut from chunks of `block size` bytes, released
// all together.
struct v3_chunk_pool {
    struct Block;
    Block* current = nullptr;
    int32_t block_size = 0;
    char name[32] = {};
};
void v3_chunk_pool_init(v3_chunk_pool* pool, int32_t block_size, const char* name);
void* v3_chunk_pool_alloc(v3_chunk_pool* pool, std::size_t size);
void v3_chunk_pool_release(v3_chunk_pool* pool);

// A named fixed-record pool. A block of payload P and record size R holds
// at most P / R - 1 records when R divides P.
struct v3_record_pool {
    struct Block;
    Block* current = nullptr;
    int32_t payload = 0;
    int32_t record_size = 0;
    char name[32] = {};
    void* free_list = nullptr;
};
void v3_record_pool_init(v3_record_pool* pool, int32_t record_size, int32_t record_count, const char* name);
void* v3_record_pool_alloc(v3_record_pool* pool);
void v3_record_pool_free(v3_record_pool* pool, void* record);
void v3_record_pool_release(v3_record_pool* pool);

// The bytes that all named pools released so far held.
long v3_mem_released_total();
