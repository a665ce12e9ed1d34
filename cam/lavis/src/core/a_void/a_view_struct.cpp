// The five commands that change only what a structure window shows: their
// picks go to the structure windows on the display, which expand, collapse,
// centre, turn or detail their trees.

#include "lavis_core/lavis_classes_actions_lavis.h"

#include "lavis_core/s_display.h"

#include "basic_records/v_selection_rec.h"
#include "lavis_schema/lavis_nodes_actions_lavis.h"

#include "dbm/zor_action.h"

namespace {

// A value that is no Basic_selection_rec comes back as null. The flag `found` is not passed on, so
// a null pointer is the only sign of a missing pick the display side gets.
const Basic_selection_rec* pick(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<const Basic_selection_rec*>(action->select_value_par(node, found));
}

// A null `second` marks a command with one pick. The flag ok goes on by reference, so a refusal on
// the display side becomes the command's own result.
void run(Zor_action* action, Lavis_view_command command, zor_node_rec* first, zor_node_rec* second,
         zor_boolean& ok)
{
    if (!ok)
        return;
    lavis_display().view_command(command, pick(action, first), second != nullptr ? pick(action, second) : nullptr,
                                 ok);
}

}  // namespace

void Lavis_view_showsubstruct::EXECUTE(zor_boolean& ok)
{
    run(this, Lavis_view_command::show_substructure, &n_lavis_view_showsubstruct_node, nullptr, ok);
}

void Lavis_view_expandstruct1::EXECUTE(zor_boolean& ok)
{
    run(this, Lavis_view_command::expand_one_level, &n_lavis_view_expandstruct1_node, nullptr, ok);
}

void Lavis_view_togglestruct::EXECUTE(zor_boolean& ok)
{
    run(this, Lavis_view_command::toggle_direction, &n_lavis_view_togglestruct_vp, nullptr, ok);
}

void Lavis_viewport_detailstr::EXECUTE(zor_boolean& ok)
{
    // The one command that names a second node; the order counts, since view_command receives the
    // overview's pick as first and the detail's as second.
    run(this, Lavis_view_command::make_detail, &n_lavis_viewport_detailstr_overview_vp_rect,
        &n_lavis_viewport_detailstr_detail_vp, ok);
}

void Lavis_view_centerstruct::EXECUTE(zor_boolean& ok)
{
    run(this, Lavis_view_command::centre, &n_lavis_view_centerstruct_udo, nullptr, ok);
}
