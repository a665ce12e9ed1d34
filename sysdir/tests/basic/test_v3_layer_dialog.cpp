// The layer dialog without its drawing: rows, buttons and clicks over the
// small model of the layer tests.

#include "v3_layer_support.h"

#include "v3_basic/v3_layer_dialog.h"
#include "v3_basic/v3_layers.h"

#include "v3_tables/v3_tables.h"

#include "v3_base/v3_language.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using V3_layer_dialog_test = V3_layers;
using Column = V3_layer_column;
using Mode = V3_layer_mode;

// Clicks address rows by index: row 0 is top, row 1 walls and row 2 doors, so the ASSERT on the
// row order has to hold before the later clicks mean anything.
TEST_F(V3_layer_dialog_test, ClicksInTheColumnsChangeStatesAndLocks)
{
    V3_layer_dialog dialog;
    ASSERT_EQ(dialog.rows(), (std::vector<v3_element*>{top, walls, doors}));
    dialog.click(1, Column::active);
    EXPECT_EQ(v3_current_layer, walls);
    // A click in the lock column toggles: the lock of doors goes 0, 1, 0, so it is unlocked again
    // when the subtree step runs.
    dialog.click(2, Column::lock);
    EXPECT_EQ(v3_layer_of(doors)->lock, 1);
    dialog.click(2, Column::lock);
    EXPECT_EQ(v3_layer_of(doors)->lock, 0);
    // A whole subtree in its mode.
    dialog.press(Mode::subtree_states);
    dialog.click(0, Column::active);
    EXPECT_EQ(v3_current_layer, top);
    EXPECT_EQ(state(walls), v3_layer_selectable);
    EXPECT_EQ(state(doors), v3_layer_selectable);
}

// The steps share one dialog and one model, so each starts from what the step before left, and
// their order matters.
TEST_F(V3_layer_dialog_test, NameClicksActByTheMode)
{
    V3_layer_dialog dialog;
    // Moving a sublayer takes two clicks: the layer, then its target.
    dialog.press(Mode::move_choose_layer);
    dialog.click(2, Column::name);
    EXPECT_EQ(dialog.mode(), Mode::move_choose_target);
    dialog.click(0, Column::name);
    EXPECT_EQ(doors->layer, top);
    EXPECT_EQ(dialog.mode(), Mode::none);
    // The row list is the same before and after the move, since doors follows walls both as its
    // sublayer and as its sibling. Only doors->layer proves the move.
    EXPECT_EQ(dialog.rows(), (std::vector<v3_element*>{top, walls, doors}));

    dialog.press(Mode::move_elements, {in_top, in_doors});
    dialog.click(1, Column::name);
    EXPECT_EQ(in_top->layer, walls);
    EXPECT_EQ(in_doors->layer, walls);
    EXPECT_TRUE(dialog.selection().empty());

    // The answer has to be in place before the step that asks for it; here the click on row 1
    // gives walls its new name.
    dialog.ask_name = [](const std::string&) { return std::optional<std::string>("outer"); };
    dialog.press(Mode::rename);
    dialog.click(1, Column::name);
    EXPECT_STREQ(v3_layer_of(walls)->name, "outer");

    dialog.ask_colour = [](const std::string&) { return std::optional<int>(4); };
    dialog.press(Mode::colour);
    dialog.click(1, Column::name);
    // The stored colour is one less than the answer: 4 becomes 3.
    EXPECT_EQ(walls->colour, 3);

    dialog.ask_name = [](const std::string&) { return std::optional<std::string>("roof"); };
    dialog.press(Mode::new_layer);
    // A new layer needs no row click: press itself asks for the name, creates the layer, makes it
    // current and returns to no mode.
    EXPECT_EQ(dialog.rows().size(), 4u);
    EXPECT_STREQ(v3_layer_of(v3_current_layer)->name, "roof");
    EXPECT_EQ(dialog.mode(), Mode::none);

    // The empty layer goes at once.
    dialog.press(Mode::remove);
    dialog.click(3, Column::name);
    EXPECT_EQ(dialog.rows(), (std::vector<v3_element*>{top, walls, doors}));
}

TEST_F(V3_layer_dialog_test, RefusalsChangeNothing)
{
    Mes_print_capture capture;
    V3_layer_dialog dialog;
    // A locked layer is refused at the first click, and the mode falls back to none, so no target
    // click stays pending.
    v3_layer_of(doors)->lock = 1;
    dialog.press(Mode::move_choose_layer);
    dialog.click(2, Column::name);
    EXPECT_NE(capture.text().find(v3_error_text(49)), std::string::npos) << capture.text();
    EXPECT_EQ(dialog.mode(), Mode::none);
    dialog.press(Mode::move_choose_layer);
    dialog.click(1, Column::name);
    dialog.click(2, Column::name); // into its own sublayer
    EXPECT_EQ(walls->layer, top);
    EXPECT_NE(capture.text().find(v3_error_text(3)), std::string::npos) << capture.text();

    dialog.display_has_colours = false;
    // Without colours the refusal comes at the press, before a row can be clicked.
    dialog.press(Mode::colour);
    EXPECT_EQ(dialog.mode(), Mode::none);
    EXPECT_NE(capture.text().find(v3_error_text(30)), std::string::npos);

    // A click outside the rows releases the selection of a move.
    dialog.press(Mode::move_elements, {in_top});
    dialog.click(-1, Column::name);
    EXPECT_TRUE(dialog.selection().empty());
    EXPECT_EQ(in_top->layer, top);
}

TEST_F(V3_layer_dialog_test, ChoosingALayerForAnElementMovesItThere)
{
    Mes_print_capture capture;
    // Given an element, the dialog needs no press: a name click moves the element to that row's
    // layer, while a lock click is refused with text 85.
    V3_layer_dialog dialog(in_top);
    dialog.click(0, Column::lock);
    EXPECT_NE(capture.text().find(v3_error_text(85)), std::string::npos) << capture.text();
    EXPECT_EQ(v3_layer_of(top)->lock, 0);
    dialog.click(2, Column::name);
    EXPECT_EQ(in_top->layer, doors);
}

} // namespace
