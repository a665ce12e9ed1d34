#pragma once

// The record pools of the framework classes. Each pool's record size is
// that of its class (sizeof); a module class that adds data of its own gets
// a block of the runtime allocator instead.

#include <cstddef>

enum class Dbm_pool { action, pars, object_pars, star_pars, event };

void* dbm_pool_new(Dbm_pool pool, std::size_t size);
void dbm_pool_free(Dbm_pool pool, void* record, std::size_t size) noexcept;
