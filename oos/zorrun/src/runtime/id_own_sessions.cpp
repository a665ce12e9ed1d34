#include "runtime/id_own_sessions.h"

#include "runtime/id_manager.h"

namespace {

constexpr int32_t counter_mask = 0xffff;
constexpr int32_t index_mask = 0xfff;

bool is_own_index(int index)
{
    return glob_id_manager.is_own_number(static_cast<int32_t>(index) << 16);
}

}  // namespace

int32_t id_own_session_ordinal(int32_t number)
{
    if (number == 0 || !glob_id_manager.is_own_number(number))
        return -1;
    const int index = (number >> 16) & index_mask;
    int32_t ordinal = 0;
    for (int i = 0; i < index; ++i)
        if (is_own_index(i))
            ++ordinal;
    return ordinal;
}

int32_t id_number_in_own_session(int32_t ordinal, int32_t counter)
{
    if (ordinal < 0 || counter <= 0 || counter > counter_mask)
        return 0;
    const int count = glob_id_manager.session_count();
    for (int i = 0; i < count && i <= index_mask; ++i)
        if (is_own_index(i) && ordinal-- == 0)
            return static_cast<int32_t>(i) << 16 | counter;
    return 0;
}
