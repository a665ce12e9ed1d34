// The drawing side of the display strategy: the per-object graphic-state
// word kept in line with the viewports, and the visualisation methods called
// where the object is to appear or go.

#include "basic_display/x_strat.h"

#include "basic_core/s_display.h"

#include "dbm/zor_object.h"
#include "frame/zor_viewport_window.h"

namespace {

// Every existing viewport, in ascending order.
template <class Visit>
void for_each_viewport(Visit visit)
{
    // Empty slots in the array are skipped. A return inside a visitor ends the work for that
    // viewport only, and the loop goes on with the next.
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr)
            visit(vp);
}

zor_boolean monochrome(Zor_viewport_window* vp)
{
    return basic_display().monochrome(vp);
}

void draw(Zor_object* object, zor_boolean highlight, zor_boolean erase, Zor_viewport_window* vp, void** data)
{
    basic_draw_direct(object, highlight, erase, vp, data);
}

void highlight(Zor_object* object, zor_boolean erase, Zor_viewport_window* vp, void** data)
{
    basic_highlight_direct(object, erase, vp, data);
}

// The erase colour, then the appearance the object has there.
void erase_in(Zor_object* object, Zor_viewport_window* vp, void** data)
{
    // The object's marked bit must still be the one it was drawn with, because it chooses between
    // highlight() and draw(). Callers therefore erase first and change the state word afterwards.
    basic_display().select_highlight_colour(vp, true);
    if (gra_is_marked(object->graphic_state()))
        highlight(object, true, vp, data);
    else
        draw(object, false, true, vp, data);
}

// The appearance of the marked bit.
void draw_by_state(Zor_object* object, zor_boolean marked, Zor_viewport_window* vp, void** data)
{
    if (!marked) {
        draw(object, false, false, vp, data);
        return;
    }
    // Only a monochrome viewport has its highlight colour selected here; elsewhere highlight() is
    // called directly.
    if (monochrome(vp))
        basic_display().select_highlight_colour(vp, false);
    highlight(object, false, vp, data);
}

bool on_screen(Zor_object* object, Zor_viewport_window* vp)
{
    // Both bits are needed, and both are kept per viewport. The shown bit is not looked at, so
    // callers that depend on it test it themselves.
    const uint32_t state = object->graphic_state();
    return gra_is_present(state, vp) && gra_is_visible(state, vp);
}

void clear_present_unless_layer(Zor_object* object, Zor_viewport_window* vp)
{
    // A layer keeps its present bit, since LAYER_CHANGE reads that bit to decide whether the
    // objects moved into or out of the layer appear.
    if (!object->is_layer())
        gra_set_not_present(object, vp);
}

void set_present_visible_direct(Zor_object* object, Zor_viewport_window* vp)
{
    // The three bits are gathered in a copy and stored with one call, so the object never holds
    // just some of them.
    uint32_t state = object->graphic_state();
    gra_set_present(&state, vp);
    gra_set_visible(&state, vp);
    gra_set_direct(&state, vp);
    object->set_graphic_state(state);
}

// Shown and marked apply to the object as a whole, not to one viewport. An object that is not
// shown is never left marked: the marked argument is ignored when shown is false.
void set_shown_state(Zor_object* object, zor_boolean shown, zor_boolean marked)
{
    uint32_t state = object->graphic_state();
    if (!shown) {
        gra_set_not_shown(&state);
        gra_set_not_marked(&state);
    } else {
        gra_set_shown(&state);
        if (marked)
            gra_set_marked(&state);
        else
            gra_set_not_marked(&state);
    }
    object->set_graphic_state(state);
}

}  // namespace

// The null test comes first, so a null viewport simply counts as unusable. Most methods below use
// this only to decide on drawing and update the state bits anyway; STATE_CHANGE skips an unusable
// viewport entirely.
zor_boolean basic_viewport_usable(Zor_viewport_window* viewport)
{
    return viewport != nullptr && viewport->is_init_graphic_ok() && viewport->is_viewable();
}

// Sets the bits without drawing and leaves the first-draw flag on, so CREATE can still do the
// first drawing afterwards.
void x_strat_class::INIT_OBJ(Zor_object* object)
{
    if (!object->first_draw_on())
        return;
    for_each_viewport([&](Zor_viewport_window* vp) {
        if (gra_is_object_visible_in_viewport(object, vp))
            set_present_visible_direct(object, vp);
    });
}

// Succeeds once per setting of the first-draw flag. Clearing that flag is what opens the object to
// REMOVE, RESTORE and STATE_CHANGE, which return false while it is on.
zor_boolean x_strat_class::CREATE(Zor_object* object, void** data)
{
    if (!object->first_draw_on())
        return false;
    for_each_viewport([&](Zor_viewport_window* vp) {
        if (!gra_is_object_visible_in_viewport(object, vp))
            return;
        // The bits are set before the drawing, so the visualisation method already finds the
        // object present and visible, and they are set even where nothing can be drawn.
        set_present_visible_direct(object, vp);
        if (basic_viewport_usable(vp))
            draw(object, false, false, vp, data);
    });
    object->set_flag(flag_first_draw, false);
    set_shown_state(object, true, false);
    return true;
}

// Erases the object where it is on screen and clears its bits. The first-draw flag stays off, so
// RESTORE and not CREATE brings the object back.
zor_boolean x_strat_class::REMOVE(Zor_object* object, void** data)
{
    if (object->first_draw_on())
        return false;
    for_each_viewport([&](Zor_viewport_window* vp) {
        const uint32_t state = object->graphic_state();
        if (basic_viewport_usable(vp) && on_screen(object, vp)) {
            // The erase has to match the appearance on screen: highlighted if marked, plain if
            // only shown. With neither bit set there is nothing to erase.
            if (gra_is_marked(state)) {
                basic_display().select_highlight_colour(vp, true);
                highlight(object, true, vp, data);
            } else if (gra_is_shown(state)) {
                basic_display().select_highlight_colour(vp, true);
                draw(object, false, true, vp, data);
            }
        }
        // This is done for unusable viewports too, and after the erase, which depends on the bits.
        clear_present_unless_layer(object, vp);
        gra_set_not_visible(object, vp);
    });
    set_shown_state(object, false, false);
    return true;
}

// The object comes back unmarked, whatever it was before. Where it is not visible nothing is
// erased; only the present bit goes, and a layer keeps even that.
zor_boolean x_strat_class::RESTORE(Zor_object* object, void** data)
{
    if (object->first_draw_on())
        return false;
    for_each_viewport([&](Zor_viewport_window* vp) {
        if (gra_is_object_visible_in_viewport(object, vp)) {
            gra_set_present(object, vp);
            gra_set_visible(object, vp);
            if (basic_viewport_usable(vp))
                draw(object, false, false, vp, data);
        } else {
            clear_present_unless_layer(object, vp);
        }
    });
    set_shown_state(object, true, false);
    return true;
}

// Only the shown and marked bits of new_state are used; the bits kept per viewport are worked out
// again here.
zor_boolean x_strat_class::STATE_CHANGE(Zor_object* object, uint32_t new_state, void** data)
{
    if (object->first_draw_on())
        return false;
    // The old bits are read once before the loop and the new ones stored after it, so each
    // viewport is treated as the same change.
    const uint32_t old_state = object->graphic_state();
    const zor_boolean old_shown = gra_is_shown(old_state), old_marked = gra_is_marked(old_state);
    const zor_boolean new_shown = gra_is_shown(new_state), new_marked = gra_is_marked(new_state);
    for_each_viewport([&](Zor_viewport_window* vp) {
        if (!basic_viewport_usable(vp))
            return;
        if (on_screen(object, vp)) {
            if (monochrome(vp)) {
                // On a monochrome screen a change from shown to shown and marked erases the plain
                // appearance first and then draws the highlighted one; on a colour screen it only
                // draws the highlight. If neither bit changes, nothing is erased and the object is
                // drawn again.
                if (old_shown && (!new_shown || old_marked != new_marked)) {
                    basic_display().select_highlight_colour(vp, true);
                    if (old_marked)
                        highlight(object, true, vp, data);
                    else
                        draw(object, false, true, vp, data);
                }
            } else if (old_shown && !new_shown) {
                // A change of the marked bit alone is drawn over the old
                // appearance on a colour screen.
                basic_display().select_highlight_colour(vp, true);
                draw(object, old_marked, true, vp, data);
            }
        }
        // Here the object has no place in the viewport, so its bits are cleared and the new state
        // is not drawn.
        if (!gra_is_object_visible_in_viewport(object, vp)) {
            clear_present_unless_layer(object, vp);
            gra_set_not_visible(object, vp);
            return;
        }
        gra_set_present(object, vp);
        gra_set_visible(object, vp);
        if (new_shown)
            draw_by_state(object, new_marked, vp, data);
    });
    set_shown_state(object, new_shown, new_marked);
    return true;
}

zor_boolean x_strat_class::UNEVALUATE(Zor_object* object, void** data)
{
    return STATE_CHANGE(object, 0, data);
}

zor_boolean x_strat_class::REEVALUATE(Zor_object* object, void** data)
{
    return STATE_CHANGE(object, c_drawn, data);
}

// Compares, viewport by viewport, whether the old and the new layer are present; a null layer
// counts as absent. If both or neither are, the object keeps its bits and its drawing there.
void x_strat_class::LAYER_CHANGE(Zor_object* object, Zor_object* old_layer, Zor_object* new_layer, void** data)
{
    if (object->is_layer() || object->first_draw_on())
        return;
    for_each_viewport([&](Zor_viewport_window* vp) {
        const bool old_present = old_layer != nullptr && gra_is_present(old_layer->graphic_state(), vp);
        const bool new_present = new_layer != nullptr && gra_is_present(new_layer->graphic_state(), vp);
        if (!old_present && new_present) {
            // The new layer alone is not enough: an object of a type hidden in this viewport gets
            // no bits and is not drawn.
            if (!gra_is_type_visible(object->get_main_type(), vp))
                return;
            set_present_visible_direct(object, vp);
            if (basic_viewport_usable(vp) && gra_is_shown(object->graphic_state()))
                draw_by_state(object, gra_is_marked(object->graphic_state()), vp, data);
        } else if (old_present && !new_present) {
            // Erasing must come before the bits are changed, because on_screen() reads them.
            if (basic_viewport_usable(vp) && on_screen(object, vp))
                erase_in(object, vp, data);
            gra_set_not_present(object, vp);
            gra_set_object_visible(object, vp);
        }
    });
}

void x_strat_class::ASSIGN_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    // An object still waiting for its first drawing is left alone, since CREATE goes through the
    // existing viewports itself.
    if (viewport == nullptr || object->is_layer() || object->first_draw_on())
        return;
    gra_set_object_visible(object, viewport);
    if (!gra_is_object_visible_in_viewport(object, viewport)) {
        gra_set_not_present(object, viewport);
        return;
    }
    gra_set_present(object, viewport);
    gra_set_direct(object, viewport);
    // Only the drawing depends on a usable viewport; the bits above are set in either case.
    if (basic_viewport_usable(viewport) && gra_is_shown(object->graphic_state()))
        draw_by_state(object, gra_is_marked(object->graphic_state()), viewport, data);
}

void x_strat_class::ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects, Zor_viewport_window* viewport,
                                           void** data)
{
    if (viewport == nullptr)
        return;
    // A viewport that is drawn into runs the drawing, which may change
    // anything, object by object.
    if (basic_viewport_usable(viewport)) {
        // The qualified name calls this class's own ASSIGN_VIEWPORT, even if a derived class
        // overrides it.
        for (Zor_object* o : objects)
            x_strat_class::ASSIGN_VIEWPORT(o, viewport, data);
        return;
    }
    // Nothing can be drawn here, so the states of the whole list are settled in one call.
    gra_assign_undrawn_states(objects, viewport);
}

void x_strat_class::REMOVE_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    if (viewport == nullptr || object->is_layer() || object->first_draw_on())
        return;
    // The object is erased while its bits still say that it is on screen; only then are they
    // cleared.
    if (basic_viewport_usable(viewport) && on_screen(object, viewport))
        erase_in(object, viewport, data);
    gra_set_not_present(object, viewport);
    gra_set_not_visible(object, viewport);
}

void x_strat_class::REDRAW(void**)
{
    for_each_viewport([](Zor_viewport_window* vp) {
        vp->clear();
        vp->redraw();
    });
}

// Nothing is left to do here, since the methods above draw as soon as they are called.
void x_strat_class::UPDATE_DISPLAY(void**) {}
