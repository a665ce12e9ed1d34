// Replacing, moving and deleting elements, their display state, and the
// user elements' own services.

#include "s_v3_tables_internal.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_element_change", __DATE__, __TIME__);
} // namespace

namespace {

void set_bit(uint8_t& byte, uint8_t bit, bool on) { byte = on ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit); }


bool closed_user_model(const v3_element* model)
{
    return model && model != v3_top_layer && v3_is_user_element(model) && v3_layer_of(model) &&
           v3_layer_of(model)->closed;
}

bool in_inactive_layer(const v3_element* e)
{
    const v3_layer_record* r = e->layer && e->layer != e ? v3_layer_of(e->layer) : nullptr;
    return r && v3_is_layer(e->layer) && r->state == v3_layer_inactive;
}

} // namespace

void v3_redefine_element(v3_element* old_element, v3_element* new_element, bool journal)
{
    if (!old_element || !new_element)
        return;
    if (journal && v3_journal_on()) {
        v3_journal_step_line();
        v3_journal_printf(" redefine (  e%ld ,  e%ld )\n", static_cast<long>(old_element->number),
                          static_cast<long>(new_element->number));
    }
    if (new_element->layer != old_element->layer)
        v3_move_element_to_layer(new_element, old_element->layer);
    if (!new_element->parameters) {
        uint8_t status = 0;
        appl_evaluate(new_element, &status);
    }
    v3_unhook_parameters(old_element, old_element->parameters);
    new_element->name = old_element->name;
    new_element->attributes = old_element->attributes;
    new_element->number = old_element->number;
    new_element->dependants = old_element->dependants;
    v3_element* next = old_element->next;
    *old_element = *new_element;
    old_element->next = next;
    new_element->display |= v3_display_deleted;
    new_element->number = -1;
    new_element->dependants = nullptr;
    new_element->name = nullptr;
    new_element->attributes = nullptr;
    v3_replace_dependant(old_element->parameters, new_element, old_element);
    new_element->parameters = nullptr;
}

void v3_move_element_to_layer(v3_element* element, v3_element* layer)
{
    if (!element || !layer)
        return;
    if (element->model != v3_top_layer) {
        if (v3_dialog().in_dialog_loop()) {
            v3_show_error_text(170);
            return;
        }
        mes_print("\n\nWARNING! \nIf you move a primitive, which is inside a user element, ");
        mes_print("\nto a layer in your model, this will not affect, that the");
        mes_printf("\nmoved primitive will be stored with your model!\n\n");
    }
    v3_unlink_element(element);
    element->layer = layer;
    v3_link_element(layer, element, element->number);
    if (element->colour <= 0)
        element->colour = static_cast<int16_t>(-std::abs(layer->colour));
}

void v3_mark_parameters_deleted(v3_value_slot* list)
{
    int count = 0;
    std::unordered_set<v3_element*> seen;
    std::vector<v3_element*> stack;
    for (v3_value_slot* s = list; s; s = s->next)
        if (s->kind == v3_slot_element && s->content)
            stack.push_back(s->element());
    while (!stack.empty()) {
        v3_element* e = stack.back();
        stack.pop_back();
        if (!seen.insert(e).second)
            continue;
        if (!v3_is_deleted(e)) {
            e->display |= v3_display_deleted;
            ++count;
        }
        each_reference(e->parameters, [&](v3_element* r) { stack.push_back(r); });
    }
    if (count != 0)
        mes_printf("%d elements were set deleted\n", count);
}

void v3_mark_element_hidden(v3_element* element)
{
    element->display |= v3_display_deleted | v3_display_erased;
    v3_draw_element(element);
}

void v3_show_highlighted(v3_element* element)
{
    element->display &= static_cast<uint8_t>(~v3_display_erased);
    element->display |= v3_display_highlighted;
    v3_draw_element(element);
}

void v3_show_erased(v3_element* element)
{
    element->display |= v3_display_erased;
    v3_draw_element(element);
}

void v3_show_normal(v3_element* element)
{
    element->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
    v3_draw_element(element);
}

void v3_redraw(v3_element* element) { v3_draw_element(element); }

void v3_set_display_state(v3_element* element, uint16_t mask)
{
    if (!element)
        return;
    if (!(mask & (1u << 14)) && (v3_is_deleted(element) || in_inactive_layer(element)))
        return;
    set_bit(element->display, v3_display_highlighted, mask & (1u << 14));
    set_bit(element->display, v3_display_erased, mask & (1u << 13));
    v3_draw_element(element);
}

void v3_set_display_state_of_list(v3_value_slot* list, uint16_t mask)
{
    each_reference(list, [&](v3_element* e) { v3_set_display_state(e, mask); });
}

void v3_update_element_display(v3_element* element)
{
    if (element->state & v3_state_computed) {
        const bool highlighted_visible =
            (element->display & v3_display_highlighted) && !(element->display & v3_display_erased);
        if (!v3_is_deleted(element) || highlighted_visible) {
            element->display |= v3_display_erased;
            v3_draw_element(element);
        }
        v3_clear_computed(element);
    }
    if (element->primitive && element->primitive->number == 49)
        element->display |= v3_display_erased;
}

void v3_erase_changed(v3_element* element)
{
    std::unordered_set<v3_element*> seen;
    std::vector<v3_element*> stack{element};
    while (!stack.empty()) {
        v3_element* e = stack.back();
        stack.pop_back();
        if (!seen.insert(e).second)
            continue;
        const bool computed = e->state & v3_state_computed;
        if (computed && !(e->display & v3_display_erased)) {
            e->display |= v3_display_erased;
            v3_draw_element(e);
        }
        v3_clear_computed(e);
        e->display &= static_cast<uint8_t>(~v3_display_low_bits);
        e->state &= static_cast<uint8_t>(~v3_state_bit7);
        if (v3_is_user_element(e)) {
            e->display |= v3_display_erased;
            v3_clear_changed_in_container(e);
        }
        if (computed)
            for (v3_dependency_link* l = e->dependants; l; l = l->next)
                if (l->element)
                    stack.push_back(closed_user_model(l->element->model) ? l->element->model : l->element);
    }
}

void v3_show_contents(v3_element* element, bool redraw_only)
{
    void* value = nullptr;
    uint8_t status = 0;
    v3_call_element_value(element, &value, &status);
    if (status == 0)
        return;
    const bool saved_stop = v3_walk_stop;
    v3_traverse(element, v3_tables().visible_types, nullptr, 2, 1, false, [&](v3_element* e) {
        if (redraw_only) {
            v3_redraw(e);
        } else if (element->display & v3_display_erased) {
            v3_show_erased(e);
        } else if (element->display & v3_display_highlighted) {
            v3_show_highlighted(e);
        } else {
            v3_show_normal(e);
        }
    });
    v3_walk_stop = saved_stop;
}

void v3_show_with_dependants(v3_element* element, uint16_t mask)
{
    const uint16_t mark = ++v3_visit_a;
    std::vector<v3_element*> stack{element};
    while (!stack.empty()) {
        v3_element* e = stack.back();
        stack.pop_back();
        if (!e || e->mark_a == mark)
            continue;
        e->mark_a = mark;
        bool shown = true;
        for (v3_element* m = e; m && shown; m = m->model) {
            shown = !v3_is_deleted(m) && !in_inactive_layer(m);
            if (m == v3_current_model || m == m->model)
                break;
        }
        if (shown) {
            set_bit(e->display, v3_display_highlighted, mask & (1u << 14));
            set_bit(e->display, v3_display_erased, mask & (1u << 13));
            if (v3_is_user_element(e)) {
                v3_show_contents(e, false);
                if (e->display & v3_display_highlighted) {
                    v3_dialog().clear_status_text();
                    if (!(mask & (1u << 13)))
                        v3_dialog().show_status_text(v3_layer_of(e) ? v3_layer_of(e)->name : "");
                }
            } else {
                v3_draw_element(e);
            }
        }
        for (v3_dependency_link* l = e->dependants; l; l = l->next)
            if (l->element)
                stack.push_back(closed_user_model(l->element->model) ? l->element->model : l->element);
    }
}

namespace {

// The node at the end of both copies of the model definition's parameter
// list, the entry at the end of its user-parameter list, which becomes the
// model's parameter list.
void append_formal_parameter(v3_element* model, v3_rule_node* node, v3_value_slot* entry)
{
    v3_rule_node* header = model->definition->sub2;
    v3_rule_node** at = &header->next2;
    while (*at)
        at = &(*at)->next2;
    *at = node;
    v3_rule_node** first_copy = &header->next;
    while (*first_copy)
        first_copy = &(*first_copy)->next;
    *first_copy = node;
    v3_layer_record* r = v3_layer_of(model);
    v3_value_slot** end = &r->user_parameters;
    while (*end)
        end = &(*end)->next;
    *end = entry;
    model->parameters = r->user_parameters;
}

} // namespace

void v3_make_user_parameter(v3_element* element)
{
    v3_element* model = element ? element->model : nullptr;
    v3_layer_record* r = v3_layer_of(model);
    if (!r || !model->definition || !model->definition->sub2)
        return;
    for (const v3_value_slot* s = r->user_parameters; s; s = s->next)
        if (s->content == element)
            return;
    if (v3_flag(element->primitive, v3_node_flags::sel))
        element->display |= v3_display_deleted;
    v3_rule_node* header = model->definition->sub2;
    v3_rule_node* node = v3_new_rule_node();
    std::strcpy(node->text, "userpar");
    node->kind = v3_kind_primitive_ref;
    node->number = ++header->count;
    node->application = element->primitive->application;
    node->sub = node->sub2 = element->primitive;
    std::memcpy(node->flags, element->primitive->flags, 8);
    node->icon_number = element->primitive->icon_number;
    node->application_ref = element->primitive->application;
    if (element->dependants) {
        v3_element* first = element->dependants->element;
        for (v3_value_slot* s = first ? first->parameters : nullptr; s; s = s->next)
            if (s->content == element) {
                if (const v3_rule_node* describing = run_select_pardesc(first, s))
                    std::memcpy(node->flags, describing->flags, 8);
                v3_set_flag(node, 67, 3, false);
                break;
            }
    }
    v3_set_flag(node, 69, 0, false);
    v3_value_slot* slot = v3_new_slot(v3_slot_element);
    slot->content = element;
    append_formal_parameter(model, node, slot);
}

bool v3_reenter_parameter(v3_element* element, v3_value_slot* slot)
{
    v3_element* model = element ? element->model : nullptr;
    v3_layer_record* r = v3_layer_of(model);
    const v3_rule_node* describing = run_select_pardesc(element, slot);
    if (!r || !model->definition || !model->definition->sub2 || !describing ||
        describing->kind != v3_kind_typed_value || !element->primitive)
        return false;
    v3_rule_node* header = model->definition->sub2;
    // The shape the model reader gives a formal parameter with a value.
    v3_rule_node* first = v3_new_rule_node();
    std::strcpy(first->text, "userpar");
    first->kind = v3_kind_primitive_ref;
    first->application = first->application_ref = element->primitive->application;
    first->number = ++header->count;
    first->sub = first->sub2 = element->primitive;
    first->icon_number = element->primitive->icon_number;
    std::memcpy(first->flags, describing->flags, 8);
    v3_set_flag(first, v3_node_flags::imp);
    v3_rule_node* second = v3_new_rule_node();
    *second = *describing;
    second->next = second->next2 = nullptr;
    first->next = first->next2 = second;
    v3_rule_node* part_header = v3_new_rule_node();
    part_header->next = part_header->next2 = first;
    v3_rule_node* node = v3_new_rule_node();
    *node = *first;
    node->kind = v3_kind_sequence;
    node->next = node->next2 = nullptr;
    node->sub = node->sub2 = part_header;
    v3_set_flag(node, v3_node_flags::eso);

    v3_value_slot* value = v3_new_slot(v3_slot_value, slot->size);
    value->content = slot->content;
    v3_value_slot* held = v3_new_slot(v3_slot_element);
    held->content = element;
    held->next = value;
    v3_value_slot* entry = v3_new_slot(v3_slot_list);
    entry->content = held;
    append_formal_parameter(model, node, entry);
    return true;
}

v3_element* v3_pick_nearest_of_types(const v3_type_list* types, double x, double y)
{
    double best = 1e31;
    v3_element* nearest = nullptr;
    for (const v3_type_list* t = types; t; t = t->next) {
        double distance = best;
        v3_element* found =
            v3_dialog().nearest_element(v3_current_model, v3_type_node(t->application, t->primitive), x, y, &distance);
        if (found && distance < best) {
            best = distance;
            nearest = found;
        }
    }
    return nearest;
}
