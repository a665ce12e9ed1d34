#include "s_v3_tables_internal.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_startup_flags.h"

#include <unordered_set>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_element_state", __DATE__, __TIME__);
} // namespace

int32_t v3_deletion_counter = 0;

namespace {

bool layer_inactive(const v3_element* layer)
{
    const v3_layer_record* r = v3_layer_of(layer);
    return layer && r && v3_is_layer(layer) && r->state == v3_layer_inactive;
}

bool closed_user_model(const v3_element* model)
{
    return model && model != v3_top_layer && v3_is_user_element(model) && v3_layer_of(model) &&
           v3_layer_of(model)->closed;
}

// A walk over an element and the elements that depend on it, transitively,
// each once; without recursion, so that a long chain cannot exhaust the stack.
template <class F>
void each_dependant_transitively(v3_element* start, F f)
{
    std::vector<v3_element*> stack{start};
    while (!stack.empty()) {
        v3_element* e = stack.back();
        stack.pop_back();
        if (!f(e))
            continue;
        for (v3_dependency_link* l = e->dependants; l; l = l->next)
            if (l->element)
                stack.push_back(l->element);
    }
}

} // namespace

bool v3_element_is_visible(const v3_element* element)
{
    return element && !v3_is_deleted(element) && !(element->layer && layer_inactive(element->layer));
}

bool v3_value_list_complete(const v3_value_slot* list)
{
    for (const v3_value_slot* s = list; s; s = s->next) {
        if (!s->content)
            return false;
        if (s->kind == v3_slot_list && !v3_value_list_complete(s->sub()))
            return false;
    }
    return true;
}

bool v3_element_is_complete(v3_element* element)
{
    for (const v3_value_slot* s = element->parameters; s; s = s->next)
        if (!s->content)
            return false;
    element->state &= static_cast<uint8_t>(~v3_state_incomplete);
    return true;
}

bool v3_element_is_needed(v3_element* element)
{
    ++v3_visit_b;
    const int16_t mark = v3_visit_b;
    bool needed = false;
    each_dependant_transitively(element, [&](v3_element* e) {
        if (needed || e->mark_b == mark)
            return false;
        e->mark_b = mark;
        if (!v3_is_deleted(e))
            needed = true;
        return !needed;
    });
    if (needed)
        element->state |= v3_state_needed;
    else
        element->state &= static_cast<uint8_t>(~v3_state_needed);
    return needed;
}

bool v3_list_reaches(const v3_value_slot* from, const v3_value_slot* to)
{
    for (const v3_value_slot* s = from; s && s->content; s = s->next)
        if (s == to)
            return true;
    return from == to && to != nullptr;
}

bool v3_is_user_parameter(const v3_element* element)
{
    const v3_layer_record* r = element ? v3_layer_of(element->model) : nullptr;
    if (!r)
        return false;
    for (const v3_value_slot* s = r->user_parameters; s; s = s->next) {
        const v3_value_slot* first = s->kind == v3_slot_list ? s->sub() : s;
        if (first && first->content == element)
            return true;
    }
    return false;
}

v3_element* v3_enclosing_user_element(v3_element* element)
{
    for (v3_element* l = element ? element->layer : nullptr; l; l = l->layer) {
        if (v3_is_user_element(l))
            return l;
        if (l == l->layer)
            break;
    }
    return v3_top_layer;
}

void v3_common_owner_pair(v3_element* a, v3_element* b, v3_element** a_owner, v3_element** b_owner)
{
    for (v3_element* x = a; x; x = x->model) {
        for (v3_element* y = b; y; y = y->model) {
            if (y->model == x->model) {
                *a_owner = x;
                *b_owner = y;
                return;
            }
            if (y == y->model)
                break;
        }
        if (x == v3_top_layer || x == x->model)
            break;
    }
    *a_owner = v3_top_layer;
    *b_owner = b;
}

bool v3_depends_on(v3_element* element, v3_element* other)
{
    ++v3_visit_a;
    const uint16_t mark = v3_visit_a;
    bool found = false;
    auto from = [&](v3_element* start) {
        each_dependant_transitively(start, [&](v3_element* e) {
            if (found || e->mark_a == mark)
                return false;
            e->mark_a = mark;
            if (e == element)
                found = true;
            return !found;
        });
    };
    from(other);
    if (!found && v3_is_user_element(other))
        if (const v3_layer_record* r = v3_layer_of(other))
            for (const v3_value_slot* s = r->user_parameters; s && !found; s = s->next) {
                const v3_value_slot* first = s->kind == v3_slot_list ? s->sub() : s;
                if (first && first->kind == v3_slot_element && first->element())
                    from(first->element());
            }
    return found;
}

namespace {

v3_element* pick_candidate = nullptr;

void ring_when_cycle(v3_element* visited)
{
    if (visited && v3_depends_on(visited->model, pick_candidate)) {
        if (!v3_flags().batch)
            v3_dialog().ring_bell(0);
        v3_pick_check_stop = true;
    }
}

} // namespace

bool v3_check_pick_cycle(v3_element* target, v3_element* candidate)
{
    v3_pick_check_stop = false;
    if (!target)
        return false;
    if (v3_depends_on(target->model, candidate))
        return false;
    if (!v3_pick_check_target)
        return true;
    v3_pick_check_target = candidate;
    pick_candidate = candidate;
    v3_value_slot* start = target->parameters;
    if (candidate && candidate->definition && candidate->definition->number == 1867)
        start = start ? start->next : nullptr;
    if (!start)
        return true;
    v3_walk_referenced_elements_until(start, ring_when_cycle);
    return !v3_pick_check_stop;
}

void v3_set_computed(v3_element* element) { element->state |= v3_state_computed; }
void v3_clear_computed(v3_element* element) { element->state &= static_cast<uint8_t>(~v3_state_computed); }

void v3_mark_deleted_counted(v3_element* element)
{
    if (!v3_is_deleted(element))
        ++v3_deletion_counter;
    element->display |= v3_display_deleted;
}

void v3_mark_deleted_with_dependants(v3_element* element)
{
    // Each element once: a cycle of a damaged model ends.
    std::unordered_set<v3_element*> done;
    each_dependant_transitively(element, [&](v3_element* e) {
        if (!done.insert(e).second)
            return false;
        e->state &= static_cast<uint8_t>(~v3_state_valid);
        e->state |= v3_state_computed;
        e->display |= v3_display_deleted;
        return true;
    });
}

void v3_invalidate_with_dependants(v3_element* element)
{
    ++v3_visit_b;
    const int16_t mark = v3_visit_b;
    each_dependant_transitively(element, [&](v3_element* e) {
        if (closed_user_model(e->model) && e->model != element)
            e = e->model;
        if (e->mark_b == mark)
            return false;
        e->mark_b = mark;
        const bool was_computed = e->state & v3_state_computed;
        v3_clear_computed(e);
        if (v3_is_user_element(e)) {
            e->display |= v3_display_erased;
            v3_clear_changed_in_container(e);
        }
        return was_computed;
    });
}

void v3_set_node_handler(int application, int number, void* handler)
{
    if (v3_rule_node* n = v3_type_node(application, number))
        n->handler = handler;
}

void v3_clear_model_parameters(v3_element* user_element)
{
    if (!user_element)
        return;
    user_element->parameters = nullptr;
    if (v3_layer_record* r = v3_layer_of(user_element)) {
        r->user_parameters = nullptr;
        r->closed = 0;
    }
    if (v3_rule_node* d = user_element->definition; d && d->sub2) {
        d->sub2->next = d->sub2->next2 = nullptr;
        d->sub2->count = 0;
    }
}

void v3_clear_user_links()
{
    const V3_tables& t = v3_tables();
    for (int a = 0; a <= t.last_application; ++a)
        v3_for_each_primitive(a, [](v3_rule_node* p) {
            for (v3_rule_node* d = v3_first_child(p); d; d = d->next2)
                d->user_link = nullptr;
        });
}

void v3_reset_container_lists(v3_element* layer)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r)
        return;
    for (int i = 0; i <= v3_tables().type_count && i < v3_max_type_lists; ++i)
        r->lists[i] = {};
    for (int16_t& a : r->application_map)
        a = -1;
}

void v3_link_element(v3_element* layer, v3_element* element, int32_t number)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r || !element->primitive)
        return;
    const int32_t index = v3_type_index_of(element->primitive);
    if (index < 0 || index >= v3_max_type_lists)
        return;
    element->next = nullptr;
    v3_layer_record::List& list = r->lists[index];
    if (list.tail)
        list.tail->next = element;
    else
        list.head = element;
    list.tail = element;
    if (number == 0) {
        v3_layer_record* model = v3_layer_of(v3_current_model);
        element->number = model ? model->next_number++ : 0;
    } else {
        element->number = number;
    }
}

void v3_unlink_element(v3_element* element)
{
    v3_layer_record* r = v3_layer_of(element->layer);
    if (!r || !element->primitive)
        return;
    const int32_t index = v3_type_index_of(element->primitive);
    if (index < 0 || index >= v3_max_type_lists)
        return;
    v3_layer_record::List& list = r->lists[index];
    v3_element* before = nullptr;
    for (v3_element* e = list.head; e; before = e, e = e->next)
        if (e == element) {
            (before ? before->next : list.head) = e->next;
            if (list.tail == e)
                list.tail = before;
            e->next = nullptr;
            return;
        }
}

namespace {


} // namespace

void v3_replace_dependant(v3_value_slot* list, v3_element* old_element, v3_element* new_element)
{
    each_reference(list, [&](v3_element* referenced) {
        for (v3_dependency_link* l = referenced->dependants; l; l = l->next)
            if (l->element == old_element)
                l->element = new_element;
    });
}

void v3_remove_from_list(v3_element* element, v3_element* target)
{
    if (!target || !target->dependants)
        return;
    for (v3_dependency_link** l = &target->dependants; *l; l = &(*l)->next)
        if ((*l)->element == element) {
            *l = (*l)->next;
            return;
        }
}

void v3_unhook_parameters(v3_element* element, v3_value_slot* list)
{
    each_reference(list, [&](v3_element* referenced) { v3_remove_from_list(element, referenced); });
}

void v3_remove_group_entries(v3_element* element, v3_element* group)
{
    v3_value_slot* members = group ? group->parameters : nullptr;
    if (!members || members->kind != v3_slot_list || !element->definition)
        return;
    for (v3_value_slot** s = reinterpret_cast<v3_value_slot**>(&members->content); *s;) {
        v3_element* e = (*s)->kind == v3_slot_element ? (*s)->element() : nullptr;
        if (e && e->definition && e->definition->number == element->definition->number)
            *s = (*s)->next;
        else
            s = &(*s)->next;
    }
}
