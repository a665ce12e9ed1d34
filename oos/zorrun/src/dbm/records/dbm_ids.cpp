#include "dbm/dbm_ids.h"

#include "runtime/id_manager.h"

uint32_t dbm_new_unique_number()
{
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
