// Parameter input by rule.

#include "v3_dialog/v3_dialog_input.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_create.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_dialog/v3_dialog_journal.h"
#include "v3_dialog/v3_dialog_pick.h"
#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include <cstring>
#include <vector>

namespace {
// Fills value slots by walking a rule tree: dialog_input_node chooses the handler for a node's
// kind, and the sequence, alternative and repetition handlers call back into it for their
// children. A handler that needs the user calls dialog_wait and then reads the shared current
// event; one that gives up leaves that event unconsumed for the level above. The result goes to
// done, 255 for complete and 0 otherwise. An element picked before its parameter is known travels
// down in given, and the handler that uses it sets it to null.
const V3_source_version version("s_v3_dialog_input", __DATE__, __TIME__);

// Held in a function so that it is constructed at the first call, even when that call comes from
// another file's static initialisation.
std::function<void()>& wait_function()
{
    static std::function<void()> wait;
    return wait;
}

// Flags are pairs of byte and bit, in the order v3_flag takes them.
constexpr int notify_flag[2] = {66, 3};  // input notifications
constexpr int generated_flag[2] = {65, 7};
constexpr int keep_value_flag[2] = {67, 2};
constexpr int choice_list_flag[2] = {68, 4};
// A bit of the slot's flags that has the slot asked again although it may still hold content; it
// is cleared once the input succeeds.
constexpr uint8_t missing = 0x80;

V3_current_event& event() { return v3_current_event(); }
uint32_t event_class() { return event().window_class; }
bool is(uint32_t classes) { return (event_class() & classes) != 0; }

// The classes that end any level of the input.
constexpr uint32_t ending = v3_wc::abort | v3_wc::create | v3_wc::edit | v3_wc::del | v3_wc::stop | v3_wc::column1 |
                            (v3_wc::column1 << 1);
// The columns are consecutive bits from column1 upwards, so column n is column1 shifted left by n
// - 1.
constexpr uint32_t column3 = v3_wc::column1 << 2;
constexpr uint32_t column4 = v3_wc::column1 << 3;
constexpr uint32_t popups = v3_wc::popup1 | (v3_wc::popup1 << 1) | (v3_wc::popup1 << 2);

void consume() { event().consumed = true; }

// The value input hook of the node's application, with the element and
// the value block; false when the application has none.
bool value_input(const v3_rule_node* node, int code, v3_element* element, void* value)
{
    const V3_hook_table* t = dialog_bound_table(node ? node->application : -1);
    if (!t || !t->value_input)
        return false;
    // Codes sent from here: 0 or 5 before the events of a value, 2 to read it, 1 or 4 after them,
    // and 8 to have the application generate a value or element without events.
    t->value_input(code, element, value);
    return true;
}

// Redraw and window commands are answered by every level.
bool common_event()
{
    if (is(v3_wc::redraw)) {
        dialog_journal_redraw();
        consume();
        return true;
    }
    // Compared as a whole and not by bit, so an event that carries a further class beside these
    // goes on to the caller's own tests.
    if (event_class() == v3_wc::changed || event_class() == v3_wc::nothing) {
        consume();
        return true;
    }
    return false;
}

// The result may be empty; callers test for that before they take front().
std::vector<v3_rule_node*> allowed_types(v3_rule_node* node)
{
    v3_rule_node* types[10] = {};
    int count = 0;
    v3_active_alternatives(node, types, &count);
    return {types, types + count};
}

// Types are compared by pointer with the element's primitive, and a null element matches none.
bool of_types(const v3_element* e, const std::vector<v3_rule_node*>& types)
{
    for (const v3_rule_node* t : types)
        if (e && e->primitive == t)
            return true;
    return false;
}

// The nearest element of the types at the event, checked against the
// element in work; null after error 2 or 3.
v3_element* pick_among(const std::vector<v3_rule_node*>& types, v3_element* context)
{
    // best and found are carried through the calls for all types, so the types compete for one
    // nearest element and a later type does not simply replace an earlier one.
    double best = v3_pick_start_distance;
    v3_element* found = nullptr;
    for (v3_rule_node* t : types)
        dialog_pick_nearest(t, v3_current_model, &best, event().x, event().y, &found);
    // Consumed before the result is tested, so a pick that finds nothing uses up its event too and
    // the caller waits for the next one.
    consume();
    if (!found) {
        v3_show_error_text(2);
        return nullptr;
    }
    return dialog_check_picked(context, found);
}

// A parameter that is not picked but takes a position: a new element is
// made where the user points.
bool takes_position(const v3_rule_node* node, const std::vector<v3_rule_node*>& types)
{
    if (types.empty())
        return false;
    const v3_rule_node* type = types.front();
    // Each flag counts when it is set on the node or on its first type. Flag 68/6 on either side
    // wins over the other two: a node with 67/4 whose type has 68/6 is picked, not made.
    auto either = [&](int byte, int bit) { return v3_flag(node, byte, bit) || v3_flag(type, byte, bit); };
    return !either(68, 6) && (either(67, 4) || either(67, 7));
}

// The new element of the type that the application sets from the
// pointer, attached to the current model; null when it did not.
v3_element* made_at_pointer(v3_rule_node* type)
{
    v3_element* made = nullptr;
    v3_new_element(&made, type, dialog_first_definition(type), false, nullptr);
    consume();
    if (!made)
        return nullptr;
    uint8_t done = 0;
    if (!dialog_hook_create_at_position(made, type, event().x, event().y, &done) || !done)
        return nullptr;
    // Attached last, so the model does not receive an element whose position the application has
    // not set.
    v3_element_attach(v3_current_model, made, true, 0, true);
    return made;
}

// A sequence also needs input when its list exists but one of its items has no content; that is
// how a sequence given up halfway is entered again.
bool slot_needs_input(const v3_value_slot* s, const v3_rule_node* c)
{
    if (s->flags & missing)
        return true;
    if (c->kind == v3_kind_sequence)
        for (const v3_value_slot* i = s->sub(); i; i = i->next)
            if (!i->content)
                return true;
    return s->content == nullptr;
}

void given_not_used(v3_element** given)
{
    if (given && *given) {
        v3_dialog().message("system error 23/");
        *given = nullptr;
    }
}
} // namespace

// Passing an empty function brings back the behaviour without a wait function, where each wait
// yields an abort.
void dialog_set_wait(std::function<void()> wait) { wait_function() = std::move(wait); }

void dialog_wait()
{
    if (wait_function()) {
        wait_function()();
        return;
    }
    // With no source of events the wait reports an unconsumed abort, so the input loops end at
    // once instead of turning forever.
    event().window_class = v3_wc::abort;
    event().consumed = false;
}

// One instance shared by the input levels and the delete and edit loops: it carries the choosing
// callbacks, the rule whose rows are shown and the flags a repetition sets while it runs.
V3_input_state& dialog_input_state()
{
    static V3_input_state state;
    return state;
}

// A null node or a kind without a handler leaves done at 0, which the caller takes as input given
// up. Values get no given element, since they cannot use one.
void dialog_input_node(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work,
                       v3_element* context, v3_element** given)
{
    *done = 0;
    switch (node ? node->kind : -1) {
    case v3_kind_sequence:
        slot->kind = v3_slot_list;
        // The slot's content pointer serves as the head of the list, so the sequence can create
        // the list in place.
        dialog_input_sequence(reinterpret_cast<v3_value_slot**>(&slot->content), node, done, in_work, context, given);
        return;
    case v3_kind_alternative: dialog_input_alternative(slot, node, done, in_work, context, given); return;
    case v3_kind_repetition: dialog_input_repetition(slot, node, done, in_work, context, given); return;
    case v3_kind_primitive_ref: dialog_input_element_parameter(slot, node, done, in_work, context, given); return;
    case v3_kind_typed_value:
    case v3_kind_enumeration: dialog_input_value_parameter(slot, node, done, in_work); return;
    default: return;
    }
}

// Asks just for the slots that still need input. When an item is given up the list stays with what
// was entered so far, and a later call resumes at the first open slot.
void dialog_input_sequence(v3_value_slot** list, v3_rule_node* sequence, uint8_t* done, v3_element* in_work,
                           v3_element* context, v3_element** given)
{
    *done = 0;
    if (!list || !sequence)
        return;
    // Saved because the accepted classes are global; both ways out after the change below put it
    // back.
    const uint32_t mask = v3_accepted_classes();
    if (!*list)
        v3_copy_value_list(v3_first_child(sequence), list);
    if (!given || !*given)
        v3_accepted_classes() &= ~(v3_wc::redraw | v3_wc::command);
    v3_value_slot* s = *list;
    // Children and slots are walked in step, so the n-th slot belongs to the n-th child; a list in
    // another order would put values under the wrong parameters.
    for (v3_rule_node* c = v3_first_child(sequence); c && s; c = c->next2, s = s->next) {
        if (!slot_needs_input(s, c))
            continue;
        // Noted before the call because the handler that uses the element sets *given to null. If
        // it is still set after a failure, nobody took it and the item is asked again from events;
        // if it was taken, the failure stands.
        const bool offered = given && *given;
        uint8_t got = 0;
        dialog_input_node(s, c, &got, in_work, context, given);
        if (!got && offered && *given) {
            // No choice could use the given element: asked from the events.
            given_not_used(given);
            dialog_input_node(s, c, &got, in_work, context, nullptr);
        }
        if (!got) {
            v3_accepted_classes() = mask;
            return;
        }
        s->flags &= static_cast<uint8_t>(~missing);
    }
    v3_accepted_classes() = mask;
    *done = 255;
}

// The element comes from one of three sources: the given one, one generated by the application, or
// one picked or made at the pointer. Giving up during the events leaves the slot as it was.
void dialog_input_element_parameter(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work,
                                    v3_element* context, v3_element** given)
{
    *done = 0;
    const std::vector<v3_rule_node*> types = allowed_types(node);
    v3_element* chosen = nullptr;
    if (given && *given) {
        // An element of another type stays in given untouched, so an alternative can offer it to
        // its next child.
        if (!of_types(*given, types))
            return;
        chosen = *given;
        *given = nullptr;
    } else if (!types.empty() && v3_flag(types.front(), generated_flag)) {
        // The application makes the element; it keeps the event unconsumed when it did.
        v3_element* made = nullptr;
        v3_new_element(&made, types.front(), nullptr, false, nullptr);
        if (made && value_input(types.front(), 8, made, nullptr) && !event().consumed) {
            v3_element_attach(v3_current_model, made, true, 0, false);
            chosen = made;
        }
    } else {
        // Runs until an element is found or an event ends it. Field 3 ends it just inside a
        // repetition, whose loop answers that field by changing its mode.
        while (!chosen) {
            dialog_wait();
            if (common_event())
                continue;
            // Fields 1 and 2 end a parameter's re-entry in an edit.
            if (!event().consumed && is(ending | v3_wc::field1 | v3_wc::field2 |
                                        (dialog_input_state().repetition_input ? v3_wc::field3 : 0) | column3))
                return;
            if (is(v3_wc::graphic | popups)) {
                // Both ways may return null, after which the loop waits for the next event. The
                // pick is checked against context when there is one, else against the element in
                // work.
                chosen = takes_position(node, types) ? made_at_pointer(types.front())
                                                     : pick_among(types, context ? context : in_work);
                continue;
            }
            consume();
        }
    }
    slot->kind = v3_slot_element;
    slot->content = chosen;
    if (v3_flag(node, keep_value_flag))
        node->work = reinterpret_cast<intptr_t>(chosen);
    *done = 255;
}

void dialog_input_value_parameter(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work)
{
    *done = 0;
    const v3_rule_node* type = node ? node->sub2 : nullptr;
    // The slot's own size comes first, then the type's count, then 4: an unsized slot whose type
    // has count 8 gets 8 bytes, and one without a type gets 4.
    const int32_t size = slot->size > 0 ? slot->size : (type && type->count > 0 ? type->count : 4);
    std::vector<uint8_t> saved;
    const bool had_value = slot->content != nullptr;
    // The hook writes straight into the slot's block, so the old bytes are copied here for the
    // case that the input is given up.
    if (had_value) {
        const auto* p = static_cast<const uint8_t*>(slot->content);
        saved.assign(p, p + size);
    } else {
        slot->content = v3_new_value(size);
        std::memset(slot->content, 0, static_cast<std::size_t>(size));
        slot->size = static_cast<int16_t>(size);
    }
    const bool notify = v3_flag(node, notify_flag);
    const bool choices = v3_flag(node, choice_list_flag);
    bool got = false;
    if (v3_flag(type, generated_flag)) {
        got = value_input(node, 8, in_work, slot->content) && !event().consumed;
    } else {
        value_input(node, notify ? 5 : 0, in_work, slot->content);
        for (;;) {
            dialog_wait();
            if (common_event())
                continue;
            if (!event().consumed && is(ending | column3 | v3_wc::field3))
                break;
            // The row number itself is the value, stored as a 16-bit word at the start of the
            // block. With a choice list, graphic and text events are just consumed.
            if (choices && is(column4)) {
                const int row = desktop_column4_row();
                const auto word = static_cast<int16_t>(row);
                std::memcpy(slot->content, &word, sizeof word);
                consume();
                got = true;
                break;
            }
            if (!choices && is(v3_wc::graphic | v3_wc::text | popups)) {
                value_input(node, 2, in_work, slot->content);
                consume();
                got = true;
                break;
            }
            consume();
        }
        // The loop is left by break, so this closing call follows on success and on giving up
        // alike: 1 answers the opening 0, and 4 answers 5.
        value_input(node, notify ? 4 : 1, in_work, slot->content);
    }
    if (got) {
        slot->kind = v3_slot_value;
        slot->flags &= static_cast<uint8_t>(~missing);
        *done = 255;
        return;
    }
    // Given up: an old value gets its bytes back, and a new slot returns to null content so that
    // slot_needs_input asks for it again.
    if (had_value)
        std::memcpy(slot->content, saved.data(), saved.size());
    else
        slot->content = nullptr;
}

void dialog_input_alternative(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work,
                              v3_element* context, v3_element** given)
{
    *done = 0;
    // The first child that reports done ends the search. Value children are passed over because an
    // element cannot fill them.
    auto try_children = [&](v3_element** offered) {
        for (v3_rule_node* c = v3_first_child(node); c && !*done; c = c->next2)
            if (c->kind == v3_kind_primitive_ref || c->kind == v3_kind_repetition || c->kind == v3_kind_sequence)
                dialog_input_node(slot, c, done, in_work, context, offered);
    };
    // A given element gets one pass without waiting. If no child takes it, done stays 0 and the
    // sequence above asks again from events.
    if (given && *given) {
        try_children(given);
        return;
    }
    while (!*done) {
        dialog_wait();
        if (common_event())
            continue;
        if (!event().consumed && is(ending | v3_wc::field3 | column3 | column4))
            return;
        if (is(v3_wc::graphic | popups)) {
            v3_element* picked = pick_among(allowed_types(node), context ? context : in_work);
            if (picked)
                try_children(&picked);
            continue;
        }
        if (is(v3_wc::text)) {
            // A typed value: the alternative's first value parameter reads it.
            for (v3_rule_node* c = v3_first_child(node); c; c = c->next2)
                if (c->kind == v3_kind_typed_value) {
                    event().consumed = true;
                    // A block already in the slot is reused at its own size; a new one takes the
                    // type's count, or 4 without one.
                    if (!slot->content)
                        slot->size = c->sub2 && c->sub2->count > 0 ? c->sub2->count : 4;
                    slot->content = slot->content ? slot->content : v3_new_value(slot->size);
                    value_input(c, 2, in_work, slot->content);
                    slot->kind = v3_slot_value;
                    *done = 255;
                    break;
                }
            // Text is used up even when no child is a typed value, and the loop waits on.
            consume();
            continue;
        }
        consume();
    }
}

// Collects items in a loop, starting in append mode. The closing bracket in column 3 sets done to
// 255; on other ends done stays 0 while the items entered so far remain in the slot.
void dialog_input_repetition(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work,
                             v3_element* context, v3_element** given)
{
    *done = 0;
    V3_input_state& state = dialog_input_state();
    // Repetitions can nest, so the outer one's flags are kept here; each way out of the loop
    // passes the lines at the end that restore them.
    const bool outer_repetition = state.repetition_input;
    const bool outer_choices = state.choices_shown;
    state.repetition_input = true;
    v3_rule_node* item = v3_first_child(node);
    slot->kind = v3_slot_list;
    auto items = [&] { return reinterpret_cast<v3_value_slot**>(&slot->content); };
    // Returns the link that holds the last item, or the head when the list is empty, so a null
    // *last means no items. Having the link lets the code insert before the last item or remove it
    // without searching for its predecessor.
    auto last_of = [&]() -> v3_value_slot** {
        v3_value_slot** at = items();
        while (*at && (*at)->next)
            at = &(*at)->next;
        return at;
    };
    int mode = 1; // 0 choose an operation, 1 append, 2 insert
    bool ended = false;
    while (!ended) {
        state.choices_shown = mode == 0;
        if (mode != 0) {
            v3_value_slot* entry = v3_new_slot(v3_slot_unchosen);
            // Append after the last item, or insert before it.
            v3_value_slot** last = last_of();
            // Insert on an empty list works as append. In insert mode the last item stays last: A
            // B becomes A X B, and the next entry gives A X Y B.
            if (mode == 1 || !*last) {
                if (*last)
                    (*last)->next = entry;
                else
                    *items() = entry;
            } else {
                entry->next = *last;
                *last = entry;
            }
            uint8_t got = 0;
            dialog_input_node(entry, item, &got, in_work, context, given);
            if (got) {
                if (entry->kind == v3_slot_element && entry->content) {
                    entry->element()->display |= v3_display_highlighted;
                    v3_draw_element(entry->element());
                }
                // The given element serves one item at most; the following items come from events.
                if (given)
                    *given = nullptr;
                continue;
            }
            // The failed item goes again.
            for (v3_value_slot** at = items(); *at; at = &(*at)->next)
                if (*at == entry) {
                    *at = entry->next;
                    break;
                }
            if (given && *given) {
                v3_dialog().message("System error 23/");
                *given = nullptr;
            }
        } else {
            // While an operation is being chosen no item is asked, so this level waits itself. In
            // the other modes the failed item has left its event, which the tests below judge.
            dialog_wait();
        }
        if (common_event())
            continue;
        if (is(ending) && !event().consumed)
            break;
        if (is(column3)) {
            const v3_rule_node* hit = desktop_find_rule_row(state.shown_rule ? state.shown_rule : node);
            // Rows are 50 units high and count from 1: with top at 100, y = 210 gives 110 / 50 + 1
            // = 3.
            const int row = (event().y - v3_rule_rows().top) / 50 + 1;
            if (hit == node && row == desktop_rule_row_of(state.shown_rule ? state.shown_rule : node, node, false))
                *done = 255; // the closing bracket
            // A hit on this repetition or its item is used up here; a hit on another rule stays
            // unconsumed for the level above. The repetition ends in either case.
            if (hit == node || hit == item)
                consume();
            ended = true;
            continue;
        }
        if (is(v3_wc::field3)) {
            consume();
            // Field 3 switches between entering items and choosing an operation. The choice is
            // refused with a bell when the node's values are not plain.
            if (mode != 0) {
                if (desktop_rule_values_plain(node))
                    mode = 0;
                else
                    v3_dialog().ring_bell(100);
            } else {
                mode = 1;
            }
            continue;
        }
        if (mode == 0 && is(column4)) {
            consume();
            // Row 0 inserts before the last item, row 1 appends, and rows from 2 on remove the
            // last item and stay in this mode, so several can be removed in turn.
            const int row = desktop_column4_row();
            if (row <= 0) {
                mode = 2;
            } else if (row == 1) {
                mode = 1;
            } else {
                v3_value_slot** last = last_of();
                if (!*last) {
                    v3_dialog().ring_bell(100);
                    continue;
                }
                v3_value_slot* removed = *last;
                *last = nullptr;
                // A removed element must also leave the list of the element in work, which is then
                // invalidated with its dependants because its parameters have changed.
                if (removed->kind == v3_slot_element && removed->content && in_work)
                    v3_remove_from_list(in_work, removed->element());
                if (in_work)
                    v3_invalidate_with_dependants(in_work);
            }
            continue;
        }
        consume();
    }
    state.repetition_input = outer_repetition;
    state.choices_shown = outer_choices;
}
