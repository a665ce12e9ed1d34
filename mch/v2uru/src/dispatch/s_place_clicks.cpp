// The places of texts, symbols and coordinate tables given by a click: the
// click makes the point where it was given (as a point sketch makes it), so
// that an annotation stands where the user put it, never on whatever point
// lay nearest. A click right on a point (within its catch) takes that
// point, one on an element a point on it.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_schema/v2uru_nodes_actions_compatibility.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"

#include "d2con_display/s_sketch_click.h"

#include "dbm/zor_par.h"
#include "dialog/dia_par_dialogs.h"

#include <algorithm>
#include <iterator>

namespace {

// The point parameters that say where an annotation (or a part of its
// leader) stands; those that name the element a dimension or a symbol
// refers to pick it.
const zor_node_rec* const place_nodes[] = {
    &n_v2uru_text_absolute_pk,
    &n_v2uru_text_anglepos_pk,
    &n_v2uru_text_block_p,
    &n_v2uru_text_frame_pk,
    &n_v2uru_text_onelement_p,
    &n_v2uru_symbol_comment_bend,
    &n_v2uru_symbol_comment_end,
    &n_v2uru_symbol_form_start,
    &n_v2uru_symbol_form_bend,
    &n_v2uru_symbol_reference_start,
    &n_v2uru_symbol_reference_bend,
    &n_v2uru_symbol_raw_start,
    &n_v2uru_symbol_raw_end,
    &n_v2uru_symbol_section_star_section_seq_section_points,
    &n_v2uru_symbol_sectionline_star_section_seq_section_points,
    &n_v2uru_symbol_balloon_part_point,
    &n_v2uru_symbol_balcopy_part_point,
    &n_v2uru_symbol_weld_refpoint_p,
    &n_v2uru_measure_cotab_where,
};

class Place_clicks final : public Dia_object_click_interface {
public:
    Zor_object* object_at(Zor_par* par, Zor_action*, Zor_viewport_window* viewport, double x, double y) override
    {
        const zor_node_rec* node = par != nullptr ? par->get_node() : nullptr;
        if (node == nullptr || std::find(std::begin(place_nodes), std::end(place_nodes), node) == std::end(place_nodes))
            return nullptr;
        return ske_point_at_click(viewport, x, y);
    }
};

}  // namespace

void v2uru_install_place_clicks()
{
    static Place_clicks clicks;
    dia_install_object_click(&clicks, "v2uru dispatch");
}
