// The layer dialog's rows, modes and clicks.

#include "v3_basic/v3_layer_dialog.h"
#include "v3_basic/v3_layers.h"
#include "s_v3_layer_internal.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_versions.h"

#include <cstdlib>
#include <string>

namespace {
// Runs the layer dialog: a list of rows, one for each layer, and a mode that says what the next
// click on a name does. A press sets the mode and its prompt, and a click finds the layer behind
// the row and passes the work to the layer operations. Moving a layer takes two name clicks, with
// the first layer remembered in between. After a click on a row the rows are read again, since the
// operation may have changed the tree.
const V3_source_version version("s_v3_layer_dialog", __DATE__, __TIME__);

} // namespace

V3_layer_dialog::V3_layer_dialog(v3_element* placed) : placed_(placed) { refill(); }

void V3_layer_dialog::refill()
{
    // The rows follow the same walk as layer_listing for the top layer, so a row number there
    // stands for the same layer here as long as the tree has not changed.
    rows_.clear();
    if (v3_layer_of(v3_top_layer))
        for (const v3_layer_internal::Layer_at& at : v3_layer_internal::layer_subtree(v3_top_layer))
            rows_.push_back(at.layer);
}

void V3_layer_dialog::reset_mode()
{
    mode_ = V3_layer_mode::none;
    v3_dialog().clear_status_text();
}

void V3_layer_dialog::press(V3_layer_mode mode, const V3_selection& selection)
{
    // A new press drops what the last mode left behind: a waiting selection is drawn normal again
    // and a half-finished layer move is forgotten.
    if (!selection_.empty()) {
        group_mark_list(selection_, true);
        selection_.clear();
    }
    remembered_ = nullptr;
    mode_ = mode;
    switch (mode) {
    case V3_layer_mode::new_layer: {
        // Without an ask_name callback, or when it gives no name or an empty one, no layer is
        // made. This mode does its work at once and waits for no click.
        const std::optional<std::string> name = ask_name ? ask_name(v3_prompt_text(40)) : std::nullopt;
        if (name && !name->empty())
            layer_new(*name, nullptr);
        refill();
        mode_ = V3_layer_mode::none;
        return;
    }
    case V3_layer_mode::colour:
        // Without colours on the display the mode is refused with error text 30 and goes back to
        // none.
        if (!display_has_colours) {
            v3_show_error_text(30);
            mode_ = V3_layer_mode::none;
            return;
        }
        v3_dialog().show_status_text(v3_prompt_text(41));
        return;
    case V3_layer_mode::move_elements:
        v3_dialog().show_status_text(v3_prompt_text(54));
        selection_ = selection;
        group_highlight_list(selection_);
        v3_dialog().show_status_text(v3_prompt_text(41));
        return;
    case V3_layer_mode::subtree_states: v3_dialog().show_status_text(v3_prompt_text(135)); return;
    case V3_layer_mode::none: return;
    default: v3_dialog().show_status_text(v3_prompt_text(41)); return;
    }
}

void V3_layer_dialog::name_click(v3_element* layer)
{
    switch (mode_) {
    case V3_layer_mode::rename: {
        const std::string prompt = std::string(v3_prompt_text(40)) + "|" + v3_layer_of(layer)->name;
        if (const std::optional<std::string> name = ask_name ? ask_name(prompt) : std::nullopt; name && !name->empty())
            layer_rename(layer, *name);
        break;
    }
    case V3_layer_mode::remove: layer_delete(layer); break;
    case V3_layer_mode::move_elements:
        layer_move_set(selection_, layer);
        selection_.clear();
        break;
    case V3_layer_mode::move_choose_layer:
        // A locked layer cannot be picked for moving; the break ends the mode, so the user has to
        // press again.
        if (v3_layer_internal::refused_as_locked(layer))
            break;
        remembered_ = layer;
        mode_ = V3_layer_mode::move_choose_target;
        v3_dialog().show_status_text(v3_prompt_text(134));
        // Returns past reset_mode on purpose of the second click: the mode and its prompt must
        // last until the target is clicked.
        return;
    case V3_layer_mode::move_choose_target:
        layer_move_sublayer(remembered_, layer);
        remembered_ = nullptr;
        break;
    case V3_layer_mode::colour: {
        // The prompt shows the colour without its sign, so a layer with colour -3 shows 3.
        v3_dialog().show_status_text(std::string(v3_prompt_text(53)) + std::to_string(std::abs(layer->colour)));
        if (const std::optional<int> c = ask_colour ? ask_colour(v3_prompt_text(53)) : std::nullopt)
            layer_set_colour(layer, *c);
        break;
    }
    // The other modes do nothing on a name click and stay on, so subtree_states survives until
    // another mode is pressed or reset_mode is called.
    default: return;
    }
    reset_mode();
}

void V3_layer_dialog::click(int row, V3_layer_column column)
{
    // A click outside the rows gives up the elements waiting to be moved, but does not change the
    // mode.
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        if (mode_ == V3_layer_mode::move_elements && !selection_.empty()) {
            group_mark_list(selection_, true);
            selection_.clear();
        }
        return;
    }
    v3_element* layer = rows_[static_cast<std::size_t>(row)];
    switch (column) {
    case V3_layer_column::active:
    case V3_layer_column::selectable:
    case V3_layer_column::inactive: {
        const uint8_t state = column == V3_layer_column::active       ? v3_layer_active
                              : column == V3_layer_column::selectable ? v3_layer_selectable
                                                                      : v3_layer_inactive;
        // The mode is not reset here, so several layers can have their subtrees set one after
        // another.
        if (mode_ == V3_layer_mode::subtree_states)
            layer_set_state_subtree(layer, state);
        else
            layer_set_state(layer, state);
        break;
    }
    case V3_layer_column::lock:
        // While an element is being placed, the lock of the layer it is on cannot be changed;
        // error text 85 says so.
        if (placed_ && layer == placed_->layer)
            v3_show_error_text(85);
        else
            layer_toggle_lock(layer);
        break;
    case V3_layer_column::name:
        // With a placed element a name click moves it to that layer, whatever the mode.
        if (placed_) {
            v3_move_element_to_layer(placed_, layer);
            break;
        }
        name_click(layer);
        break;
    }
    refill();
}
