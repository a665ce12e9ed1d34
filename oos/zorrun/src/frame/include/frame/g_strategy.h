#pragma once

// The graphical strategy: the one process-wide object that decides how
// model objects appear in the viewports. Modules announce every visible
// change of an object through the gra_ wrappers; the wrappers check a few
// conditions and forward to the active strategy, which the modules replace
// with gra_set_strategy in their graphics initialisation.
//
// Every object carries a 32-bit graphic-state word (Zor_object::
// graphic_state), 0 at creation, changed only by the strategy and the
// functions below (those on an object write it through
// Zor_object::set_graphic_state, so that a change counts in the model's
// display changes):
//   bit 0         c_drawn: the object is shown
//   bit 1         c_highlight: shown highlighted (only together with bit 0)
//   bits 2 + n    present in viewport n (for a layer also whether its
//                 contents are visible there)
//   bits 12 + n   visible in viewport n
//   bits 22 + n   drawn directly in viewport n
// with n the viewport number, 0 to 9. Bit n of an object type's viewport
// word (Zor_object_node_spec::viewport_bits) says the type is present in
// viewport n.
//
// The context cell (void**) that the drawing operations take is passed
// unchanged to the strategy; nothing here reads or writes it.

#include "dbm/dbm_defs.h"
#include "dbm/zor_object.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <cstdint>
#include <vector>

class Zor_object;
class Zor_par;
class Zor_group_rec;
class Basic_user;
class Basic_view;
struct zor_node_rec;
struct zor_node_list_rec;
struct zor_pick_coord;

inline constexpr uint32_t c_drawn = 1u << 0;
inline constexpr uint32_t c_highlight = 1u << 1;
inline constexpr int c_present_shift = 2;
inline constexpr int c_visible_shift = 12;
inline constexpr int c_direct_shift = 22;

// The reason of a redraw for the STOP button.
inline constexpr const char* frame_draw_stop_reason = "stop_draw_event";

// The base strategy: the operations a module does not override complain
// (a severe error naming the operation while the dialog windows exist,
// silent in batch) and answer false.
class Zor_graphical_strategy {
public:
    Zor_graphical_strategy() = default;
    Zor_graphical_strategy(const Zor_graphical_strategy&) = delete;
    Zor_graphical_strategy& operator=(const Zor_graphical_strategy&) = delete;
    virtual ~Zor_graphical_strategy() = default;

    virtual void INIT_GX() {}
    virtual void INIT_OBJ(Zor_object* object);
    virtual zor_boolean CREATE(Zor_object* object, void** context);
    virtual zor_boolean REMOVE(Zor_object* object, void** context);
    virtual zor_boolean RESTORE(Zor_object* object, void** context);
    virtual zor_boolean STATE_CHANGE(Zor_object* object, uint32_t new_state, void** context);
    virtual zor_boolean UNEVALUATE(Zor_object* object, void** context);
    virtual zor_boolean REEVALUATE(Zor_object* object, void** context);
    virtual void LAYER_CHANGE(Zor_object* object, Zor_object* old_owner, Zor_object* new_owner, void** context);
    virtual void ASSIGN_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** context);
    virtual void REMOVE_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** context);
    // ASSIGN_VIEWPORT for each of the objects in turn (the members of a
    // model when a viewport opens on it): a strategy may answer once for
    // all of them what each would ask. The default assigns them one by one.
    virtual void ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects, Zor_viewport_window* viewport,
                                        void** context);
    // Runs as an interruptible operation: a strategy drawing many objects
    // polls zor_stop().requested(frame_draw_stop_reason) between them and
    // ends early when it answers true.
    virtual void REDRAW(void** context);
    virtual void UPDATE_DISPLAY(void** context);
    virtual int PICK(zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list, const zor_pick_coord& at,
                     Zor_group_rec* result, Basic_user* user, void** context);
    virtual int PICK_IN_RECTANGLE(zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list,
                                  const zor_pick_coord& corner1, const zor_pick_coord& corner2,
                                  Zor_group_rec* result, Basic_user* user, void** context);
    virtual void INIT_GROUP_OF_OBJECTS() {}
    virtual void INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* /*viewport*/) {}
    virtual void FINISHED_GROUP_OF_OBJECTS() {}
    virtual void FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* /*viewport*/) {}
};

// The active strategy (owned) and the display update mode. When the update
// mode is off the objects' direct drawing and highlighting do nothing.
struct Gra_active_strategy_rec {
    Zor_graphical_strategy* strategy;
    zor_boolean update_mode = true;
    // The strategy brings its windows up to the model in UPDATE_DISPLAY:
    // the dialog calls it whenever it waits for input. Set by the module
    // that installs such a strategy; a new strategy starts without it.
    zor_boolean update_at_waits = false;
    Gra_active_strategy_rec();
    ~Gra_active_strategy_rec();
    Gra_active_strategy_rec(const Gra_active_strategy_rec&) = delete;
    Gra_active_strategy_rec& operator=(const Gra_active_strategy_rec&) = delete;
};
Gra_active_strategy_rec& gra_active_strategy();
// Set while gra_redraw runs (the basic module's viewport code reads it).
extern zor_boolean gra_redraw_in_progress;
// The program's common context cell, which gra_redraw passes.
extern void* gra_common_context;

// Deletes the active strategy and makes `strategy` (newly created, owned
// from now on) the active one; null installs a fresh base strategy.
void gra_set_strategy(Zor_graphical_strategy* strategy);

// What the strategy functions need of the layers above: whether the dialog
// windows exist (the dialog manager), and whether a layer is shown in a view
// (its entry in the view's layer ring and that entry's visible flag, the
// basic module). The batch base has no dialog windows and knows no view.
class Frame_strategy_interface {
public:
    static constexpr const char* interface_name = "frame strategy";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_strategy_interface() = default;
    virtual zor_boolean gui_ready() { return false; }
    virtual zor_boolean layer_visible_in_view(Basic_view* /*view*/, Zor_object* /*layer*/) { return false; }
};
Frame_strategy_interface& frame_strategy();
Frame_strategy_interface* frame_install_strategy(Frame_strategy_interface* strategy, const char* owner);

// ---- graphic-state word --------------------------------------------------
inline int gra_vp_bit(const Zor_viewport_window* viewport) { return viewport->get_vp_number(); }
inline void gra_set_shown(uint32_t* state) { *state |= c_drawn; }
inline void gra_set_not_shown(uint32_t* state) { *state &= ~c_drawn; }
inline zor_boolean gra_is_shown(uint32_t state) { return (state & c_drawn) != 0; }
inline void gra_set_marked(uint32_t* state) { *state |= c_highlight; }
inline void gra_set_not_marked(uint32_t* state) { *state &= ~c_highlight; }
inline zor_boolean gra_is_marked(uint32_t state) { return (state & c_highlight) != 0; }
inline void gra_set_present(uint32_t* state, const Zor_viewport_window* vp)
{
    *state |= 1u << (c_present_shift + gra_vp_bit(vp));
}
inline void gra_set_not_present(uint32_t* state, const Zor_viewport_window* vp)
{
    *state &= ~(1u << (c_present_shift + gra_vp_bit(vp)));
}
inline zor_boolean gra_is_present(uint32_t state, const Zor_viewport_window* vp)
{
    return ((state >> (c_present_shift + gra_vp_bit(vp))) & 1u) != 0;
}
inline void gra_set_visible(uint32_t* state, const Zor_viewport_window* vp)
{
    *state |= 1u << (c_visible_shift + gra_vp_bit(vp));
}
inline void gra_set_not_visible(uint32_t* state, const Zor_viewport_window* vp)
{
    *state &= ~(1u << (c_visible_shift + gra_vp_bit(vp)));
}
inline zor_boolean gra_is_visible(uint32_t state, const Zor_viewport_window* vp)
{
    return ((state >> (c_visible_shift + gra_vp_bit(vp))) & 1u) != 0;
}
inline void gra_set_direct(uint32_t* state, const Zor_viewport_window* vp)
{
    *state |= 1u << (c_direct_shift + gra_vp_bit(vp));
}
inline zor_boolean gra_is_direct(uint32_t state, const Zor_viewport_window* vp)
{
    return ((state >> (c_direct_shift + gra_vp_bit(vp))) & 1u) != 0;
}
// The same on an object's word.
namespace gra_detail {
template <class Change> void change_word(Zor_object* object, Change change)
{
    uint32_t state = object->graphic_state();
    change(&state);
    object->set_graphic_state(state);
}
}  // namespace gra_detail
inline void gra_set_shown(Zor_object* o) { gra_detail::change_word(o, [](uint32_t* s) { gra_set_shown(s); }); }
inline void gra_set_not_shown(Zor_object* o) { gra_detail::change_word(o, [](uint32_t* s) { gra_set_not_shown(s); }); }
inline void gra_set_marked(Zor_object* o) { gra_detail::change_word(o, [](uint32_t* s) { gra_set_marked(s); }); }
inline void gra_set_not_marked(Zor_object* o)
{
    gra_detail::change_word(o, [](uint32_t* s) { gra_set_not_marked(s); });
}
inline void gra_set_present(Zor_object* o, const Zor_viewport_window* vp)
{
    gra_detail::change_word(o, [vp](uint32_t* s) { gra_set_present(s, vp); });
}
inline void gra_set_not_present(Zor_object* o, const Zor_viewport_window* vp)
{
    gra_detail::change_word(o, [vp](uint32_t* s) { gra_set_not_present(s, vp); });
}
inline void gra_set_visible(Zor_object* o, const Zor_viewport_window* vp)
{
    gra_detail::change_word(o, [vp](uint32_t* s) { gra_set_visible(s, vp); });
}
inline void gra_set_not_visible(Zor_object* o, const Zor_viewport_window* vp)
{
    gra_detail::change_word(o, [vp](uint32_t* s) { gra_set_not_visible(s, vp); });
}
inline void gra_set_direct(Zor_object* o, const Zor_viewport_window* vp)
{
    gra_detail::change_word(o, [vp](uint32_t* s) { gra_set_direct(s, vp); });
}
// A type without object spec is present nowhere and cannot be made present.
void gra_set_type_visible(zor_node_rec* type, const Zor_viewport_window* vp);
void gra_set_type_not_visible(zor_node_rec* type, const Zor_viewport_window* vp);
zor_boolean gra_is_type_visible(const zor_node_rec* type, const Zor_viewport_window* vp);
// The owner's present bit of the viewport.
void gra_set_owner_visible(Zor_object* owner, const Zor_viewport_window* vp);
void gra_set_owner_not_visible(Zor_object* owner, const Zor_viewport_window* vp);
zor_boolean gra_is_owner_visible(Zor_object* owner, const Zor_viewport_window* vp);
void gra_set_present_in_all_viewports(Zor_object* object);
// Bits 10 to 19 of a per-viewport word.
inline void gra_set_second_band_all_viewports(uint32_t* word) { *word |= 0x3ffu << 10; }

// ---- visibility ----------------------------------------------------------
void gra_set_object_visible(Zor_object* object, Zor_viewport_window* vp);
zor_boolean gra_is_object_visible_in_viewport(Zor_object* object, Zor_viewport_window* vp);
// The graphic-state word an assignment to a viewport that nothing is drawn
// into leaves on an object that is not a layer and whose first drawing is
// done: visible where its type is, present and direct where its owner is
// present too, else not present. The type's and the owner's answers are
// kept from one object to the next, so that a model's members ask them once
// a type and a basket; nothing may change them meanwhile.
class Gra_assigned_state {
public:
    explicit Gra_assigned_state(const Zor_viewport_window* vp) : vp_(vp) {}
    uint32_t of(const Zor_object* object);

private:
    const Zor_viewport_window* vp_;
    const zor_node_rec* type_ = nullptr;
    bool type_visible_ = false;
    const Zor_basket_rec* basket_ = nullptr;
    bool owner_present_ = false;
};
// Gives each object that is not a layer and whose first drawing is done the
// state above, for a viewport that nothing is drawn into yet.
void gra_assign_undrawn_states(const std::vector<Zor_object*>& objects, const Zor_viewport_window* vp);
// The owner of an object: the object that owns its basket, or none.
Zor_object* gra_owner_of(const Zor_object* object);

// ---- wrappers --------------------------------------------------------------
zor_boolean gra_draw_object(Zor_object* object, void** context);
zor_boolean gra_draw_object_if_drawable(Zor_object* object, void** context);
zor_boolean gra_highlight_object(Zor_object* object, void** context);
zor_boolean gra_highlight_object_if_drawable(Zor_object* object, void** context);
zor_boolean gra_erase_object(Zor_object* object, void** context);
zor_boolean gra_erase_object_if_drawable(Zor_object* object, void** context);
zor_boolean gra_draw_object_first_time(Zor_object* object, void** context);
zor_boolean gra_draw_object_first_time_if_drawable(Zor_object* object, void** context);
zor_boolean gra_reeval_object(Zor_object* object, void** context);
zor_boolean gra_reeval_object_if_drawable_and_not_deleted(Zor_object* object, void** context);
zor_boolean gra_uneval_object(Zor_object* object, void** context);
zor_boolean gra_uneval_object_if_drawable_and_not_deleted(Zor_object* object, void** context);
zor_boolean gra_remove_object(Zor_object* object, void** context);
zor_boolean gra_remove_object_if_drawable(Zor_object* object, void** context);
zor_boolean gra_restore_object(Zor_object* object, void** context);
zor_boolean gra_restore_object_if_drawable(Zor_object* object, void** context);
zor_boolean gra_reeval_object_or_draw_object_first_time(Zor_object* object, void** context);
zor_boolean gra_reeval_object_or_draw_object_first_time_if_drawable(Zor_object* object, void** context);
zor_boolean gra_restore_object_or_draw_object_first_time(Zor_object* object, void** context);

void gra_init_object(Zor_object* object);
void gra_layer_change(Zor_object* object, Zor_object* old_owner, Zor_object* new_owner, void** context);
void gra_assign_viewport(Zor_object* object, Zor_viewport_window* viewport, void** context);
void gra_assign_viewport_to_all(const std::vector<Zor_object*>& objects, Zor_viewport_window* viewport,
                                void** context);
void gra_remove_viewport(Zor_object* object, Zor_viewport_window* viewport, void** context);
void gra_update_display(void** context);
int gra_pick(zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list, const zor_pick_coord& at,
             Zor_group_rec* result, Basic_user* user, void** context);
int gra_pick_in_rectangle(zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list, const zor_pick_coord& corner1,
                          const zor_pick_coord& corner2, Zor_group_rec* result, Basic_user* user, void** context);
void gra_init_gx();
void gra_init_group_of_objects();
void gra_init_group_of_objects_in_viewport(Zor_viewport_window* viewport);
void gra_finished_group_of_objects();
void gra_finished_group_of_objects_in_viewport(Zor_viewport_window* viewport);
// Redraws every viewport with the update mode forced on, inside an
// interruptible operation.
void gra_redraw();

// ---- parameters and diagnostics -------------------------------------------
void gra_highlight_par_objects(Zor_par* par, void** context);
void gra_draw_par_objects(Zor_par* par, void** context);
void gra_print_object_state(Zor_object* object);
