#include "records/dbm_pools.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mem.h"

namespace {

// Made on first use and never destroyed: elements may still be freed while
// the program's static objects are torn down.
mem_fixed_rec_pool& pool(Dbm_pool which)
{
    switch (which) {
    case Dbm_pool::action: {
        static auto* p = new mem_fixed_rec_pool("action_pool", sizeof(Zor_action), 500);
        return *p;
    }
    case Dbm_pool::pars: {
        static auto* p = new mem_fixed_rec_pool("pars_pool", sizeof(Zor_sequence), 1000);
        return *p;
    }
    case Dbm_pool::object_pars: {
        static auto* p = new mem_fixed_rec_pool("object_pars_pool", sizeof(Zor_object_par), 1000);
        return *p;
    }
    case Dbm_pool::star_pars: {
        static auto* p = new mem_fixed_rec_pool("star_pars_pool", sizeof(Zor_star), 500);
        return *p;
    }
    case Dbm_pool::event:
    default: {
        static auto* p = new mem_fixed_rec_pool("event_pool", sizeof(Zor_event), 10);
        return *p;
    }
    }
}

}  // namespace

void* dbm_pool_new(Dbm_pool which, std::size_t size)
{
    mem_fixed_rec_pool& p = pool(which);
    return size <= p.record_size() ? p.mem_new() : mem_alloc(size);
}

void dbm_pool_free(Dbm_pool which, void* record, std::size_t size) noexcept
{
    if (record == nullptr)
        return;
    mem_fixed_rec_pool& p = pool(which);
    if (size <= p.record_size())
        p.mem_free(record);
    else
        mem_free(record);
}
