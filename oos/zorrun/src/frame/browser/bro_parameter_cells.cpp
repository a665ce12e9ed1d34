/*
 * Builds the cells of the parameter columns by walking chains of parameter and property nodes. The
 * two entry functions choose the chains to show from the window's node or object and hand them to
 * one Parameter_walk, which appends to the caller's list in display order. Within the walk, props
 * climbs to the base types and sequence goes along a chain, opening containers in place through
 * nested. The set of nodes on the current path ends the recursion where a schema refers back to
 * itself.
 */
#include "browser/bro_cells.h"

#include "frame/bro_columns.h"
#include "frame/bro_hooks.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

#include <unordered_set>

namespace {

// A parameter is shown hatched when its optional is switched on in the
// active model or the schema asks for it.
bool is_optional(zor_node_rec* node)
{
    // The schema's own mark is enough by itself; only without it are an active basket and its
    // model needed, and lacking either the parameter is shown plain.
    if (dbm_node_has_attribute(node, att_par_hatch_optional))
        return true;
    Zor_basket_rec* basket = dbm_get_active_basket();
    Zor_basket_rec* model = basket != nullptr ? basket->get_model() : nullptr;
    return model != nullptr && dbm_optional_is_set_for_model(node, model);
}

class Parameter_walk {
public:
    explicit Parameter_walk(Bro_cells& out) : cells(out) {}

    void node_cell(zor_node_rec* node, const char* second, bool hatch)
    {
        Bro_cell c;
        c.item = node;
        c.icon = bro_icon_of(node);
        if (second != nullptr) {
            c.with = true;
            c.second = bro_marker_icon(second);
        }
        c.hatch = hatch;
        cells.push_back(c);
    }

    void marker_cell(const char* marker, void* item, bool hatch, bool star_b = false)
    {
        Bro_cell c;
        c.item = item;
        c.icon = bro_marker_icon(marker);
        c.hatch = hatch;
        c.star_b = star_b;
        cells.push_back(c);
    }

    // The chain through `right` from `chain`; `object` suppresses the
    // properties its creating action hides.
    void sequence(zor_node_rec* chain, Zor_object* object, bool property_mode)
    {
        // Only a creating action can hide properties, so a null object, or one without a creator,
        // leaves the whole chain visible.
        Zor_action* creator = object != nullptr ? object->get_is_created_by() : nullptr;
        for (zor_node_rec* n = chain; n != nullptr; n = n->right) {
            if (cdl_node_has_att_implicit(n))
                continue;
            if (creator != nullptr && creator->SUPPRESS_PROP(n, object))
                continue;
            switch (n->typ) {
            case appl_objvals_of_object:
                // The test is on the value type below the node; an object value that takes no
                // input gets no cell.
                if (dui_value_has_input_methods(n->down))
                    node_cell(n, nullptr, false);
                break;
            case appl_sequence_of_par:
                // A sequence has no cell of its own, so its members stand directly in the chain;
                // as a property it adds nothing.
                if (!property_mode)
                    nested(n, cdl_get_pars_of_sequence(n), object);
                break;
            case appl_star_of_par:
                // Both markers carry the repetition's node, and the closing one also sets `star_b`
                // so that decoding can tell them apart. A repetition of one parameter P reads
                // star_t, P, star_b. Only the opening marker is hatched.
                marker_cell("star_t", n, is_optional(n));
                if (!property_mode)
                    nested(n, cdl_get_par_of_star(n), object);
                marker_cell("star_b", n, false, true);
                break;
            case appl_alt_of_par:
                // An expanded alternative lists its members between two markers, while any other
                // is one cell with a second icon. The closing marker decodes to the node below the
                // alternative, not to the alternative itself.
                if (dbm_node_has_attribute(n, att_par_expand)) {
                    marker_cell("alt_t", n, is_optional(n));
                    if (!property_mode)
                        nested(n, cdl_get_pars_of_alt(n), object);
                    marker_cell("alt_b", n->down, false);
                } else {
                    node_cell(n, "alt_t_t", is_optional(n));
                }
                break;
            case appl_ref_value_of_par:
                // A reference without the selector attribute falls through and is shown like an
                // ordinary parameter.
                if (dbm_node_has_attribute(n, att_par_selector)) {
                    node_cell(n, property_mode ? "sel_prop" : "sel", is_optional(n));
                    break;
                }
                [[fallthrough]];
            default:
                node_cell(n, property_mode ? "prop" : nullptr, is_optional(n));
                break;
            }
        }
    }

    // The properties of a type, those of its base types first.
    void props(zor_node_rec* type, Zor_object* object)
    {
        // `path` holds only the types now being walked, so a base type met again further up is cut
        // off, but one reached through two separate branches is listed in both.
        if (type == nullptr || !enter(type))
            return;
        for (zor_node_rec* b = cdl_get_is_subclass_of_of_object(type); b != nullptr; b = b->right)
            props(b->down, object);
        sequence(cdl_get_properties_of_object(type), object, true);
        leave(type);
    }

private:
    // The members of a sequence, repetition or alternative in place.
    void nested(zor_node_rec* container, zor_node_rec* members, Zor_object* object)
    {
        if (!enter(container))
            return;
        // Members are walked as parameters, so containers inside containers open too, and the
        // cells of an inner repetition lie between the markers of the outer one.
        sequence(members, object, false);
        leave(container);
    }

    // A node already on the walk's path would repeat forever.
    bool enter(const zor_node_rec* n) { return path.insert(n).second; }
    // Has to follow each successful enter; a node left in the set would be missing from every
    // later branch of the same walk.
    void leave(const zor_node_rec* n) { path.erase(n); }

    Bro_cells& cells;
    std::unordered_set<const zor_node_rec*> path;
};

// List headers stand for their members.
zor_node_rec* chain_start(zor_node_rec* node)
{
    // A header is not a parameter itself and its `right` is the first member; for any other node
    // the chain starts at the node.
    switch (node->typ) {
    case appl_pars_of_action:
    case 17:
    case 18:
    case 19:
        return node->right;
    default:
        return node;
    }
}

} // namespace

void bro_parameter_cells(Zor_column_window* window, bool with_props, Bro_cells& cells)
{
    zor_node_rec* node = window->get_nodes();
    if (node == nullptr)
        return;
    Parameter_walk walk(cells);
    switch (node->typ) {
    case appl_objects_of_application:
        // A type with properties shows them first and then its object values, even a single one. A
        // type without properties gets a column only when more than one object value takes input.
        if (dui_object_typ_has_or_inherited_props(node)) {
            walk.props(node, nullptr);
            if (dui_objvals_of_object_typ_have_input_methods(node))
                walk.sequence(cdl_get_objvals_of_object(node), nullptr, false);
        } else if (dui_objvals_of_object_typ_have_input_methods(node) &&
                   !dui_only_one_objval_of_object_typ_has_input_methods(node)) {
            // A single input objval is asked for directly: no column.
            walk.sequence(cdl_get_objvals_of_object(node), nullptr, false);
        }
        break;
    case appl_actions_of_application:
        if (with_props) {
            // With null here, sequence finds no creating action to ask and hides nothing, so only
            // actions with this attribute have properties of their result suppressed.
            Zor_object* suppressing = dbm_node_has_attribute(node, att_action_suppress_props)
                                          ? frame_browser().current_object()
                                          : nullptr;
            if (zor_node_rec* result = cdl_get_result_object_node(node))
                walk.props(result, suppressing);
        }
        // The action's own parameters follow the result's properties and are listed with or
        // without them.
        walk.sequence(cdl_get_pars_of_action(node), nullptr, false);
        break;
    case appl_pars_of_action:
    case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19:
    case 23:
    case appl_any_of_par:
        walk.sequence(chain_start(node), nullptr, false);
        break;
    default:
        break;
    }
}

void bro_effect_pars_cells(Zor_column_window* window, Bro_cells& cells)
{
    Zor_object* object = window->get_objects();
    if (object == nullptr)
        return;
    zor_node_rec* current = frame_browser().current_object_node();
    // The browser's current type is kept when the object belongs to it, so the column shows the
    // properties of the type being browsed; otherwise the object's main type decides.
    zor_node_rec* type = current != nullptr && object->is_of_type(current) ? current : object->get_main_type();
    Zor_action* creator = object->get_is_created_by();
    Zor_object* suppressing = creator != nullptr && dbm_node_has_attribute(creator->get_node(), att_action_suppress_props)
                                  ? frame_browser().current_object()
                                  : nullptr;
    Parameter_walk walk(cells);
    if (dui_object_typ_has_or_inherited_props(type))
        walk.props(type, suppressing);
    // The creating action's parameters come last, walked with a null object because hiding applies
    // to properties alone. An object without a creator ends with its properties.
    if (creator != nullptr)
        walk.sequence(cdl_get_pars_of_action(creator->get_node()), nullptr, false);
}
