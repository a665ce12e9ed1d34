// The plane sketch as a command. As with the contour sketch, the outline
// and the plane are made while the user gives the parameter `p`, with the
// other parameters as settings; the command reads what it was given and
// refuses a hatch distance too small to draw. The hatch defaults are
// shared with the plane tracing.

#include "actions/a_action.h"
#include "actions/a_hatch.h"

#include "d2con_core/d2con_classes.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "basic_records/v_selection_rec.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"

#include <numbers>

// Sets the default hatch distance of 3.5 in a length object. A null or an object of another class
// is left as it is, because the cast then gives null.
void d2con_init_hatch_distance(Zor_object* object)
{
    auto* length = dynamic_cast<D23bs_length*>(object);
    if (length == nullptr)
        return;
    Zor_key key;
    // The key filled by the access is the one the update needs, so both calls belong together;
    // without a record there is nothing to update.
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
        // A quarter of pi in radians, which is 45 degrees.
        r->set_value(std::numbers::pi / 4.0);
        angle->update_val(key, false);
    }
}

// Returns true without touching ok when the distance may be used; a refusal both reports and
// returns false, so a caller can rely on either.
bool d2con_hatch_distance_allowed(Zor_object* length, zor_boolean& ok)
{
    // No length at all is allowed, and so is a value exactly at the limit, since only a smaller
    // one is refused. The message below spells the minimum out as text, so it has to be changed
    // along with the constant.
    if (length == nullptr || !(d2con_length_value(length) < d2con_least_hatch_distance))
        return true;
    d2con_report(55, "Hatch line distance too small: minimum 0.025 mm", ok);
    return false;
}

// Makes no result here. Of the parameters read, only the hatch distance can make the command fail;
// the others have no influence on ok.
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
    // The return value is not needed, as a refusal reaches the caller through ok. A missing
    // distance passes.
    d2con_hatch_distance_allowed(distance, ok);
}

// The default does not depend on the action, and a parameter that has no object yet is passed over
// by the helper.
void D2con_plane_sketch_d::INIT_OBJ_PAR(Zor_action*) { d2con_init_hatch_distance(get_object()); }

void D2con_plane_sketch_a::INIT_OBJ_PAR(Zor_action*) { d2con_init_hatch_angle(get_object()); }
