// The active strategy, the base strategy's complaints and the gra_
// wrappers that forward to it.

#include "frame/g_strategy.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/vp_hooks.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_stop.h"

#include <string>

// True while gra_redraw runs the strategy's REDRAW.
zor_boolean gra_redraw_in_progress = false;
// The context gra_redraw hands to REDRAW; the other wrappers pass on the context of their caller.
void* gra_common_context = nullptr;

// Starting with a base strategy keeps the pointer non-null before anything is installed; calls
// then end in complain instead of a crash.
Gra_active_strategy_rec::Gra_active_strategy_rec() : strategy(new Zor_graphical_strategy) {}
Gra_active_strategy_rec::~Gra_active_strategy_rec() { delete strategy; }

Gra_active_strategy_rec& gra_active_strategy()
{
    // Made on first use and never destroyed: objects freed at exit may still
    // announce their removal.
    static auto* record = new Gra_active_strategy_rec;
    return *record;
}

// Takes ownership of the strategy, which must come from new because the record deletes it later.
// Null brings back a fresh base strategy, so the record is not left empty.
void gra_set_strategy(Zor_graphical_strategy* strategy)
{
    Gra_active_strategy_rec& active = gra_active_strategy();
    if (strategy == active.strategy)
        return;  // never delete the strategy that is to stay
    // Pointers kept to the old strategy are dangling from here on; the wrappers avoid this by
    // asking the record on every call.
    delete active.strategy;
    active.strategy = strategy != nullptr ? strategy : new Zor_graphical_strategy;
    // The setting belongs to the strategy just replaced, so the new one starts with it off.
    // Passing the current strategy again returns earlier and leaves the setting alone.
    active.update_at_waits = false;
}

Frame_strategy_interface& frame_strategy() { return zor_interface_slot<Frame_strategy_interface>().get(); }
Frame_strategy_interface* frame_install_strategy(Frame_strategy_interface* strategy, const char* owner)
{
    return zor_interface_slot<Frame_strategy_interface>().install(strategy, owner);
}

namespace {

// Needs no null test, since the record's constructor and gra_set_strategy both store a real
// object.
Zor_graphical_strategy& active() { return *gra_active_strategy().strategy; }

// An operation the installed strategy lacks: only worth a report while the
// user can see the dialog windows.
void complain(const char* operation)
{
    // Before the dialog windows are ready the missing operation passes silently, and the caller
    // sees only its false or 0.
    if (!frame_strategy().gui_ready())
        return;
    const std::string text =
        std::string("The method ") + operation + " is missing for the graphical strategy called.";
    fau_severe_error(text.c_str());
}

// The text is a printf format and must hold exactly one %s, which receives the object's name. A
// null object or one without the name flag is printed as <no_name>.
void trace(const char* text, const Zor_object* object)
{
    if (!fut_debug)
        return;
    const char* name = object != nullptr && object->get_flag(flag_name) ? object->get_name() : nullptr;
    mes_printf(text, name != nullptr ? name : "<no_name>");
}

// The answer comes from the object's main type, not from the object, so it is the same for all
// objects of that type. The object must not be null.
zor_boolean drawable(const Zor_object* object)
{
    return dbm_node_has_attribute(object->get_main_type(), att_object_drawable);
}

// Computes the complete new state and leaves applying it to the strategy; the object is not
// written here. Bits named in neither mask keep their value.
zor_boolean change_state(Zor_object* object, uint32_t set, uint32_t clear, void** context)
{
    // Clearing comes before setting, so a bit in both masks ends up set. Drawing an object whose
    // state is c_drawn | c_highlight clears c_highlight, sets c_drawn again and hands over c_drawn
    // alone.
    const uint32_t state = (object->graphic_state() & ~clear) | set;
    return active().STATE_CHANGE(object, state, context);
}

} // namespace

// ---- base strategy ---------------------------------------------------------
void Zor_graphical_strategy::INIT_OBJ(Zor_object*) { complain("INIT_OBJ"); }
// The comma operator runs the complaint first and then returns false, so callers see a failed
// operation even when the report was held back. The other zor_boolean operations of the base do
// the same.
zor_boolean Zor_graphical_strategy::CREATE(Zor_object*, void**) { return complain("CREATE"), false; }
zor_boolean Zor_graphical_strategy::REMOVE(Zor_object*, void**) { return complain("REMOVE"), false; }
zor_boolean Zor_graphical_strategy::RESTORE(Zor_object*, void**) { return complain("RESTORE"), false; }
zor_boolean Zor_graphical_strategy::STATE_CHANGE(Zor_object*, uint32_t, void**)
{
    return complain("STATE_CHANGE"), false;
}
zor_boolean Zor_graphical_strategy::UNEVALUATE(Zor_object*, void**) { return complain("UNEVALUATE"), false; }
zor_boolean Zor_graphical_strategy::REEVALUATE(Zor_object*, void**) { return complain("REEVALUATE"), false; }
void Zor_graphical_strategy::LAYER_CHANGE(Zor_object*, Zor_object*, Zor_object*, void**)
{
    complain("LAYER_CHANGE");
}
void Zor_graphical_strategy::ASSIGN_VIEWPORT(Zor_object*, Zor_viewport_window*, void**)
{
    complain("ASSIGN_VIEWPORT");
}
void Zor_graphical_strategy::ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects,
                                                    Zor_viewport_window* viewport, void** context)
{
    // Falls back to one call per object, so a strategy that supplies only ASSIGN_VIEWPORT handles
    // lists too. An empty list does nothing and raises no complaint.
    for (Zor_object* o : objects)
        ASSIGN_VIEWPORT(o, viewport, context);
}
void Zor_graphical_strategy::REMOVE_VIEWPORT(Zor_object*, Zor_viewport_window*, void**)
{
    complain("REMOVE_VIEWPORT");
}
void Zor_graphical_strategy::REDRAW(void**) { complain("REDRAW"); }
void Zor_graphical_strategy::UPDATE_DISPLAY(void**) { complain("UPDATE_DISPLAY"); }
int Zor_graphical_strategy::PICK(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord&, Zor_group_rec*,
                                 Basic_user*, void**)
{
    // The result 0 reads as nothing picked, and the group is left as it was.
    complain("PICK");
    return 0;
}
int Zor_graphical_strategy::PICK_IN_RECTANGLE(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord&,
                                              const zor_pick_coord&, Zor_group_rec*, Basic_user*, void**)
{
    complain("PICK_IN_RECTANGLE");
    return 0;
}

// ---- traced wrappers --------------------------------------------------------
zor_boolean gra_draw_object(Zor_object* object, void** context)
{
    trace("Gra_draw_object of %s \n", object);
    // A deleted object must not reappear, so this ends before the strategy is asked. Highlighting
    // and erasing have no such test of their own.
    if (object->deleted_on())
        return false;
    // Drawing also takes a highlight off, so this is the way back from highlighted to normal
    // display.
    return change_state(object, c_drawn, c_highlight, context);
}

zor_boolean gra_draw_object_if_drawable(Zor_object* object, void** context)
{
    trace("Gra_draw_object_if_drawable of %s \n", object);
    // Goes through the plain wrapper, which brings its test for deleted objects along. With
    // debugging on, one call therefore prints two trace lines. False means either not drawable or
    // refused further down.
    return drawable(object) ? gra_draw_object(object, context) : false;
}

zor_boolean gra_highlight_object(Zor_object* object, void** context)
{
    trace("Gra_highlight_object of %s \n", object);
    // Sets c_drawn together with c_highlight, so an object that was not drawn becomes visible by
    // being highlighted.
    return change_state(object, c_drawn | c_highlight, 0, context);
}

zor_boolean gra_highlight_object_if_drawable(Zor_object* object, void** context)
{
    trace("Gra_highlight_object_if_drawable of %s \n", object);
    return drawable(object) ? gra_highlight_object(object, context) : false;
}

zor_boolean gra_erase_object(Zor_object* object, void** context)
{
    trace("Gra_erase_object of %s \n", object);
    // Both bits go; a c_highlight left behind would leave an erased object marked as highlighted.
    return change_state(object, 0, c_drawn | c_highlight, context);
}

zor_boolean gra_erase_object_if_drawable(Zor_object* object, void** context)
{
    trace("Gra_erase_object_if_drawable of %s \n", object);
    return drawable(object) ? gra_erase_object(object, context) : false;
}

zor_boolean gra_draw_object_first_time(Zor_object* object, void** context)
{
    trace("Gra_draw_object_first_time of %s \n", object);
    // Creation has its own strategy operation and does not pass through change_state, so no state
    // bits are worked out here.
    return active().CREATE(object, context);
}

zor_boolean gra_draw_object_first_time_if_drawable(Zor_object* object, void** context)
{
    trace("Gra_draw_object_first_time_if_drawable of %s \n", object);
    return drawable(object) ? active().CREATE(object, context) : false;
}

zor_boolean gra_reeval_object(Zor_object* object, void** context)
{
    trace("Gra_reeval_object of %s \n", object);
    return active().REEVALUATE(object, context);
}

zor_boolean gra_reeval_object_if_drawable_and_not_deleted(Zor_object* object, void** context)
{
    trace("Gra_reeval_object_if_drawable_and_not_deleted of %s \n", object);
    // The deletion test comes first, so the type of a deleted object is not looked up. False
    // covers deleted, not drawable and a refusal by the strategy alike.
    return !object->deleted_on() && drawable(object) ? gra_reeval_object(object, context) : false;
}

zor_boolean gra_uneval_object(Zor_object* object, void** context)
{
    trace("Gra_uneval_object of %s \n", object);
    return active().UNEVALUATE(object, context);
}

zor_boolean gra_uneval_object_if_drawable_and_not_deleted(Zor_object* object, void** context)
{
    trace("Gra_uneval_object_if_drawable_and_not_deleted of %s \n", object);
    return !object->deleted_on() && drawable(object) ? gra_uneval_object(object, context) : false;
}

zor_boolean gra_remove_object(Zor_object* object, void** context)
{
    trace("Gra_remove_object of %s \n", object);
    // Removal is passed on without looking at the deleted flag, so it also works for objects
    // already marked as deleted.
    return active().REMOVE(object, context);
}

zor_boolean gra_remove_object_if_drawable(Zor_object* object, void** context)
{
    trace("Gra_remove_object_if_drawable of %s \n", object);
    return drawable(object) ? active().REMOVE(object, context) : false;
}

zor_boolean gra_restore_object(Zor_object* object, void** context)
{
    trace("Gra_restore_object of %s \n", object);
    return active().RESTORE(object, context);
}

zor_boolean gra_restore_object_if_drawable(Zor_object* object, void** context)
{
    trace("Gra_restore_object_if_drawable of %s \n", object);
    return drawable(object) ? active().RESTORE(object, context) : false;
}

zor_boolean gra_reeval_object_or_draw_object_first_time(Zor_object* object, void** context)
{
    trace("Gra_reeval_object_or_draw_object_first_time of %s \n", object);
    // An object whose first draw is still pending goes to CREATE, any other to REEVALUATE. The
    // flag is only read here, not reset.
    return object->first_draw_on() ? gra_draw_object_first_time(object, context)
                                   : gra_reeval_object(object, context);
}

zor_boolean gra_reeval_object_or_draw_object_first_time_if_drawable(Zor_object* object, void** context)
{
    trace("Gra_reeval_object_or_draw_object_first_time_if_drawable of %s \n", object);
    return object->first_draw_on() ? gra_draw_object_first_time_if_drawable(object, context)
                                   : gra_reeval_object(object, context);
}

zor_boolean gra_restore_object_or_draw_object_first_time(Zor_object* object, void** context)
{
    trace("Gra_restore_object_or_draw_object_first_time of %s \n", object);
    // Same choice as for re-evaluation, but an object that has been drawn before goes to RESTORE.
    return object->first_draw_on() ? gra_draw_object_first_time(object, context)
                                   : gra_restore_object(object, context);
}

// ---- silent wrappers ---------------------------------------------------------
void gra_init_object(Zor_object* object) { active().INIT_OBJ(object); }
void gra_layer_change(Zor_object* object, Zor_object* old_owner, Zor_object* new_owner, void** context)
{
    active().LAYER_CHANGE(object, old_owner, new_owner, context);
}
void gra_assign_viewport(Zor_object* object, Zor_viewport_window* viewport, void** context)
{
    active().ASSIGN_VIEWPORT(object, viewport, context);
}
void gra_assign_viewport_to_all(const std::vector<Zor_object*>& objects, Zor_viewport_window* viewport,
                                void** context)
{
    // Hands over the whole list in one call, so a strategy can treat it as a batch instead of
    // object by object.
    active().ASSIGN_VIEWPORT_TO_ALL(objects, viewport, context);
}
void gra_remove_viewport(Zor_object* object, Zor_viewport_window* viewport, void** context)
{
    active().REMOVE_VIEWPORT(object, viewport, context);
}
void gra_update_display(void** context) { active().UPDATE_DISPLAY(context); }
int gra_pick(zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list, const zor_pick_coord& at,
             Zor_group_rec* result, Basic_user* user, void** context)
{
    // The count comes straight from the strategy; the base strategy answers 0.
    return active().PICK(obj_typ, obj_typ_list, at, result, user, context);
}
int gra_pick_in_rectangle(zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list, const zor_pick_coord& corner1,
                          const zor_pick_coord& corner2, Zor_group_rec* result, Basic_user* user, void** context)
{
    return active().PICK_IN_RECTANGLE(obj_typ, obj_typ_list, corner1, corner2, result, user, context);
}
void gra_init_gx() { active().INIT_GX(); }
void gra_init_group_of_objects() { active().INIT_GROUP_OF_OBJECTS(); }
void gra_init_group_of_objects_in_viewport(Zor_viewport_window* viewport)
{
    active().INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(viewport);
}
void gra_finished_group_of_objects() { active().FINISHED_GROUP_OF_OBJECTS(); }
void gra_finished_group_of_objects_in_viewport(Zor_viewport_window* viewport)
{
    active().FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(viewport);
}

// Runs a full redraw with the shared context. The flag and the update mode are set before the
// strategy is called, because code reached from REDRAW can look at both.
void gra_redraw()
{
    gra_redraw_in_progress = true;
    // Lives until the function returns, so it spans the whole REDRAW call and the resetting after
    // it.
    const Zor_stop_scope drawing(frame_draw_stop_reason);
    Gra_active_strategy_rec& record = gra_active_strategy();
    // Saved rather than assumed false: if update mode was already on before the redraw, it must
    // still be on afterwards.
    const zor_boolean saved_mode = record.update_mode;
    record.update_mode = true;
    // Uses the strategy directly from the record whose mode was just changed, so both belong
    // together.
    record.strategy->REDRAW(&gra_common_context);
    record.update_mode = saved_mode;
    gra_redraw_in_progress = false;
}
