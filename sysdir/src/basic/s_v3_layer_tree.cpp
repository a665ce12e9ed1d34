// The layer operations over a layer's contents: showing, colouring,
// moving and deleting.

#include "v3_basic/v3_layers.h"
#include "s_v3_layer_internal.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {
const V3_source_version version("s_v3_layer_tree", __DATE__, __TIME__);
} // namespace

using namespace v3_layer_internal;

namespace {

// The elements lying directly in the layer, of every type but the layer
// type (deleted ones too), type by type in the order of the type list.
std::vector<v3_element*> contents(v3_element* layer)
{
    std::vector<v3_element*> list;
    v3_layer_record* r = v3_layer_of(layer);
    if (!r)
        return list;
    for (const v3_type_list* t = v3_tables().all_types; t; t = t->next) {
        const int32_t index = v3_type_index(t->primitive, t->application);
        if (index < 0 || index >= v3_max_type_lists)
            continue;
        for (v3_element* e = r->lists[index].head; e; e = e->next)
            list.push_back(e);
    }
    return list;
}

bool holds_visible_type(const v3_element* e)
{
    return e->primitive && v3_flag(e->primitive, 68, 6) && !v3_flag(e->primitive, 68, 5);
}

} // namespace

bool layer_is_empty(v3_element* layer)
{
    if (!layer || v3_is_deleted(layer))
        return true;
    for (const Layer_at& at : layer_subtree(layer))
        for (v3_element* e : contents(at.layer))
            if (e->mark_a != v3_visit_a)
                return false;
    return true;
}

bool layer_has_drawable(v3_element* layer)
{
    // The layer and the sublayers of a visible type below it, held in a
    // list rather than on the call stack.
    std::vector<v3_element*> pending{layer};
    while (!pending.empty()) {
        v3_element* l = pending.back();
        pending.pop_back();
        for (v3_element* e : contents(l))
            if (!v3_is_deleted(e) && holds_visible_type(e))
                return true;
        for (v3_element* s : sublayers(l))
            if (holds_visible_type(s))
                pending.push_back(s);
    }
    return false;
}

void layer_show_elements(v3_element* layer, bool hide)
{
    if (!layer_has_drawable(layer))
        return;
    v3_traverse(layer, v3_tables().visible_types, nullptr, 2, 2, false, [&](v3_element* e) {
        e->display &= static_cast<uint8_t>(~v3_display_highlighted);
        if (hide)
            e->display |= v3_display_erased;
        else
            e->display &= static_cast<uint8_t>(~v3_display_erased);
        v3_draw_element(e);
    });
}

void layer_redraw(v3_element* layer)
{
    layer_show_elements(layer, true);
    layer_show_elements(layer, false);
}

namespace {

// The layer and its elements of inherited colour, in its whole subtree,
// take the value; sublayers keep their own fields.
void apply_colour(v3_element* layer, int16_t value)
{
    layer->colour = value;
    v3_traverse(layer, v3_tables().visible_types, nullptr, 2, 0, false, [&](v3_element* e) {
        if (!v3_is_layer(e) && e->colour <= 0)
            e->colour = value;
    });
    layer_redraw(layer);
}

} // namespace

void layer_apply_colour_tree(v3_element* layer, int colour)
{
    if (!v3_layer_of(layer))
        return;
    const auto inherited = static_cast<int16_t>(1 - colour);
    layer->colour = 0;
    apply_colour(layer, inherited);
    layer->colour = static_cast<int16_t>(std::abs(inherited));
    std::vector<v3_element*> below;
    v3_traverse(layer, nullptr, v3_special().layer, 2, 1, false, [&](v3_element* s) { below.push_back(s); });
    for (v3_element* s : below)
        if (s->colour <= 0)
            apply_colour(s, inherited);
}

int layer_set_colour(v3_element* layer, int colour)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r)
        return 0;
    if (refused_as_locked(layer))
        return 49;
    if (colour < 1 || colour > 64)
        return 0;
    layer_apply_colour_tree(layer, colour);
    if (v3_journal_on()) {
        v3_journal_step_line();
        v3_journal_print(" color_layer ( ");
        v3_journal_printf(" e%ld , ", static_cast<long>(layer->number));
        v3_journal_printf(" %d )", colour);
        v3_journal_print("\n");
    }
    return 0;
}

int layer_move_sublayer(v3_element* layer, v3_element* target)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r || !v3_layer_of(target))
        return 0;
    if (refused_as_locked(layer))
        return 49;
    if (layer == target)
        return 0;
    for (v3_element* p = target;; p = p->layer) {
        if (p == layer) {
            v3_show_error_text(3);
            return 3;
        }
        if (!p->layer || p->layer == p)
            break;
    }
    v3_move_element_to_layer(layer, target);
    if (v3_journal_on()) {
        v3_journal_step_line();
        v3_journal_print(" move_sublayer_to_layer ( ");
        v3_journal_printf(" e%ld , ", static_cast<long>(layer->number));
        v3_journal_printf(" e%ld  )", static_cast<long>(target->number));
        v3_journal_print("\n");
    }
    v3_dialog().clear_status_text();
    return 0;
}

int layer_move_set(const std::vector<v3_element*>& elements, v3_element* target)
{
    v3_layer_record* r = v3_layer_of(target);
    if (!r)
        return 0;
    if (refused_as_locked(target))
        return 49;
    for (v3_element* e : elements)
        v3_move_element_to_layer(e, target);
    if (v3_journal_on()) {
        v3_journal_step_line();
        v3_journal_print(" move_set_to_layer ( { ");
        for (v3_element* e : elements)
            v3_journal_printf(" e%ld ", static_cast<long>(e->number));
        v3_journal_printf(" }  ,  e%ld  )", static_cast<long>(target->number));
        v3_journal_print("\n");
    }
    for (v3_element* e : elements) {
        e->display |= v3_display_highlighted | v3_display_erased;
        v3_draw_element(e);
        if (r->state != v3_layer_inactive) {
            e->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
            v3_draw_element(e);
        }
    }
    v3_dialog().clear_status_text();
    return 0;
}

namespace {

// Removes the layer; an active one hands the active state to its nearest
// ancestor that is neither deleted nor locked.
void remove_one_layer(v3_element* layer)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (layer == v3_current_layer || r->state == v3_layer_active) {
        v3_element* p = layer->layer;
        while (p && p->layer != p && (v3_is_deleted(p) || p == layer || v3_layer_of(p)->lock))
            p = p->layer;
        if (v3_layer_record* pr = v3_layer_of(p)) {
            const bool was_inactive = pr->state == v3_layer_inactive;
            pr->state = v3_layer_active;
            v3_current_layer = p;
            if (was_inactive)
                layer_show_elements(p, false);
        }
    }
    layer->display |= v3_display_deleted;
}

// The layer, then each sublayer with its own, in list order: the sublayers
// of each are taken once it was done, and the layers still to go are held
// in a list rather than on the call stack.
template <typename Visit>
void each_layer_down(v3_element* layer, Visit visit)
{
    std::vector<v3_element*> pending{layer};
    while (!pending.empty()) {
        v3_element* l = pending.back();
        pending.pop_back();
        visit(l);
        const std::vector<v3_element*> below = sublayers(l);
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
}

// Removes the layer and its sublayers.
void remove_layer(v3_element* layer) { each_layer_down(layer, remove_one_layer); }

// The element, then each of its dependants with theirs, depth first in
// list order; the elements still to go are held in a list rather than on
// the call stack, as long as a chain of dependants grows.
void delete_with_dependants(v3_element* first, bool highlighted)
{
    std::vector<v3_element*> pending{first};
    while (!pending.empty()) {
        v3_element* e = pending.back();
        pending.pop_back();
        if (e->mark_a == v3_visit_a)
            continue;
        e->mark_a = v3_visit_a;
        if (holds_visible_type(e) && !v3_is_deleted(e)) {
            e->display |= v3_display_erased;
            if (highlighted)
                e->display |= v3_display_highlighted;
            v3_draw_element(e);
        }
        if (e == v3_current_model)
            v3_clear_model_parameters(e);
        else
            v3_mark_element_hidden(e);
        const std::size_t from = pending.size();
        for (v3_dependency_link* d = e->dependants; d; d = d->next)
            if (d->element)
                pending.push_back(d->element);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(from), pending.end());
    }
}

void delete_contents(v3_element* layer, bool highlighted)
{
    each_layer_down(layer, [&](v3_element* l) {
        for (v3_element* e : contents(l))
            delete_with_dependants(e, highlighted);
    });
}

void move_up(v3_element* layer)
{
    each_layer_up(layer, [](v3_element* l) {
        for (v3_element* e : contents(l))
            if (!v3_is_deleted(e))
                v3_move_element_to_layer(e, l->layer);
    });
}

void highlight_contents(v3_element* layer, bool on)
{
    std::vector<v3_element*> stack = contents(layer);
    for (v3_element* s : sublayers(layer)) {
        std::vector<v3_element*> more = contents(s);
        stack.insert(stack.end(), more.begin(), more.end());
    }
    while (!stack.empty()) {
        v3_element* e = stack.back();
        stack.pop_back();
        if (e->mark_a == v3_visit_a || v3_is_deleted(e))
            continue;
        e->mark_a = v3_visit_a;
        if (on) {
            v3_show_highlighted(e);
        } else {
            e->display |= v3_display_highlighted | v3_display_erased;
            v3_draw_element(e);
            e->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
            if (v3_layer_of(e->layer)->state == v3_layer_inactive)
                e->display |= v3_display_erased;
            else
                v3_draw_element(e);
        }
        for (v3_dependency_link* d = e->dependants; d; d = d->next)
            if (d->element)
                stack.push_back(d->element);
    }
}

V3_layer_delete ask_how(v3_element* layer, bool* shown)
{
    const int first = v3_dialog().ask_choice(v3_prompt_text(51));
    if (first == 3)
        return V3_layer_delete::with_contents;
    if (first != 2)
        return V3_layer_delete::cancel;
    ++v3_visit_a;
    highlight_contents(layer, true);
    *shown = true;
    const int second = v3_dialog().ask_choice(v3_prompt_text(52));
    if (second == 1)
        return V3_layer_delete::with_contents;
    ++v3_visit_a;
    highlight_contents(layer, false);
    return second == 3 ? V3_layer_delete::move_up : V3_layer_delete::cancel;
}

void journal_delete(v3_element* layer, bool moved_up)
{
    if (!v3_journal_on())
        return;
    v3_journal_step_line();
    v3_journal_print(" delete ( ");
    if (moved_up)
        v3_journal_printf(" e%ld , \"move_up\" )", static_cast<long>(layer->number));
    else
        v3_journal_printf(" e%ld )", static_cast<long>(layer->number));
    v3_journal_print("\n");
}

} // namespace

int layer_delete(v3_element* layer, V3_layer_delete how)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r)
        return 0;
    if (refused_as_locked(layer))
        return 49;
    if (layer == v3_current_model || layer == v3_top_layer) {
        v3_show_error_text(9);
        return 9;
    }
    ++v3_visit_a;
    if (layer_is_empty(layer)) {
        remove_layer(layer);
        journal_delete(layer, false);
        show_active_name();
        return 0;
    }
    bool shown = false;
    if (how == V3_layer_delete::ask)
        how = ask_how(layer, &shown);
    if (how == V3_layer_delete::with_contents) {
        ++v3_visit_a;
        delete_contents(layer, shown);
        remove_layer(layer);
        journal_delete(layer, false);
    } else if (how == V3_layer_delete::move_up) {
        move_up(layer);
        remove_layer(layer);
        journal_delete(layer, true);
    } else if (!shown) {
        return 0;
    }
    show_active_name();
    return 0;
}
