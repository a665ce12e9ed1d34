// The value of a user element: its parameter links checked, the inner
// elements they feed brought up to date, and the closed element's program.

#include "v3_basic/v3_user.h"

#include "v3_basic/v3_basic.h"

#include "v3_model/v3_scripts.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_user_value", __DATE__, __TIME__);
} // namespace

namespace {

// The inner elements that a link feeds are erased and brought up to date;
// a list link's sub-lists likewise, and the element heading one is to be
// computed again.
void refresh_links(v3_element* user, const v3_value_slot* link)
{
    for (; link; link = link->next) {
        if (link->kind == v3_slot_list) {
            refresh_links(user, link->sub());
            if (const v3_value_slot* head = link->sub(); head && head->kind == v3_slot_element && head->element())
                head->element()->state &= static_cast<uint8_t>(~v3_state_computed);
            continue;
        }
        const v3_element* target = link->kind == v3_slot_element ? link->element() : nullptr;
        for (const v3_dependency_link* l = target ? target->dependants : nullptr; l; l = l->next)
            if (l->element && v3_lies_inside(l->element, user))
                v3_erase_changed(l->element);
    }
}

// The first reference to `from` in the list (depth first) names `to`.
bool replace_first(v3_value_slot* list, const v3_element* from, v3_element* to)
{
    for (v3_value_slot* s = list; s; s = s->next) {
        if (s->kind == v3_slot_element && s->content == from) {
            s->content = to;
            return true;
        }
        if (s->kind == v3_slot_list && replace_first(s->sub(), from, to))
            return true;
    }
    return false;
}

void compute(v3_element* element, uint8_t* status)
{
    v3_layer_record* record = v3_layer_of(element);
    if (!record) {
        *status = 0;
        return;
    }
    refresh_links(element, record->user_parameters);
    if (!v3_user_relink(element)) {
        *status = 0;
        return;
    }
    v3_reset_display_bits(element);
    element->state |= v3_state_computed;
    if (record->closed && v3_user_programs_option())
        v3_run_user_element_script(element, record->name);
}

void compute_from_first(v3_element* element, uint8_t* status)
{
    v3_element* first = v3_nth_par_element(element, 1);
    void* value = nullptr;
    v3_call_element_value(first, &value, status);
}

} // namespace

void v3_user_value(v3_element* element, void** value, uint8_t* status)
{
    v3_basic_value_frame(element, value, status, compute);
}

void v3_user_value_of_first(v3_element* element, void** value, uint8_t* status)
{
    v3_basic_value_frame(element, value, status, compute_from_first);
}

bool v3_user_relink(v3_element* element)
{
    if (!element || element == v3_top_layer || !v3_is_user_element(element))
        return true;
    v3_layer_record* record = v3_layer_of(element);
    v3_rule_node* node = v3_first_child(element->definition);
    v3_value_slot* entry = element->parameters;
    if (element->definition && element->definition->number != 54) {
        node = node ? node->next2 : nullptr;
        entry = entry ? entry->next : nullptr;
    }
    v3_value_slot* link = record ? record->user_parameters : nullptr;
    v3_value_slot* remembered = record ? record->second_list : nullptr;
    bool complete = true;
    bool mismatch = false;
    for (; link; link = link->next, remembered = remembered ? remembered->next : nullptr) {
        if (!entry || !node) {
            complete = false;
            break;
        }
        if (link->kind == v3_slot_list) {
            // The remembered list head takes over the element's list.
            if (entry->kind == v3_slot_list && entry->content && remembered)
                remembered->content = entry->content;
            else
                complete = false;
        } else {
            v3_element* value = entry->kind == v3_slot_element ? entry->element() : nullptr;
            v3_element* target = link->kind == v3_slot_element ? link->element() : nullptr;
            if (!value || !target) {
                complete = false;
            } else if (value->primitive != target->primitive) {
                mismatch = true;
            } else if (remembered && remembered->content != value) {
                const auto* old = static_cast<const v3_element*>(remembered->content);
                for (v3_dependency_link* l = target->dependants; l; l = l->next)
                    if (l->element)
                        replace_first(l->element->parameters, old, value);
                remembered->content = value;
                remembered->kind = v3_slot_element;
            }
        }
        entry = entry->next;
        node = node->next2;
    }
    if (mismatch) {
        v3_dialog().message(v3_prompt_text(122));
        element->display |= v3_display_deleted;
    }
    return complete && !mismatch;
}

bool& v3_user_programs_option()
{
    static bool allowed = false;
    return allowed;
}

namespace {

// The last "run_user_element_programs yes|no" line of a configuration file.
void read_option(const std::string& file)
{
    std::ifstream in(v3_resolve_filename(file));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        std::string value;
        if (words >> key >> value && key == "run_user_element_programs")
            v3_user_programs_option() = value == "yes";
    }
}

} // namespace

void v3_load_user_program_option()
{
    v3_user_programs_option() = false;
    read_option("#/v3_options.txt");
    read_option("~/user_data/v3_options.txt");
}
