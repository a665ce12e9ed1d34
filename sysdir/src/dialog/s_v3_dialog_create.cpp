// Create mode and settings commands.

#include "v3_dialog/v3_dialog_create.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_dialog/v3_dialog_input.h"
#include "v3_dialog/v3_dialog_journal.h"
#include "v3_dialog/v3_dialog_modes.h"
#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"
#include "v3_tables/v3_program_state.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_tables.h"

#include <array>

namespace {
const V3_source_version version("s_v3_dialog_create", __DATE__, __TIME__);

constexpr int notify_flag[2] = {66, 2};
constexpr uint32_t column2 = v3_wc::column1 << 1;
constexpr uint32_t mode_end = v3_wc::create | v3_wc::edit | v3_wc::del | v3_wc::stop | v3_wc::column1;

std::array<const v3_rule_node*, 5>& ring()
{
    static std::array<const v3_rule_node*, 5> r{};
    return r;
}

void notify(v3_rule_node* type, v3_rule_node* definition, v3_element* element, int code)
{
    if (v3_flag(definition, notify_flag))
        dialog_hook_notify(type, definition, element, 0, code);
}

bool has_parameters(const v3_rule_node* definition) { return v3_first_child(definition) != nullptr; }

V3_current_event& event() { return v3_current_event(); }

// Without parameters the element is complete as it is, unless it takes
// its value from one event (direct input).
uint8_t input_parameters(v3_element* element, v3_element* context)
{
    uint8_t done = 255;
    if (has_parameters(element->definition)) {
        dialog_input_state().shown_rule = v3_first_child(element->definition);
        v3_element* given = nullptr;
        dialog_input_sequence(&element->parameters, element->definition, &done, element, context ? context : element,
                              &given);
        return done;
    }
    if (v3_flag(element->definition, 68, 1)) {
        dialog_wait();
        done = 0;
        if (event().window_class & (v3_wc::graphic | v3_wc::text)) {
            uint8_t made = 0;
            dialog_hook_create_at_position(element, element->primitive, event().x, event().y, &made);
            done = made ? 255 : 0;
            event().consumed = true;
        }
    }
    return done;
}
} // namespace

v3_rule_node* dialog_first_definition(v3_rule_node* type)
{
    v3_rule_node* last = nullptr;
    for (v3_rule_node* d = v3_first_child(type); d; d = d->next2) {
        if (!v3_flag(d, v3_node_flags::imp))
            return d;
        last = d;
    }
    return last;
}

void dialog_create_element(v3_rule_node* type, v3_rule_node** definition, v3_element** element, const char* name,
                           uint8_t* done, v3_element* context, bool inside_edit, bool no_switch)
{
    *done = 0;
    const uint32_t mask = v3_accepted_classes();
    bool switched = true;
    while (switched) {
        switched = false;
        *element = nullptr;
        v3_new_element(element, type, *definition, false, name);
        if (!*element) {
            v3_dialog().finish_command(nullptr);
            break;
        }
        v3_element* e = *element;
        notify(type, *definition, e, inside_edit ? 16 : 14);
        *done = input_parameters(e, context);
        if (*done) {
            uint8_t status = 255;
            appl_evaluate(e, &status);
            v3_element_attach(v3_current_model, e, true, 0, true);
            if (!v3_is_deleted(e) && !inside_edit)
                dialog_last_created = e;
        } else {
            *element = nullptr;
        }
        notify(type, *definition, e, inside_edit ? 17 : 15);
        V3_current_event& ev = event();
        if (ev.consumed)
            continue;
        if (ev.window_class & v3_wc::redraw) {
            dialog_journal_redraw();
            ev.consumed = true;
        } else if ((ev.window_class & column2) && !no_switch) {
            v3_rule_node* chosen = dialog_input_state().column2_entry ? dialog_input_state().column2_entry() : nullptr;
            ev.consumed = true;
            if (chosen && chosen != *definition) {
                dialog_selection_flags() = V3_selection_flags{};
                dialog_hook_select(type->application, type, chosen);
                if (!dialog_selection_flags().veto)
                    *definition = chosen;
            }
            switched = true;
        }
    }
    v3_accepted_classes() = mask;
}

void dialog_create_mode(v3_rule_node* type)
{
    v3_program_state().mode = 0;
    V3_input_state& state = dialog_input_state();
    state.choices_shown = false;
    state.repetition_input = false;
    v3_rule_node* definition = dialog_first_definition(type);
    if (!definition)
        return;
    for (;;) {
        v3_element* element = nullptr;
        uint8_t done = 0;
        dialog_create_element(type, &definition, &element, nullptr, &done, nullptr, false, false);
        const V3_current_event& ev = event();
        if (!ev.consumed && (ev.window_class & (mode_end | v3_wc::abort)))
            return;
    }
}

bool dialog_run_settings_command(v3_rule_node* type, v3_rule_node* definition, v3_element** element)
{
    const uint32_t mask = v3_accepted_classes();
    *element = nullptr;
    v3_new_element(element, type, definition, false, nullptr);
    if (!*element) {
        v3_accepted_classes() = mask;
        return false;
    }
    v3_element* e = *element;
    uint8_t done = input_parameters(e, e);
    const bool complete = done != 0;
    if (complete)
        dialog_journal_settings(e);
    if (complete) {
        auto& r = ring();
        for (std::size_t k = r.size() - 1; k > 0; --k)
            r[k] = r[k - 1];
        r[0] = definition;
    }
    dialog_hook_execute(type, definition, e, &done);
    if (complete && !done) {
        v3_dialog().finish_command(e);
        event().consumed = true;
    }
    v3_accepted_classes() = mask;
    return complete;
}

const v3_rule_node* dialog_settings_ring(int n) { return n >= 0 && n < 5 ? ring()[static_cast<std::size_t>(n)] : nullptr; }

void dialog_clear_settings_ring() { ring() = {}; }
