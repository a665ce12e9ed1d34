/*
 * Ties five former node numbers to the model clip nodes that stand for them now. Registration and
 * the table handed to callers use the same rows, so a new row reaches both.
 */
#include "v2uru_core/s_former_numbers.h"

#include "v2uru_schema/v2uru_nodes_actions_output.h"

#include "dbm/nod_manage.h"

#include <iterator>

namespace {

// The index takes the low 14 bits and must stay below 16384 to keep out of the part above. Index
// 3155 gives 41320448 + 3155 = 41323603.
constexpr int32_t d2con_number(int32_t index) { return (2522 << 14) + index; }

const V2uru_former_number moved[] = {
    {d2con_number(3155), &n_v2uru_model_clip},       {d2con_number(3156), &n_v2uru_model_clip_res},
    {d2con_number(3157), &n_v2uru_model_clip_model}, {d2con_number(3158), &n_v2uru_model_clip_name},
    {d2con_number(3159), &n_v2uru_model_clip_view},
};

}  // namespace

const V2uru_former_number* v2uru_former_numbers(int* count)
{
    if (count != nullptr)
        *count = static_cast<int>(std::size(moved));
    return moved;
}

void v2uru_register_former_numbers()
{
    for (const V2uru_former_number& m : moved)
        nod_add_former_number(m.former, m.node);
}
