// The single operations of edit mode on one element.

#include "v3_dialog/v3_dialog_modes.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_journal.h"
#include "v3_tables/v3_binding.h"
#include "v3_base/v3_language.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_walks.h"

#include <cstring>

namespace {
const V3_source_version version("s_v3_dialog_edit", __DATE__, __TIME__);

constexpr std::size_t name_limit = sizeof(v3_name_record::text) - 1;

void evaluate(v3_element* element)
{
    uint8_t status = 255;
    appl_evaluate(element, &status);
}
} // namespace

void dialog_toggle_deleted(v3_element* element)
{
    if (!element)
        return;
    if (v3_is_deleted(element)) {
        element->display &= static_cast<uint8_t>(~v3_display_deleted);
        dialog_journal_undo_delete(element);
    } else {
        element->display |= v3_display_deleted;
        dialog_journal_delete(element);
    }
    v3_draw_element(element);
}

std::string dialog_name_prompt(const v3_element* element)
{
    std::string prompt = "Name = ";
    if (element && element->name && element->name->text[0])
        prompt += std::string("|") + element->name->text;
    return prompt;
}

bool dialog_name_element(v3_element* element, const std::string& answer)
{
    if (!element)
        return false;
    if (v3_flag(element->definition, v3_node_flags::nna)) {
        v3_dialog().ring_bell(0);
        return false;
    }
    dialog_journal_name(element, answer.c_str());
    const bool blank = answer.find_first_not_of(' ') == std::string::npos;
    if (blank) {
        element->name = nullptr;
    } else {
        if (!v3_flag(element->primitive, v3_node_flags::sel))
            element->display &= static_cast<uint8_t>(~v3_display_deleted);
        const std::string cut = answer.substr(0, name_limit);
        if (!element->name)
            element->name = v3_new_name(cut.c_str());
        else {
            std::memset(element->name->text, 0, sizeof element->name->text);
            std::memcpy(element->name->text, cut.data(), cut.size());
        }
    }
    evaluate(element);
    return true;
}

namespace {
void each_parameter_element(v3_element* element, void (*f)(v3_element*))
{
    for (v3_value_slot* s = element->parameters; s; s = s->next)
        if (s->kind == v3_slot_element && s->content)
            f(s->element());
}
} // namespace

void dialog_ask_element_user_parameter(v3_element* element)
{
    if (!element)
        return;
    if (v3_is_user_parameter(element)) {
        if (v3_dialog().confirm(v3_prompt_text(3)) == 2)
            v3_dialog().message(v3_prompt_text(4));
        return;
    }
    each_parameter_element(element, dialog_mark_for_delete);
    const int answer = v3_dialog().confirm(v3_prompt_text(5));
    each_parameter_element(element, dialog_unmark_for_delete);
    if (answer != 1) {
        v3_show_error_text(1);
        return;
    }
    v3_make_user_parameter(element);
    each_parameter_element(element, v3_mark_element_hidden);
}
