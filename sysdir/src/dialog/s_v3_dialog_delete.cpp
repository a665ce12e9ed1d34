// Deleting elements from the dialog.

#include "v3_dialog/v3_dialog_modes.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_dialog/v3_dialog_journal.h"
#include "v3_dialog/v3_dialog_pick.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_walks.h"

namespace {
const V3_source_version version("s_v3_dialog_delete", __DATE__, __TIME__);

constexpr int notify_flag[2] = {66, 2};

void notify(v3_element* element, int code)
{
    if (v3_flag(element->definition, notify_flag))
        dialog_hook_notify(element->primitive, element->definition, element, 0, code);
}

bool pickable(const v3_element* element) { return v3_flag(element->primitive, v3_node_flags::sel); }
} // namespace

bool dialog_deleting_list = false;
v3_element* dialog_last_created = nullptr;

bool dialog_model_read_only(const v3_element* element)
{
    const v3_layer_record* model = element ? v3_layer_of(element->model) : nullptr;
    return model && model->lock;
}

bool dialog_delete_element(v3_element* element)
{
    if (!element)
        return false;
    if (dialog_model_read_only(element)) {
        element->display |= v3_display_highlighted | v3_display_erased;
        v3_draw_element(element);
        if (v3_is_deleted(element))
            return false;
        element->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
        v3_draw_element(element);
        v3_show_error_text(48);
        return false;
    }
    notify(element, 12);
    element->display |= v3_display_deleted | v3_display_erased;
    dialog_journal_delete(element);
    v3_draw_element(element);
    notify(element, 13);
    return true;
}

void dialog_delete_list(v3_value_slot* list)
{
    dialog_deleting_list = true;
    for (v3_value_slot* s = list; s; s = s->next)
        if (s->kind == v3_slot_element && s->content)
            dialog_delete_element(s->element());
    dialog_deleting_list = false;
}

v3_element* dialog_delete_picked(v3_rule_node* type)
{
    v3_element* element = dialog_pick_element_of_type(type);
    if (!element)
        return nullptr;
    dialog_delete_element(element);
    dialog_last_created = element;
    return element;
}

void dialog_mark_for_delete(v3_element* element)
{
    if (!element || !pickable(element))
        return;
    element->display |= v3_display_highlighted;
    v3_draw_element(element);
}

void dialog_unmark_for_delete(v3_element* element)
{
    if (!element)
        return;
    if (element->display & v3_display_highlighted) {
        element->display |= v3_display_erased;
        v3_draw_element(element);
    }
    if (pickable(element) && !v3_is_deleted(element) && v3_element_is_visible(element)) {
        element->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
        v3_draw_element(element);
    }
}
