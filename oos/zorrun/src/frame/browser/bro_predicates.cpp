/*
 * Answers yes-or-no questions about schema nodes, such as whether a value can be entered or a type
 * has properties. Questions that span related types go through any_related_type, upwards to base
 * types for properties and downwards to subclasses for rec actions. Questions about input build on
 * dui_value_has_input_methods, which count_input_objvals applies to the values of one type.
 * Nothing is stored between calls.
 */
#include "frame/bro_columns.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"

#include <cstring>
#include <unordered_set>

namespace {

// Walks the types reachable through list `list` (4 base types, 5
// subclasses), the start included, each once (a broken schema with a cycle
// must not hang the browser); stops when the test holds.
template <class Test>
bool any_related_type(const zor_node_rec* start, int list, Test test)
{
    // Types wait on a stack, and seen filters them when they are taken off, so a type may be
    // pushed twice but is tested once.
    std::unordered_set<const zor_node_rec*> seen;
    std::vector<const zor_node_rec*> work{start};
    while (!work.empty()) {
        const zor_node_rec* t = work.back();
        work.pop_back();
        if (t == nullptr || !seen.insert(t).second)
            continue;
        if (test(t))
            return true;
        const zor_node_rec* first = list == 4 ? cdl_get_is_subclass_of_of_object(t) : cdl_get_has_subclasses_of_object(t);
        // The list holds links, so r moves along the list while r->down is the related type.
        for (const zor_node_rec* r = first; r != nullptr; r = r->right)
            work.push_back(r->down);
    }
    return false;
}

} // namespace

zor_boolean dui_node_has_attribute_explicit(const zor_node_rec* node)
{
    if (node == nullptr)
        return false;
    // For these kinds a set bit 0x1 makes the answer false; other kinds count as explicit whatever
    // their bits.
    switch (node->typ) {
    case 1: case 3: case 5: case 8: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 19: case 21: case 23: case 26: case 37:
        return !dbm_node_has_attribute(node, 0x1);
    default:
        return true;
    }
}

zor_boolean dui_objval_value_is_typed(const zor_node_rec* value)
{
    if (value == nullptr)
        return false;
    if (dbm_node_has_attribute(value, att_value_text_window))
        return true;
    // The number's own form is a script form of value parameters; as the
    // value of an object it is typed like the other single numbers.
    constexpr int32_t basic_application = 1;
    // The application sits above the low 14 bits of the number. 16389 is 16384 + 5 and shifts down
    // to 1, so it passes; 32773 shifts down to 2 and fails even under the same name.
    return value->name != nullptr && std::strcmp(value->name, "dreal") == 0 &&
           (value->number >> 14) == basic_application;
}

zor_boolean dui_value_has_input_methods(const zor_node_rec* value)
{
    return value != nullptr && (dbm_node_has_attribute(value, att_value_working_window) ||
                                dui_objval_value_is_typed(value) ||
                                dbm_node_has_attribute(value, att_value_form) ||
                                dbm_node_has_attribute(value, att_value_combinable_form));
}

namespace {
// The result is capped at stop_at: with three fitting values, a limit of 1 returns 1 and a limit
// of 2 returns 2.
int count_input_objvals(const zor_node_rec* type, int stop_at)
{
    int n = 0;
    for (const zor_node_rec* ov = cdl_get_objvals_of_object(type); ov != nullptr && n < stop_at; ov = ov->right)
        if (dui_value_has_input_methods(ov->down))
            ++n;
    return n;
}
} // namespace

zor_boolean dui_objvals_of_object_typ_have_input_methods(const zor_node_rec* type)
{
    return count_input_objvals(type, 1) == 1;
}

zor_boolean dui_only_one_objval_of_object_typ_has_input_methods(const zor_node_rec* type)
{
    // The limit of 2 tells one from several; with a limit of 1, several values would also return
    // 1.
    return count_input_objvals(type, 2) == 1;
}

zor_boolean dui_object_typ_has_or_inherited_props(const zor_node_rec* type)
{
    return type != nullptr &&
           any_related_type(type, 4, [](const zor_node_rec* t) { return cdl_get_properties_of_object(t) != nullptr; });
}

zor_boolean dui_action_has_pars_or_props(const zor_node_rec* action)
{
    if (action == nullptr)
        return false;
    if (cdl_get_pars_of_action(action) != nullptr)
        return true;
    // The result type matters only for an action without parameters, and properties of its base
    // types count as well.
    const zor_node_rec* result = cdl_get_result_object_node(action);
    return result != nullptr && dui_object_typ_has_or_inherited_props(result);
}

zor_boolean dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(const zor_node_rec* type)
{
    return dui_object_typ_has_or_inherited_props(type) || dui_objvals_of_object_typ_have_input_methods(type);
}

// The walk goes down, whatever the name suggests: an action listed at a subclass counts for the
// type, while base types are not consulted.
zor_boolean dui_object_typ_has_or_inherited_rec_actions(const zor_node_rec* type)
{
    return type != nullptr &&
           any_related_type(type, 5, [](const zor_node_rec* t) { return cdl_get_rec_actions_of_object(t) != nullptr; });
}

// An alternative without members counts as simple, and one appl_any_of_par member is enough to
// make it not simple.
zor_boolean simple_alt_par(const zor_node_rec* alternative)
{
    for (const zor_node_rec* m = cdl_get_pars_of_alt(alternative); m != nullptr; m = m->right)
        if (m->typ != appl_ref_object_of_par && m->typ != appl_ref_value_of_par && m->typ != appl_ref_enum_of_par)
            return false;
    return true;
}
