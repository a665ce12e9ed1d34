// What the handlers of the user entries share: posting an event with its
// record filled, the cell under the popup's press, the kind of the popup's
// window, the write check of an object and the question of a system
// definition.

#include "s_popups.h"

#include "basic_core/a_layer.h"
#include "basic_records/v_help_rec.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_object_reference.h"
#include "basic_records/v_pattern.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_window.h"
#include "frame_popups/for_popups.h"
#include "runtime/mes.h"
#include "runtime/zor_round.h"

#include <string>

namespace basic_popups {

void post(Zor_event* event)
{
    if (event != nullptr)
        eve_own_message(event);
}

void post_node(zor_node_rec& event_node, zor_node_rec* node)
{
    Zor_event* event = dbm_new_event(&event_node);
    if (auto* reference = dynamic_cast<Basic_node_reference*>(event != nullptr ? event->get_value() : nullptr))
        reference->node = node;
    post(event);
}

void post_object(zor_node_rec& event_node, Zor_object* object)
{
    Zor_event* event = dbm_new_event(&event_node);
    if (auto* reference = dynamic_cast<Basic_object_reference*>(event != nullptr ? event->get_value() : nullptr))
        reference->object = object;
    post(event);
}

void post_help(zor_node_rec* node, zor_node_rec* node2)
{
    Zor_event* event = dbm_new_event(&n_basic_help_event);
    if (auto* help = dynamic_cast<Basic_help_rec*>(event != nullptr ? event->get_value() : nullptr)) {
        help->node = node;
        help->node2 = node2;
        help->kind = node != nullptr ? Basic_help_rec::on_item : Basic_help_rec::none;
    }
    post(event);
}

// The content of the column cell under the popup's press; false when the
// popup is not on a column window or the press is below its cells.
bool cell_content(void** content, int* index)
{
    if (glob_popup_win == nullptr || !glob_popup_win->is_a("Zor_column_window"))
        return false;
    auto* column = static_cast<Zor_column_window*>(glob_popup_win);
    const int at = column->cell_index_at(zor_round_to_int(glob_popup_coord[0]), zor_round_to_int(glob_popup_coord[1]));
    if (at < 0 || at > column->get_depth())
        return false;
    zor_column_type type = zor_column_type_invalid;
    *content = column->get_cell_object(at, &type);
    if (index != nullptr)
        *index = at;
    return true;
}

bool on_icon_window()
{
    return glob_popup_win != nullptr && glob_popup_win->is_a("Zor_icon_window");
}
bool on_viewport()
{
    return glob_popup_win != nullptr && glob_popup_win->is_a("Zor_viewport_window");
}

// A layer may change when it is not locked and its file may be written
// (an external layer loaded and writable); anything else may.
bool may_change(Zor_object* object)
{
    if (object == nullptr)
        return false;
    if (!object->is_layer())
        return true;
    Zor_basket_rec* content = object->get_user_rec();
    if (content != nullptr && content->locked) {
        mes_report_error(nullptr, 69, MES_WARNING, "An object or a set of objects cannot be moved to a locked layer");
        return false;
    }
    return basic_check_layer_writable(object, true, true) != 0;
}

// The question of a system definition; true on "Continue".
bool confirmed(int number, const char* text)
{
    const char* translated = mes_translate_message(basic_application(), number, MES_QUESTION, text);
    const std::string question = translated != nullptr ? translated : text;
    return for_choice_popup(question.c_str(), -1, -1, true, true, 1) == 1;
}

} // namespace basic_popups
