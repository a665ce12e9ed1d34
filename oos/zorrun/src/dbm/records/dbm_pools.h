#pragma once

// The record pools of the framework classes. Each fixed pool's record size
// is that of its class (sizeof, at the class's own alignment); a module
// class that adds data of its own gets a sized record instead.
//
// All pools take fresh records from one arena in the order they are made
// (see mem_record_arena), so that what is made together lies together; the
// lane selected (dbm/dbm_record_lanes.h) says where in the arena, and each
// pool reuses the records freed in the same lane.
//
// Sized records serve the classes whose instances differ in size (objects
// and values of the modules' classes, larger module actions and parameters):
// one pool per 8-byte size class up to dbm_sized_record_limit, the runtime
// allocator above. They carry no header, so the size must come back at the
// free (the sized delete of a class with a virtual destructor passes the
// size of the dynamic type). In the sanitizer build every record is a block
// of its own (see mem_fixed_rec_pool), so a use after free is still seen.

#include <cstddef>

enum class Dbm_pool { action, pars, object_pars, star_pars, event };

void* dbm_pool_new(Dbm_pool pool, std::size_t size);
void dbm_pool_free(Dbm_pool pool, void* record, std::size_t size) noexcept;

constexpr std::size_t dbm_sized_record_limit = 1024;

void* dbm_sized_new(std::size_t size);
void dbm_sized_free(void* record, std::size_t size) noexcept;
