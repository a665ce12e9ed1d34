/*
 * Hands out unique numbers from the session's id manager or, while a temporary scope is open, from
 * a separate counter that leaves the manager alone. A caller can note the last number, and later
 * give back those made since.
 */
#include "dbm/dbm_ids.h"

#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "runtime/id_manager.h"

namespace {

// Session numbers stay below bit 28; temporary ones have bit 30 set and
// count on in the bits below it.
constexpr uint32_t temporary_space = 0x40000000u;
// A count rather than a flag, so that the end of an inner scope leaves an outer one in force.
int temporary_depth = 0;
uint32_t temporary_counter = 0;

}  // namespace

Dbm_temporary_numbers::Dbm_temporary_numbers(bool on) : on_(on)
{
    if (on_)
        ++temporary_depth;
}

Dbm_temporary_numbers::~Dbm_temporary_numbers()
{
    if (on_)
        --temporary_depth;
}

uint32_t dbm_new_unique_number()
{
    if (temporary_depth > 0) {
        // After 0x3fffffff the mask gives 0, which becomes 1: numbers then repeat from 0x40000001.
        temporary_counter = (temporary_counter + 1) & (temporary_space - 1);
        if (temporary_counter == 0)
            temporary_counter = 1;
        return temporary_space | temporary_counter;
    }
    return uint32_t(glob_id_manager.new_id());
}

uint32_t dbm_last_unique_number()
{
    return uint32_t(glob_id_manager.last_own_number());
}

bool dbm_take_back_unique_numbers(uint32_t mark)
{
    const uint32_t last = dbm_last_unique_number();
    // Numbers of another session, or more than a failed call makes: kept.
    constexpr uint32_t most = 4096;
    if (mark == 0 || last <= mark || (last >> 16) != (mark >> 16) || last - mark > most)
        return false;
    // All or nothing: with mark 0x50010 and last 0x50013, one of 0x50011 to 0x50013 still held, or
    // found as a node's marked number, keeps all three.
    for (uint32_t n = mark + 1; n <= last; ++n)
        if (dbm_number_held(n) || nod_find_node(int32_t(n | uint32_t(id_manager_class::marked_bit))) != nullptr)
            return false;
    return glob_id_manager.take_back_after(int32_t(mark));
}

void dbm_expand_number(uint32_t number, int32_t words[3], int32_t& counter)
{
    glob_id_manager.expand_object_number(int32_t(number), &words[0], &words[1], &words[2], &counter);
}

bool dbm_is_marked_session(uint32_t number)
{
    return glob_id_manager.is_marked_session(int32_t(number));
}
