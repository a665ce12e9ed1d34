/*
 * Creates objects by building an action for a schema node, storing its parameters, closing it and
 * taking its result. The d2con_create_with_Npar functions gather their arguments into node and
 * value pairs and pass them to one shared function. Storing looks at the node to decide whether a
 * value belongs to the action itself or to a property of its result. The point, line, arc and
 * contour functions add defaults for what the caller left out, and those given a basket make it
 * active during the work and put the former one back. Failure shows as a null result, in the
 * contour's case through its ok argument.
 */
#include "d2con_core/s_create.h"
#include "runtime/mes_print.h"

#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_menus.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "gdglib/gdg_object.h"

#include <memory>

namespace {

// Whether the node lies in the tree that starts at `first` (siblings and
// their children).
bool node_in_tree(const zor_node_rec* first, const zor_node_rec* node)
{
    // Siblings are followed in the loop and just the nesting recurses, so the depth of the
    // recursion is that of the schema and not the number of parameters. Nodes are compared by
    // address.
    for (const zor_node_rec* n = first; n != nullptr; n = n->right) {
        if (n == node)
            return true;
        // Alternatives, sequences and stars have nodes inside them; for other kinds inner stays
        // null and the walk goes on with the next sibling.
        const zor_node_rec* inner = n->typ == appl_alt_of_par        ? cdl_get_pars_of_alt(n)
                                    : n->typ == appl_sequence_of_par ? cdl_get_pars_of_sequence(n)
                                    : n->typ == appl_star_of_par     ? cdl_get_par_of_star(n)
                                                                     : nullptr;
        if (inner != nullptr && node_in_tree(inner, node))
            return true;
    }
    return false;
}

// An action may have no result yet and an object no main type, so both are tested before the
// property tree is read.
bool is_result_property(Zor_object* result, const zor_node_rec* node)
{
    return result != nullptr && result->get_main_type() != nullptr &&
           node_in_tree(cdl_get_properties_of_object(result->get_main_type()), node);
}

// Stores into the object's property; false when the node is none of its
// properties or the kind is not one an object takes.
bool store_property(Zor_object* object, void* value, zor_node_rec* node)
{
    // Membership is tested before anything is cast or stored, so the object is not handed a node
    // of some other type.
    if (!is_result_property(object, node))
        return false;
    // The node's kind alone decides what value is cast to, and a void pointer cannot be checked.
    // The caller has to pass an object, a value or an enum's schema node to match.
    switch (node->typ) {
    case appl_ref_object_of_par:
        object->set_object_property(static_cast<Zor_object*>(value), node);
        return true;
    case appl_ref_value_of_par:
        object->SET_PROPERTY(node, static_cast<Zor_value*>(value));
        return true;
    case appl_ref_enum_of_par:
        object->SET_PROPERTY(node, static_cast<zor_node_rec*>(value));
        return true;
    default:
        return false;
    }
}

// Kinds other than value and enum share the text for objects, so a node of the any kind is
// reported as an object too.
void not_found(zor_node_rec* node)
{
    switch (node->typ) {
    case appl_ref_value_of_par:
        mes_printf("store_parameter: node of value par not found\n");
        break;
    case appl_ref_enum_of_par:
        mes_printf("store_parameter: node of enum par not found\n");
        break;
    default:
        mes_printf("store_parameter: node of object par not found\n");
        break;
    }
}

// any_too is set for actions, which accept a parameter of the any kind. Properties of objects do
// not, so d2con_object_store_property passes false.
bool handled_kind(int16_t typ, bool any_too)
{
    return typ == appl_ref_object_of_par || typ == appl_ref_value_of_par || typ == appl_ref_enum_of_par ||
           (any_too && typ == appl_any_of_par);
}

}  // namespace

// Tries the action's own parameters first and the properties of its result second, so one list of
// pairs can hold nodes of both sorts. Nothing is returned: a node of a wrong kind or one found in
// neither place is reported by a printed message, and a null action or node is passed over without
// one.
void d2con_store_parameter(Zor_action* action, void* value, zor_node_rec* node)
{
    if (action == nullptr || node == nullptr)
        return;
    if (!handled_kind(node->typ, true)) {
        mes_printf("name=%s; typ= %d", node->name != nullptr ? node->name : "", node->typ);
        return;
    }
    if (dbm_par_node_in_action(action->get_node(), node)) {
        switch (node->typ) {
        case appl_ref_object_of_par:
            action->store_object_par(static_cast<Zor_object*>(value), node);
            break;
        case appl_ref_value_of_par:
            action->store_value_par(static_cast<Zor_value*>(value), node);
            break;
        case appl_ref_enum_of_par:
            action->store_enum_par(static_cast<zor_node_rec*>(value), node);
            break;
        // handled_kind has let four kinds through and three have their own case, so this is the
        // any kind, whose value is taken to be an object.
        default:
            action->store_object_par(static_cast<Zor_object*>(value), node);
            break;
        }
        return;
    }
    // A node of the any kind cannot be a property, so it goes straight to the message without
    // asking for the result.
    if (node->typ == appl_any_of_par || !store_property(action->select_result(), value, node))
        not_found(node);
}

// The same storing for an object that is at hand without its action, such as one created earlier.
// There is no action whose parameters could take the value, so the node has to be a property of
// the object.
void d2con_object_store_property(Zor_object* object, void* value, zor_node_rec* node)
{
    if (object == nullptr || node == nullptr)
        return;
    if (!handled_kind(node->typ, false)) {
        mes_printf("name=%s; typ= %d", node->name != nullptr ? node->name : "", node->typ);
        return;
    }
    if (!store_property(object, value, node))
        not_found(node);
}

// Closes the action and returns its result, or null when closing fails. What the action had as its
// result before is dealt with first, because closing may put another object in its place.
// delete_old goes before remember_old, so an old result that is marked deleted is not remembered.
Zor_object* d2con_execute_with_options(Zor_action* action, bool delete_old, bool remember_old, bool keep_old)
{
    if (action == nullptr)
        return nullptr;
    Zor_object* old = action->select_result();
    // A result still in its first evaluation has nothing to replace, so its parameters are kept
    // and it is neither deleted nor remembered.
    if (old != nullptr && !old->first_eval_on()) {
        old->free_par_sequence();
        if (delete_old)
            old->set_deleted();
        else if (remember_old)
            glob_globals_d2con().last_replaced_result = old;
    }
    // The persistent flag is lent to the old result for the time of the close. It is lent just
    // when it was not set already, so that taking it back afterwards does not strip an object that
    // was persistent before.
    const bool persistent = keep_old && old != nullptr && !old->get_flag(flag_persistent);
    if (persistent)
        old->set_flag(flag_persistent, true);
    const zor_boolean closed = action->close(true, true);
    if (persistent)
        old->set_flag(flag_persistent, false);
    // The result is asked for again because it need not be the object that old points to.
    return closed ? action->select_result() : nullptr;
}

// Remembering is switched on here, so an old result that is not deleted ends up in
// last_replaced_result of the globals and displaces the one noted there before.
Zor_object* d2con_execute_and_get_result(Zor_action* action, bool delete_old, bool keep_old)
{
    return d2con_execute_with_options(action, delete_old, true, keep_old);
}

// Returns the action filled but not closed, so the caller still has to execute it, for instance
// with d2con_execute_and_get_result. Each branch entry names the alternative to replace, then the
// node of the chosen branch and the object to put in it.
Zor_action* d2con_create_action_with_branches(zor_node_rec* action_node, std::initializer_list<d2con_par_pair> pairs,
                                              std::initializer_list<d2con_branch_pair> branches)
{
    Zor_action* action = d23bs_create_action(action_node, nullptr, 0, false, true);
    if (action == nullptr)
        return nullptr;
    // The alternatives are replaced before the pairs are stored, so that no value goes into a
    // parameter that is then swapped out.
    for (const auto& [alternative, chosen] : branches) {
        Zor_par* old = action->find_par(alternative);
        Zor_par* fresh = old != nullptr ? dbm_prepare_par(chosen.first, false, action) : nullptr;
        // The steps run from left to right: the new parameter gets its object first and takes the
        // place of the old one after that. If either step fails, or a parameter was not found or
        // prepared, the whole call gives null.
        if (fresh == nullptr || !fresh->set_object(chosen.second) || !d23bs_replace_action_par(action, old, fresh))
            return nullptr;
    }
    // Null values are handed on here, while the function that also executes the action skips them.
    for (const auto& [par, value] : pairs)
        d2con_store_parameter(action, value, par);
    return action;
}

// The common path of the functions with a fixed number of parameters. Parameters must be stored
// before the action is executed, as closing evaluates what it holds by then. The old result is not
// protected by the persistent flag, since keep_old is passed as false.
Zor_object* d2con_create_with_pars(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   std::initializer_list<d2con_par_pair> pairs, bool delete_old,
                                   bool use_owner_model, bool pseudo_interactive)
{
    Zor_action* action = d23bs_create_action(action_node, owner, semantic_nr, use_owner_model, pseudo_interactive);
    if (action == nullptr)
        return nullptr;
    // A null value leaves its parameter as the action was created with it, so callers can pass
    // null for something optional.
    for (const auto& [node, value] : pairs)
        if (value != nullptr)
            d2con_store_parameter(action, value, node);
    return d2con_execute_and_get_result(action, delete_old, false);
}

// For actions that need no input: the empty list leaves nothing to store, and the action is
// executed as soon as it has been created.
Zor_object* d2con_create_with_0par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {}, delete_old, use_owner_model,
                                  pseudo_interactive);
}

// This function and its larger relatives pair each node with the value after it and store them in
// the order of the arguments. A null value is skipped, so a call may leave a slot unused: with
// value1 null the action is executed as d2con_create_with_0par would do it.
Zor_object* d2con_create_with_1par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1, bool delete_old, bool use_owner_model,
                                   bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}}, delete_old, use_owner_model,
                                  pseudo_interactive);
}

Zor_object* d2con_create_with_2par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1, zor_node_rec* node2, void* value2,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}, {node2, value2}}, delete_old,
                                  use_owner_model, pseudo_interactive);
}

// The order of the pairs is free as far as storing goes, because each value finds its place by its
// node and not by its position.
Zor_object* d2con_create_with_3par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1, zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3, bool delete_old, bool use_owner_model,
                                   bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}, {node2, value2}, {node3, value3}},
                                  delete_old, use_owner_model, pseudo_interactive);
}

Zor_object* d2con_create_with_4par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}, {node2, value2}, {node3, value3}, {node4, value4}},
                                  delete_old, use_owner_model, pseudo_interactive);
}

Zor_object* d2con_create_with_5par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}, {node2, value2}, {node3, value3}, {node4, value4}, {node5, value5}},
                                  delete_old, use_owner_model, pseudo_interactive);
}

Zor_object* d2con_create_with_6par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   zor_node_rec* node6, void* value6,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}, {node2, value2}, {node3, value3}, {node4, value4}, {node5, value5}, {node6, value6}},
                                  delete_old, use_owner_model, pseudo_interactive);
}

Zor_object* d2con_create_with_7par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   zor_node_rec* node6, void* value6,
                                   zor_node_rec* node7, void* value7,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}, {node2, value2}, {node3, value3}, {node4, value4}, {node5, value5}, {node6, value6}, {node7, value7}},
                                  delete_old, use_owner_model, pseudo_interactive);
}

Zor_object* d2con_create_with_8par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   zor_node_rec* node6, void* value6,
                                   zor_node_rec* node7, void* value7,
                                   zor_node_rec* node8, void* value8,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}, {node2, value2}, {node3, value3}, {node4, value4}, {node5, value5}, {node6, value6}, {node7, value7}, {node8, value8}},
                                  delete_old, use_owner_model, pseudo_interactive);
}

// The largest of the fixed forms. For more parameters, or a number known at run time, there is the
// overload below that takes a count and an array, but it treats null values differently.
Zor_object* d2con_create_with_9par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   zor_node_rec* node6, void* value6,
                                   zor_node_rec* node7, void* value7,
                                   zor_node_rec* node8, void* value8,
                                   zor_node_rec* node9, void* value9,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive)
{
    return d2con_create_with_pars(action_node, owner, semantic_nr, {{node1, value1}, {node2, value2}, {node3, value3}, {node4, value4}, {node5, value5}, {node6, value6}, {node7, value7}, {node8, value8}, {node9, value9}},
                                  delete_old, use_owner_model, pseudo_interactive);
}

// Takes the pairs as an array of count entries. A null value is passed on to be stored, unlike in
// the overload with a list, so entries that should stay unset must be left out of the array. A
// null array or a count of 0 executes the action without parameters.
Zor_object* d2con_create_with_pars(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive, int count,
                                   const d2con_par_pair* pairs)
{
    Zor_action* action = d23bs_create_action(action_node, owner, semantic_nr, use_owner_model, pseudo_interactive);
    if (action == nullptr)
        return nullptr;
    for (int i = 0; i < count && pairs != nullptr; ++i)
        d2con_store_parameter(action, pairs[i].second, pairs[i].first);
    return d2con_execute_and_get_result(action, delete_old, false);
}

// The action takes its offsets as objects and not as plain numbers, so dx and dy are each wrapped
// in a length object first. For dx 4 and dy 3 that makes three new objects: two lengths and the
// point.
Zor_object* d2con_create_point_relative(Zor_object* base, double dx, double dy, bool delete_old)
{
    Zor_object* x = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, dx, false, true);
    Zor_object* y = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, dy, false, true);
    return d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p, base,
                                  &n_d2con_point_relative_dx, x, &n_d2con_point_relative_dy, y, delete_old, false,
                                  true);
}

Zor_object* d2con_create_line_pointpoint(Zor_object* p1, Zor_object* p2, Zor_basket_rec* basket, Zor_object* world,
                                         Zor_object* z, Zor_value* style, const char* name)
{
    // previous has a meaning just when a basket was given; the restoring below tests the same
    // condition, so the two must be changed together.
    Zor_basket_rec* previous = basket != nullptr ? dbm_set_active_basket(basket) : nullptr;
    if (world == nullptr)
        (void)d2con_get_first_world();
    // The line needs a level, and without one from the caller it lies at zero.
    if (z == nullptr)
        z = d2con_get_zero_length();
    // The default style is held outside the if block, so that the pointer in style stays valid
    // until the line has been created. It is freed on return.
    std::unique_ptr<D23bs_styletype_rec> own_style;
    if (style == nullptr) {
        own_style = std::make_unique<D23bs_styletype_rec>();
        style = own_style.get();
    }
    // The end parameter is set to limited, so the line stops at p1 and p2. The parameters z, style
    // and end belong to lines in general, the two points to this way of making one.
    Zor_object* line = d2con_create_with_pars(
        &n_d2con_line_pointpoint, nullptr, 0,
        {{&n_d2con_line_z, z}, {&n_d2con_line_spec, style}, {&n_d2con_line_end, &n_d2con_endless_is_limited},
         {&n_d2con_line_pointpoint_p1, p1}, {&n_d2con_line_pointpoint_p2, p2}},
        false, false, true);
    // A null or empty name leaves the line with whatever name it got on creation.
    if (line != nullptr && name != nullptr && *name != 0)
        line->set_name(name);
    // There is no return between the switch and this line, so the former basket comes back even
    // when no line could be made.
    if (basket != nullptr)
        dbm_set_active_basket(previous);
    return line;
}

// Turns a plain geometric line or arc into an object of the drawing. An arc goes to
// d2con_create_circle_of_arc as it is. A line is first given two points relative to the world's
// origin and then drawn between them, so the result depends on those points.
Zor_object* create_from_gdg_object(const GDGObject* g, Zor_basket_rec* basket, Zor_object* world, Zor_object* z,
                                   Zor_value* style, const char* name)
{
    // This test and the next one return before the basket is switched, so they have nothing to
    // restore.
    if (g == nullptr || g->geometry == nullptr) {
        mes_printf("ERROR: create_from_gdg_object - specified GDGObject is not properly initialized.\n");
        return nullptr;
    }
    if (g->type != GDGLINE && g->type != GDGARC) {
        mes_printf("ERROR: create_from_gdg_object - type '%d' not supported.\n", static_cast<int>(g->type));
        return nullptr;
    }
    Zor_basket_rec* previous = basket != nullptr ? dbm_set_active_basket(basket) : nullptr;
    if (world == nullptr)
        world = d2con_get_first_world();
    if (g->type == GDGARC) {
        // The default style lives on the stack of this block, which lasts until the circle has
        // been made. Defaults are filled in here for the arc, while the line below can pass nulls
        // on, since d2con_create_line_pointpoint replaces them itself.
        D23bs_styletype_rec own_style;
        Zor_object* circle = d2con_create_circle_of_arc(*g->arc(), world, z != nullptr ? z : d2con_get_zero_length(),
                                                        style != nullptr ? style : &own_style, name);
        if (basket != nullptr)
            dbm_set_active_basket(previous);
        return circle;
    }
    const GDGLine& line = *g->line();
    GDGVector s = line.start;
    // The geometry holds a start and a vector instead of an end point. Start (2,3) and vector
    // (4,0) give the end (6,3).
    GDGVector e = line.start + line.s_vec;
    // The points are given as offsets in the world's own system, so its scale and rotation are
    // taken out of both ends. Without a world record the coordinates are used as they are: (2,3)
    // and (6,3) in the example.
    if (const world_2d_rec* w = d2con_world_record_of(world)) {
        w->unscale_rotate_vector(s.x, s.y, &s.x, &s.y);
        w->unscale_rotate_vector(e.x, e.y, &e.x, &e.y);
    }
    Zor_object* origin = d2con_get_world_origin(world);
    Zor_object* p1 = d2con_create_point_relative(origin, s.x, s.y, false);
    Zor_object* p2 = d2con_create_point_relative(origin, e.x, e.y, false);
    // The basket is passed as null because it is active already, and the points were made in it
    // too. Switching and restoring stays in this function.
    Zor_object* result = d2con_create_line_pointpoint(p1, p2, nullptr, world, z, style, name);
    if (basket != nullptr)
        dbm_set_active_basket(previous);
    return result;
}

// Adds one element to a repeated parameter of the action and fills it with the object. True means
// that the new entry stays in the star; on failure the star is left without it.
bool d2con_append_star_object(Zor_action* action, zor_node_rec* star_node, zor_node_rec* alternative_node,
                              zor_node_rec* branch, Zor_object* object)
{
    // Besides a null action or object, this catches a node whose parameter is not a star, since
    // the cast then gives null.
    auto* star = action != nullptr && object != nullptr ? dynamic_cast<Zor_star*>(action->find_par(star_node)) : nullptr;
    Zor_par* alternative = star != nullptr ? dbm_prepare_par(alternative_node, false, action) : nullptr;
    if (alternative == nullptr)
        return false;
    // The undecided alternative enters the star first and is then resolved into the wanted branch.
    // After that fresh is the parameter to work with, no longer alternative.
    star->append_par(alternative);
    Zor_par* fresh = alternative->resolve_in_star(branch, star, action);
    if (fresh != nullptr && fresh->set_object(object))
        return true;
    // What has to go is fresh if resolving worked and the alternative if it did not. It is taken
    // out of the star before it is deleted, so that the star keeps no pointer to freed memory.
    star->remove_par(fresh != nullptr ? fresh : alternative);
    delete (fresh != nullptr ? fresh : alternative);
    return false;
}

// Makes a contour from the lines, circles and ellipses of a group, in the group's order. ok is
// read as well as written: with false on entry nothing is created, so calls can be chained and a
// failure carries through. A null ok, an empty group or no group gives null.
Zor_object* create_contourofelements(Zor_group_rec* group, zor_boolean* ok, Zor_action* owner, int16_t semantic_nr,
                                     bool pseudo_interactive)
{
    if (ok == nullptr)
        return nullptr;
    *ok = *ok && group != nullptr && group->count() > 0;
    if (!*ok)
        return nullptr;
    // The owner's model is used exactly when there is an owner.
    Zor_action* action = d23bs_create_action(&n_d2con_contour_ofelements, owner, semantic_nr, owner != nullptr,
                                             pseudo_interactive);
    if (action == nullptr) {
        *ok = false;
        return nullptr;
    }
    Zor_object* z = nullptr;
    // Null members and members of other types are passed over, the latter with a message, and
    // neither turns ok to false. The contour is then built from what remains.
    for (int i = 0; i < group->count(); ++i) {
        Zor_object* element = group->at(i);
        if (element == nullptr)
            continue;
        const zor_node_rec* type = element->get_main_type();
        // The branch depends on the element's schema type, compared by address, because the star
        // has a separate alternative for each of the three kinds of curve.
        zor_node_rec* branch = type == &n_d2con_line     ? &n_d2con_contour_ofelements_coe_coea_l
                               : type == &n_d2con_circle ? &n_d2con_contour_ofelements_coe_coea_c
                               : type == &n_d2con_ellips ? &n_d2con_contour_ofelements_coe_coea_e
                                                         : nullptr;
        if (branch == nullptr) {
            mes_printf("INTERNAL ERROR: create_contourofelements - wrong par %s\n",
                       type != nullptr && type->name != nullptr ? type->name : "");
            continue;
        }
        d2con_append_star_object(action, &n_d2con_contour_ofelements_coe, &n_d2con_contour_ofelements_coe_coea, branch,
                                 element);
        // The contour lies at the level of its first curve that has one.
        if (z == nullptr && (!element->handle_node_event(&n_d2con_d2, &z) || z == nullptr))
            z = nullptr;
    }
    // If no element gave a level, the parameter is not stored and the contour keeps what the
    // action was created with.
    if (z != nullptr)
        d2con_store_parameter(action, z, &n_d2con_contour_z);
    *ok = action->close(false, true);
    // The result is returned whether or not closing succeeded, so callers have to read ok and not
    // rely on the pointer.
    return action->select_result();
}
