#include "install/s_ud_dialog.h"

#include "basic_records/s_value_display.h"
#include "basic_records/v_pattern.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_browse.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

namespace {

// The dialog's input mask as it was, put back however the browse ends.
class Mask_kept {
public:
    Mask_kept() { dia_get_input_mask(&mask_); }
    ~Mask_kept() { dia_set_input_mask(&mask_); }
    Mask_kept(const Mask_kept&) = delete;
    Mask_kept& operator=(const Mask_kept&) = delete;

private:
    zor_event_mask mask_{};
};

} // namespace

Zor_event* Basic_display_ud_dialog::browse_for(zor_node_rec* expected)
{
    if (expected == nullptr || fut_batch || !dia_is_gui_ready())
        return nullptr;
    const Mask_kept kept;
    dia_add_input_mask(expected);
    // The browse must not start other work meanwhile.
    for (zor_node_rec* kept_out : {&n_basic_create_event, &n_basic_edit_event, &n_basic_delete_event,
                                   &n_basic_pseudo_temp_act_ev})
        dia_remove_input_mask(kept_out);
    dia_browse();
    if (!dia_has_event())
        return nullptr;
    Zor_event* pending = dia_get_next_event();
    if (pending == nullptr || pending->get_node() != expected)
        return nullptr;  // stays for the enclosing dialog
    // The pending slot deletes its event when accepted: the pick's value
    // moves into an event of the caller's own.
    Zor_event* picked = dbm_new_event(expected);
    if (picked != nullptr)
        picked->set_value(pending->take_value());
    dia_accept_event();
    return picked;
}

int Basic_display_ud_dialog::choice(int number, const char* text, const char* argument)
{
    Basic_value_display_interface& display = basic_value_display();
    if (!display.interactive())
        return Basic_ud_dialog_interface::choice(number, text, argument);
    return display.choice(basic_application(), number, MES_QUESTION, text, argument);
}

void Basic_display_ud_dialog::highlight(Zor_object* object, zor_boolean on)
{
    if (object == nullptr || fut_batch)
        return;
    void* context = nullptr;
    if (on)
        gra_highlight_object_if_drawable(object, &context);
    else
        gra_draw_object_if_drawable(object, &context);
}
