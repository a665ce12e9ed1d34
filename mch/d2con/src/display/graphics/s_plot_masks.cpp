// Value records drawn as their visible pieces in a plot run (see
// s_plot_masks.h).

#include "d2con_display/s_plot_masks.h"

#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_clip_records.h"

namespace {

// Set while pieces are drawn: their drawing goes the unmasked way.
bool drawing_pieces = false;

}  // namespace

bool d2con_plot_masks_cut(const D2con_draw_request& r, bool without_masks)
{
    if (drawing_pieces || r.viewport == nullptr)
        return false;
    const clip_manager_D2con& m = globals_d2con_get_clip_manager();
    return m.is_active() && !m.get_mode() && (without_masks || !m.area_list.empty()) && r.viewport->plotting();
}

bool d2con_draw_masked_pieces(const Zor_value& record,
                              const std::function<bool(const clip_list_elem& piece)>& draw_piece)
{
    clip_list pieces;
    if (!d2con_clip_value_record(record, pieces, false))
        return false;
    bool drawn = false;
    {
        struct Pieces {
            Pieces() { drawing_pieces = true; }
            ~Pieces() { drawing_pieces = false; }
        } scope;
        for (clip_list_elem* e = pieces.start; e != nullptr; e = e->nxt)
            drawn = draw_piece(*e) || drawn;
    }
    pieces.discard();
    return drawn;
}
