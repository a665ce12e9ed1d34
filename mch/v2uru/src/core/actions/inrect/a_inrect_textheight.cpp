// The text height of the annotations in a rectangle (inrect_textheight):
// a dimension's and a symbol's own height property, the "scale" of the
// command that made a text or a variable, take the given length. What the
// length depends on, and what has no such parameter, is left alone.

#include "s_inrect_change.h"

#include "v2uru_core/v2uru_classes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"

#include "basic_core/s_event_dialog.h"
#include "basic_records/v_group_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cstring>

namespace {

struct Scale_search {
    Zor_par* found = nullptr;
};

// The parameter named "scale" of the action, by its node's name.
Zor_par* scale_par(Zor_action* action)
{
    Scale_search search;
    action->traverse_pars(
            [](Zor_par* p, void* data) {
                auto* s = static_cast<Scale_search*>(data);
                const zor_node_rec* node = p->get_node();
                if (s->found == nullptr && node != nullptr && node->name != nullptr &&
                    std::strcmp(node->name, "scale") == 0)
                    s->found = p;
            },
            &search);
    return search.found;
}

}  // namespace

void V2uru_inrect_textheight::EXECUTE(zor_boolean& ok)
{
    Zor_object* height = select_obj_par(&n_v2uru_inrect_textheight_height);
    Zor_par* list_par = find_par(&n_v2uru_inrect_textheight_elem_list);
    const auto* list = list_par != nullptr ? dynamic_cast<Basic_group_rec*>(list_par->get_value()) : nullptr;
    if (!ok || height == nullptr || list == nullptr)
        return;
    for (Zor_object* o = list->first(); o != nullptr; o = list->get_next_object(o)) {
        if (v2uru_inrect_skips(o, height))
            continue;
        const zor_node_rec* type = o->get_main_type();
        if (type == &n_v2uru_measure) {
            v2uru_inrect_change_property(o, &n_v2uru_measure_h, height);
        } else if (type == &n_v2uru_symbol) {
            v2uru_inrect_change_property(o, &n_v2uru_symbol_height, height);
        } else if (type == &n_v2uru_text || type == &n_d2con_variable) {
            Zor_action* creator = o->get_is_created_by();
            if (Zor_par* scale = creator != nullptr ? scale_par(creator) : nullptr)
                v2uru_inrect_change_action_par(o, scale, height);
        }
    }
    basic_event_dialog().redraw_all();
}
