// Value records drawn as their visible pieces in a clip run (see
// s_plot_masks.h).

#include "d2con_display/s_plot_masks.h"

#include <unordered_set>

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
    if (!m.is_active())
        return false;
    // A model clip cuts everything the window's hiding redraw draws: the
    // outside of the window is a mask of its own.
    if (m.get_mode())
        return (r.viewport->output().flags & d2con_out_hiding) != 0;
    return (without_masks || !m.area_list.empty()) && r.viewport->plotting();
}

bool d2con_draw_masked_pieces(const Zor_value& record,
                              const std::function<bool(const clip_list_elem& piece)>& draw_piece)
{
    // A model clip keeps the pieces of lines, circles and ellipses for the
    // objects it makes; its result list owns them from here on.
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    const bool keep = m.in_model_clip();
    const clip_list_elem* kept_before = m.result_list.end;
    clip_list pieces;
    if (!d2con_clip_value_record(record, pieces, keep))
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
    if (keep) {
        // What the result list took stays; the rest is given back: planes
        // come back from their areas, which the mask lists hold, and a
        // centre cross is drawn but makes no objects.
        std::unordered_set<const void*> kept;
        for (const clip_list_elem* e = kept_before != nullptr ? kept_before->nxt : m.result_list.start; e != nullptr;
             e = e->nxt)
            kept.insert(e->src);
        for (clip_list_elem* e = pieces.start; e != nullptr; e = e->nxt)
            if (e->elem_typ == ISD2con_plane_rec || kept.count(e->src) == 0)
                e->release_payload();
        pieces.clear();
    } else {
        pieces.discard();
    }
    return drawn;
}
