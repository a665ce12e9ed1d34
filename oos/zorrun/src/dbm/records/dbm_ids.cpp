#include "dbm/dbm_ids.h"

#include "runtime/id_manager.h"

namespace {

// Session numbers stay below bit 28; temporary ones have bit 30 set and
// count on in the bits below it.
constexpr uint32_t temporary_space = 0x40000000u;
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
        temporary_counter = (temporary_counter + 1) & (temporary_space - 1);
        if (temporary_counter == 0)
            temporary_counter = 1;
        return temporary_space | temporary_counter;
    }
    return uint32_t(glob_id_manager.new_id());
}

void dbm_expand_number(uint32_t number, int32_t words[3], int32_t& counter)
{
    glob_id_manager.expand_object_number(int32_t(number), &words[0], &words[1], &words[2], &counter);
}

bool dbm_is_marked_session(uint32_t number)
{
    return glob_id_manager.is_marked_session(int32_t(number));
}
