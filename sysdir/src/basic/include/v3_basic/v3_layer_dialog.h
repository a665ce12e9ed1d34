#pragma once

// What the layer dialog does, apart from drawing it: its rows, the mode
// its buttons set and what a click in a row does in that mode.

#include "v3_basic/v3_groups.h"

#include "v3_tables/v3_element.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class V3_layer_mode {
    none = 0,
    new_layer = 1,
    rename = 2,
    remove = 3,
    move_elements = 4,
    move_choose_layer = 5,
    move_choose_target = 6,
    colour = 7,
    subtree_states = 8,
};

enum class V3_layer_column { active, selectable, inactive, lock, name };

class V3_layer_dialog {
public:
    // Management of the model's layers, or choosing a layer for `placed`.
    explicit V3_layer_dialog(v3_element* placed = nullptr);

    // The questions the dialog asks: a name (empty: cancelled) and a
    // colour number (none: cancelled). Unset, nothing is answered.
    std::function<std::optional<std::string>(const std::string& prompt)> ask_name;
    std::function<std::optional<int>(const std::string& prompt)> ask_colour;
    bool display_has_colours = true;

    // The rows: the top layer and its sublayers not deleted, depth first.
    const std::vector<v3_element*>& rows() const { return rows_; }
    void refill();

    // A button: sets the mode (releasing a pending selection) and the
    // prompt; "new" makes the layer at once. `selection` is what the
    // user chose for moving elements.
    void press(V3_layer_mode mode, const V3_selection& selection = {});
    // A click in a row (-1: outside every row).
    void click(int row, V3_layer_column column);

    V3_layer_mode mode() const { return mode_; }
    const V3_selection& selection() const { return selection_; }

private:
    void reset_mode();
    void name_click(v3_element* layer);

    v3_element* placed_;
    V3_layer_mode mode_ = V3_layer_mode::none;
    std::vector<v3_element*> rows_;
    V3_selection selection_;
    v3_element* remembered_ = nullptr;
};
