// The property parameters of a plane's fill: choosing a style that does not
// hatch completes the hatch distance and angle of the plane's construction
// (so that a later hatch has them), and the undefined fill colour is shown
// in the dialog as the hiding background colour and stored back as
// undefined.

#include "d2con_core/d2con_classes_objects.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_core_interfaces.h"

#include "basic_records/v_color.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include <numbers>

namespace {

constexpr double default_hatch_distance = 3.5;
constexpr double default_hatch_angle = std::numbers::pi / 4;

struct Hatch_pars {
    zor_node_rec* action;
    zor_node_rec* distance;
    zor_node_rec* angle;
};

constexpr Hatch_pars hatch_pars[] = {
    {&n_d2con_plane_ofelements, &n_d2con_plane_ofelements_d, &n_d2con_plane_ofelements_a},
    {&n_d2con_plane_onconstructi, &n_d2con_plane_onconstructi_d, &n_d2con_plane_onconstructi_a},
    {&n_d2con_plane_ofcontour, &n_d2con_plane_ofcontour_d, &n_d2con_plane_ofcontour_a},
    {&n_d2con_plane_circle, &n_d2con_plane_circle_d, &n_d2con_plane_circle_a},
};

bool par_set(Zor_action* action, zor_node_rec* node)
{
    const Zor_par* par = action->find_par(node);
    return par != nullptr && par->is_set();
}

void complete(Zor_action* action, zor_node_rec* node, zor_node_rec* type, double value)
{
    if (par_set(action, node))
        return;
    if (Zor_object* number = d23bs_create_number_object(type, action, 0, value, true, true))
        action->store_object_par(number, node);
}

bool dialog_or_kex(const Dbm_reason* reason)
{
    return reason == &dbm_pre_or_post_for_dialog || reason == &dbm_pre_or_post_for_kex;
}

// An existing plane being edited: its construction runs again.
bool edited(Zor_object* plane)
{
    const Zor_action* made = plane != nullptr ? plane->get_is_created_by() : nullptr;
    return made != nullptr && !made->first_exec_on();
}

uint32_t rgb_of(uint32_t word) { return word & 0x00FFFFFFu; }
// A colour word that is a colour: below the special marks or a hiding colour.
bool is_defined(uint32_t word) { return word < 0x01000000u || word > 0x01FFFFFFu; }


// Opens the colour for update and, when `change` says so, replaces it and
// gives the plane the new colour.
template <class Change>
void update_colour(Zor_par* par, Zor_object* plane, Change change)
{
    Zor_key key;
    auto* colour = dynamic_cast<Basic_color*>(par->access_value(key));
    if (colour != nullptr && change(colour)) {
        plane->SET_PROPERTY(&n_d2con_plane_fill_color, colour);
    }
    par->update_value(key);
}

}  // namespace

uint32_t d2con_hiding_background_color() { return d2con_core_display().hiding_background(); }

void D2con_plane_fill::POST_ACTION(Zor_object* object, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog) {
        (void)is_set();
        return;
    }
    const auto* style = dynamic_cast<const D23bs_fillstyle_rec*>(get_value());
    Zor_action* made = object != nullptr ? object->get_is_created_by() : nullptr;
    if (style == nullptr || made == nullptr || style->get_hatch() != D23bs_fillstyle_rec::hatch_no)
        return;
    for (const Hatch_pars& p : hatch_pars)
        if (made->get_node() == p.action) {
            complete(made, p.distance, &n_d23bs_length, default_hatch_distance);
            complete(made, p.angle, &n_d23bs_angle, default_hatch_angle);
        }
}

void D2con_plane_fill_color::PRE_ACTION(Zor_object* object, const Dbm_reason* reason)
{
    if (!dialog_or_kex(reason) || !edited(object))
        return;
    update_colour(this, object, [](Basic_color* colour) {
        if (is_defined(colour->data))
            return false;
        colour->data = d2con_hiding_background_color();
        return true;
    });
}

void D2con_plane_fill_color::POST_ACTION(Zor_object* object, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_file) {
        (void)is_set();
        return;
    }
    if (!dialog_or_kex(reason) || !edited(object) || !is_set())
        return;
    update_colour(this, object, [](Basic_color* colour) {
        if (rgb_of(colour->data) != rgb_of(d2con_hiding_background_color()))
            return false;
        colour->data = plane_rec::undefined_color;
        return true;
    });
}
