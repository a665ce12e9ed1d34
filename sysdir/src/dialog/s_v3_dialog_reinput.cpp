// Changes to the parameters of an existing element.

#include "v3_dialog/v3_dialog_reinput.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_walks.h"

namespace {
const V3_source_version version("s_v3_dialog_reinput", __DATE__, __TIME__);

constexpr int notify_flag[2] = {66, 2};

void journal_edit(v3_element* element)
{
    if (!v3_journal_on())
        return;
    v3_journal_step_line();
    v3_journal_element(element, element->number, true, true);
}
} // namespace

void dialog_element_changed(v3_element* element, v3_rule_node* node, bool even_hidden)
{
    if (!element)
        return;
    if (v3_flag(node, v3_node_flags::eso) || (even_hidden && !v3_element_is_visible(element))) {
        v3_invalidate_with_dependants(element);
        journal_edit(element);
        uint8_t status = 255;
        appl_evaluate(element, &status);
        return;
    }
    v3_update_element_display(element);
    journal_edit(element);
    element->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
    v3_draw_element(element);
}

bool dialog_replace_parameter(v3_element* element, v3_value_slot* slot, v3_element* replacement, v3_element** shown,
                              v3_rule_node* node)
{
    if (!element || !slot || !replacement)
        return false;
    if (replacement == element || v3_depends_on(replacement, element)) {
        v3_show_error_text(3);
        return false;
    }
    v3_element* old = slot->kind == v3_slot_element ? slot->element() : nullptr;
    v3_add_dependant(element, replacement);
    slot->kind = v3_slot_element;
    slot->content = replacement;
    slot->flags &= static_cast<uint8_t>(~0x80u);
    if (v3_flag(node, notify_flag)) {
        dialog_hook_notify(element->primitive, element->definition, element, 0, 4);
        // The application may have put another element there.
        if (slot->content != replacement && slot->content) {
            v3_remove_from_list(element, replacement);
            v3_add_dependant(element, slot->element());
        }
    }
    dialog_element_changed(element, node);
    if (old && old != slot->content)
        v3_remove_from_list(element, old);
    if (shown) {
        v3_element* s = slot->element();
        *shown = s && s->model != element->model && s->model ? s->model : s;
        if (*shown) {
            (*shown)->display |= v3_display_highlighted;
            v3_draw_element(*shown);
        }
    }
    return true;
}
