// Script attributes of the smaller types: viewport windows, widgets and
// displays (answered by the frame), applications, baskets seen as
// containers, groups and world coordinates.

#include "pcl/run_attrib.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cstring>
#include <vector>

namespace {

// ---- viewport windows, widgets and displays: the frame's -----------------------------------------

#define FRAME(fn, type, attribute)                                                    \
    void fn(Kex_symbol_rec* c, const char* s, Kex_symbol_rec* r)                      \
    {                                                                                 \
        run_attrib_provided(type, c, attribute, s, r);                                \
    }
// A value that cannot be read as a boolean is dropped without reaching the frame, yet the setter
// still returns true. The frame gets the script's own cell, not the converted bool.
#define FRAME_SET(fn, type, attribute)                                                \
    zor_boolean fn(Kex_symbol_rec* c, const char* s, Kex_symbol_rec* v)               \
    {                                                                                 \
        bool on = false;                                                              \
        if (kex_read_boolean(v, &on))                                                 \
            run_attrib_provide_set(type, c, attribute, s, v);                         \
        return true;                                                                  \
    }

// Each getter hands the frame the type name and attribute name as text, so both strings must match
// what the frame answers to. A new attribute needs a line here and a row in the table below.
FRAME(vp_corresponding_view, "Zor_viewport_window", "corresponding_view")
FRAME(vp_window, "Zor_viewport_window", "window")
FRAME(vp_cursor_gc, "Zor_viewport_window", "cursor_gc")
FRAME(vp_gc, "Zor_viewport_window", "gc")
FRAME(vp_bgcolor, "Zor_viewport_window", "bgcolor")
FRAME(vp_display, "Zor_viewport_window", "display")
FRAME(vp_model, "Zor_viewport_window", "model")
FRAME(vp_type, "Zor_viewport_window", "type")
FRAME(vp_number, "Zor_viewport_window", "number")
FRAME(vp_number_in_stack, "Zor_viewport_window", "number_in_stack")
FRAME(vp_minimized, "Zor_viewport_window", "minimized")
FRAME(vp_maximized, "Zor_viewport_window", "maximized")
FRAME(vp_restored, "Zor_viewport_window", "restored")
FRAME_SET(vp_minimized_set, "Zor_viewport_window", "minimized")
FRAME_SET(vp_maximized_set, "Zor_viewport_window", "maximized")
FRAME_SET(vp_restored_set, "Zor_viewport_window", "restored")

Kex_attrib_decl viewport_declarations[] = {
    {"corresponding_view", &kex_viewport_window_type, vp_corresponding_view},
    {"window", &kex_viewport_window_type, vp_window},
    {"cursor_gc", &kex_viewport_window_type, vp_cursor_gc},
    {"gc", &kex_viewport_window_type, vp_gc},
    {"bgcolor", &kex_viewport_window_type, vp_bgcolor},
    {"display", &kex_viewport_window_type, vp_display},
    {"model", &kex_viewport_window_type, vp_model},
    {"type", &kex_viewport_window_type, vp_type},
    {"number", &kex_viewport_window_type, vp_number},
    {"number_in_stack", &kex_viewport_window_type, vp_number_in_stack},
    {"minimized", &kex_viewport_window_type, vp_minimized, vp_minimized_set},
    {"maximized", &kex_viewport_window_type, vp_maximized, vp_maximized_set},
    {"restored", &kex_viewport_window_type, vp_restored, vp_restored_set},
};

FRAME(w_x, "Window", "x")
FRAME(w_y, "Window", "y")
FRAME(w_w, "Window", "w")
FRAME(w_h, "Window", "h")
FRAME(w_frame_w, "Window", "frame_w")
FRAME(w_frame_h, "Window", "frame_h")

Kex_attrib_decl window_declarations[] = {
    {"x", &kex_window_type, w_x},
    {"y", &kex_window_type, w_y},
    {"w", &kex_window_type, w_w},
    {"h", &kex_window_type, w_h},
    {"frame_w", &kex_window_type, w_frame_w},
    {"frame_h", &kex_window_type, w_frame_h},
};

// The last button press on the display: the frame answers a group
// {window, x, y}; false without press data.
void d_get_cursor_press_data(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    // The frame is asked with a symbol cell, as for an attribute, so the method's object is first
    // wrapped in a temporary one.
    Kex_symbol_rec display;
    display.set_object(&kex_display_type, object->element());
    Kex_symbol_rec press;
    // Exactly three elements are required because the loop below writes one argument per element,
    // and press_arguments declares three. Any other answer counts as no press data and leaves the
    // caller's variables untouched.
    bool found = run_attrib_provided("Display", &display, "get_cursor_press_data", "", &press) &&
                 kex_group_length(&press) == 3;
    if (found) {
        element_pointer at = nullptr;
        int i = 0;
        // Elements and arguments are paired by position: the window goes to args[0], x to args[1]
        // and y to args[2]. The deref makes the assignment land in the script's variables instead
        // of the argument cells.
        for (bool more = kex_group_get_first(&press, &at); more; more = kex_group_next(&at), ++i)
            *args[i].deref() = *at;
    }
    kex_return_boolean(result, found);
}

FRAME(d_name, "Display", "name")

const method_par_info press_arguments[] = {
    {2, symbol_object, &kex_window_type}, {2, symbol_integer, nullptr}, {2, symbol_integer, nullptr}, {0, 0, nullptr}};

Kex_method_decl display_methods[] = {
    {"get_cursor_press_data", &kex_display_type, symbol_boolean, nullptr, press_arguments, d_get_cursor_press_data},
};

Kex_attrib_decl display_declarations[] = {
    {"name", &kex_display_type, d_name},
};

// ---- applications --------------------------------------------------------------------------------

Zor_application* application_of(Kex_symbol_rec* cell)
{
    // The cast is unchecked, so this may only be used on cells of the application type, as the
    // declarations below ensure. A cell without a value gives null, and the getters then leave the
    // result as it was.
    return static_cast<Zor_application*>(cell->deref()->get_object_value());
}

void app_name(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_application* a = application_of(cell))
        kex_return_string(result, a->get_name());
}

void app_version(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_application* a = application_of(cell))
        kex_return_string(result, a->get_version());
}

Kex_attrib_decl application_declarations[] = {
    {"name", &kex_application_type, app_name},
    {"version", &kex_application_type, app_version},
};

// ---- containers ----------------------------------------------------------------------------------

Zor_basket_rec* basket_of(Kex_symbol_rec* cell)
{
    // Unchecked like application_of: the cell must hold a container value. Callers test for null
    // before they walk the basket.
    return static_cast<Zor_basket_rec*>(cell->deref()->get_object_value());
}

void store(Kex_symbol_rec* result, Zor_object* object)
{
    kex_store_group_object(result, &kex_zor_object_type, object);
}

// A user object that is deleted takes its basket with it: a model closed
// or hidden (the system's "optionals") lends none of its objects to the
// lists that leave deleted objects out.
bool descends_into(const Zor_object* o, const Zor_basket_rec* basket, bool include_deleted)
{
    // A record equal to the basket being walked is refused, since entering it would recurse
    // without end. With include_deleted false, a deleted user object hides its whole contents,
    // even objects in it that are not deleted themselves.
    return o->get_flag(flag_user_type) && o->get_user_rec() != nullptr && o->get_user_rec() != basket &&
           (include_deleted || !o->deleted_on());
}

// Stores objects depth first, a user object ahead of its contents. A null type means the plain
// list of everything; otherwise only objects of that type are stored.
void all_objects(Zor_basket_rec* basket, Kex_symbol_rec* result, zor_node_rec* type)
{
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        // Temporary objects are left out in both modes. The deleted and hidden-effect tests apply
        // only without a type, so a deleted object is missing from list_all but present in the
        // list of its type.
        bool listed = !o->get_flag(flag_temporary) &&
                      (type != nullptr ? o->is_of_type(type) : !o->deleted_on() && !o->get_flag(flag_hidden_effect));
        if (listed)
            store(result, o);
        // The lists of a type keep deleted objects, and so their baskets.
        if (descends_into(o, basket, type != nullptr))
            all_objects(o->get_user_rec(), result, type);
    }
}

// Covers this one basket without entering user objects; c_list adds the layers itself.
void own_actions(Zor_basket_rec* basket, Kex_symbol_rec* result)
{
    for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        if (!a->get_flag(flag_temporary))
            kex_store_group_object(result, &kex_zor_action_type, a);
}

// Objects in construction order: each after everything it is made from
// (its properties and the objects of its creating action's parameters).
struct Construction_order {
    Kex_symbol_rec* result;
    // An object carrying this marker has already been visited, whether or not it was stored.
    int marker;
    bool include_deleted;
    // When false, walk does not enter layer objects, though visit still stores the layers
    // themselves and any object reached as an input.
    bool into_layers;

    // Post-order walk: inputs are visited first and the object is stored last. If C is made from B
    // and B from A, visiting C stores A, B, C, wherever they stand in the basket.
    void visit(Zor_object* o)
    {
        if (o == nullptr || o->has_marker(marker))
            return;
        // The marker is set before the recursion, not after it, so that a cycle of references ends
        // and an object used by several others is stored once.
        o->set_marker(marker);
        o->traverse_par_sequence([](Zor_par* p, void* d) {
            if (p->is_objectpar())
                static_cast<Construction_order*>(d)->visit(p->get_object());
        }, this);
        // An object without a creating action has only its own parameters as inputs.
        if (Zor_action* creator = o->get_is_created_by())
            creator->traverse_pars([](Zor_par* p, void* d) {
                if (p->is_objectpar())
                    static_cast<Construction_order*>(d)->visit(p->get_object());
            }, this, true, true);
        // This test comes after the inputs on purpose of order: if B is temporary, made from A and
        // used by C, the result is still A, C. Testing earlier would lose A or place it later.
        if (o->get_flag(flag_temporary) || o->get_flag(flag_hidden_effect) || (!include_deleted && o->deleted_on()))
            return;
        store(result, o);
    }

    // Visits in basket order and enters a user object only after visiting it. Objects already
    // stored as inputs of earlier ones are passed over by visit, but their baskets are still
    // entered here.
    void walk(Zor_basket_rec* basket)
    {
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            visit(o);
            if (descends_into(o, basket, include_deleted) && (into_layers || !o->is_layer()))
                walk(o->get_user_rec());
        }
    }
};

void construction_order(Zor_basket_rec* basket, Kex_symbol_rec* result, bool include_deleted, bool into_layers)
{
    // The marker must stay in scope for the whole walk. If none can be had, the result stays the
    // empty group that c_list has prepared.
    Dbm_scoped_marker marker;
    if (!marker.valid())
        return;
    Construction_order order{result, marker.get(), include_deleted, into_layers};
    order.walk(basket);
}

// The suffix is the part of the attribute name matched by the star in "list_*". The fixed words
// are tested first, then object types, then action types, so an earlier meaning hides a later one
// of the same name. An unknown suffix or a missing basket leaves the result untouched, whereas a
// known list without members returns an empty group.
void c_list(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_basket_rec* basket = basket_of(cell);
    if (basket == nullptr)
        return;
    if (std::strcmp(suffix, "all") == 0) {
        kex_init_group_return(result);
        all_objects(basket, result, nullptr);
    } else if (std::strcmp(suffix, "actions") == 0) {
        kex_init_group_return(result);
        own_actions(basket, result);
        // Only layers directly in this basket add their actions, one level deep. A layer whose
        // record is this same basket is skipped, or its actions would be listed twice.
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->is_layer() && o->get_user_rec() != basket)
                own_actions(o->get_user_rec(), result);
    } else if (std::strcmp(suffix, "layer") == 0) {
        // No filter applies here: deleted and temporary layers are returned too.
        kex_init_group_return(result);
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->is_layer())
                store(result, o);
    } else if (std::strcmp(suffix, "out") == 0) {
        // The three construction-order lists differ in two switches: "out" omits deleted objects
        // and enters layers, "recursive" also keeps deleted ones, and "basket" omits deleted ones
        // and does not walk into layers.
        kex_init_group_return(result);
        construction_order(basket, result, false, true);
    } else if (std::strcmp(suffix, "recursive") == 0) {
        kex_init_group_return(result);
        construction_order(basket, result, true, true);
    } else if (std::strcmp(suffix, "basket") == 0) {
        kex_init_group_return(result);
        construction_order(basket, result, false, false);
    } else if (zor_node_rec* type = dbm_find_node_by_name(appl_objects_of_application, suffix)) {
        kex_init_group_return(result);
        all_objects(basket, result, type);
    } else if (zor_node_rec* action_node = dbm_find_node_by_name(appl_actions_of_application, suffix)) {
        // Matches the exact action node within this basket alone. Unlike list_actions, it keeps
        // temporary actions and does not look into layers.
        kex_init_group_return(result);
        for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
            if (a->get_node() == action_node)
                kex_store_group_object(result, &kex_zor_action_type, a);
    }
}

void c_obj(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_basket_rec* basket = basket_of(cell);
    // A bare "obj_" has an empty suffix and is never looked up. When nothing is found the result
    // is left unset.
    Zor_object* found = basket != nullptr && *suffix != 0 ? basket->find_object_by_name(suffix) : nullptr;
    if (found != nullptr)
        kex_return_object(result, &kex_zor_object_type, found);
}

Kex_attrib_decl container_declarations[] = {
    {"list_*", &kex_container_value_type, c_list},
    {"obj_*", &kex_container_value_type, c_obj},
};

// ---- groups and world coordinates ----------------------------------------------------------------

void g_list(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    // A missing group returns nothing, an empty one returns an empty list. Members keep the
    // group's order and are not filtered.
    auto* group = static_cast<Zor_group_rec*>(cell->deref()->get_object_value());
    if (group == nullptr)
        return;
    kex_init_group_return(result);
    for (int i = 0; i < group->count(); ++i)
        store(result, group->at(i));
}

Kex_attrib_decl group_declarations[] = {
    {"list", &kex_group_value_type, g_list},
};

// The cell's value is read as an array of doubles in the order x, y, z, so index must be 0, 1 or
// 2; it is not checked here.
void coordinate(Kex_symbol_rec* cell, Kex_symbol_rec* result, int index)
{
    if (auto* xyz = static_cast<const double*>(cell->deref()->get_object_value()))
        kex_return_real(result, xyz[index]);
}

void wc_x(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { coordinate(c, r, 0); }
void wc_y(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { coordinate(c, r, 1); }
void wc_z(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { coordinate(c, r, 2); }

Kex_attrib_decl world_declarations[] = {
    {"x", &kex_world_coord_type, wc_x},
    {"y", &kex_world_coord_type, wc_y},
    {"z", &kex_world_coord_type, wc_z},
};

}  // namespace

// Does nothing when called. The tables above have internal linkage, so a reference to this symbol
// is what can make a linker take this unit, and the tables with it, out of a static library.
void run_attrib_window_link_unit() {}
