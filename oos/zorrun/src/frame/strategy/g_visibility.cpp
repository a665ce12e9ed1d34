// Visibility of objects per viewport, the objects of an action parameter
// and the dump of an object's graphic state.

#include "frame/g_strategy.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"

namespace {

// Each viewport number owns one bit, so viewport 3 gives 1u << 3 = 8. The number must stay below
// 32, because a shift by the full width of the word is undefined.
uint32_t type_bit(const Zor_viewport_window* vp) { return 1u << vp->get_vp_number(); }

// The name is read only when flag_name is set, and a null name falls back too, so callers can pass
// the result to %s unchecked.
const char* object_name(const Zor_object* object)
{
    const char* name = object->get_flag(flag_name) ? object->get_name() : nullptr;
    return name != nullptr ? name : "<no_name>";
}

// Empty slots of the viewport array are skipped, so a visitor may dereference its argument without
// a test.
template <class Visit>
void for_every_viewport(Visit visit)
{
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr)
            visit(vp);
}

} // namespace

// Types without an object specification are ignored. The display change is noted only when the bit
// really flips, so repeating the call causes no further work.
void gra_set_type_visible(zor_node_rec* type, const Zor_viewport_window* vp)
{
    if (Zor_object_node_spec* spec = dbm_object_spec(type))
        if ((spec->viewport_bits & type_bit(vp)) == 0) {
            spec->viewport_bits |= type_bit(vp);
            dbm_note_display_change_everywhere();
        }
}

// Clears this viewport's bit alone: bits 1010 with viewport 3 become 0010, and viewport 1 keeps
// showing the type.
void gra_set_type_not_visible(zor_node_rec* type, const Zor_viewport_window* vp)
{
    if (Zor_object_node_spec* spec = dbm_object_spec(type))
        if ((spec->viewport_bits & type_bit(vp)) != 0) {
            spec->viewport_bits &= ~type_bit(vp);
            dbm_note_display_change_everywhere();
        }
}

// A type without an object specification counts as not visible.
zor_boolean gra_is_type_visible(const zor_node_rec* type, const Zor_viewport_window* vp)
{
    const Zor_object_node_spec* spec = dbm_object_spec(type);
    return spec != nullptr && (spec->viewport_bits & type_bit(vp)) != 0;
}

// Owner visibility has no store of its own here: it is the present state of the owner object,
// which gra_is_owner_visible reads back.
void gra_set_owner_visible(Zor_object* owner, const Zor_viewport_window* vp)
{
    gra_set_present(owner, vp);
}

void gra_set_owner_not_visible(Zor_object* owner, const Zor_viewport_window* vp)
{
    gra_set_not_present(owner, vp);
}

zor_boolean gra_is_owner_visible(Zor_object* owner, const Zor_viewport_window* vp)
{
    return gra_is_present(owner->graphic_state(), vp);
}

void gra_set_present_in_all_viewports(Zor_object* object)
{
    for_every_viewport([object](Zor_viewport_window* vp) { gra_set_present(object, vp); });
}

// Gives null for an object in no basket; the callers here treat that like an owner that is not
// visible.
Zor_object* gra_owner_of(const Zor_object* object)
{
    const Zor_basket_rec* basket = object->get_basket();
    return basket != nullptr ? basket->get_owner() : nullptr;
}

// When the type is switched off in this viewport the object stays as it was; a visible state set
// earlier is not taken back.
void gra_set_object_visible(Zor_object* object, Zor_viewport_window* vp)
{
    if (gra_is_type_visible(object->get_main_type(), vp))
        gra_set_visible(object, vp);
}

// A layer is judged by the view and by its type, without regard to an owner. Any other object
// needs a visible type and an owner present in the viewport, so one that lies in no basket is not
// visible.
zor_boolean gra_is_object_visible_in_viewport(Zor_object* object, Zor_viewport_window* vp)
{
    if (object->deleted_on())
        return false;
    const zor_boolean layer = object->is_layer();
    if (layer && !frame_strategy().layer_visible_in_view(vp->get_corresponding_view(), object))
        return false;
    if (!gra_is_type_visible(object->get_main_type(), vp))
        return false;
    if (layer)
        return true;
    Zor_object* owner = gra_owner_of(object);
    return owner != nullptr && gra_is_owner_visible(owner, vp);
}

// Computes the state word and leaves storing it to the caller. The answers for type and owner are
// kept from the previous object, so a run of objects with the same type and basket asks only once.
// They are not refreshed when type bits or owner states change meanwhile, so an instance should
// serve one pass only.
uint32_t Gra_assigned_state::of(const Zor_object* object)
{
    // A null key never counts as a hit, so a cached answer is used only after a lookup for a real
    // type; the basket test below works alike.
    if (object->get_main_type() != type_ || type_ == nullptr) {
        type_ = object->get_main_type();
        type_visible_ = gra_is_type_visible(type_, vp_);
    }
    if (object->get_basket() != basket_ || basket_ == nullptr) {
        basket_ = object->get_basket();
        Zor_object* owner = gra_owner_of(object);
        owner_present_ = owner != nullptr && gra_is_owner_visible(owner, vp_);
    }
    // Starting from the object's current word carries over the bits not handled here. Visible is
    // only added, while present is either set or cleared.
    uint32_t state = object->graphic_state();
    if (type_visible_)
        gra_set_visible(&state, vp_);
    // With a visible type but an absent owner, the object ends up visible and not present; a
    // deleted object gets the same result.
    if (type_visible_ && owner_present_ && !object->deleted_on()) {
        gra_set_present(&state, vp_);
        gra_set_direct(&state, vp_);
    } else {
        gra_set_not_present(&state, vp_);
    }
    return state;
}

// One state object serves the whole list, so lists grouped by type and basket profit most from its
// cache. Layers and objects with first_draw_on set keep their state.
void gra_assign_undrawn_states(const std::vector<Zor_object*>& objects, const Zor_viewport_window* vp)
{
    Gra_assigned_state assigned(vp);
    for (Zor_object* o : objects)
        if (!o->is_layer() && !o->first_draw_on())
            o->set_graphic_state(assigned.of(o));
}

// ---- objects of a parameter --------------------------------------------------
namespace {

using Object_operation = zor_boolean (*)(Zor_object*, void**);

// Declared ahead because walk_chain and walk_par call each other to descend into nested sequences.
void walk_par(Zor_par* par, Object_operation operation, void** context);

// The link to the next member is read after the operation has run, so an operation must not free
// the parameter it was reached through.
void walk_chain(Zor_par* first, Object_operation operation, void** context)
{
    for (Zor_par* member = first; member != nullptr; member = member->get_next())
        walk_par(member, operation, context);
}

// Applies the operation to the drawable objects in the parameter tree, in member order. Its result
// is ignored, so one failure does not stop the walk.
void walk_par(Zor_par* par, Object_operation operation, void** context)
{
    if (par == nullptr)
        return;
    switch (par->kind()) {
    case typ_object:
    case typ_any: {
        Zor_object* object = par->get_object();
        if (object != nullptr && dbm_node_has_attribute(object->get_main_type(), att_object_drawable))
            operation(object, context);
        break;
    }
    case typ_star:
    case typ_seq:
        // Both hold their first member as content.
        walk_chain(static_cast<Zor_par*>(par->get_content()), operation, context);
        break;
    case typ_alt:
        fau_severe_error("Alternative parameter may not exist anymore after creation!");
        break;
    default:
        break;  // values and enumerations show nothing
    }
}

} // namespace

void gra_highlight_par_objects(Zor_par* par, void** context) { walk_par(par, gra_highlight_object, context); }
void gra_draw_par_objects(Zor_par* par, void** context) { walk_par(par, gra_draw_object, context); }

// ---- diagnostics ----------------------------------------------------------------
void gra_print_object_state(Zor_object* object)
{
    // The present, visible and direct lines below decode this one copy, while the owner and type
    // lines query afresh.
    const uint32_t state = object->graphic_state();
    mes_printf("Graphstate of object of type %s with name %s : %x\n", dbm_node_name(object->get_main_type()),
               object_name(object), state);
    mes_print(object->deleted_on() ? "         deleted\n" : "     not deleted\n");
    mes_print(gra_is_shown(state) ? "         drawn\n" : "     not drawn\n");
    mes_print(gra_is_marked(state) ? "         highlighted\n" : "     not highlighted\n");
    Zor_object* owner = gra_owner_of(object);
    const Zor_object_node_spec* spec = dbm_object_spec(object->get_main_type());
    // The owner and type lines show the conditions, the last three the stored bits. The two can
    // disagree when states have not been reassigned since a change.
    for_every_viewport([&](Zor_viewport_window* vp) {
        mes_printf("     for viewport %d of type %s :\n", vp->get_vp_number(), dbm_node_name(vp->get_vptype_node()));
        const bool owner_visible = owner != nullptr && gra_is_owner_visible(owner, vp);
        mes_print(owner_visible ? "       owner      :     visible\n" : "       owner      : not visible\n");
        mes_print(gra_is_type_visible(object->get_main_type(), vp) ? "       objecttype :     present\n"
                                                                   : "       objecttype : not present\n");
        // The slot holds the schema node of the type's visualisation method.
        const auto* method =
            spec != nullptr ? static_cast<const zor_node_rec*>(spec->vis_methods[vp->get_vp_number()]) : nullptr;
        // A missing specification and an empty slot print the same line.
        if (method != nullptr)
            mes_printf("       visualisation method : %s\n", dbm_node_name(method));
        else
            mes_print("       no default visualisation method\n");
        mes_print(gra_is_present(state, vp) ? "              present\n" : "          not present\n");
        mes_print(gra_is_visible(state, vp) ? "              visible\n" : "          not visible\n");
        mes_print(gra_is_direct(state, vp) ? "              direct\n" : "         not direct\n");
    });
}
