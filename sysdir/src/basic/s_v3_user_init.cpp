// A new user element: its definition, its embedded model and the binding of
// the model's formal parameters to the element's parameters.

#include "v3_basic/v3_user.h"

#include "v3_model/v3_model_file.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"

#include <cstdio>
#include <cstring>
#include <new>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_user_init", __DATE__, __TIME__);
} // namespace

std::string& v3_default_user_definition_name()
{
    static std::string name;
    return name;
}

namespace {

void init_record(v3_element* element)
{
    auto* record = new (element->value) v3_layer_record;
    for (int16_t& a : record->application_map)
        a = -1;
}

// The definition loaded under the name, or a new copy of the template with
// a header of its own and no parameters. A definition loaded before is
// read again from the file: its parameter nodes are made anew.
v3_rule_node* definition_for(v3_element* element, const char* name, bool from_file)
{
    v3_rule_node* definition = nullptr;
    v3_element* loaded = nullptr;
    v3_find_user_element(name, &definition, &loaded);
    if (definition) {
        if (definition->sub2) {
            definition->sub2->next = definition->sub2->next2 = nullptr;
            definition->sub2->count = 0;
        }
        element->definition = definition;
        return definition;
    }
    const v3_rule_node* user_template = v3_special().user_definition;
    definition = v3_new_rule_node();
    *definition = *user_template;
    definition->next = definition->next2 = nullptr;
    std::snprintf(definition->text, sizeof definition->text, "symbol");
    definition->kind = v3_kind_definition;
    definition->icon = nullptr;
    definition->user_link = nullptr;
    v3_rule_node* header = v3_new_rule_node();
    if (user_template->sub2)
        *header = *user_template->sub2;
    header->next = header->next2 = nullptr;
    header->count = 0;
    definition->sub = definition->sub2 = header;
    if (from_file)
        v3_set_flag(definition, 68, 1);
    element->definition = definition;
    v3_register_user_element(element);
    return definition;
}

// Reads the element's model with the journal held.
int read_model(v3_element* element, const char* name, int depth)
{
    V3_journal& journal = v3_journal();
    const bool enabled = journal.enabled;
    journal.enabled = false;
    const int result = fil_read_all(element, name, depth);
    journal.enabled = enabled;
    return result;
}

v3_element* formal_element(const v3_value_slot* link)
{
    const v3_value_slot* s = link && link->kind == v3_slot_list ? link->sub() : link;
    return s && s->kind == v3_slot_element ? s->element() : nullptr;
}

// The parameter list as the definition's values, each parameter bound to
// the embedded model's formal parameter of the same place.
void bind_parameters(v3_element* element)
{
    v3_rule_node* definition = element->definition;
    v3_copy_value_list(v3_first_child(definition), &element->parameters);
    const v3_layer_record* record = v3_layer_of(element);
    v3_value_slot* slot = element->parameters;
    v3_rule_node* node = v3_first_child(definition);
    const v3_value_slot* link = record ? record->user_parameters : nullptr;
    for (; slot && node && link; slot = slot->next, node = node->next2, link = link->next) {
        v3_element* formal = formal_element(link);
        if (slot->kind == v3_slot_list) {
            v3_value_slot* list = nullptr;
            v3_copy_value_list(v3_first_child(node), &list);
            slot->content = list;
            if (list) {
                list->kind = v3_slot_element;
                list->content = formal;
            }
            v3_set_flag(node, 70, 3);
            if (const v3_rule_node* first = v3_first_child(node); first && first->sub2) {
                node->icon_number = first->sub2->icon_number;
                node->application = first->sub2->application;
            }
        } else if (v3_flag(node, 67, 3)) {
            slot->kind = v3_slot_element;
            slot->content = formal;
            if (formal)
                formal->display &= static_cast<uint8_t>(~v3_display_deleted);
        }
    }
}

void take_template_identity(v3_rule_node* definition)
{
    const v3_rule_node* user_template = v3_special().user_definition;
    definition->number = user_template->number;
    definition->icon_number = user_template->icon_number;
    definition->application = user_template->application;
}

int init_interactive(v3_element* element, const char* given)
{
    std::string name = given ? given : "";
    if (name.empty()) {
        std::string& fallback = v3_default_user_definition_name();
        if (fallback.empty())
            fallback = v3_dialog().ask_file_name(v3_prompt_text(121), 'r');
        name = fallback;
    }
    init_record(element);
    v3_layer_record* record = v3_layer_of(element);
    const v3_layer_record* model = v3_layer_of(v3_current_model);
    element->number = model ? model->next_number : 32;
    std::snprintf(record->name, sizeof record->name, "%s", name.c_str());
    v3_rule_node* definition = definition_for(element, record->name, false);
    const int result = name.empty() ? 1 : read_model(element, record->name, 1);
    record->next_number = record->next_number < 32 ? 32 : record->next_number;
    if (name.empty() || result != 0)
        element->display |= v3_display_deleted;
    take_template_identity(definition);
    bind_parameters(element);
    std::memcpy(definition->flags, v3_special().user_definition->flags, sizeof definition->flags);
    v3_set_flag(definition, 68, 0);
    v3_set_flag(definition, 68, 6);
    if (!element->parameters)
        v3_set_flag(definition, 68, 1);
    return 0;
}

int init_from_file(v3_element* element, int32_t number, const char* given, int32_t depth, bool* failed)
{
    element->number = number;
    std::string name = given ? given : "";
    if (v3_current_model != v3_top_layer && !name.empty() && !v3_is_logical_path(name.c_str()) && name[0] != '/')
        if (const v3_layer_record* model = v3_layer_of(v3_current_model))
            name = fil_path_prefix(model->name) + name;
    init_record(element);
    v3_layer_record* record = v3_layer_of(element);
    // The name is cut to its field.
    std::snprintf(record->name, sizeof record->name, "%s", name.c_str());
    v3_rule_node* definition = definition_for(element, record->name, true);
    const int result = name.empty() ? 1 : read_model(element, record->name, depth + 1);
    v3_set_flag(definition, 66, 2);
    if (result != 0) {
        if (failed)
            *failed = true;
        element->display |= v3_display_deleted;
    } else {
        element->display &= static_cast<uint8_t>(~v3_display_deleted);
    }
    take_template_identity(definition);
    bind_parameters(element);
    v3_set_flag(definition, 70, 2);
    return 0;
}

} // namespace

int v3_user_init_element(v3_element* element, int32_t number, const char* name, int32_t depth, bool* failed,
                         int32_t origin)
{
    if (!element || !element->value || !element->definition || element->definition->number != 54 ||
        !v3_special().user_definition)
        return 0;
    return origin == 1 ? init_from_file(element, number, name, depth, failed) : init_interactive(element, name);
}
