// Clicks on browser cells: the events the send routines post, and choosing
// objects for deletion with plain, Control and Shift clicks.

#include <gtest/gtest.h>

#include "bro_fixture.h"

#include "frame/bro_columns.h"
#include "frame/bro_hooks.h"
#include "frame/bro_send.h"

#include "dbm/zor_node.h"
#include "runtime/mes_print.h"

#include <X11/X.h>

#include <string>
#include <vector>

namespace {

// Drives the send routines of browser columns directly, without an X server, and checks which
// events they post. The recorder stands in as the installed browser: posted events become text,
// while the anchor and the chosen object types are plain members that a test presets or reads
// back. The fixture installs it around each test and offers a delete-mode column of three cells,
// clicked by event node and position. Results show up in three places: the posted text, the
// column's highlight list and the anchor.
class Recording_browser : public Frame_browser_interface {
public:
    // Appends "class name, blank, node name" and separates events by ", ", so one comparison
    // checks both order and number. The item is dereferenced unchecked and must be a node; only
    // its name may be null, giving "?".
    zor_boolean post_event(Bro_event event, void* item) override
    {
        auto* node = static_cast<zor_node_rec*>(item);
        posted += std::string(posted.empty() ? "" : ", ") + bro_event_class_name(event) + " " +
                  (node->name != nullptr ? node->name : "?");
        return true;
    }
    zor_node_rec* anchor_node() override { return anchor; }
    void set_anchor_node(zor_node_rec* node) override { anchor = node; }
    std::vector<zor_node_rec*> del_obj_types() override { return del_types; }

    // Empties the record as it returns it, so the next expectation sees only later events. Tests
    // also call it just to drop the events of their preparing clicks.
    std::string take()
    {
        std::string out = posted;
        posted.clear();
        return out;
    }

    std::string posted;
    zor_node_rec* anchor = nullptr;
    std::vector<zor_node_rec*> del_types;
};

class Send_test : public Browser_test {
protected:
    void SetUp() override
    {
        Browser_test::SetUp();
        frame_install_browser(&browser, "tests");
    }
    void TearDown() override
    {
        // Uninstalled before the fixture is destroyed, because the installed pointer refers to its
        // own member.
        frame_install_browser(nullptr, nullptr);
        Browser_test::TearDown();
    }

    // The delete-mode column: circle_cr shape_move circle_grow.
    void delete_column()
    {
        column.show(dui_lin_down_node_expl_col_meth, bro().group);
        // Keeps the draw, highlight and decode functions of the ordinary column and swaps in the
        // add-or-remove sender as click handler.
        column.set_contents(bro().group, dui_lin_down_node_expl_col_meth.draw_funct,
                            dui_lin_down_node_expl_col_meth.high_funct, dui_lin_down_node_expl_col_meth.decode_funct,
                            nullptr, dui_send_add_or_remove_object_event, nullptr, nullptr, nullptr);
        dui_lin_down_node_expl_col_meth.draw_funct(&column);
    }
    void click(zor_node_rec* event, int pos)
    {
        // The event node, not a real modifier state, tells the sender whether this is a plain,
        // Control or Shift click, so it must be set first.
        column.set_ev_node(event);
        dui_send_add_or_remove_object_event(&column, pos);
    }
    std::string highlighted() const
    {
        std::string out;
        for (const high_pos_list& e : column.get_high_list())
            out += (out.empty() ? "" : " ") + std::to_string(e.pos);
        return out;
    }

    Recording_browser browser;
    Recording_column column;
};

TEST(DeleteModeClicks, ModifiersChooseTheEventNode)
{
    EXPECT_STREQ(col_delete_mode_event_name(0), "add_object_event");
    EXPECT_STREQ(col_delete_mode_event_name(ShiftMask), "shift_button1_event");
    EXPECT_STREQ(col_delete_mode_event_name(ControlMask), "ctrl_button1_event");
    // Both modifiers together count as a plain click.
    EXPECT_STREQ(col_delete_mode_event_name(ShiftMask | ControlMask), "add_object_event");
}

TEST_F(Send_test, APlainClickReplacesTheChoiceAndSetsTheAnchor)
{
    delete_column();
    browser.del_types = {bro().o_pair};
    click(bro().ev_add, 2);
    EXPECT_EQ(browser.take(), "Basic_remove_object_even pair, Basic_add_object_event shape_move");
    click(bro().ev_ctrl, 3);
    browser.take();
    // Cells 2 and 3 are highlighted by now, so their removals come first, then that of pair from
    // the chosen types, and the new cell is added last. The recorder never alters del_types, which
    // is why pair is removed a second time.
    click(bro().ev_add, 1);
    EXPECT_EQ(browser.take(), "Basic_remove_object_even shape_move, Basic_remove_object_even circle_grow, "
                              "Basic_remove_object_even pair, Basic_add_object_event circle_cr");
    EXPECT_EQ(highlighted(), "1");
    EXPECT_EQ(browser.anchor, bro().a_circle_cr);
}

TEST_F(Send_test, AControlClickTogglesOneCellAndKeepsTheOthers)
{
    delete_column();
    click(bro().ev_add, 1);
    click(bro().ev_ctrl, 2);
    click(bro().ev_ctrl, 3);
    browser.take();
    EXPECT_EQ(highlighted(), "1 2 3");
    EXPECT_EQ(browser.anchor, bro().a_circle_grow);

    click(bro().ev_ctrl, 2);
    EXPECT_EQ(browser.take(), "Basic_remove_object_even shape_move");
    EXPECT_EQ(highlighted(), "1 3");
    EXPECT_EQ(browser.anchor, bro().a_circle_grow) << "not the anchor: it stays";

    // Cell 3 holds the anchor. Removing it clears the anchor to null although cell 1 stays
    // highlighted; no remaining cell takes over.
    click(bro().ev_ctrl, 3);
    EXPECT_EQ(highlighted(), "1");
    EXPECT_EQ(browser.anchor, nullptr) << "the anchor was removed";
}

TEST_F(Send_test, AShiftClickChoosesTheRangeFromTheAnchorInListOrder)
{
    delete_column();
    click(bro().ev_add, 3);
    browser.take();
    // The old choice is removed first, so circle_grow is both removed and added again. The
    // additions run from cell 1 to 3 even though the click went upwards from the anchor, which
    // stays at 3.
    click(bro().ev_shift, 1);
    // The implicit hidden_act between them is not shown and not chosen.
    EXPECT_EQ(browser.take(), "Basic_remove_object_even circle_grow, Basic_add_object_event circle_cr, "
                              "Basic_add_object_event shape_move, Basic_add_object_event circle_grow");
    EXPECT_EQ(highlighted(), "1 2 3");
    EXPECT_EQ(browser.anchor, bro().a_circle_grow);
}

TEST_F(Send_test, AShiftClickWithoutHighlightOrForeignAnchorChoosesTheCellOnly)
{
    delete_column();
    // An anchor alone gives no range: with nothing highlighted, only cell 2 is added and becomes
    // the new anchor.
    browser.anchor = bro().a_circle_cr;
    click(bro().ev_shift, 2);
    EXPECT_EQ(browser.take(), "Basic_add_object_event shape_move");
    EXPECT_EQ(browser.anchor, bro().a_shape_move);

    browser.anchor = bro().o_pair;  // not in the column's list
    // Here cell 2 is highlighted but the anchor is not in the list. Nothing is removed, so cell 2
    // stays chosen beside cell 3.
    click(bro().ev_shift, 3);
    EXPECT_EQ(browser.take(), "Basic_add_object_event circle_grow");
    EXPECT_EQ(highlighted(), "2 3");
    EXPECT_EQ(browser.anchor, bro().a_circle_grow);
}

TEST_F(Send_test, AnUnknownEventNodeIsASevereErrorAndChangesNothing)
{
    delete_column();
    Mes_print_capture capture;
    click(bro().ev_add, 9);  // outside the cells: nothing at all
    // A type node is none of the three click events, so the sender reports it and leaves events
    // and highlight untouched.
    click(bro().o_pair, 1);
    EXPECT_NE(capture.text().find("strange event node"), std::string::npos) << capture.text();
    EXPECT_EQ(browser.take(), "");
    EXPECT_EQ(highlighted(), "");
}

TEST_F(Send_test, TheClosingMarkerStepsTheRepetitionOnceThenParametersAgain)
{
    column.show(dui_pars_no_props_col_meth, bro().a_circle_cr);
    // The flag is shared by all columns and outlives a test, so it starts from a known value.
    click_on_star_b = false;
    // Position 5 decodes to the repetition pts and posts the step event; position 4, inside it, is
    // an ordinary parameter again. The star_ok sender follows the same pattern with its own event
    // class.
    dui_send_prop_or_par_event_star_next(&column, 5);
    dui_send_prop_or_par_event_star_next(&column, 4);
    dui_send_prop_or_par_event_star_ok(&column, 5);
    dui_send_prop_or_par_event_star_ok(&column, 1);
    EXPECT_EQ(browser.take(), "Basic_star_next_event pts, Basic_prop_or_par_event pt, Basic_star_ok_event pts, "
                              "Basic_prop_or_par_event c");
    EXPECT_FALSE(click_on_star_b);
}

TEST_F(Send_test, EachSenderPostsItsEventClassWithTheDecodedItem)
{
    column.show(dui_lin_down_node_expl_col_meth, bro().group);
    using Sender = void (*)(Zor_column_window*, int);
    // The senders don't check the kind of node: each posts its own class for whatever the column
    // decodes, here the action in cell 2.
    for (Sender s : {dui_send_prop_or_par_event, dui_send_enum_event, dui_send_act_rec_event,
                     dui_send_recurs_act_event, dui_send_act_or_obj_event, dui_send_action_event,
                     dui_send_actgr_event})
        s(&column, 2);
    dui_send_action_event(&column, 4);  // nothing there
    EXPECT_EQ(browser.take(), "Basic_prop_or_par_event shape_move, Basic_enum_event shape_move, "
                              "Basic_act_rec_event shape_move, Basic_recurs_act_event shape_move, "
                              "Basic_act_or_obj_event shape_move, Basic_action_event shape_move, "
                              "Basic_actgr_event shape_move");

    column.show(dui_star_edit_col_meth, nullptr);
    // One sender serves all eight markers; the decoded marker selects the event class. The
    // expected text keeps the class name's spelling "Basic_star_redefine_even", without a final t.
    for (int pos = 1; pos <= 8; ++pos)
        dui_send_star_event(&column, pos);
    EXPECT_EQ(browser.take(), "Basic_star_insert_event star_insert, Basic_star_append_event star_append, "
                              "Basic_star_delete_event star_delete, Basic_star_redefine_even redefine, "
                              "Basic_star_first_event star_first, Basic_star_next_event star_next, "
                              "Basic_star_prev_event star_prev, Basic_star_last_event star_last");
}

} // namespace
