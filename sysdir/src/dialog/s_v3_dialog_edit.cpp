// The single operations of edit mode on one element.

#include "v3_dialog/v3_dialog_modes.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_journal.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_runtime_pools.h"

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
