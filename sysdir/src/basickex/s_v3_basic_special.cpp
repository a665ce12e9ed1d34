// The basic application's own creation, edit, command and delete of the
// definitions the general creation functions cannot take: layers (names,
// states and locks) and groups (names and member lists).

#include "v3_basickex/v3_basic_functions.h"
#include "s_v3_basickex_internal.h"

#include "v3_basic/v3_groups.h"
#include "v3_basic/v3_layers.h"

#include "v3_kex/v3_kex.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include <cstdio>
#include <cstring>
#include <string>

using v3_basickex::element_of;

namespace {
const V3_source_version version("s_v3_basic_special", __DATE__, __TIME__);

constexpr int group_definition = 56;
constexpr int layer_definition = 61;

const char* const status_words[] = {"active", "selectable", "inactive"};
constexpr uint8_t status_values[] = {v3_layer_active, v3_layer_selectable, v3_layer_inactive};

const char* text_of(const v3_rule_node* node) { return node ? node->text : ""; }

void error_with(const char* format, const char* first, const char* second = "")
{
    char text[256];
    std::snprintf(text, sizeof text, format, first, second);
    v3_kex_script_error(text);
}

void set_element_result(v3_kex_symbol* result, v3_element* e) { v3_kex_set_object(result, nullptr, v3_common_type, e); }

// The members of a non-empty group whose members are all elements of the
// model; false otherwise.
bool members_of(const v3_kex_symbol* cell, V3_selection* members)
{
    v3_kex_group_link* link = nullptr;
    if (!v3_kex_get_group(cell, &link) || !link)
        return false;
    for (; link; link = link->next) {
        v3_element* e = element_of(link->element);
        if (!e || !e->model || e->number < 0)
            return false;
        members->push_back(e);
    }
    return true;
}

bool status_of(const v3_kex_symbol* cell, uint8_t* state)
{
    int index = -1;
    if (!v3_kex_string_index(cell, &index, status_words, 3) || index < 0 || index > 2)
        return false;
    *state = status_values[index];
    return true;
}

// Status and lock of a layer, as creation and edit set them. Between
// selectable and inactive only an interactive run changes the state.
bool set_status_and_lock(v3_element* layer, uint8_t state, bool locked)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (state == v3_layer_active && locked) {
        v3_kex_script_error("a layer cannot be active and locked ");
        return false;
    }
    r->lock = locked ? 1 : 0;
    if (r->state == v3_layer_active)
        return true;
    const bool interactive = !v3_flags().batch;
    if (state == v3_layer_active) {
        const bool was_inactive = r->state == v3_layer_inactive;
        r->state = v3_layer_active;
        v3_element* previous = v3_current_layer;
        if (previous && previous != layer) {
            v3_layer_of(previous)->state = v3_layer_selectable;
            if (interactive)
                layer_redraw(previous);
        }
        v3_current_layer = layer;
        if (interactive) {
            v3_dialog().show_status_text(r->name);
            if (was_inactive)
                layer_redraw(layer);
        }
    } else if (interactive && state == v3_layer_selectable && r->state == v3_layer_inactive) {
        r->state = v3_layer_selectable;
        layer_show_elements(layer, false);
    } else if (interactive && state == v3_layer_inactive && r->state == v3_layer_selectable) {
        layer_show_elements(layer, true);
        r->state = v3_layer_inactive;
    }
    return true;
}

void journal_edit(v3_element* e)
{
    if (!v3_journal_on())
        return;
    v3_journal_step_line();
    v3_journal_element(e, e->number, true, true);
}

void create_layer(const v3_rule_node* primitive, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    const char* name = nullptr;
    uint8_t state = 0;
    bool locked = false;
    if (count != 3 || !v3_kex_get_string(&arguments[0], &name) || !status_of(&arguments[1], &state) ||
        arguments[2].kind != v3_kex_boolean) {
        error_with("function %s: cannot create primitive ", text_of(primitive));
        return;
    }
    locked = arguments[2].boolean != 0;
    if (!layer_name_is_unique(name, v3_top_layer)) {
        error_with("function %s : %s ", text_of(primitive), v3_error_text(7));
        return;
    }
    // Refused before anything is made: a refusal leaves the model as it was.
    if (state == v3_layer_active && locked) {
        v3_kex_script_error("a layer cannot be active and locked ");
        return;
    }
    v3_element* layer = nullptr;
    v3_new_element(&layer, v3_special().layer, v3_special().layer_definition, false, name);
    if (!layer) {
        error_with("function %s: cannot create primitive ", text_of(primitive));
        return;
    }
    v3_element_attach(v3_current_layer, layer, true, 0, true);
    set_status_and_lock(layer, state, locked);
    set_element_result(result, layer);
}

void create_group(const v3_rule_node* primitive, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    const char* name = nullptr;
    V3_selection members;
    if (count != 2 || !v3_kex_get_string(&arguments[0], &name) || !members_of(&arguments[1], &members)) {
        error_with("function %s: cannot create primitive ", text_of(primitive));
        return;
    }
    if (v3_element* g = group_create_element(name, members))
        set_element_result(result, g);
    else
        error_with("function %s: cannot create primitive ", text_of(primitive));
}

void special_creation(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    const auto* primitive = static_cast<const v3_rule_node*>(function->object.auxiliary);
    const auto* definition = static_cast<const v3_rule_node*>(function->object.data);
    const int number = definition ? definition->number : -1;
    if (number == layer_definition)
        create_layer(primitive, arguments, count, result);
    else if (number == group_definition)
        create_group(primitive, arguments, count, result);
    else
        error_with("function %s_%s: cannot create primitive in kex ", text_of(primitive), text_of(definition));
}

void special_command(v3_kex_symbol* function, v3_kex_symbol*, int, v3_kex_symbol*)
{
    error_with("function %s_%s: cannot execute command in kex ",
               text_of(static_cast<const v3_rule_node*>(function->object.auxiliary)),
               text_of(static_cast<const v3_rule_node*>(function->object.data)));
}

bool given(const v3_kex_symbol& cell) { return cell.kind != v3_kex_invalid; }

void edit_layer(v3_element* layer, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    const char* wrong = " wrong argument(s): (a unique name , a status-string and a boolean) expected. ";
    v3_layer_record* r = v3_layer_of(layer);
    const char* name = nullptr;
    uint8_t state = r->state;
    if (count != 3 || (given(arguments[0]) && !v3_kex_get_string(&arguments[0], &name)) ||
        (given(arguments[1]) && !status_of(&arguments[1], &state)) ||
        (given(arguments[2]) && arguments[2].kind != v3_kex_boolean) ||
        (name && std::strcmp(name, r->name) != 0 && !layer_name_is_unique(name, v3_top_layer))) {
        v3_kex_script_error(wrong);
        return;
    }
    const bool locked = given(arguments[2]) ? arguments[2].boolean != 0 : r->lock != 0;
    if ((given(arguments[1]) || given(arguments[2])) && r->state == v3_layer_active) {
        v3_kex_script_error(" you cannot change the status or lock an active layer ");
        return;
    }
    if (layer == v3_top_layer && locked) {
        v3_kex_script_error(" you cannot lock the model layer ");
        return;
    }
    if (state == v3_layer_active && locked) {
        v3_kex_script_error("a layer cannot be active and locked ");
        return;
    }
    if (name) {
        std::snprintf(r->name, sizeof r->name, "%s", name);
        if (!v3_flags().batch && layer == v3_current_layer)
            v3_dialog().show_status_text(r->name);
    }
    set_status_and_lock(layer, state, locked);
    journal_edit(layer);
    set_element_result(result, layer);
}

void edit_group(v3_element* group, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    const char* wrong = " wrong argument(s): (a name and a group of elements) expected. ";
    const char* name = nullptr;
    V3_selection members;
    if (count != 2 || (given(arguments[0]) && !v3_kex_get_string(&arguments[0], &name)) ||
        (given(arguments[1]) && !members_of(&arguments[1], &members))) {
        v3_kex_script_error(wrong);
        return;
    }
    if (!members.empty() && !group_edit_members(group, members, nullptr)) {
        v3_kex_script_error(wrong);
        return;
    }
    if (name) {
        const std::string cut = std::string(name).substr(0, 31);
        if (!group->name)
            group->name = v3_new_name(cut.c_str());
        else
            std::snprintf(group->name->text, sizeof group->name->text, "%s", cut.c_str());
    }
    set_element_result(result, group);
}

} // namespace

void v3_basic_special_edit(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    v3_element* e = count > 0 ? element_of(&arguments[0]) : nullptr;
    const int number = e && e->definition ? e->definition->number : -1;
    if (number == layer_definition) {
        edit_layer(e, arguments + 1, count - 1, result);
    } else if (number == group_definition) {
        edit_group(e, arguments + 1, count - 1, result);
    } else {
        (void)function;
        error_with("function %s_%s: cannot edit primitive in kex ", text_of(e ? e->primitive : nullptr),
                   text_of(e ? e->definition : nullptr));
    }
}

bool v3_basic_special_delete(v3_kex_symbol*, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    v3_element* e = count > 0 ? element_of(&arguments[0]) : nullptr;
    if (!v3_is_layer(e))
        return false;
    const char* move = nullptr;
    if (count > 2 || (count == 2 && (!v3_kex_get_string(&arguments[1], &move) || std::strcmp(move, "move_up") != 0))) {
        v3_kex_script_error(" wrong argument(s): (a layer, and eventually a string \"move_up\" expected. ");
        return true;
    }
    if (v3_layer_of(e)->lock) {
        v3_kex_script_error(" a locked layer cannot be deleted. ");
        return true;
    }
    if (e == v3_top_layer || e == v3_current_model) {
        v3_kex_script_error(" the top layer cannot be deleted. ");
        return true;
    }
    layer_delete(e, move ? V3_layer_delete::move_up : V3_layer_delete::with_contents);
    return true;
}

namespace {

// In the order the interpreter registers them: the two object types, then
// their interpreters.
struct Registered {
    v3_kex_object_type creation{"basic special creation"};
    v3_kex_object_type command{"basic special command"};
    v3_kex_interpreter creation_interpreter{"basic special creation interpreter", special_creation, nullptr,
                                            &creation};
    v3_kex_interpreter command_interpreter{"basic special command interpreter", special_command, nullptr, &command};
};

} // namespace

const V3_basic_script_hooks& v3_basic_script_hooks()
{
    static Registered registered;
    static const V3_basic_script_hooks hooks{&registered.creation, &registered.command, v3_basic_special_edit,
                                             v3_basic_special_delete};
    return hooks;
}
