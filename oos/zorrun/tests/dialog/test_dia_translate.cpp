// Messages of other applications: an event name of the first application
// and the event's value as a literal, which is never evaluated.

#include <gtest/gtest.h>

#include "geo_schema.h"

#include "dialog/dialog.h"

#include "dbm/dbm_hooks.h"
#include "dbm/zor_value.h"
#include "frame/frame_hooks.h"
#include "frame/g_strategy.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <string>

namespace {

// The file name an event carries, "" for none.
std::string carried(Zor_event* event)
{
    if (event == nullptr || event->get_value() == nullptr)
        return "";
    Kex_symbol_rec cell;
    event->get_value()->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_dialog);
    return cell.get_string_value();
}

class Translate : public ::testing::Test {
protected:
    void SetUp() override { geo_build_schema(); }
    void TearDown() override { fut_debug = false; }
};

TEST_F(Translate, MessagesNameAnEventOfTheFirstApplicationAndGiveItsValueAsALiteral)
{
    struct Case {
        const char* text;
        zor_node_rec* node; // null: no event
        const char* value;
    };
    const Case cases[] = {
        {"cancel_event", geo().e_cancel, ""},
        {"  cancel_event anything after it", geo().e_cancel, ""},
        {"text_event \"parts/a.mod\"", geo().e_text, "parts/a.mod"},
        {"text_event \"a\\\"b\"  ", geo().e_text, "a\"b"},
        // Expressions, programs and trailing text are refused, never run.
        {"text_event system(\"touch /tmp/zor_dialog_ran\")", nullptr, ""},
        {"text_event \"a\" + \"b\"", nullptr, ""},
        {"text_event \"a\"; exit(1)", nullptr, ""},
        {"text_event", nullptr, ""},
        {"text_event 42", nullptr, ""}, // not a text
        {"ping 2.5", nullptr, ""},        // an event of another application
        {"no_such_event 1", nullptr, ""},
        {"", nullptr, ""},
        {"9lives", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Zor_event* event = reinterpret_cast<Zor_event*>(&event); // overwritten either way
        const bool ok = dev_translate_message(c.text, &event);
        EXPECT_EQ(ok, c.node != nullptr);
        if (c.node == nullptr) {
            EXPECT_EQ(event, nullptr);
            continue;
        }
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->get_node(), c.node);
        EXPECT_EQ(carried(event), c.value);
        delete event;
    }
    EXPECT_FALSE(dev_translate_message("cancel_event", nullptr));
    EXPECT_EQ(search_event("text_event"), geo().e_text);
    EXPECT_EQ(search_event("ping"), nullptr);
    EXPECT_EQ(search_event(nullptr), nullptr);
}

TEST_F(Translate, ANameLongerThanAnyEventNameIsNotCutToAShorterOne)
{
    std::string name = "cancel_event";
    while (name.size() < 300)
        name += "_x";
    Zor_event* event = nullptr;
    EXPECT_FALSE(dev_translate_message(name.c_str(), &event));
    EXPECT_EQ(event, nullptr);
}

TEST_F(Translate, TheDebugSwitchTellsWhyAMessageGaveNoEvent)
{
    Zor_event* event = nullptr;
    {
        Mes_print_capture out;
        EXPECT_FALSE(dev_translate_message("no_such_event", &event));
        EXPECT_FALSE(dev_translate_message("text_event 1", &event));
        EXPECT_EQ(out.text(), "");
    }
    fut_debug = true;
    Mes_print_capture out;
    EXPECT_FALSE(dev_translate_message("no_such_event", &event));
    EXPECT_FALSE(dev_translate_message("text_event 1", &event));
    EXPECT_EQ(out.text(), "*** Error couldn't find external event ***\n"
                          "*** Error couldn't read value for event  ***\n");
}

TEST_F(Translate, TheFrameHandsReceivedTextsToTheDialogOneEventAtATime)
{
    dia_install_event_translation();
    Zor_event* slot = nullptr;
    EXPECT_TRUE(frame_dialog().translate_message("text_event \"x.mod\"", &slot, true));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(carried(slot), "x.mod");
    Zor_event* first = slot;
    EXPECT_FALSE(frame_dialog().translate_message("cancel_event", &slot, true));
    EXPECT_EQ(slot, first);
    EXPECT_FALSE(frame_dialog().translate_message("nothing", &slot, false));
    delete slot;
    frame_install_dialog(nullptr, nullptr);
}

} // namespace

namespace {

TEST_F(Translate, TheScriptBindingsReachThePendingEventAndThePickPositions)
{
    dia_install_interfaces();
    EXPECT_FALSE(pcl_dialog().gui_ready());
    EXPECT_FALSE(pcl_dialog().consume_pending_event("cancel_event"));
    ASSERT_TRUE(dia_set_pending_event(dbm_new_event(geo().e_cancel)));
    EXPECT_FALSE(pcl_dialog().consume_pending_event("text_event"));
    EXPECT_TRUE(dia_has_event());
    EXPECT_TRUE(pcl_dialog().consume_pending_event("cancel_event"));
    EXPECT_FALSE(dia_has_event());

    auto* par = reinterpret_cast<Zor_par*>(0x40);
    zor_pick_coord coord;
    coord.pick_pos[2] = 7;
    dia_push_par_pick_pos(par, coord);
    zor_pick_coord found;
    ASSERT_TRUE(pcl_dialog().search_par_pick_pos(par, &found));
    EXPECT_EQ(found.pick_pos[2], 7);
    dia_clear_registries();
    EXPECT_FALSE(pcl_dialog().search_par_pick_pos(par, &found));
    dia_uninstall_interfaces();
}

} // namespace
