/*
 * Gives the dialogs one set of calls for checking, selecting, initialising and prompting a
 * parameter, whether it belongs to an action or is a property of an object: the `mode` argument
 * decides which side is asked. The other helpers read the schema by following `right` from sibling
 * to sibling and `down` from a reference to what it refers to. Searches hand a callback and a
 * `void*` record to a traversal, and the record brings the result back. The expansion functions
 * keep their state in the att_par_expand attribute of the nodes themselves, so it outlasts the
 * call that set it.
 */
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame_popups/for_popups.h"
#include "dbm/dbm_marker.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstring>

namespace {

// The node kinds whose label is a catalogue text; 20 is a kind that no
// schema of this generation makes but older schemas labelled.
bool labelled_kind(int16_t typ)
{
    return typ == appl_objvals_of_object || typ == appl_ref_object_of_par || typ == appl_ref_value_of_par ||
           typ == appl_ref_enum_of_par || typ == 20;
}

bool is_compound(int16_t typ)
{
    return typ == appl_star_of_par || typ == appl_sequence_of_par || typ == appl_alt_of_par;
}

// The first member of a compound parameter node.
zor_node_rec* first_inner(const zor_node_rec* node)
{
    // Only the first member is returned; for an alternative this means that its other entries are
    // not looked at by dia_par_object_type.
    switch (node->typ) {
    case appl_star_of_par:
        return cdl_get_par_of_star(node);
    case appl_sequence_of_par:
        return cdl_get_pars_of_sequence(node);
    case appl_alt_of_par:
        return cdl_get_pars_of_alt(node);
    default:
        return nullptr;
    }
}

} // namespace

// `*ok` is written by the called check alone. It keeps the caller's value when `object` is missing
// in property mode or when the parameter is neither a value, an enumeration nor an object, so the
// caller must set it beforehand.
void dia_par_check(Zor_par* par, int mode, Zor_action* action, Zor_object* object, const Dbm_reason* reason,
                   zor_boolean* ok)
{
    if (par == nullptr || ok == nullptr)
        return;
    if (mode == dia_action_mode) {
        par->CHECK_PAR(action, reason, *ok);
        return;
    }
    if (object == nullptr)
        return;
    // CHECK_PROPERTY is told the kind of content by the type of its second argument, hence one
    // call for each kind of parameter.
    zor_node_rec* node = par->get_node();
    if (par->is_valuepar())
        object->CHECK_PROPERTY(node, par->get_value(), reason, *ok);
    else if (par->is_enumpar())
        object->CHECK_PROPERTY(node, par->get_enum(), reason, *ok);
    else if (par->kind() == typ_object)
        object->CHECK_PROPERTY(node, par->get_object(), reason, *ok);
}

// A missing parameter counts as nothing selected. The action or object is passed on as it is,
// without a null check here.
zor_boolean dia_par_select(Zor_par* par, int mode, Zor_action* action, Zor_object* object)
{
    if (par == nullptr)
        return false;
    return mode == dia_action_mode ? par->SELECT(action) : par->SELECT(object);
}

void dia_par_init_value(Zor_par* par, int mode, Zor_action* action, Zor_object* object)
{
    if (par == nullptr)
        return;
    if (mode == dia_action_mode)
        par->INIT_VAL_PAR(action);
    else
        par->INIT_VAL_PROP(object);
}

void dia_par_init_object(Zor_par* par, int mode, Zor_action* action, Zor_object* object)
{
    if (par == nullptr)
        return;
    if (mode == dia_action_mode)
        par->INIT_OBJ_PAR(action);
    else
        par->INIT_OBJ_PROP(object);
}

// Catalogue kinds give their prompt, the values of the application their name. Anything else, a
// null node included, is reported as an error and gives an empty string. `valid` is optional and
// is what tells such a failure from a label that is really empty.
std::string dia_node_label(const zor_node_rec* node, bool* valid)
{
    if (valid != nullptr)
        *valid = false;
    if (node != nullptr && labelled_kind(node->typ)) {
        if (valid != nullptr)
            *valid = true;
        return dbm_node_get_prompt(node);
    }
    if (node != nullptr && node->typ == appl_values_of_application) {
        if (valid != nullptr)
            *valid = true;
        return dbm_node_name(node);
    }
    mes_report_error(nullptr, 11, MES_ERROR, "No valid 'node'");
    return {};
}

// The parameter is asked for its prompt only when it exists and its node carries
// att_par_own_prompt. If it then returns null, the result is empty and does not fall back to the
// node's label.
std::string dia_par_prompt(zor_node_rec* node, Zor_par* par, int mode, Zor_action* action, Zor_object* object)
{
    if (par != nullptr && node != nullptr && dbm_node_has_attribute(node, att_par_own_prompt)) {
        const char* own = mode == dia_action_mode ? par->GET_PROMPT_FOR_PAR(action) : par->GET_PROMPT_FOR_PROP(object);
        return own != nullptr ? own : "";
    }
    return dia_node_label(node);
}

int dia_popup_choice_message(Zor_application* application, int number, int mes_class, const char* text,
                             const char* argument, int default_button)
{
    // Without popups (batch, or before the forms exist) the question is
    // reported as a message and nothing was chosen.
    if (fut_batch || !for_is_initialised()) {
        mes_report_error(application, number, mes_class, text, argument);
        return 0;
    }
    // A failed translation falls back to the raw text, and a null text to an empty string, so the
    // popup gets a string in each case.
    const char* translated = mes_translate_message(application, number, mes_class, text, argument);
    // The ring buffer may wrap while the popup runs the event loop.
    const std::string copied = translated != nullptr ? translated : (text != nullptr ? text : "");
    return for_choice_popup(copied.c_str(), -1, -1, true, true, default_button);
}

// Descends through first members until an object reference turns up. For a star of a sequence
// whose first member refers to an object, the steps are star, sequence, reference, and the result
// is the node below the reference. A value or enumeration on the way ends the search with nullptr.
zor_node_rec* dia_par_object_type(const zor_node_rec* par_node)
{
    // Compounds nest; a schema loop would only come from a damaged file.
    for (int depth = 0; par_node != nullptr && depth < 64; ++depth) {
        if (par_node->typ == appl_ref_object_of_par)
            return par_node->down;
        if (!is_compound(par_node->typ))
            return nullptr;
        par_node = first_inner(par_node);
    }
    return nullptr;
}

// The first match among the siblings wins, so the schema order decides when several parameters
// would accept the type. A subclass of the wanted type matches as well, and the node returned is
// the outer one, even if the reference lies inside a compound.
zor_node_rec* dia_find_par_for_type(zor_node_rec* first, const zor_node_rec* type)
{
    for (zor_node_rec* node = first; node != nullptr; node = node->right) {
        const zor_node_rec* wanted = dia_par_object_type(node);
        if (wanted != nullptr && dbm_is_node_x_subclass_of_y(type, wanted))
            return node;
    }
    return nullptr;
}

zor_node_rec* dia_first_explicit_enum_field(const zor_node_rec* enum_par_node)
{
    if (enum_par_node == nullptr || enum_par_node->typ != appl_ref_enum_of_par)
        return nullptr;
    for (zor_node_rec* field = cdl_get_enum_fields_of_enum(enum_par_node->down); field != nullptr;
         field = field->right)
        if (!dbm_node_has_attribute(field, att_enum_field_implicit))
            return field;
    return nullptr;
}

// Looks at the type's own properties first and then climbs through its base classes, so inherited
// properties count. Nodes are compared by address, not by name.
zor_boolean dia_is_property_of_type(const zor_node_rec* property, const zor_node_rec* type)
{
    if (property == nullptr || type == nullptr)
        return false;
    for (const zor_node_rec* p = cdl_get_properties_of_object(type); p != nullptr; p = p->right)
        if (p == property)
            return true;
    // `base` is only a link; the base class itself is its `down`. A link that leads back to the
    // type itself is skipped, as it would recurse without end.
    for (const zor_node_rec* base = cdl_get_is_subclass_of_of_object(type); base != nullptr; base = base->right)
        if (base->down != type && dia_is_property_of_type(property, base->down))
            return true;
    return false;
}

// Unlike the property search, this one goes down: the answer is also true when only some subclass
// of the type has the action.
zor_boolean dia_is_rec_action_of_type(const zor_node_rec* type, const zor_node_rec* action_node)
{
    if (type == nullptr || action_node == nullptr)
        return false;
    for (const zor_node_rec* a : cdl_rec_action_nodes_of_object(type))
        if (a == action_node)
            return true;
    for (const zor_node_rec* sub = cdl_get_has_subclasses_of_object(type); sub != nullptr; sub = sub->right)
        if (sub->down != type && dia_is_rec_action_of_type(sub->down, action_node))
            return true;
    return false;
}

// Only direct entries are looked at, so a compound entry makes the answer false even if it holds
// nothing but selectable objects. An alternative without entries gives true.
zor_boolean dia_alt_all_selectable_objects(const zor_node_rec* alt_node)
{
    if (alt_node == nullptr || alt_node->typ != appl_alt_of_par)
        return false;
    for (const zor_node_rec* a = cdl_get_pars_of_alt(alt_node); a != nullptr; a = a->right)
        if (a->typ != appl_ref_object_of_par || !dbm_node_has_attribute(a->down, att_object_selectable))
            return false;
    return true;
}

// Adds to `*count` without resetting it, so the caller sets the start value and can sum over
// several parameters. Elements of nested stars are not counted, and other kinds of parameter leave
// the count alone.
void dia_count_par_values(const Zor_par* par, int* count)
{
    if (par == nullptr || count == nullptr || !(par->is_starpar() || par->is_sequencepar()))
        return;
    for (const Zor_par* e = static_cast<const Zor_par*>(par->get_content()); e != nullptr; e = e->get_next())
        ++*count;
}

// Steps through the values of a star in a ring, with `count` as the position starting at 1. With
// three values, the second and count 2 give the third and count 3; the next call finds no
// successor, sets the count to 1 and returns the first. A null `current` starts at the first value
// too.
Zor_par* dia_next_star_value(Zor_par* current, Zor_par* star, int* count)
{
    if (current != nullptr && current->get_next() != nullptr) {
        if (count != nullptr)
            ++*count;
        return current->get_next();
    }
    if (count != nullptr)
        *count = 1;
    return star != nullptr && star->is_starpar() ? static_cast<Zor_par*>(star->get_content()) : nullptr;
}

// Has the signature of a traversal callback, but is also called directly by search_victims_in.
// Parameters that are no victim or hold no object are passed over.
void dia_find_victim_object(Zor_par* par, void* record)
{
    auto* search = static_cast<dia_victim_search_rec*>(record);
    if (par == nullptr || search == nullptr || !par->is_objectpar())
        return;
    zor_node_rec* node = par->get_node();
    if (node == nullptr || !dbm_node_has_attribute(node, att_par_victim) || par->get_object() == nullptr)
        return;
    // The parameter's object is first translated to how it is seen from the action or from the
    // owner, because the wanted object is compared by address with that view.
    Zor_object* seen = search->mode == dia_action_mode
                           ? dbm_object_seen_from(search->action, nullptr, par->get_object())
                           : dbm_object_seen_from(nullptr, search->owner, par->get_object());
    if (seen == search->object) {
        search->found = true;
        dbm_stop_traverse();
    }
}

namespace {
// Descends into stars and sequences by recursion; other parameters go to the check directly. The
// loop tests `found` itself, since the stop request made by the check does not end this walk.
void search_victims_in(Zor_par* par, dia_victim_search_rec* search)
{
    if (par->is_starpar() || par->is_sequencepar()) {
        for (Zor_par* e = static_cast<Zor_par*>(par->get_content()); e != nullptr && !search->found; e = e->get_next())
            search_victims_in(e, search);
        return;
    }
    dia_find_victim_object(par, search);
}
} // namespace

// With a parameter, only that one and its contents are searched. Without one, the whole action is
// traversed, and this is done in action mode only.
zor_boolean dia_is_victim_object(Zor_par* par, int mode, Zor_object* object, Zor_action* action)
{
    if (object == nullptr)
        return false;
    dia_victim_search_rec search;
    search.mode = mode;
    search.object = object;
    search.action = action;
    if (par == nullptr) {
        if (mode == dia_action_mode && action != nullptr)
            action->traverse_pars(dia_find_victim_object, &search, true, true);
        return search.found;
    }
    // One parameter and what lies inside it, through stars and sequences.
    search_victims_in(par, &search);
    // The check has asked for a traversal to stop although none is running, so the request is
    // taken back.
    if (search.found)
        dbm_cancel_stop_traverse(); // the walk above is no traversal of the object system
    return search.found;
}

namespace {

// `on` serves as a flag only: null collapses, any other pointer expands. Nodes that are no
// parameters are left alone.
void set_expand(zor_node_rec* node, void* on)
{
    if (dbm_node_is_parameter(node))
        dbm_node_set_attribute(node, att_par_expand, on != nullptr);
}

struct Marked_search {
    Zor_par* found = nullptr;
};
// Stops at the first parameter with the par_expanded flag, so one further along the traversal is
// not seen.
void find_marked(Zor_par* par, void* data)
{
    if ((par->get_flags() & par_expanded) != 0) {
        static_cast<Marked_search*>(data)->found = par;
        dbm_stop_traverse();
    }
}

// The action's marked parameter, with `first` its first parameter node;
// nullptr when it has no parameter nodes, or when none is marked: then the
// whole tree of parameter nodes is collapsed.
Zor_par* marked_or_collapse_all(Zor_action* action, zor_node_rec*& first)
{
    // Set before the early return, because the callers start their own node traversal from it.
    first = cdl_get_pars_of_action(action->get_node());
    if (first == nullptr)
        return nullptr;
    Marked_search marked;
    action->traverse_pars(find_marked, &marked, true, true);
    if (marked.found == nullptr)
        dbm_traverse_nodes(first, true, true, false, true, set_expand, nullptr);
    return marked.found;
}

struct Expand_to {
    const zor_node_rec* inner;
};
// Only ever sets the attribute. Nodes that do not contain `inner` keep the state they had.
void expand_containing(zor_node_rec* node, void* data)
{
    if (!dbm_node_is_parameter(node))
        return;
    const zor_node_rec* inner = static_cast<Expand_to*>(data)->inner;
    if (dbm_x_subparnode_of_y(inner, node))
        dbm_node_set_attribute(node, att_par_expand, true);
}

} // namespace

void dia_expand_par_node(zor_node_rec* node)
{
    if (node != nullptr)
        dbm_node_set_attribute(node, att_par_expand, true);
}

void dia_collapse_par_node(zor_node_rec* node)
{
    if (node != nullptr)
        dbm_node_set_attribute(node, att_par_expand, false);
}

// Opens the way to the marked parameter, so that the nodes around it are expanded. Without a
// marked one there is nothing left to do, as marked_or_collapse_all has already collapsed the
// tree.
void dia_expand_to_marked_par(Zor_action* action)
{
    if (action == nullptr)
        return;
    zor_node_rec* first = nullptr;
    Zor_par* marked = marked_or_collapse_all(action, first);
    if (marked == nullptr)
        return;
    // A marked parameter without a node has no place in the tree, so the tree is collapsed as if
    // none were marked.
    if (marked->get_node() == nullptr) {
        dbm_traverse_nodes(first, true, true, false, true, set_expand, nullptr);
        return;
    }
    Expand_to to{marked->get_node()};
    dbm_traverse_nodes(first, true, true, false, true, expand_containing, &to);
}

namespace {

struct Innermost_alt {
    const zor_node_rec* inner;
    zor_node_rec* found = nullptr;
};
// Nodes come before their children: the last alternative met that holds
// the node is the innermost.
void find_innermost_alt(zor_node_rec* node, void* data)
{
    // If alternative A holds a sequence that holds alternative B with the node, A is stored first
    // and then replaced by B. The node itself is excluded, so that an alternative is not taken for
    // its own container.
    auto* search = static_cast<Innermost_alt*>(data);
    if (node != search->inner && node->typ == appl_alt_of_par && dbm_x_subparnode_of_y(search->inner, node))
        search->found = node;
}

} // namespace

// The marked parameter serves only as a condition: without one the tree is collapsed and `on` has
// no effect. The place is given by `par_node`, whose innermost alternative is switched together
// with its direct entries.
void dia_expand_alternative_to_marked_par(Zor_action* action, zor_node_rec* par_node, zor_boolean on)
{
    if (action == nullptr || par_node == nullptr)
        return;
    zor_node_rec* first = nullptr;
    if (marked_or_collapse_all(action, first) == nullptr)
        return;
    Innermost_alt search{par_node};
    dbm_traverse_nodes(first, true, true, false, true, find_innermost_alt, &search);
    if (search.found == nullptr)
        return;
    dbm_node_set_attribute(search.found, att_par_expand, on);
    for (zor_node_rec* entry = cdl_get_pars_of_alt(search.found); entry != nullptr; entry = entry->right)
        dbm_node_set_attribute(entry, att_par_expand, on);
}

// Drops the state bits of mouse buttons and of the higher modifiers. Control, Mod1 and Mod2
// together are 4 + 8 + 16 = 28; masked with 15 this leaves 12, and with 7, for "Ru", where Mod1 is
// ignored too, 4.
unsigned int dia_key_modifiers(unsigned int state, const char* language_code)
{
    // Shift, Lock, Control, Mod1.
    const unsigned int mask = language_code != nullptr && std::strcmp(language_code, "Ru") == 0 ? 7u : 15u;
    return state & mask;
}

// The object receives the event first, but its own answer is dropped. The result is that of the
// object's value alone, and false when the type has no objval or the object holds no value for it.
zor_boolean dia_send_node_event_to_object_and_objval(Zor_object* object, zor_node_rec* node, void* data)
{
    if (object == nullptr)
        return false;
    object->handle_node_event(node, data);
    zor_node_rec* objval = cdl_get_objvals_of_object(object->get_main_type());
    Zor_value* value = objval != nullptr ? object->GET_OBJVAL(objval) : nullptr;
    return value != nullptr && value->handle_node_event(node, data);
}

// Only types with att_object_state_change are told; for others the call does nothing.
void dia_signal_pre_delete_create_action(Zor_object** object)
{
    if (object == nullptr || *object == nullptr)
        return;
    if (dbm_node_has_attribute((*object)->get_main_type(), att_object_state_change))
        (*object)->STATE_CHANGE(pre_delete_create_action);
}
