// The contour sketch as a command. Its outline is made while the user
// gives the parameter `p`: the sketch input reads the other parameters as
// its settings and makes the points, lines, arcs and the contour of
// elements as the clicks come. The command itself reads what it was given
// and keeps nothing: the contour holds the outline, and the command is
// dropped after it.

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/d2con_classes_actions_plane.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_selection_rec.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"

void D2con_contour_sketch::EXECUTE(zor_boolean& ok)
{
    zor_boolean given = false;
    [[maybe_unused]] const auto* z = dynamic_cast<D23bs_length*>(select_obj_par(&n_d2con_contour_sketch_z));
    [[maybe_unused]] const auto* spec =
        dynamic_cast<D23bs_styletype_rec*>(select_value_par(&n_d2con_contour_sketch_spec, given));
    [[maybe_unused]] const auto* relative =
        dynamic_cast<Basic_boolean*>(select_value_par(&n_d2con_contour_sketch_relorpol, given));
    [[maybe_unused]] const auto* snap = dynamic_cast<D23bs_angle*>(select_obj_par(&n_d2con_contour_sketch_snapangle));
    [[maybe_unused]] const auto* start_at_first =
        dynamic_cast<Basic_boolean*>(select_value_par(&n_d2con_contour_sketch_orpoint, given));
    [[maybe_unused]] const auto* click =
        dynamic_cast<Basic_selection_rec*>(select_value_par(&n_d2con_contour_sketch_p, given));
    (void)ok;
}

namespace {

// The dialog offers the first click as the outline's first corner: a user
// who clicks the corners and back on the first gets every side. Switched
// off, the first click only gives the origin of the offsets.
void propose_start_at_first_click(Zor_par* par)
{
    Zor_key key;
    if (auto* value = dynamic_cast<Basic_boolean*>(par->access_value(key)))
        value->data = true;
    par->update_value(key);
}

}  // namespace

void D2con_contour_sketch_orpoint::INIT_VAL_PAR(Zor_action*) { propose_start_at_first_click(this); }

// The plane sketch outlines its plane the same way.
void D2con_plane_sketch_orpoint::INIT_VAL_PAR(Zor_action*) { propose_start_at_first_click(this); }
