// The views met while a file is merged into a model with new numbers.

#include "file_io/fil_input.h"
#include "model_file/fil_state.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_object.h"

namespace {
std::vector<Fil_view_merge>& view_merges()
{
    static std::vector<Fil_view_merge> list;
    return list;
}
}  // namespace

void fil_add_view_merge(Zor_object* view, uint32_t stored_number, uint32_t number)
{
    if (view == nullptr || fil_rs().keep_numbers)
        return;
    zor_node_rec* type = dbm_basic_object_node("view");
    if (type == nullptr || !view->is_of_type(type))
        return;
    view_merges().push_back({view, stored_number, number});
}

const std::vector<Fil_view_merge>& fil_view_merge_list() { return view_merges(); }

void fil_free_view_merge_list()
{
    std::vector<Fil_view_merge>().swap(view_merges());
}
