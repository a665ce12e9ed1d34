// Messages of other applications: an event name of the first application
// and a KEX expression for the event's value, evaluated in the restricted
// mode when the text came from outside.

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

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The file name an event carries, "" for none.
std::string carried(Zor_event* event)
{
    // An event without a value counts as carrying "", which is what the two cancel_event cases of
    // the table expect.
    if (event == nullptr || event->get_value() == nullptr)
        return "";
    Kex_symbol_rec cell;
    event->get_value()->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_dialog);
    return cell.get_string_value();
}

class Translate : public ::testing::Test {
protected:
    void SetUp() override { geo_build_schema(); }
    // The switch is a global of the process. Left on, it would add lines to the output that later
    // tests capture and compare.
    void TearDown() override { fut_debug = false; }
};

TEST_F(Translate, MessagesNameAnEventOfTheFirstApplicationAndGiveItsValueAsAnExpression)
{
    // One text and its outcome. A null node stands for a return of false and a null event;
    // otherwise the event must belong to that node and carry the value.
    struct Case {
        const char* text;
        bool restricted;
        zor_node_rec* node; // null: no event
        const char* value;
        const char* line;   // what is printed, "" for nothing
    };
    const Case cases[] = {
        {"cancel_event", true, geo().e_cancel, "", ""},
        {"  cancel_event anything after it", true, geo().e_cancel, "", ""},
        {"text_event \"parts/a.mod\"", true, geo().e_text, "parts/a.mod", ""},
        {"text_event \"a\\\"b\"  ", true, geo().e_text, "a\"b", ""},
        // Evaluated: operators and the mathematical built-ins.
        {"text_event \"a\" + \"b\"", true, geo().e_text, "ab", ""},
        // What reaches beyond them is refused from outside, with a line.
        {"text_event uppercase(\"a\")", true, nullptr, "",
         "text command refused: not allowed in a restricted expression"},
        {"text_event system(\"touch zor_dialog_ran\")", true, nullptr, "",
         "text command refused: not allowed in a restricted expression"},
        {"text_event \"a\"; exit(1)", true, nullptr, "", "text command refused: "},
        // A text of this process itself is evaluated as a program's.
        {"text_event uppercase(\"a\")", false, geo().e_text, "A", ""},
        {"text_event (1 +", true, nullptr, "", "text command refused: "},
        {"text_event 42", true, nullptr, "", ""}, // not a text
        {"ping 2.5", true, nullptr, "", ""},       // an event of another application
        {"no_such_event 1", true, nullptr, "", ""},
        {"", true, nullptr, "", ""},
        {"9lives", true, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Mes_print_capture out;
        // The slot starts as a non-null address that is no event, so the null check below passes
        // only if the call itself writes null for a text it turns down.
        Zor_event* event = reinterpret_cast<Zor_event*>(&event); // overwritten either way
        const bool ok = dev_translate_message(c.text, &event, c.restricted);
        EXPECT_EQ(ok, c.node != nullptr);
        if (*c.line == '\0') {
            EXPECT_EQ(out.text(), "");
        } else {
            // One line, which names the text.
            EXPECT_EQ(out.text().rfind(c.line, 0), 0u) << out.text();
            EXPECT_EQ(std::count(out.text().begin(), out.text().end(), '\n'), 1) << out.text();
            // The text is found unchanged because the refused texts of this table hold no control
            // characters; those would be shown as "?".
            EXPECT_NE(out.text().find(c.text), std::string::npos) << out.text();
        }
        if (c.node == nullptr) {
            EXPECT_EQ(event, nullptr);
            continue;
        }
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->get_node(), c.node);
        EXPECT_EQ(carried(event), c.value);
        // The caller owns the event it received. It is deleted last, since the checks above still
        // read its node and value.
        delete event;
    }
    // Had the system() case been run, touch would have created this file in the working directory.
    // The refusal line alone would not prove that nothing ran.
    EXPECT_FALSE(std::filesystem::exists("zor_dialog_ran"));
    // A good name with no slot to put the event in gives false and must not write through the null
    // pointer.
    EXPECT_FALSE(dev_translate_message("cancel_event", nullptr));
    EXPECT_EQ(search_event("text_event"), geo().e_text);
    // The name ping belongs to an event of the schema, but not of the first application, so the
    // search by name does not find it.
    EXPECT_EQ(search_event("ping"), nullptr);
    EXPECT_EQ(search_event(nullptr), nullptr);
}

// The bytes of a refused text are another program's: a line shows no
// control character of theirs.
TEST_F(Translate, ARefusedTextIsShownWithoutItsControlCharacters)
{
    Mes_print_capture out;
    Zor_event* event = nullptr;
    // The hex escape ends at "]", which is no hex digit, so the bytes are 0x1b, "]0;x" and 0x07.
    EXPECT_FALSE(dev_translate_message("text_event system(\"\x1b]0;x\a\")", &event));
    EXPECT_EQ(out.text().find('\x1b'), std::string::npos) << out.text();
    EXPECT_EQ(out.text().find('\a'), std::string::npos) << out.text();
    // Each control byte becomes one "?" and the rest stays: ESC and BEL around "]0;x" give
    // "?]0;x?".
    EXPECT_NE(out.text().find("system(\"?]0;x?\")"), std::string::npos) << out.text();
}

TEST_F(Translate, ANameLongerThanAnyEventNameIsNotCutToAShorterOne)
{
    std::string name = "cancel_event";
    // The name grows from 12 to exactly 300 bytes by 144 additions. It still begins with a valid
    // event name, so a comparison of only the leading bytes would wrongly find cancel_event.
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
        // The inner block ends this capture before the switch is turned on and the second capture
        // begins.
        Mes_print_capture out;
        EXPECT_FALSE(dev_translate_message("no_such_event", &event));
        EXPECT_FALSE(dev_translate_message("text_event 1", &event));
        EXPECT_EQ(out.text(), "");
    }
    fut_debug = true;
    Mes_print_capture out;
    EXPECT_FALSE(dev_translate_message("no_such_event", &event));
    EXPECT_FALSE(dev_translate_message("text_event 1", &event));
    // The first line comes from the unknown name, the second from a number given to an event that
    // carries a text. Without the switch the same two calls print nothing.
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
    // This text alone would give an event, as the first test shows. It is turned down because the
    // slot is still occupied, and the waiting event must be neither replaced nor lost.
    EXPECT_FALSE(frame_dialog().translate_message("cancel_event", &slot, true));
    EXPECT_EQ(slot, first);
    EXPECT_FALSE(frame_dialog().translate_message("nothing", &slot, false));
    delete slot;
    // Takes the translation out of the frame again, because the installed hooks would outlast this
    // test.
    frame_install_dialog(nullptr, nullptr);
}

} // namespace

namespace {

TEST_F(Translate, TheScriptBindingsReachThePendingEventAndThePickPositions)
{
    dia_install_interfaces();
    EXPECT_FALSE(pcl_dialog().gui_ready());
    EXPECT_FALSE(pcl_dialog().consume_pending_event("cancel_event"));
    // The event is handed over here; the test keeps no pointer to it and does not delete it.
    ASSERT_TRUE(dia_set_pending_event(dbm_new_event(geo().e_cancel)));
    // Asking for another name must leave the event pending. Only the matching name below takes it,
    // after which none is left.
    EXPECT_FALSE(pcl_dialog().consume_pending_event("text_event"));
    EXPECT_TRUE(dia_has_event());
    EXPECT_TRUE(pcl_dialog().consume_pending_event("cancel_event"));
    EXPECT_FALSE(dia_has_event());

    // The address serves only as a key for the registry. No parameter lies there, so neither
    // storing nor searching may read through it.
    auto* par = reinterpret_cast<Zor_par*>(0x40);
    zor_pick_coord coord;
    coord.pick_pos[2] = 7;
    dia_push_par_pick_pos(par, coord);
    zor_pick_coord found;
    ASSERT_TRUE(pcl_dialog().search_par_pick_pos(par, &found));
    EXPECT_EQ(found.pick_pos[2], 7);
    // Clearing drops the entry, so the same key that was found above is now unknown.
    dia_clear_registries();
    EXPECT_FALSE(pcl_dialog().search_par_pick_pos(par, &found));
    dia_uninstall_interfaces();
}

} // namespace
