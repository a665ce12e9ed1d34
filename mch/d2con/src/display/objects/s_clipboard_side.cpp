// The windows' side of the clipboard: which window a paste goes into (in a
// structure view the layer under the pick), which windows hear of a copy,
// and the request that tells them.

#include "d2con_display/s_drawing_side.h"

#include "d2con_schema/d2con_nodes_viewports.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_select.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"

#include <cmath>

namespace {

// Within this distance of its element's box a pick in a structure view
// takes the layer.
constexpr double layer_catch = 10.0;

Zor_object* shown_model(Zor_viewport_window* window)
{
    Basic_view* view = window != nullptr ? window->get_corresponding_view() : nullptr;
    Basic_view_rec* record = view != nullptr ? view->record() : nullptr;
    return record != nullptr ? record->model : nullptr;
}

// The model active for the time of the pick, with messages off unless
// debugging; both put back on every way out.
class Pick_scope {
public:
    Pick_scope(Zor_basket_rec* model, bool debug) : before_(dbm_get_active_basket()), debug_(debug)
    {
        dia_set_active_layer(model);
        if (!debug_)
            saved_ = disable_messages();
    }
    ~Pick_scope()
    {
        if (!debug_)
            enable_messages(saved_);
        dia_set_active_layer(before_);
    }
    Pick_scope(const Pick_scope&) = delete;
    Pick_scope& operator=(const Pick_scope&) = delete;

private:
    Zor_basket_rec* before_;
    bool debug_;
    message_visualiser saved_{};
};

}  // namespace

bool D2con_drawing_side::is_structure_view(Zor_viewport_window* window)
{
    return window != nullptr && window->is_a("Lavis_structure");
}

Zor_basket_rec* D2con_drawing_side::paste_target(const Basic_selection_rec& where, bool debug)
{
    auto* window = static_cast<Zor_viewport_window*>(where.press.viewport);
    Zor_object* model = shown_model(window);
    Zor_basket_rec* target = model != nullptr ? model->get_user_rec() : nullptr;
    if (target == nullptr || !is_structure_view(window))
        return target;
    Zor_group_rec found;
    zor_pick_coord at;
    {
        const Pick_scope scope(target, debug);
        dia_sel_selection_rec pick;
        pick.press_x = pick.release_x = where.press.x;
        pick.press_y = pick.release_y = where.press.y;
        pick.press_window = pick.release_viewport = window;
        dia_sel_pick_at_cursor(pick, &n_basic_user, nullptr, &at, &found, model);
    }
    Zor_object* first = found.first();
    if (first != nullptr && first->is_layer() && std::fabs(basic_distance(first, at, 1e300, nullptr)) < layer_catch)
        return first->get_user_rec();
    return target;
}

bool D2con_drawing_side::hears_clipboard_copy(Zor_viewport_window* window)
{
    zor_node_rec* type = window != nullptr ? window->get_vptype_node() : nullptr;
    return type != nullptr && type != &n_d2con_d2_viewport && type != &n_lavis_structure;
}

void D2con_drawing_side::send_request(Zor_viewport_window* window, zor_node_rec* request)
{
    if (window != nullptr)
        (void)window->is_special_window(request, false);
}
