// The plane sketch as a command. As with the contour sketch, the outline
// and the plane are made while the user gives the parameter `p`, with the
// other parameters as settings; the command reads what it was given and
// refuses a hatch distance too small to draw. The hatch defaults are
// shared with the plane tracing. In the dialog a plane without a chosen
// fill colour shows the background colour in its place, and choosing a
// fill without hatch lines gives the command the default hatch distance
// and angle where none is set, as the plane's own fill property does.

#include "actions/common/a_action.h"
#include "actions/planes/a_hatch.h"

#include "d2con_core/d2con_classes_actions_plane.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "basic_records/v_selection_rec.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"

#include <numbers>

void d2con_init_hatch_distance(Zor_object* object)
{
    auto* length = dynamic_cast<D23bs_length*>(object);
    if (length == nullptr)
        return;
    Zor_key key;
    if (D23bs_len_rec* r = length->access_val(key)) {
        r->set_in_unit(3.5);
        length->update_val(key, false);
    }
}

void d2con_init_hatch_angle(Zor_object* object)
{
    auto* angle = dynamic_cast<D23bs_angle*>(object);
    if (angle == nullptr)
        return;
    Zor_key key;
    if (D23bs_an_rec* r = angle->access_val(key)) {
        r->set_value(std::numbers::pi / 4.0);
        angle->update_val(key, false);
    }
}

bool d2con_hatch_distance_allowed(Zor_object* length, zor_boolean& ok)
{
    if (length == nullptr || !(d2con_length_value(length) < d2con_least_hatch_distance))
        return true;
    d2con_report(55, "Hatch line distance too small: minimum 0.025 mm", ok);
    return false;
}

void D2con_plane_sketch::EXECUTE(zor_boolean& ok)
{
    zor_boolean given = false;
    [[maybe_unused]] const auto* z = dynamic_cast<D23bs_length*>(select_obj_par(&n_d2con_plane_sketch_z));
    [[maybe_unused]] const auto* colour =
        dynamic_cast<Basic_color*>(select_value_par(&n_d2con_plane_sketch_fill_color, given));
    [[maybe_unused]] const auto* fill =
        dynamic_cast<D23bs_fillstyle_rec*>(select_value_par(&n_d2con_plane_sketch_fill, given));
    Zor_object* distance = select_obj_par(&n_d2con_plane_sketch_d);
    [[maybe_unused]] const auto* angle = dynamic_cast<D23bs_angle*>(select_obj_par(&n_d2con_plane_sketch_a));
    [[maybe_unused]] const auto* spec =
        dynamic_cast<D23bs_styletype_rec*>(select_value_par(&n_d2con_plane_sketch_spec, given));
    [[maybe_unused]] const auto* relative =
        dynamic_cast<Basic_boolean*>(select_value_par(&n_d2con_plane_sketch_relorpol, given));
    [[maybe_unused]] const auto* snap = dynamic_cast<D23bs_angle*>(select_obj_par(&n_d2con_plane_sketch_snapangle));
    [[maybe_unused]] const auto* start_at_first =
        dynamic_cast<Basic_boolean*>(select_value_par(&n_d2con_plane_sketch_orpoint, given));
    [[maybe_unused]] const auto* click =
        dynamic_cast<Basic_selection_rec*>(select_value_par(&n_d2con_plane_sketch_p, given));
    d2con_hatch_distance_allowed(distance, ok);
}

void D2con_plane_sketch_d::INIT_OBJ_PAR(Zor_action*) { d2con_init_hatch_distance(get_object()); }

void D2con_plane_sketch_a::INIT_OBJ_PAR(Zor_action*) { d2con_init_hatch_angle(get_object()); }

bool d2con_fill_color_is_special2(uint32_t colour)
{
    constexpr uint32_t rgb = 0x00FFFFFFu;
    return (colour & rgb) == (d2con_hiding_background_color() & rgb);
}

namespace {

// In the dialog of a plane sketch run again, its fill colour (none while
// unset) becomes the colour word when `change` says so.
template <class Change>
void replace_colour(Zor_par* par, Zor_action* action, const Dbm_reason* reason, Change change, uint32_t word)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog || action->first_exec_on())
        return;
    zor_boolean given = false;
    const auto* colour = dynamic_cast<const Basic_color*>(action->select_value_par(par->get_node(), given));
    if (!change(par->is_set() ? colour : nullptr))
        return;
    Basic_color replaced;
    replaced.data = word;
    action->store_value_par(&replaced, par->get_node());
}

// A colour word that is a colour: below the special marks or a hiding colour.
bool defined(uint32_t word) { return word < 0x01000000u || word > 0x01FFFFFFu; }

// Stores the value the parameter holds again, as given.
zor_boolean store_again(Zor_par* par)
{
    Zor_key key;
    if (par->access_value(key) == nullptr)
        return false;
    par->update_value(key);
    return true;
}

}  // namespace

void D2con_plane_sketch_fill_color::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    replace_colour(
        this, action, reason, [](const Basic_color* colour) { return colour == nullptr || !defined(colour->data); },
        d2con_hiding_background_color());
}

void D2con_plane_sketch_fill_color::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    replace_colour(
        this, action, reason,
        [](const Basic_color* colour) { return colour != nullptr && d2con_fill_color_is_special2(colour->data); },
        plane_rec::undefined_color);
}

zor_boolean D2con_plane_sketch_fill_color::SKIP(Zor_action*) { return store_again(this); }

void D2con_plane_sketch_fill::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog || !is_set())
        return;
    Zor_key key;
    const auto* fill = dynamic_cast<D23bs_fillstyle_rec*>(access_value(key));
    key = Zor_key();
    if (fill == nullptr || fill->get_hatch() != D23bs_fillstyle_rec::hatch_no)
        return;
    if (action->select_obj_par(&n_d2con_plane_sketch_d) == nullptr)
        action->store_object_par(d23bs_create_number_object(&n_d23bs_length, nullptr, 0, 3.5, false, true),
                                 &n_d2con_plane_sketch_d);
    if (action->select_obj_par(&n_d2con_plane_sketch_a) == nullptr)
        action->store_object_par(
            d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, std::numbers::pi / 4.0, false, true),
            &n_d2con_plane_sketch_a);
}

zor_boolean D2con_plane_sketch_fill::SKIP(Zor_action*) { return store_again(this); }
