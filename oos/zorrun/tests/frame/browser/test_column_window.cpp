// The column window's cell lists and contents, without a display: what the
// dialog manager relies on when it fills, saves and restores columns.

#include <gtest/gtest.h>

#include "bro_fixture.h"

#include "frame/bro_columns.h"
#include "frame/bro_hooks.h"

#include "dbm/zor_node.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <string>

namespace {

// Joins the highlighted positions in the order the list holds them, parted by single spaces, so a
// comparison such as "1 2" checks count, order and the absence of duplicates at once. An empty
// list gives "".
std::string positions(const Zor_column_window& w)
{
    std::string out;
    for (const high_pos_list& e : w.get_high_list())
        out += (out.empty() ? "" : " ") + std::to_string(e.pos);
    return out;
}

TEST_F(Browser_test, AHighlightForAPositionAlreadyHighlightedKeepsTheFirstEntry)
{
    Recording_column w;
    w.add_cell(2, 3, 7, "first");
    // Position 2 is taken by the entry above, so this call adds nothing and changes nothing in it:
    // hindex stays 7 and highlight_with stays false. Only position 4 adds a second entry.
    w.add_cell_with_text(2, 3, 8, "second", 1, 1, "prop");
    w.add_cell_with_text(4, 3, 9, "other", 1, 2, "prop");
    ASSERT_EQ(w.get_high_list().size(), 2u);
    const high_pos_list& kept = w.get_high_list()[0];
    EXPECT_EQ(kept.hindex, 7);
    EXPECT_STREQ(kept.hname, "first");
    EXPECT_FALSE(kept.highlight_with);
    EXPECT_EQ(kept.hindex_with, -1);
    EXPECT_TRUE(w.get_high_list()[1].highlight_with);
    EXPECT_TRUE(w.is_highlighted_cell(4));
    // The 3 given as second argument to the calls above is not a position, so it highlights
    // nothing.
    EXPECT_FALSE(w.is_highlighted_cell(3));

    // The hatch list keeps duplicates.
    w.append_value(3);
    w.append_value(3);
    EXPECT_EQ(w.get_hatch_list().size(), 2u);
    // find_cell goes by the hatch list: 3 was appended there, while 4 is only highlighted.
    EXPECT_TRUE(w.find_cell(3));
    EXPECT_FALSE(w.find_cell(4));
}

TEST_F(Browser_test, ClearHighlightRemovesEveryHighlightAndSelectsTheItemOnly)
{
    Recording_column w;
    w.show(dui_lin_down_node_expl_col_meth, bro().group);
    w.select_by_object(bro().a_circle_cr);
    w.select_by_object(bro().a_shape_move);
    EXPECT_EQ(positions(w), "1 2");
    // Both cells are highlighted before this call. The item named here sits at position 2, so "2"
    // alone remains; the null below leaves none.
    w.clear_highlight(bro().a_shape_move);
    EXPECT_EQ(positions(w), "2");
    w.clear_highlight(nullptr);
    EXPECT_EQ(positions(w), "");
    // An item the column does not show highlights nothing.
    w.select_by_object(bro().a_hidden);
    EXPECT_EQ(positions(w), "");
}

TEST_F(Browser_test, SavedContentsRestoreTheColumnWithItsHighlights)
{
    Recording_column w;
    w.show(dui_lin_down_node_expl_col_meth, bro().group);
    w.select_by_object(bro().a_shape_move);
    w.set_ev_node(bro().ev_add);

    void* nodes = nullptr;
    zor_column_method_rec method;
    zor_node_rec* ev = nullptr;
    zor_fref_send_column_routine send = nullptr;
    Widget popup = nullptr;
    zor_fref_popup_column_routine routine = nullptr;
    std::unique_ptr<high_pos_vector> saved;
    // With true as the last argument the highlights are handed out as a list too, which the caller
    // then owns through the unique_ptr.
    w.get_contents(&nodes, &method, &ev, &send, &popup, &routine, &saved, true);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(nodes, bro().group);
    EXPECT_EQ(method.decode_funct, dui_lin_down_node_expl_col_meth.decode_funct);
    EXPECT_EQ(ev, bro().ev_add);

    // Another dialog fills the column meanwhile.
    w.show(dui_one_node_col_meth, bro().o_circle);
    EXPECT_EQ(positions(w), "");

    // The highlight at position 2 can only come from the saved list here, since showing the other
    // node emptied the window's own and nothing selects the item again.
    w.set_contents_keep_position(nodes, method.draw_funct, method.high_funct, method.decode_funct, ev, send, popup,
                                 routine, saved, true);
    EXPECT_EQ(saved, nullptr) << "the adopted list belongs to the window";
    EXPECT_EQ(positions(w), "2");
    EXPECT_EQ(w.get_nodes(), bro().group);

    // Starts with a list in the pointer to show that a false last argument resets it to null. The
    // null arguments show that a caller may leave out what it does not want.
    std::unique_ptr<high_pos_vector> none = std::make_unique<high_pos_vector>();
    w.get_contents(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &none, false);
    EXPECT_EQ(none, nullptr);
}

TEST_F(Browser_test, NewContentsResetDepthListsAndScrollPosition)
{
    Recording_column w;
    w.show(dui_parameter_col_meth, bro().a_circle_cr);
    EXPECT_EQ(w.get_depth(), 16);
    EXPECT_FALSE(w.get_hatch_list().empty());
    // The scroll gives the window a first row other than 0; without it the check after
    // set_contents would pass even if the position were kept.
    w.scroll(1);
    EXPECT_EQ(w.get_grid().first_row, 1);
    w.set_contents(bro().group, dui_empty_col_meth.draw_funct, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   bro().a_circle_cr);
    EXPECT_EQ(w.get_depth(), 0);
    EXPECT_EQ(w.get_grid().first_row, 0);
    EXPECT_TRUE(w.get_hatch_list().empty());
    EXPECT_TRUE(w.get_high_list().empty()) << "no highlight routine: nothing to highlight";
    // Given a value first, so that the check below reads what get_cell_object stores for a
    // position beyond the depth of 0.
    zor_column_type type = 5;
    EXPECT_EQ(w.get_cell_object(1, &type), nullptr);
    EXPECT_EQ(type, zor_column_type_invalid);
}

TEST_F(Browser_test, FilledCellsAreThoseUpToTheDepth)
{
    Recording_column w;
    w.show(dui_lin_down_node_expl_col_meth, bro().group);
    // Positions count from 1 and the group fills three cells, so 0 and 4 lie just outside the
    // range on either side.
    EXPECT_FALSE(w.is_filled_cell(0));
    EXPECT_TRUE(w.is_filled_cell(2));
    EXPECT_TRUE(w.is_filled_cell(3));
    EXPECT_FALSE(w.is_filled_cell(4));
    // Rows are 29 pixels apart: y = 63 lies in the third row, which starts at 58, and y = 92 in
    // the empty fourth, which starts at 87.
    EXPECT_TRUE(w.is_filled_cell_at(5, 2 * 29 + 5));
    EXPECT_FALSE(w.is_filled_cell_at(5, 3 * 29 + 5));
    EXPECT_EQ(w.get_icon_node(2), bro().a_shape_move);
    EXPECT_EQ(w.get_icon_node(4), nullptr);
}

// A decode that answers a type the window does not know.
void* odd_decode(Zor_column_window* w, int, zor_column_type* type)
{
    *type = 9;
    // A non-null object, so the null icon node in the test below is owed to the type 9 and not to
    // an empty answer.
    return w;
}

TEST_F(Browser_test, AnUnknownDecodedTypeGivesNoIconNodeAndSaysWhy)
{
    Recording_column w;
    w.set_contents(nullptr, nullptr, nullptr, odd_decode, nullptr, nullptr, nullptr, nullptr, nullptr);
    // There is no draw routine to fill the column, so this makes position 1 a filled cell before
    // its icon is asked for.
    w.draw_cell_text(0, 0, "x", 1);
    Mes_print_capture capture;
    EXPECT_EQ(w.get_icon_node(1), nullptr);
    EXPECT_EQ(capture.text(),
              "ERROR: Zor_column_window::get_icon_node - unable to decode unexpected column-type '9'.\n");
}

TEST_F(Browser_test, AskingForAnIconNeverChangesTheClosingMarkerFlag)
{
    Recording_column w;
    w.show(dui_pars_no_props_col_meth, bro().a_circle_cr);
    // c opt star_t pt star_b ...: position 5 is the closing marker.
    click_on_star_b = false;
    EXPECT_EQ(w.get_icon_node(5), bro().find("pts"));
    EXPECT_FALSE(click_on_star_b);
    click_on_star_b = true;
    EXPECT_EQ(w.get_icon_node(4), bro().find("pt"));
    EXPECT_TRUE(click_on_star_b);
    // The flag outlives the test, so it is put back to false for the tests that follow.
    click_on_star_b = false;
}

} // namespace
