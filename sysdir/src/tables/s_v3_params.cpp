/*
 * Links an element's parameter slots to the rule nodes that describe them, in both directions.
 * v3_rule_search_par goes from a parameter number to a slot and run_select_pardesc from a slot to
 * its node; both walk child rules and slots side by side and stop at the end of the shorter list.
 * The other lookups build on these two or simply count along the top-level slots.
 * v3_rule_next_empty_slot uses the same pairing to move on to the next parameter to be filled.
 * Nothing here makes or frees slots or nodes.
 */
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"

#include "runtime/mes_print.h"

#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_params", __DATE__, __TIME__);
} // namespace

namespace {

// Null for a slot that is no list simply ends the paired walks, so callers need no test of their
// own.
v3_value_slot* sub_slots(const v3_value_slot* slot)
{
    return slot && slot->kind == v3_slot_list ? slot->sub() : nullptr;
}

// Node numbers have 16 bits, so the number asked for is cut the same way: 65535 matches a node
// numbered -1.
bool same_number(const v3_rule_node* node, int number) { return node->number == static_cast<int16_t>(number); }

// The children of a node paired with a slot list in step.
v3_value_slot* search_list(v3_value_slot* slots, int number, v3_rule_node* node)
{
    v3_value_slot* slot = slots;
    for (v3_rule_node* child = v3_first_child(node); child && slot; child = child->next2, slot = slot->next)
        if (v3_value_slot* found = v3_rule_search_par(slot, number, child))
            return found;
    return nullptr;
}

// Declared ahead because select and select_list call each other.
v3_rule_node* select(v3_element* element, v3_rule_node* node, v3_value_slot* current, v3_value_slot* target);

v3_rule_node* select_list(v3_element* element, v3_rule_node* node, v3_value_slot* slots, v3_value_slot* target)
{
    v3_value_slot* slot = slots;
    for (v3_rule_node* child = v3_first_child(node); child && slot; child = child->next2, slot = slot->next)
        if (v3_rule_node* found = select(element, child, slot, target))
            return found;
    return nullptr;
}

// Finds the node describing the target by comparing slot addresses, not contents, so the target
// must be a slot of this very element. Descent follows the rule tree: sequences go into the sub
// slots, alternatives try their branches on the same slot.
v3_rule_node* select(v3_element* element, v3_rule_node* node, v3_value_slot* current, v3_value_slot* target)
{
    if (!node || !current)
        return nullptr;
    switch (node->kind) {
    case v3_kind_sequence:
        return current == target ? node : select_list(element, node, sub_slots(current), target);
    // Here current already is the first slot of the parameter list, unlike in v3_rule_search_par,
    // where a definition receives a list slot around it.
    case v3_kind_definition:
        return select_list(element, node, current, target);
    case v3_kind_alternative: {
        // The branch that names the referenced element's primitive first;
        // the alternative itself when no branch describes the slot.
        for (v3_rule_node* child = v3_first_child(node); child; child = child->next2)
            if (v3_rule_node* found = select(element, child, current, target))
                return found;
        return current == target ? node : nullptr;
    }
    // One child rule describes all slots of a repetition, so the same node is the answer for each
    // of them.
    case v3_kind_repetition: {
        if (current == target)
            return node;
        v3_rule_node* first = v3_first_child(node);
        for (v3_value_slot* s = sub_slots(current); s; s = s->next)
            if (v3_rule_node* found = select(element, first, s, target))
                return found;
        return nullptr;
    }
    // The address alone is not enough: the slot must hold an element of the primitive named here.
    // That lets an alternative tell its branches apart, and an empty slot falls back to the
    // alternative itself.
    case v3_kind_primitive_ref:
        return current == target && current->kind == v3_slot_element && current->element() &&
                       current->element()->primitive == node->sub2
                   ? node
                   : nullptr;
    case v3_kind_typed_value:
    case v3_kind_enumeration:
        return current == target ? node : nullptr;
    default:
        return nullptr;
    }
}

// Gathers the primitives that may come first at this node. Sequences and definitions pass on only
// their first child, alternatives all branches; values, enumerations and repetitions add nothing.
void collect_alternatives(v3_rule_node* node, v3_rule_node** types, int* count)
{
    if (!node)
        return;
    auto add = [&](v3_rule_node* type) {
        // The caller's array needs room for ten entries; an eleventh type is reported and dropped,
        // and the count stays at ten.
        if (*count >= 10) {
            mes_printf("too many active alternatives \n");
            return;
        }
        types[(*count)++] = type;
    };
    switch (node->kind) {
    case v3_kind_primitive_ref: add(node->sub2); break;
    case v3_kind_primitive: add(node); break;
    case v3_kind_sequence:
    case v3_kind_definition: collect_alternatives(v3_first_child(node), types, count); break;
    case v3_kind_alternative:
        for (v3_rule_node* child = v3_first_child(node); child; child = child->next2)
            collect_alternatives(child, types, count);
        break;
    default: break;
    }
}

} // namespace

v3_value_slot* v3_rule_search_par(v3_value_slot* slot, int number, v3_rule_node* node)
{
    if (!node || !slot)
        return nullptr;
    switch (node->kind) {
    case v3_kind_sequence:
        return same_number(node, number) ? slot : search_list(sub_slots(slot), number, node);
    case v3_kind_definition:
        // The definition's own number is not compared, since it numbers the definition and not a
        // parameter.
        return search_list(sub_slots(slot), number, node);
    // All branches share the one slot of the alternative, so the slot is passed on unchanged while
    // the number may belong to the alternative or to a branch.
    case v3_kind_alternative:
        if (same_number(node, number))
            return slot;
        for (v3_rule_node* child = v3_first_child(node); child; child = child->next2)
            if (v3_value_slot* found = v3_rule_search_par(slot, number, child))
                return found;
        return nullptr;
    // A number inside a repetition means its last entry: with three slots, the child's number is
    // looked up in the third. An empty repetition gives null.
    case v3_kind_repetition: {
        if (same_number(node, number))
            return slot;
        v3_value_slot* last = sub_slots(slot);
        if (!last)
            return nullptr;
        while (last->next)
            last = last->next;
        return v3_rule_search_par(last, number, v3_first_child(node));
    }
    case v3_kind_primitive_ref:
    case v3_kind_typed_value:
    case v3_kind_enumeration:
        return same_number(node, number) ? slot : nullptr;
    default:
        return nullptr;
    }
}

// Finds the slot for a parameter number, at any depth. The temporary list slot stands in for the
// parent that the top-level parameters lack, as a definition is searched through the sub slots of
// a list.
v3_value_slot* v3_get_par_slot(v3_element* element, int number)
{
    if (!element || !element->definition)
        return nullptr;
    v3_value_slot auxiliary;
    auxiliary.kind = v3_slot_list;
    auxiliary.content = element->parameters;
    v3_value_slot* found = v3_rule_search_par(&auxiliary, number, element->definition);
    // The temporary slot ends with this call, so its address must not be handed out.
    return found == &auxiliary ? nullptr : found;
}

// Null stands both for an unknown number and for a slot that is still empty; use v3_get_par_slot
// to tell them apart.
void* v3_get_par_element(v3_element* element, int number)
{
    v3_value_slot* slot = v3_get_par_slot(element, number);
    return slot ? slot->content : nullptr;
}

// Starts at the children of the definition, so the definition itself is never the answer.
v3_rule_node* run_select_pardesc(v3_element* element, v3_value_slot* slot)
{
    if (!element || !element->definition || !slot)
        return nullptr;
    return select_list(element, element->definition, element->parameters, slot);
}

// Counts from 1 along the top level only: n = 3 takes two steps, and a nested list counts as one
// slot. Below 1 or past the end gives null.
v3_value_slot* v3_nth_par_slot(v3_element* element, int n)
{
    v3_value_slot* s = element ? element->parameters : nullptr;
    for (int k = 1; s && k < n; ++k)
        s = s->next;
    return n >= 1 ? s : nullptr;
}

v3_element* v3_nth_par_element(v3_element* element, int n)
{
    v3_value_slot* s = v3_nth_par_slot(element, n);
    return s ? s->element() : nullptr;
}

// The slot's kind is not tested, so the caller has to know that parameter n holds a value that can
// be read as 16-bit numbers.
int16_t* v3_nth_par_value(v3_element* element, int n)
{
    v3_value_slot* s = v3_nth_par_slot(element, n);
    return s ? static_cast<int16_t*>(s->content) : nullptr;
}

// Looks at the direct children only, and 0 means not found, so real parameters need another
// number.
int v3_par_number_by_name(v3_element* element, const char* name)
{
    if (!element || !name)
        return 0;
    for (v3_rule_node* c = v3_first_child(element->definition); c; c = c->next2)
        if (std::strcmp(c->text, name) == 0)
            return c->number;
    return 0;
}

// Depth first, the first value slot wins. Each test searches from the element's definition again,
// so the list must belong to that element.
v3_value_slot* v3_find_value_slot_of_rule(v3_value_slot* list, v3_rule_node* node, v3_element* element)
{
    for (v3_value_slot* s = list; s; s = s->next) {
        if (s->kind == v3_slot_value && run_select_pardesc(element, s) == node)
            return s;
        if (s->kind == v3_slot_list)
            if (v3_value_slot* found = v3_find_value_slot_of_rule(s->sub(), node, element))
                return found;
    }
    return nullptr;
}

void v3_rule_next_empty_slot(v3_rule_node* rule, v3_value_slot* start, v3_value_slot** slot, v3_rule_node** node,
                             bool* done, bool descend)
{
    *slot = nullptr;
    *done = false;
    // On entry *node is the current rule, and its number picks the starting place; a null node
    // looks for number 0. On return *slot and *node belong together, unless *done says that the
    // list has run out.
    const int16_t wanted = *node ? (*node)->number : 0;
    v3_value_slot* s = start;
    v3_rule_node* c = v3_first_child(rule);
    for (; c && s && c->number != wanted; c = c->next2, s = s->next) {
    }
    if (!c || !s) {
        *done = true;
        return;
    }
    // Without descend, the starting slot is returned whether it is filled or not.
    if (descend && s->content) {
        // On to the first empty slot, into nested sequences.
        while (c && s && s->content) {
            if (c->kind == v3_kind_sequence && s->kind == v3_slot_list) {
                v3_value_slot* inner = nullptr;
                v3_rule_node* inner_node = v3_first_child(c);
                bool inner_done = false;
                // The nested search begins at the first inner rule. With slots filled, {filled,
                // empty}, empty, the answer is the second inner slot; if the inner list is full,
                // the walk goes on to the next outer slot.
                if (inner_node) {
                    v3_rule_next_empty_slot(c, s->sub(), &inner, &inner_node, &inner_done, true);
                    if (!inner_done && inner && !inner->content) {
                        *slot = inner;
                        *node = inner_node;
                        return;
                    }
                }
            }
            c = c->next2;
            s = s->next;
        }
        if (!c || !s) {
            *done = true;
            return;
        }
    }
    *slot = s;
    *node = c;
}

// For a value type the handler is the pool that v3_create_value_pools stored in the type node.
void* v3_slot_handler(v3_element* element, v3_value_slot* slot)
{
    v3_rule_node* node = run_select_pardesc(element, slot);
    return node && node->sub2 ? node->sub2->handler : nullptr;
}

v3_element* v3_first_element_of_type(v3_element* layer, int primitive, int application)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r)
        return nullptr;
    const int32_t index = v3_type_index(primitive, application);
    return index >= 0 && index < v3_max_type_lists ? r->lists[index].head : nullptr;
}

// Types are added behind the first *count entries, so the caller has to set the count before the
// call.
void v3_active_alternatives(v3_rule_node* node, v3_rule_node** types, int* count)
{
    collect_alternatives(node, types, count);
}
