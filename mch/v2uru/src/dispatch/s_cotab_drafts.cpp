// The drafts of a coordinate table: while the pointer moves, an element's
// number or the reference number stands under it, kept as the offset from
// its element or from the origin of the table's world.

#include "s_command_routines.h"

#include "v2uru_core/s_cotab_texts.h"

#include "d23bs_core/o_wcoord.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <type_traits>

namespace {

// The frame shared by both table drafts; offset_of supplies the one step that differs. It gets the
// parameter's own object, the snapped view point and the place for the result, and returns false
// when there is no offset.
template <class Offset>
void draft_offset(Zor_par* par, Zor_action* action, zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                  zor_boolean* changed, Offset offset_of)
{
    Zor_viewport_window* viewport = v2uru_draft_begin(par, action, second, changed);
    if (viewport == nullptr)
        return;
    auto* coordinate = dynamic_cast<D23bs_wcoord*>(par->get_object());
    GDGVector offset;
    // The object is opened only after the offset is known, so on failure the number keeps its
    // position and the flag stays false.
    if (coordinate == nullptr || !offset_of(coordinate, v2uru_draft_view_point(viewport, *second), &offset))
        return;
    Zor_key key;
    coordinate->access_val(key)->set_coord(offset);
    coordinate->update_val(key, false);
    v2uru_draft_changed(par, changed_nodes, changed);
}

}  // namespace

void measure_cotab_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                                 zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    // The parameter's object is passed on as the place by which the table entry is found.
    draft_offset(par, action, second, changed_nodes, changed, [&](Zor_object* place, const GDGVector& view, GDGVector* o) {
        return v2uru_cotab_number_offset(action, place, view, o);
    });
}

void measure_cotab_origpos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*,
                                     zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                     zor_boolean* changed)
{
    // The reference number belongs to the table as a whole, so the place is ignored here.
    draft_offset(par, action, second, changed_nodes, changed, [&](Zor_object*, const GDGVector& view, GDGVector* o) {
        return v2uru_cotab_reference_offset(action, view, o);
    });
}

// Both routines are registered as draft handlers in v2uru_install_command_routines; a changed
// signature stops the build here.
static_assert(std::is_same_v<decltype(&measure_cotab_pos_draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_cotab_origpos_draft_par), dia_draft_control_par_fn>);
