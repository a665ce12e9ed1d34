// The viewport tooltip plug-in's conditions, without a display: the mode
// of the dialog, a held button and what the dialog asks for decide.

#include <gtest/gtest.h>

#include "frame_main/dui_tooltips.h"

#include "dbm/zor_node.h"
#include "dialog/dia_state.h"
#include "forms/forms_events.h"

#include <memory>

namespace {

// Checks when the viewport tooltip plug-in takes an event and when it yields a text, using made-up
// X events and the shared dialog state. A button press or release goes through
// for_store_cursor_position before accepts_event is asked about an enter event, which itself
// carries no button.
XEvent event_of(int type)
{
    XEvent e{};
    e.type = type;
    return e;
}

class ViewportTooltipRules : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The dialog state and the stored button are shared between tests: object_node may still
        // point at a node local to the finished test, and the last mode case leaves a button
        // pressed.
        dia_state() = dia_state_rec{};
        const XEvent release = event_of(ButtonRelease);
        for_store_cursor_position(&release);
    }
    Zor_viewport_tooltip plug_in;
};

TEST_F(ViewportTooltipRules, AcceptsEventsOnlyInTheEditAndDeleteModesWithoutAHeldButton)
{
    struct Case {
        int32_t mode;
        bool held;
        bool accepted;
    };
    const Case cases[] = {
        {dia_edit_mode, false, true},   {dia_delete_mode, false, true}, {dia_create_mode, false, false},
        {dia_inactive_mode, false, false}, {dia_edit_mode, true, false}, {dia_delete_mode, true, false},
    };
    const XEvent enter = event_of(EnterNotify);
    for (const Case& c : cases) {
        dia_state().mode = c.mode;
        const XEvent button = event_of(c.held ? ButtonPress : ButtonRelease);
        for_store_cursor_position(&button);
        EXPECT_EQ(plug_in.accepts_event(&enter), c.accepted) << "mode " << c.mode << " held " << c.held;
    }
}

TEST_F(ViewportTooltipRules, GivesNoTextUnlessTheDialogAsksForObjects)
{
    zor_node_rec point;
    point.name = "point";
    const XEvent enter = event_of(EnterNotify);
    dia_state().mode = dia_create_mode;
    dia_state().object_node = &point;
    // The returned char array belongs to the caller; the unique_ptr frees it with delete[] should
    // a text come back after all.
    EXPECT_EQ(std::unique_ptr<char[]>(plug_in.show_tooltip(&enter)), nullptr);
    // Editing, but nothing asked for.
    dia_state().mode = dia_edit_mode;
    dia_state().object_node = nullptr;
    EXPECT_EQ(std::unique_ptr<char[]>(plug_in.show_tooltip(&enter)), nullptr);
    // Asked for, but no viewport under the pointer.
    dia_state().object_node = &point;
    EXPECT_EQ(std::unique_ptr<char[]>(plug_in.show_tooltip(&enter)), nullptr);
    EXPECT_EQ(dui_tooltip_viewport(), nullptr);
}

} // namespace
