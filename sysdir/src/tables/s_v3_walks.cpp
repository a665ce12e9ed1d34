/*
 * Visits the elements of a layer and its sub-layers by one recursive walk, on which the search by
 * number and the setting and clearing of element bits are built. A visitor ends the walk through a
 * shared stop flag, which stays set afterwards for the caller to see. The walk does not enter user
 * elements by itself; the bit functions do so by starting a new walk on each one they meet. A
 * separate recursion follows parameter references instead of layers and has its own stop flag,
 * which it reads but does not clear.
 */
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_walks", __DATE__, __TIME__);
} // namespace

namespace {

// Gives -1 while the layer type is unknown; the walk then enters no sub-layers.
int32_t layer_index()
{
    const v3_rule_node* layer = v3_special().layer;
    return layer ? v3_type_index_of(layer) : -1;
}

// Order 0 visits sub-layers before the layer's own elements, order 2 after them, and order 1 goes
// type by type: with types A and B it gives A here, A below, B here, B below. Mode 2 stays in the
// given layer. Modes other than 0 skip the elements of an inactive layer, though mode 1 still
// enters its sub-layers.
template <class F>
void walk(v3_element* layer, const v3_type_list* types, const v3_rule_node* one_type, int order, int mode,
          bool include_deleted, F& function)
{
    if (!layer)
        return;
    // Recursive calls clear the flag too. No stop is lost, because the callers return as soon as
    // they see it set.
    v3_walk_stop = false;
    v3_layer_record* record = v3_layer_of(layer);
    if (!record)
        return;
    const int32_t sub_index = layer_index();
    auto sublayers = [&](auto each) {
        if (mode == 2 || sub_index < 0 || sub_index >= v3_max_type_lists)
            return;
        for (v3_element* l = record->lists[sub_index].head; l;) {
            // Read before the call, so the visitor may unlink the entry it is given.
            v3_element* next = l->next;
            if (include_deleted || !v3_is_deleted(l))
                each(l);
            if (v3_walk_stop)
                return;
            l = next;
        }
    };
    if (order == 0)
        sublayers([&](v3_element* l) { walk(l, types, one_type, order, mode, include_deleted, function); });
    if (v3_walk_stop)
        return;
    const bool skip_elements = record->state == v3_layer_inactive && mode != 0;
    auto visit_type = [&](int application, int primitive) {
        if (!skip_elements) {
            const int32_t index = v3_type_index(primitive, application);
            if (index >= 0 && index < v3_max_type_lists)
                for (v3_element* e = record->lists[index].head; e;) {
                    v3_element* next = e->next;
                    if (include_deleted || !v3_is_deleted(e))
                        function(e);
                    if (v3_walk_stop)
                        return;
                    e = next;
                }
        }
        if (order == 1) {
            const v3_rule_node* type = v3_type_node(application, primitive);
            // Passes the single type instead of the list, so the sub-layers handle just this type
            // before the next one starts here.
            sublayers([&](v3_element* l) { walk(l, nullptr, type, 1, mode, include_deleted, function); });
        }
    };
    for (const v3_type_list* t = types; t; t = t->next) {
        visit_type(t->application, t->primitive);
        if (v3_walk_stop)
            return;
    }
    // May be given together with the list and comes after it; a type named in both is visited
    // twice.
    if (one_type) {
        visit_type(one_type->application, one_type->number);
        if (v3_walk_stop)
            return;
    }
    if (order == 2)
        sublayers([&](v3_element* l) { walk(l, types, one_type, order, mode, include_deleted, function); });
}

// Calls the function on an element before going into its parameters. No visited marks are kept, so
// an element reached by two paths is reported twice.
void walk_referenced(v3_value_slot* list, v3_element_function function, bool until, int depth)
{
    // Parameter trees are shallow; a chain of references deeper than this
    // is a cycle of a damaged model.
    if (depth > 10000)
        return;
    for (v3_value_slot* s = list; s; s = s->next) {
        // Tested at each slot, so a stop set deep down ends the outer levels one by one.
        if (until && v3_pick_check_stop)
            return;
        if (s->kind == v3_slot_element && s->content) {
            function(s->element());
            walk_referenced(s->element()->parameters, function, until, depth + 1);
        } else if (s->kind == v3_slot_list) {
            walk_referenced(s->sub(), function, until, depth + 1);
        }
    }
}

// Clearing includes deleted elements, setting leaves them out. Nested user elements get a walk of
// their own, as their contents are not in the container's lists.
void set_computed_in(v3_element* container, bool on)
{
    std::function<void(v3_element*)> f = [&](v3_element* e) {
        if (on)
            e->state |= v3_state_computed;
        else
            e->state &= static_cast<uint8_t>(~v3_state_computed);
        if (v3_is_user_element(e) && e != container)
            set_computed_in(e, on);
    };
    v3_traverse(container, v3_tables().all_types, nullptr, 0, 0, !on, f);
}

// Covers the visible types only, with deleted elements, but not the elements of inactive layers.
// The function sees a user element before its contents.
void flag_walk(v3_element* container, const std::function<void(v3_element*)>& f)
{
    std::function<void(v3_element*)> g = [&](v3_element* e) {
        f(e);
        if (v3_is_user_element(e))
            flag_walk(e, f);
    };
    v3_traverse(container, v3_tables().visible_types, nullptr, 2, 1, true, g);
}

} // namespace

void v3_traverse_elements(v3_element* layer, const v3_type_list* types, const v3_rule_node* one_type, int order,
                          int mode, bool include_deleted, v3_element_function function)
{
    walk(layer, types, one_type, order, mode, include_deleted, function);
}

void v3_traverse(v3_element* layer, const v3_type_list* types, const v3_rule_node* one_type, int order, int mode,
                 bool include_deleted, const std::function<void(v3_element*)>& function)
{
    walk(layer, types, one_type, order, mode, include_deleted, function);
}

// The walk runs to its end, so the last match counts. Deleted elements and those in inactive
// layers are found too, the contents of user elements are not. Without a match the result is null.
v3_element* v3_find_element_in_layer(int32_t number, v3_element* layer)
{
    v3_element* found = nullptr;
    const std::function<void(v3_element*)> f = [&](v3_element* e) {
        if (e->number == number)
            found = e;
    };
    v3_traverse(layer, v3_tables().all_types, nullptr, 2, 0, true, f);
    return found;
}

v3_element* v3_find_element(int32_t number) { return v3_find_element_in_layer(number, v3_top_layer); }

void v3_walk_referenced_elements(v3_value_slot* list, v3_element_function function)
{
    walk_referenced(list, function, false, 0);
}

void v3_walk_referenced_elements_until(v3_value_slot* list, v3_element_function function)
{
    walk_referenced(list, function, true, 0);
}

// The bit cleared is the computed bit, the same one that the next function sets.
void v3_clear_changed_in_container(v3_element* container) { set_computed_in(container, false); }
void v3_set_computed_in_container(v3_element* container) { set_computed_in(container, true); }

void v3_clear_mark_bits(v3_element* container, uint16_t mask)
{
    flag_walk(container, [&](v3_element* e) { v3_set_flag_word(e, static_cast<uint16_t>(v3_flag_word(e) & ~mask)); });
}

void v3_reset_display_bits(v3_element* container)
{
    flag_walk(container, [](v3_element* e) {
        e->display &= static_cast<uint8_t>(~v3_display_low_bits);
        e->state &= static_cast<uint8_t>(~v3_state_bit7);
    });
}

// Makes the set bits follow the test bits: with test mask 1 and set mask 4, word 3 becomes 7 and
// word 6 becomes 2.
void v3_copy_mark_bit(v3_element* container, uint16_t test_mask, uint16_t set_mask)
{
    flag_walk(container, [&](v3_element* e) {
        const uint16_t w = v3_flag_word(e);
        v3_set_flag_word(e, (w & test_mask) ? static_cast<uint16_t>(w | set_mask) : static_cast<uint16_t>(w & ~set_mask));
    });
}

bool v3_is_layer(const v3_element* element)
{
    // The test for a null primitive matters before the special types are found: an element without
    // a type would otherwise equal the null layer type.
    return element && element->primitive && element->primitive == v3_special().layer;
}

bool v3_is_user_element(const v3_element* element)
{
    return element && element->primitive && element->primitive == v3_special().user;
}

bool v3_lies_inside(const v3_element* element, const v3_element* container)
{
    // Starts at the element's model, so an element does not lie inside itself unless it is its own
    // model. A null container gives false.
    for (const v3_element* m = element ? element->model : nullptr; m; m = m->model) {
        if (m == container)
            return true;
        if (m == m->model)
            break;
    }
    return false;
}
