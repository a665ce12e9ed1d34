// Colour in a rectangle: the group chosen (in the dialog by a rectangle,
// which then collects only the colourable types) takes the colour. The
// first colour of the colour table stands for the special colour 0. An
// instance of a user-defined object type takes it with the user objects
// nested in it; any other object is asked to take it and keeps its colour
// when it does not answer.

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_actions_inrect.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "basic_core/basic_glue.h"
#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "basic_core/v_user_rec.h"
#include "basic_records/v_color.h"
#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_rgb_list.h"

#include <vector>

namespace {

constexpr uint32_t rgb_bits = 0x00FFFFFFu;
// The word of the special colour 0 (the colour left undefined).
constexpr uint32_t special_colour_0 = 0x01000000u;

void colour_object(Zor_object* object, void* data);

// The user objects of an instance's own content, then the instance.
void colour_user_instance(Zor_object* object, uint32_t colour)
{
    Basic_user* user = cast_to_ref_basic_user(object);
    Basic_user_rec* content = user != nullptr ? user->content() : nullptr;
    if (content == nullptr)
        return;
    content->traverse_by_type(&n_basic_user, colour_object, &colour);
    content->colour = colour;
    basic_display().reeval_or_draw_first_time(object);
}

void colour_object(Zor_object* object, void* data)
{
    const uint32_t colour = *static_cast<uint32_t*>(data);
    if (object->get_flag(flag_user_type)) {
        colour_user_instance(object, colour);
        return;
    }
    D2con_color_event event{colour};
    if (object->handle_node_event(&n_d2con_inrect_color, &event))
        basic_display().reeval_or_draw_first_time(object);
}

}  // namespace

const std::vector<zor_node_rec*>& d2con_colourable_types()
{
    static const std::vector<zor_node_rec*> own = {
        &n_d2con_line,  &n_d2con_circle, &n_d2con_ellips,   &n_d2con_contour,   &n_d2con_plane, &n_d2con_spline,
        &n_d2con_vector, &n_d2con_world, &n_d2con_variable, &n_d2con_graphinst, &n_basic_user};
    static std::vector<zor_node_rec*> types;
    const std::vector<zor_node_rec*>& added = glob_globals_d2con().color_types;
    if (types.size() != own.size() + added.size()) {
        types = own;
        types.insert(types.end(), added.begin(), added.end());
    }
    return types;
}

void D2con_inrect_color_elem_list::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_key key;
    auto* group = dynamic_cast<Basic_group_rec*>(access_value(key));
    if (group != nullptr) {
        group->clear_allowed_types();
        for (zor_node_rec* type : d2con_colourable_types())
            dbm_add_to_nodelist(&group->allowed_types, type, true);
    }
    update_value(key);
}

void D2con_inrect_color::EXECUTE(zor_boolean& ok)
{
    zor_boolean found_colour = false, found_group = false;
    const auto* colour = dynamic_cast<const Basic_color*>(select_value_par(&n_d2con_inrect_color_color, found_colour));
    const auto* group = dynamic_cast<const Basic_group_rec*>(select_value_par(&n_d2con_inrect_color_elem_list, found_group));
    if (colour == nullptr || group == nullptr) {
        ok = false;
        return;
    }
    uint32_t word = colour->data;
    uint32_t first = 0;
    if (col_get_color_by_number(0, &first) && (first & rgb_bits) == (word & rgb_bits)) {
        word = special_colour_0;
    }
    group->traverse_by_type(nullptr, colour_object, &word);
}
