#include "records/dbm_pools.h"

#include "dbm/dbm_record_lanes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mem.h"

#include <array>
#include <iterator>
#include <cstdio>

namespace {

// Classes 8 bytes apart: a record of an odd multiple of 8 bytes cannot be
// of a type aligned to more than 8 (a type's size is a multiple of its
// alignment), so it needs no 16-byte class (a 120-byte object takes 120
// bytes, not 128).
constexpr std::size_t size_step = 8;
constexpr std::size_t size_classes = dbm_sized_record_limit / size_step;

// Made on first use and never destroyed: elements may still be freed while
// the program's static objects are torn down. Reached through plain arrays,
// as every record of a model comes from one of them.
constinit mem_fixed_rec_pool* fixed_pools[5] = {};
constinit mem_fixed_rec_pool* sized_pools[size_classes] = {};

// Every pool takes its fresh records from one arena, in the order they are
// made: an object, its action, the action's parameters and their values lie
// side by side, as they are read and walked together.
mem_record_arena& arena()
{
    static auto* a = new mem_record_arena("model records");
    return *a;
}

[[gnu::noinline]] mem_fixed_rec_pool& make_pool(Dbm_pool which)
{
    mem_fixed_rec_pool*& p = fixed_pools[static_cast<int>(which)];
    switch (which) {
    case Dbm_pool::action:
        p = new mem_fixed_rec_pool("action_pool", sizeof(Zor_action), alignof(Zor_action), arena());
        break;
    case Dbm_pool::pars:
        p = new mem_fixed_rec_pool("pars_pool", sizeof(Zor_sequence), alignof(Zor_sequence), arena());
        break;
    case Dbm_pool::object_pars:
        p = new mem_fixed_rec_pool("object_pars_pool", sizeof(Zor_object_par), alignof(Zor_object_par), arena());
        break;
    case Dbm_pool::star_pars:
        p = new mem_fixed_rec_pool("star_pars_pool", sizeof(Zor_star), alignof(Zor_star), arena());
        break;
    case Dbm_pool::event:
    default:
        p = new mem_fixed_rec_pool("event_pool", sizeof(Zor_event), alignof(Zor_event), arena());
        break;
    }
    return *p;
}

mem_fixed_rec_pool& pool(Dbm_pool which)
{
    mem_fixed_rec_pool* p = fixed_pools[static_cast<int>(which)];
    return p != nullptr ? *p : make_pool(which);
}

// The pool of records of `size` bytes (1 .. dbm_sized_record_limit), made on
// first use and never destroyed, like the fixed pools.
[[gnu::noinline]] mem_fixed_rec_pool& make_sized_pool(std::size_t index)
{
    const std::size_t record = (index + 1) * size_step;
    char name[32];
    std::snprintf(name, sizeof name, "records_%zu", record);
    const std::size_t alignment = record % alignof(std::max_align_t) == 0 ? alignof(std::max_align_t) : size_step;
    sized_pools[index] = new mem_fixed_rec_pool(name, record, alignment, arena());
    return *sized_pools[index];
}

mem_fixed_rec_pool& sized_pool(std::size_t size)
{
    const std::size_t index = (size + size_step - 1) / size_step - 1;
    mem_fixed_rec_pool* p = sized_pools[index];
    return p != nullptr ? *p : make_sized_pool(index);
}

}  // namespace

void* dbm_pool_new(Dbm_pool which, std::size_t size)
{
    mem_fixed_rec_pool& p = pool(which);
    return size <= p.record_size() ? p.mem_new() : dbm_sized_new(size);
}

void dbm_pool_free(Dbm_pool which, void* record, std::size_t size) noexcept
{
    if (record == nullptr)
        return;
    mem_fixed_rec_pool& p = pool(which);
    if (size <= p.record_size())
        p.mem_free(record);
    else
        dbm_sized_free(record, size);
}

void* dbm_sized_new(std::size_t size)
{
    if (size == 0)
        size = 1;
    return size <= dbm_sized_record_limit ? sized_pool(size).mem_new() : mem_alloc(size);
}

void dbm_sized_free(void* record, std::size_t size) noexcept
{
    if (record == nullptr)
        return;
    if (size == 0)
        size = 1;
    if (size <= dbm_sized_record_limit)
        sized_pool(size).mem_free(record);
    else
        mem_free(record);
}

int dbm_select_record_lane(int lane) noexcept
{
    static_assert(dbm_record_lanes == mem_record_arena::lanes);
    mem_record_arena& a = arena();
    const int before = a.lane();
    if (lane < 0 || lane >= dbm_record_lanes || lane == before)
        return before;
    // Each pool's free list goes with the lane it was filled in.
    static constinit void* parked[dbm_record_lanes][std::size(fixed_pools) + size_classes] = {};
    std::size_t i = 0;
    for (mem_fixed_rec_pool* p : fixed_pools) {
        if (p != nullptr)
            parked[before][i] = p->exchange_free_list(parked[lane][i]);
        ++i;
    }
    for (mem_fixed_rec_pool* p : sized_pools) {
        if (p != nullptr)
            parked[before][i] = p->exchange_free_list(parked[lane][i]);
        ++i;
    }
    a.select_lane(lane);
    return before;
}
