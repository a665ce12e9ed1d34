// Changes to the parameters of an existing element.

#include "v3_dialog/v3_dialog_reinput.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_dialog/v3_dialog_input.h"
#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_walks.h"

namespace {
const V3_source_version version("s_v3_dialog_reinput", __DATE__, __TIME__);

constexpr int notify_flag[2] = {66, 2};

// With the journal off this does nothing, so callers need not test for it. The step line goes
// before the element's own entry.
void journal_edit(v3_element* element)
{
    if (!v3_journal_on())
        return;
    v3_journal_step_line();
    v3_journal_element(element, element->number, true, true);
}
} // namespace

// The full path after a change: the element and its dependants are invalidated first, then the
// change is journalled, and the element is evaluated last.
void dialog_element_reevaluated(v3_element* element)
{
    v3_invalidate_with_dependants(element);
    journal_edit(element);
    uint8_t status = 255;
    appl_evaluate(element, &status);
}

// Chooses between evaluation and a mere redraw. A node with the eso flag needs the evaluation, as
// does an invisible element when even_hidden is set; otherwise the display data is updated and the
// element drawn again.
void dialog_element_changed(v3_element* element, v3_rule_node* node, bool even_hidden)
{
    if (!element)
        return;
    if (v3_flag(node, v3_node_flags::eso) || (even_hidden && !v3_element_is_visible(element))) {
        dialog_element_reevaluated(element);
        return;
    }
    v3_update_element_display(element);
    journal_edit(element);
    // Both bits are cleared before drawing, so the element is drawn as neither highlighted nor
    // erased.
    element->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
    v3_draw_element(element);
}

// Puts another element into a parameter slot and keeps the dependant lists in step with it. The
// checks come before the first change, so a false return leaves slot and lists untouched.
bool dialog_replace_parameter(v3_element* element, v3_value_slot* slot, v3_element* replacement, v3_element** shown,
                              v3_rule_node* node)
{
    if (!element || !slot || !replacement)
        return false;
    // The replacement must not be the element itself or rest on it, or the dependencies would form
    // a circle.
    if (replacement == element || v3_depends_on(replacement, element)) {
        v3_show_error_text(3);
        return false;
    }
    // Remembered before the slot is overwritten; its registration is taken back only after the
    // change has gone through.
    v3_element* old = slot->kind == v3_slot_element ? slot->element() : nullptr;
    v3_add_dependant(element, replacement);
    slot->kind = v3_slot_element;
    slot->content = replacement;
    slot->flags &= static_cast<uint8_t>(~0x80u);
    if (v3_flag(node, notify_flag)) {
        dialog_hook_notify(element->primitive, element->definition, element, 0, 4);
        // The application may have put another element there.
        if (slot->content != replacement && slot->content) {
            // The registration follows the slot: it moves from the replacement to the element the
            // application chose.
            v3_remove_from_list(element, replacement);
            v3_add_dependant(element, slot->element());
        }
    }
    dialog_element_changed(element, node);
    // When the slot ends up with the element it held before, the registration must stay.
    if (old && old != slot->content)
        v3_remove_from_list(element, old);
    if (shown) {
        // An element of another model is shown through that model, which is highlighted in its
        // place.
        v3_element* s = slot->element();
        *shown = s && s->model != element->model && s->model ? s->model : s;
        if (*shown) {
            (*shown)->display |= v3_display_highlighted;
            v3_draw_element(*shown);
        }
    }
    return true;
}

namespace {
V3_current_event& event() { return v3_current_event(); }
bool is(uint32_t classes) { return (event().window_class & classes) != 0; }

constexpr uint32_t column3 = v3_wc::column1 << 2;
constexpr uint32_t column4 = v3_wc::column1 << 3;
constexpr uint32_t ends = v3_wc::abort | v3_wc::create | v3_wc::edit | v3_wc::del | v3_wc::stop | v3_wc::column1 |
                          (v3_wc::column1 << 1) | v3_wc::field1 | v3_wc::field2;

// Walks the links rather than the items, so removing the head needs no special case. The item is
// detached but not freed, and an item that is not in the list changes nothing.
void unlink(v3_value_slot** list, v3_value_slot* item)
{
    for (v3_value_slot** at = list; *at; at = &(*at)->next)
        if (*at == item) {
            *at = item->next;
            item->next = nullptr;
            return;
        }
}
} // namespace

// Edits a repetition's items in a loop of events. `current` is the item that insertions and
// deletions refer to; a click on the node's own row in column 3 moves it on, and column 4 holds
// the commands. Each accepted change is followed by a new evaluation of the element.
void dialog_reinput_repetition(v3_value_slot* slot, v3_rule_node* node, v3_element* element)
{
    if (!slot || !node || !element)
        return;
    // The slot's content is the head of the item list. Working through its address lets an
    // insertion or removal at the front update the slot itself.
    auto** items = reinterpret_cast<v3_value_slot**>(&slot->content);
    v3_rule_node* item_node = v3_first_child(node);
    V3_input_state& state = dialog_input_state();
    state.choices_shown = true;
    v3_value_slot* current = *items;
    for (;;) {
        dialog_wait();
        // The event that ends the loop is left unconsumed, so the caller can still act on it.
        if (!event().consumed && is(ends))
            break;
        if (is(column3)) {
            const v3_rule_node* hit = desktop_find_rule_row(state.shown_rule ? state.shown_rule : node);
            if (hit != node)
                break;
            event().consumed = true;
            // Moves to the next item and wraps to the first after the last; in an empty list it
            // stays null.
            current = current && current->next ? current->next : *items;
            continue;
        }
        if (!is(column4)) {
            event().consumed = true;
            continue;
        }
        event().consumed = true;
        const int row = desktop_column4_row();
        // Row 0 inserts before the current item and row 1 after it; rows above 1 delete it. In an
        // empty list both insertions make the new entry the head.
        if (row <= 1) {
            v3_value_slot* entry = v3_new_slot(v3_slot_unchosen);
            if (!current) {
                *items = entry;
            } else if (row == 0) {
                v3_value_slot** at = items;
                while (*at && *at != current)
                    at = &(*at)->next;
                entry->next = current;
                *at = entry;
            } else {
                entry->next = current->next;
                current->next = entry;
            }
            uint8_t done = 0;
            dialog_input_node(entry, item_node, &done, element, element, nullptr);
            if (!done) {
                // An entry whose input was not finished is taken out again, and `current` still
                // names the item from before.
                unlink(items, entry);
                continue;
            }
            if (entry->kind == v3_slot_element && entry->content) {
                // Can be tested only now, because the input has just filled the entry.
                if (entry->element() == element || v3_depends_on(entry->element(), element)) {
                    v3_show_error_text(3);
                    unlink(items, entry);
                    continue;
                }
                v3_add_dependant(element, entry->element());
            }
            current = entry;
            dialog_element_reevaluated(element);
            continue;
        }
        if (!current) {
            v3_dialog().ring_bell(100);
            continue;
        }
        v3_value_slot* removed = current;
        // Chosen before unlinking, which clears removed->next. In a list A, B, C, deleting B makes
        // C current, and deleting C makes A current; deleting the only item leaves none.
        current = removed->next ? removed->next : *items == removed ? nullptr : *items;
        unlink(items, removed);
        if (removed->kind == v3_slot_element && removed->content)
            v3_remove_from_list(element, removed->element());
        if (current == nullptr)
            current = *items;
        dialog_element_reevaluated(element);
    }
    state.choices_shown = false;
}
