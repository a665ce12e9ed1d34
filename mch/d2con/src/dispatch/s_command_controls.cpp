// The display side's pick, draft and cursor routines of the module's
// interactive commands, registered on their parameters: the drafts, the
// positions of the sketch actions and of the tracing commands.

#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_dispatch/s_draft_controls.h"
#include "d2con_dispatch/s_value_shows.h"

#include "d2con_display/s_draft_cursor.h"
#include "d2con_display/s_sketch_contour.h"
#include "d2con_display/s_sketch_controls.h"
#include "d2con_display/s_trace_controls.h"

void d2con_install_sketch_controls()
{
    // The clicks of the sketch actions are drafts of their positions.
    D2con_par_handlers sketch;
    sketch.draft_par = ske_sketch_position_draft;
    sketch.cursor = ske_sketch_position_cursor;
    for (zor_node_rec* node : ske_sketch_position_nodes())
        d2con_set_par_handlers(node, sketch);
    ske_sketch_install_slots();
    // A contour or plane sketch reads its clicks itself from the first on.
    D2con_par_handlers outline;
    outline.draft_par = ske_contour_sketch_draft;
    for (zor_node_rec* node : ske_contour_sketch_nodes())
        d2con_set_par_handlers(node, outline);
}

void d2con_install_command_controls()
{
    d2con_draft_install();
    d2con_draft_cursor_install(d2con_draft_add_cursor);
    d2con_install_sketch_controls();
    d2con_install_value_shows();
    // The picks of the tracing commands, and the help position's cursor.
    D2con_par_handlers tracing;
    tracing.draft_par = d2con_tracing_position_draft;
    for (zor_node_rec* node : d2con_tracing_position_nodes())
        d2con_set_par_handlers(node, tracing);
    tracing.cursor = d2con_tracing_position_cursor;
    for (zor_node_rec* node : d2con_tracing_cursor_nodes())
        d2con_set_par_handlers(node, tracing);
    d2con_tracing_install();
}
