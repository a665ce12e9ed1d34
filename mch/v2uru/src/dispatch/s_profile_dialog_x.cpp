// What the profile adjustment asks of the interactive dialog and of the
// viewport: the dialog manager's loop check, grouped parameter change and
// closing of actions, the graphics of the objects, and the viewport's
// model, scale and extent.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/s_profile_adjust.h"

#include "d2con_core/o_point.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dialog/dia_close.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_change.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"
#include "dialog/dia_support.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

namespace {

// Answers the profile adjustment's requests by forwarding them to the dialog manager, the object
// graphics and the viewport. The class keeps no data, so the single static instance registered at
// the end can serve any number of adjustments. Viewport questions accept a null viewport and then
// give a neutral answer, and what counts as the model is the active basket.
class Profile_dialog : public V2uru_profile_dialog_interface {
public:
    bool would_make_loop(Zor_action* action, Zor_object* value) override
    {
        return dia_would_make_loop(true, nullptr, action, value, false);
    }
    bool change_parameter_grouped(Zor_action* action, Zor_par* par, Zor_object* value, bool* post) override
    {
        // Both flags start as false, so a change that sets neither is reported as failed and as
        // not having run.
        zor_boolean ran = false;
        zor_boolean ok = false;
        // The node is read from par itself, so par must not be null.
        dia_change_par_value_and_redraw(dia_action_mode, value, action, nullptr, par, par->get_node(), &ran, &ok);
        // This flag is separate from the success returned below, and a caller without interest in
        // it may pass null.
        if (post != nullptr)
            *post = ran;
        return ok;
    }
    bool close_action(Zor_action* action) override { return dia_close_action(action, false); }
    void erase(Zor_object* object) override { dia_gra_remove_object_if_drawable(object); }
    void draw(Zor_object* object) override { dia_gra_reeval_object_if_drawable_and_not_deleted(object); }
    void highlight(Zor_object* object) override
    {
        // The highlight call wants a modifiable pointer, hence the cast. It receives the address
        // of this local variable, so replacing the pointer there does not alter the shared
        // constant.
        void* context = const_cast<Dbm_reason*>(&dbm_no_reason);
        gra_highlight_object_if_drawable(object, &context);
    }
    bool is_marked(Zor_object* object) override { return object != nullptr && gra_is_marked(object->graphic_state()); }
    bool shows_active_model(Zor_viewport_window* viewport) override
    {
        return viewport != nullptr && dwi_active_model_in_viewport(viewport);
    }
    double world_length_of_pixels(Zor_viewport_window* viewport, double pixels) override
    {
        // Without a viewport the pixel count comes back unconverted: 5 pixels give a length of 5.
        return viewport != nullptr ? viewport->viewport_to_world_length_x(pixels) : pixels;
    }
    bool point_inside(Zor_viewport_window* viewport, Zor_object* point) override
    {
        // The cast gives null for a null object as well as for one that is not a point, and both
        // count as outside. The record is asked for only after the evaluation.
        auto* p = dynamic_cast<D2con_point*>(point);
        if (viewport == nullptr || p == nullptr || !p->eval() || p->record() == nullptr)
            return false;
        // The point is held in the internal frame of its world and is converted in place to view
        // coordinates, which the viewport's test expects. A point without a world record is tested
        // with its coordinates as they stand.
        GDGVector at = p->record()->get_point();
        if (const world_2d_rec* world = d2con_world_record_of(p->record()->world))
            world->intern_to_view(&at);
        return viewport->point_inside_world(at.x, at.y);
    }
    bool object_shown(Zor_viewport_window* viewport, Zor_object* object) override
    {
        // Membership in the active basket decides; the viewport is only required to exist.
        return viewport != nullptr && object != nullptr && object->get_model() == dbm_get_active_basket();
    }
    void traverse_objects(Zor_viewport_window* viewport, dbm_object_visit_fn fn, void* data) override
    {
        // The check also covers a null viewport; in either case the function is not called for any
        // object.
        if (shows_active_model(viewport))
            dbm_get_active_basket()->traverse_by_type(nullptr, fn, data);
    }
    void offer(zor_node_rec* alternative, zor_node_rec* offered) override
    {
        // The alternative's event is posted before that of the offered node.
        dia_post_node_event("prop_or_par_event", alternative);
        dia_post_node_event("prop_or_par_event", offered);
    }
    void show_par(Zor_par* par, Zor_action* action, Zor_viewport_window* viewport, const Dbm_reason* reason) override
    {
        Zor_par_node_spec* spec = par != nullptr ? dbm_par_spec(par->get_node()) : nullptr;
        // The node's specification stores the routine under another pointer type. The type named
        // in this cast has to be the routine's real one, because a call through a different
        // function type is undefined.
        if (spec != nullptr && spec->show_control_par != nullptr)
            reinterpret_cast<dia_show_control_par_fn>(spec->show_control_par)(par, action, false, viewport, reason);
    }
};

}  // namespace

void v2uru_install_profile_dialog_x()
{
    static Profile_dialog dialog;
    v2uru_install_profile_dialog(&dialog, "v2uru profile dialog");
}
