// The event loops of delete mode and edit mode.

#include "v3_dialog/v3_dialog_mode_loops.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_create.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_dialog/v3_dialog_input.h"
#include "v3_dialog/v3_dialog_journal.h"
#include "v3_dialog/v3_dialog_modes.h"
#include "v3_dialog/v3_dialog_pick.h"
#include "v3_dialog/v3_dialog_reinput.h"
#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"
#include "v3_tables/v3_program_state.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_walks.h"
#include "v3_tables/v3_tables.h"

namespace {
// Runs the two modes that work on existing elements, each as a loop around dialog_wait and the
// shared current event. Delete mode ends after one choice, while edit mode goes on from element to
// element and hands each to dialog_edit_element, which has its own loop for parameters, name and
// definition. Mode commands are left unconsumed for the caller. The loops save the accepted
// classes on entry and restore them on exit.
const V3_source_version version("s_v3_dialog_mode_loops", __DATE__, __TIME__);

constexpr int notify_flag[2] = {66, 2};
constexpr uint32_t column2 = v3_wc::column1 << 1;
constexpr uint32_t column3 = v3_wc::column1 << 2;
constexpr uint32_t delete_icon = v3_wc::global1; // the first global field
// The bit next below the first global field, whereas the columns count upwards.
constexpr uint32_t user_parameter_icon = v3_wc::global1 >> 1;
// Abort is not included: the edit loops add it themselves, and in delete mode it reaches the last
// branch, which ends the mode too.
constexpr uint32_t mode_end = v3_wc::create | v3_wc::edit | v3_wc::del | v3_wc::stop | v3_wc::column1;

V3_current_event& event() { return v3_current_event(); }
bool is(uint32_t classes) { return (event().window_class & classes) != 0; }
void consume() { event().consumed = true; }
bool is_group(const v3_rule_node* type) { return type && type == v3_special().group; }

void notify(v3_element* element, int code)
{
    if (v3_flag(element->definition, notify_flag))
        dialog_hook_notify(element->primitive, element->definition, element, 0, code);
}

// The slot of the node among the element's top-level slots.
v3_value_slot* slot_of(v3_element* element, const v3_rule_node* node)
{
    // Slots and child nodes are walked in step. The result is null when the node is not a direct
    // child of the definition or the slots run out first.
    v3_value_slot* s = element->parameters;
    for (v3_rule_node* c = v3_first_child(element->definition); c && s; c = c->next2, s = s->next)
        if (c == node)
            return s;
    return nullptr;
}

// The parameter under the pointer in column 3 entered again.
void reinput_parameter(v3_element* element)
{
    const v3_rule_node* hit = desktop_find_rule_row(v3_first_child(element->definition));
    auto* node = const_cast<v3_rule_node*>(hit);
    v3_value_slot* slot = node ? slot_of(element, node) : nullptr;
    // Set before any input starts, because a repetition measures the rows in column 3 from this
    // rule.
    dialog_input_state().shown_rule = v3_first_child(element->definition);
    consume();
    if (!slot)
        return;
    uint8_t done = 0;
    if (node->kind == v3_kind_primitive_ref) {
        // The new element goes into a scratch slot, so the old one stays in place until the input
        // is complete and dialog_replace_parameter exchanges them.
        v3_value_slot scratch;
        dialog_input_element_parameter(&scratch, node, &done, element, element, nullptr);
        if (done)
            dialog_replace_parameter(element, slot, scratch.element(), nullptr, node);
    } else if (node->kind == v3_kind_repetition) {
        dialog_reinput_repetition(slot, node, element);
    } else if (node->kind == v3_kind_typed_value || node->kind == v3_kind_enumeration) {
        // Works on the element's own slot; if the input is given up, the value handler puts the
        // old bytes back itself.
        dialog_input_value_parameter(slot, node, &done, element);
        if (done)
            dialog_element_changed(element, node, true);
    }
}

// Column 2: the element made again with the definition under the
// pointer; the new element takes the old one's place (the redefine
// statement), and a construction that is given up keeps the old one.
void redefine(v3_element* element)
{
    consume();
    // A user element that others depend on is refused with error 44 before anything changes.
    if (v3_is_user_element(element) && element->dependants) {
        v3_show_error_text(44);
        return;
    }
    const auto& entry = dialog_input_state().column2_entry;
    v3_rule_node* definition = entry ? entry() : nullptr;
    if (!definition)
        return;
    // Cleared first, so a veto seen after the hook comes from this selection and not from an
    // earlier one.
    dialog_selection_flags() = V3_selection_flags{};
    dialog_hook_select(element->primitive->application, element->primitive, definition);
    if (dialog_selection_flags().veto)
        return;
    // The old element counts as deleted and erased while its replacement is entered; both bits are
    // cleared afterwards whether or not the construction succeeded.
    element->display |= v3_display_deleted | v3_display_erased;
    v3_element* made = nullptr;
    uint8_t done = 0;
    dialog_create_element(element->primitive, &definition, &made, nullptr, &done, element, true, true);
    element->display &= static_cast<uint8_t>(~(v3_display_deleted | v3_display_erased));
    if (done && made)
        v3_redefine_element(element, made, true);
    uint8_t status = 255;
    // Evaluated on both outcomes, also when the old definition was kept.
    appl_evaluate(element, &status);
}

void name_element(v3_element* element)
{
    if (v3_flag(element->definition, v3_node_flags::nna)) {
        v3_dialog().ring_bell(0);
        return;
    }
    // The prompt fills the buffer first and the reader then changes it; without a reader, or when
    // it returns false, the name stays as it was.
    const auto& read = dialog_input_state().read_text_line;
    std::string buffer = dialog_name_prompt(element);
    if (read && read(buffer))
        dialog_name_element(element, buffer);
}
} // namespace

void dialog_delete_mode(v3_rule_node* type)
{
    v3_program_state().mode = 2;
    const uint32_t mask = v3_accepted_classes();
    V3_input_state& state = dialog_input_state();
    for (bool ended = false; !ended;) {
        dialog_wait();
        if (!event().consumed && is(mode_end))
            break;
        if (is(v3_wc::redraw)) {
            dialog_journal_redraw();
            consume();
        } else if (is(v3_wc::changed | v3_wc::nothing | v3_wc::layer)) {
            // These events and redraw keep the mode running; each other branch ends it.
            consume();
        } else if (is(v3_wc::graphic) && !is_group(type)) {
            // A group cannot be picked here, so a graphic event with the group type falls through
            // to the last branch and ends the mode.
            dialog_delete_picked(type);
            consume();
            ended = true;
        } else if (is(v3_wc::names)) {
            consume();
            if (v3_element* chosen = state.choose_by_name ? state.choose_by_name(type) : nullptr)
                dialog_delete_element(chosen);
            ended = true;
        } else if (is(v3_wc::rect_all)) {
            consume();
            v3_element* group = state.choose_group ? state.choose_group() : nullptr;
            // The group's first slot holds the list that is deleted. With no group chosen nothing
            // is deleted, yet the mode ends.
            if (group && group->parameters)
                dialog_delete_list(group->parameters->sub());
            ended = true;
        } else {
            ended = true;
        }
    }
    v3_accepted_classes() = mask;
}

void dialog_edit_element(v3_element* element)
{
    if (!element)
        return;
    const uint32_t mask = v3_accepted_classes();
    notify(element, 10);
    for (;;) {
        // Set on each pass, so the highlight holds again after an action that cleared it.
        element->display |= v3_display_highlighted;
        dialog_wait();
        if (!event().consumed && is(mode_end | v3_wc::abort))
            break;
        if (is(v3_wc::field1)) {
            // Field 1 is consumed and ends the work on this element, not the mode.
            consume();
            break;
        }
        if (is(delete_icon)) {
            consume();
            dialog_toggle_deleted(element);
        } else if (is(v3_wc::redraw)) {
            dialog_journal_redraw();
            consume();
        } else if (is(v3_wc::names)) {
            consume();
            name_element(element);
        } else if (is(column3)) {
            reinput_parameter(element);
        } else if (is(column2)) {
            redefine(element);
        } else if (is(user_parameter_icon)) {
            consume();
            dialog_ask_element_user_parameter(element);
        } else {
            consume();
        }
    }
    // Code 11 closes what code 10 opened; the loop has no return, so both are sent for each edited
    // element whose definition has the flag.
    notify(element, 11);
    element->display &= static_cast<uint8_t>(~v3_display_highlighted);
    element->display |= v3_display_erased;
    v3_accepted_classes() = mask;
}

void dialog_edit_mode(v3_rule_node* type)
{
    v3_program_state().mode = 1;
    const uint32_t mask = v3_accepted_classes();
    V3_input_state& state = dialog_input_state();
    for (;;) {
        dialog_wait();
        if (!event().consumed && is(mode_end | v3_wc::abort))
            break;
        v3_element* chosen = nullptr;
        if (is(v3_wc::redraw)) {
            dialog_journal_redraw();
        } else if (is(v3_wc::names)) {
            consume();
            chosen = state.choose_by_name ? state.choose_by_name(type) : nullptr;
        } else if (is(v3_wc::graphic) && !is_group(type)) {
            chosen = dialog_pick_element_of_type(type);
        }
        // Consumes for the branches that have not done so, before the test for a chosen element
        // can skip ahead.
        consume();
        if (!chosen)
            continue;
        // An element of a read-only model is refused with error 47, and the mode waits for another
        // choice.
        if (dialog_model_read_only(chosen)) {
            v3_show_error_text(47);
            continue;
        }
        dialog_edit_element(chosen);
    }
    v3_accepted_classes() = mask;
}
