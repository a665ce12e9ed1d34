// The user element's drawing, freeing, pick tests and state changes, the
// forwarding of its parameters' events to the inner elements, and its
// journal form.

#include "v3_basic/v3_user.h"

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_basic_records.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"

#include <string>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_user_ops", __DATE__, __TIME__);
} // namespace

namespace {

v3_element* edited = nullptr;

// The elements of one type in the container: mode 2 directly in it, mode 1
// in it and its layers that are not inactive.
std::vector<v3_element*> of_type(v3_element* container, v3_rule_node* type, bool include_deleted, int mode = 2)
{
    std::vector<v3_element*> out;
    const bool stop = v3_walk_stop;
    v3_traverse(container, nullptr, type, 2, mode, include_deleted, [&](v3_element* e) { out.push_back(e); });
    v3_walk_stop = stop;
    return out;
}

// A primitive with a shape of its own: visible, and not one of the basic
// application's (their elements only hold others, or nothing to draw).
bool graphical(const v3_rule_node* primitive, bool user_too)
{
    if (!v3_flag(primitive, v3_node_flags::sel))
        return false;
    if (primitive->application == 0)
        return user_too && primitive == v3_special().user;
    return true;
}

template <class F>
void each_primitive(F f)
{
    for (int a = 0; a <= v3_tables().last_application; ++a)
        v3_for_each_primitive(a, f);
}

bool valid(const v3_element* e) { return e->state & v3_state_valid; }

bool inside_of(const int32_t* rectangle, v3_element* container, bool* reported)
{
    bool result = true;
    each_primitive([&](v3_rule_node* p) {
        if (!result)
            return;
        if (p == v3_special().layer) {
            // A layer counts when its value can be had and it is not inactive.
            for (v3_element* l : of_type(container, p, false)) {
                uint8_t status = 0;
                v3_basic_evaluate(l, &status);
                if (result && status == 255 && v3_layer_of(l)->state != v3_layer_inactive)
                    result = inside_of(rectangle, l, reported);
            }
            return;
        }
        if (!graphical(p, true) || v3_flag(p, 68, 5))
            return;
        const V3_application_entry* entry = v3_entry(p->application);
        if (!entry || !entry->inside_rectangle)
            return;
        for (v3_element* e : of_type(container, p, false)) {
            bool ok = false;
            const bool inside = entry->inside_rectangle(rectangle, e, &ok);
            if (!ok) {
                *reported = false;
                continue;
            }
            if (!inside) {
                result = false;
                return;
            }
        }
    });
    return result;
}

} // namespace

int v3_user_draw(v3_element* element)
{
    v3_show_contents(element, false);
    if (element->display & v3_display_highlighted) {
        v3_dialog().clear_status_text();
        if (!(element->display & v3_display_erased))
            v3_dialog().show_status_text(v3_layer_of(element) ? v3_layer_of(element)->name : "");
    }
    return 0;
}

void v3_user_free(v3_element* element)
{
    std::vector<v3_element*> contents;
    const bool stop = v3_walk_stop;
    v3_traverse(element, v3_tables().all_types, nullptr, 2, 0, true, [&](v3_element* e) { contents.push_back(e); });
    v3_walk_stop = stop;
    for (v3_element* e : contents)
        v3_free_element(e);
}

double v3_user_distance(v3_element* element, double x, double y, v3_element** nearest, bool* found)
{
    double best = 1e31;
    v3_element* closest = nullptr;
    if (element && valid(element))
        each_primitive([&](v3_rule_node* p) {
            const V3_application_entry* entry = v3_entry(p->application);
            if (!graphical(p, true) || !entry || !entry->distance)
                return;
            for (v3_element* e : of_type(element, p, false, 1)) {
                v3_element* inner = nullptr;
                bool hit = false;
                const double d = entry->distance(e, static_cast<int32_t>(x), static_cast<int32_t>(y), &inner, best, &hit);
                if (d < best) {
                    best = d;
                    closest = inner ? inner : e;
                }
            }
        });
    if (nearest)
        *nearest = closest;
    if (found)
        *found = closest != nullptr;
    return best;
}

bool v3_user_inside_rectangle(const int32_t* rectangle, v3_element* element, bool* inside)
{
    bool reported = true;
    const bool result = element && valid(element) && inside_of(rectangle, element, &reported);
    if (inside)
        *inside = reported;
    return result;
}

double v3_user_distance_entry(v3_element* element, int32_t x, int32_t y, void* nearest, double, void* found)
{
    if (!v3_is_user_element(element))
        return 0;
    return v3_user_distance(element, x, y, static_cast<v3_element**>(nearest), static_cast<bool*>(found));
}

bool v3_user_inside_rectangle_entry(const int32_t* rectangle, v3_element* element, bool* inside)
{
    if (!v3_is_user_element(element)) {
        if (inside)
            *inside = false;
        return false;
    }
    return v3_user_inside_rectangle(rectangle, element, inside);
}

v3_element* v3_user_being_edited() { return edited; }

int v3_user_state_change(v3_element* element, int32_t kind)
{
    for (int a = 0; a <= v3_tables().last_application; ++a)
        appl_request(a, element, kind);
    switch (kind) {
    case 10: edited = element; break;
    case 11: edited = nullptr; break;
    case 17:
        if (edited && element && element != edited) {
            std::vector<v3_element*> inner;
            const bool stop = v3_walk_stop;
            v3_traverse(element, v3_tables().all_types, nullptr, 2, 0, true, [&](v3_element* e) { inner.push_back(e); });
            v3_walk_stop = stop;
            for (v3_element* e : inner)
                e->model = edited;
        }
        break;
    default: break;
    }
    return 0;
}

namespace {

// The link of a parameter entry, with its rule node: walking the links, the
// definition's nodes and the entries in step.
struct Link {
    v3_value_slot* link = nullptr;
    v3_rule_node* node = nullptr;
    v3_value_slot* remembered = nullptr;
};
Link find_link(v3_element* element, v3_value_slot* slot, v3_rule_node* rule)
{
    v3_layer_record* record = v3_layer_of(element);
    v3_value_slot* link = record ? record->user_parameters : nullptr;
    v3_value_slot* remembered = record ? record->second_list : nullptr;
    v3_rule_node* node = v3_first_child(element->definition);
    for (v3_value_slot* e = element->parameters; e && link && node; e = e->next, link = link->next, node = node->next2) {
        const bool matches = e == slot || (e->kind == v3_slot_list && e->sub() == slot) || node == rule;
        if (matches)
            return {link, node, remembered};
        remembered = remembered ? remembered->next : nullptr;
    }
    return {};
}

// The entry (depth first) that refers to one of the two, with its rule node.
struct Entry {
    v3_value_slot* slot = nullptr;
    v3_rule_node* node = nullptr;
};
bool entry_naming(v3_rule_node* node, v3_value_slot* slot, const v3_element* a, const v3_element* b, Entry* out)
{
    if (!node || !slot)
        return false;
    if (slot->kind == v3_slot_element && slot->content && (slot->content == a || slot->content == b)) {
        *out = {slot, node};
        return true;
    }
    if (slot->kind != v3_slot_list)
        return false;
    v3_rule_node* child = v3_first_child(node);
    for (v3_value_slot* s = slot->sub(); s && child; s = s->next) {
        if (entry_naming(child, s, a, b, out))
            return true;
        if (node->kind != v3_kind_repetition)
            child = child->next2;
    }
    return false;
}

// The inner element a simple link feeds, and its entry that holds the
// link's present value (the one remembered, or the formal parameter) or the
// user element itself.
bool inner_entry(v3_element* user, const Link& found, v3_element** inner, Entry* entry)
{
    const v3_element* formal = found.link->kind == v3_slot_element ? found.link->element() : nullptr;
    const v3_element* value = found.remembered && found.remembered->content
                                  ? static_cast<const v3_element*>(found.remembered->content)
                                  : formal;
    for (const v3_dependency_link* l = formal ? formal->dependants : nullptr; l; l = l->next) {
        v3_element* d = l->element;
        v3_value_slot* s = d ? d->parameters : nullptr;
        for (v3_rule_node* c = d ? v3_first_child(d->definition) : nullptr; c && s; c = c->next2, s = s->next)
            if (entry_naming(c, s, value, user, entry)) {
                *inner = d;
                return true;
            }
    }
    return false;
}

} // namespace

int v3_user_param_event(int code, v3_rule_node* node, v3_element* element, v3_value_slot* slot)
{
    if (!element || !element->definition)
        return 0;
    const V3_application_entry* own = v3_entry_of(node);
    if (element->definition->number != 54)
        return own && own->param_event ? own->param_event(code, node, element, slot) : 0;
    const Link found = find_link(element, slot, node);
    if (!found.link)
        return 0;
    v3_element* inner = nullptr;
    if (found.link->kind == v3_slot_element) {
        Entry entry;
        if (code == 3 || !inner_entry(element, found, &inner, &entry))
            return 0;
        return appl_param_event(code, entry.node, inner, slot);
    }
    if (code == 1 || code == 3 || code == 4)
        return 0;
    // A list link: the event goes to the inner element heading the list.
    const v3_value_slot* head = found.link->sub();
    inner = head && head->kind == v3_slot_element ? head->element() : nullptr;
    while (inner && v3_is_user_element(inner)) {
        const v3_layer_record* r = v3_layer_of(inner);
        const v3_value_slot* next = r ? r->user_parameters : nullptr;
        inner = next && next->kind == v3_slot_element ? next->element() : nullptr;
    }
    if (!inner)
        return 0;
    element->state |= v3_state_computed;
    const int answer = appl_param_event(code, v3_first_child(inner->definition), inner, slot);
    element->state &= static_cast<uint8_t>(~v3_state_computed);
    return answer;
}

v3_rule_node* v3_user_param_changed(v3_element* element, v3_value_slot* slot, int32_t mask)
{
    const Link found = find_link(element, slot, nullptr);
    v3_element* inner = nullptr;
    Entry entry;
    if (found.link && found.link->kind == v3_slot_element && inner_entry(element, found, &inner, &entry))
        appl_param_changed(inner, entry.slot, mask);
    return run_select_pardesc(element, slot);
}

void v3_user_install_operations()
{
    V3_user_element_operations& o = v3_user_element_operations();
    o.param_event = v3_user_param_event;
    o.param_changed = v3_user_param_changed;
}

void journal_param_value(v3_element* holder, v3_value_slot* slot, v3_rule_node* rule)
{
    v3_journal_parameter(holder, slot, rule);
}

void v3_user_journal_parameters(v3_element* element)
{
    const v3_layer_record* record = v3_layer_of(element);
    v3_journal_print((" " + v3_quoted(record ? record->name : "") + " ").c_str());
    v3_value_slot* s = element->parameters;
    for (v3_rule_node* c = v3_first_child(element->definition); c && s; c = c->next2, s = s->next) {
        v3_journal_print(" , ");
        journal_param_value(element, s, c);
    }
}
