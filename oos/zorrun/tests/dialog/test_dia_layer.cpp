// The active layer, the texts of the title and the layer line, and the
// one-line form of prompts.

#include <gtest/gtest.h>

#include "geo_schema.h"
#include "dia_test_display.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/dbm_hooks.h"
#include "dbm/zor_basket.h"
#include "frame/frame_hooks.h"
#include "frame/g_strategy.h"
#include "frame/win_startup.h"
#include "frame/zor_status_window.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Prompt, OneLineKeepsTheFirstLineFeedAndBlanksTheRest)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"a\nb\nc\r", "a\nb c "}, Case{"plain", "plain"}, Case{"", ""},
                          Case{"\r\n\n", " \n "}, Case{"one\n", "one\n"}}) {
        EXPECT_EQ(dia_one_line_prompt(c.text), c.shown) << c.text;
    }
}

class Layers : public ::testing::Test {
protected:
    void SetUp() override
    {
        dbm_reset_global_basket();
        model = geo_new_model("part");
        dia_install_interfaces();
    }
    void TearDown() override
    {
        dia_set_gui_ready(false);
        dia_uninstall_interfaces();
    }
    Zor_object* layer(const char* name)
    {
        // The module's user object brings its content, the layer's basket.
        Zor_object* l = dbm_create_object(model->get_user_rec(), geo().o_user);
        l->get_user_rec()->pick_through = true;
        l->close(true, true);
        l->set_name(name, true);
        return l;
    }
    Zor_object* model = nullptr;
};

TEST_F(Layers, WithoutDialogWindowsOnlyTheActiveBasketChanges)
{
    Zor_object* l1 = layer("L1");
    EXPECT_EQ(dia_set_active_layer(l1->get_user_rec()), 0);
    EXPECT_EQ(dbm_get_active_basket(), l1->get_user_rec());
    EXPECT_TRUE(dia_same_model_as_active(model->get_user_rec()));
    EXPECT_EQ(dia_active_layer_tooltip(), "");
    // The object system's changes of the active layer come here too.
    dbm_show_active_layer(model->get_user_rec());
    EXPECT_EQ(dbm_get_active_basket(), model->get_user_rec());
}

TEST_F(Layers, ReadOnlyMarksShowOnModelsAndOnLayersKeptInFilesOfTheirOwn)
{
    Zor_object* l1 = layer("L1");
    // A new model is read-only until a command says it may be saved.
    EXPECT_EQ(dia_layer_text(model->get_user_rec(), true), "part [Read_only]");
    model->get_user_rec()->read_only = false;
    EXPECT_EQ(dia_layer_text(model->get_user_rec(), true), "part");
    model->get_user_rec()->read_only = true;
    l1->get_user_rec()->read_only = true;
    EXPECT_EQ(dia_layer_text(model->get_user_rec(), true), "part [Read_only]");
    // A layer written with its model is never read-only on its own.
    EXPECT_EQ(dia_layer_text(l1->get_user_rec(), false), "L1");
    l1->get_user_rec()->external = true;
    EXPECT_EQ(dia_layer_text(l1->get_user_rec(), false), "L1 [Read_only]");

    dia_set_gui_ready(true);
    EXPECT_EQ(dia_show_active_layer(l1->get_user_rec()), 1);
    EXPECT_EQ(dia_active_layer_tooltip(), "Currently active layer: \"L1 [Read_only]\"");
}

} // namespace

namespace {

// What the status window shows ("(none)" without a label).
std::string label_of(Zor_status_window& status)
{
    char* text = status.get_label_text();
    std::string copy = text != nullptr ? text : "(none)";
    std::free(text);
    return copy;
}

// A status window on the main window of the test X server at depth 24 (the
// caller has made sure the server is there); none when the main window
// does not open.
std::unique_ptr<Zor_status_window> status_window_on_main_window()
{
    frame_connect_model();
    if (glob_app_context == nullptr && !win_open_display_and_main_window(nullptr, nullptr, nullptr))
        return nullptr;
    return std::make_unique<Zor_status_window>(glob_win_gw, "status_line", false, 10, false, 300, false, 300, false,
                                               24);
}

// The progress in the status line, on the test X server.
TEST(StatusLine, APercentageShowsOnlyOnceTheDialogWindowsExist)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    frame_connect_model();
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
    Zor_status_window status(glob_win_gw, "status_line", false, 10, false, 300, false, 300, false, 24);
    auto label = [&] { return label_of(status); };
    win_last_progress = -1;
    const std::string blank = label();
    // Without a status window, or before the dialog windows exist: nothing.
    dia_set_gui_ready(true);
    dia_show_status_percent(10);
    EXPECT_EQ(win_last_progress, -1);
    dia_set_gui_ready(false);
    dia_set_status_windows(&status, nullptr);
    dia_show_status_percent(20);
    EXPECT_EQ(win_last_progress, -1);
    EXPECT_EQ(label(), blank);

    dia_set_gui_ready(true);
    struct Case {
        int percent;
        int shown;
        const char* label;
    };
    for (const Case& c : {Case{42, 42, "   42 %"}, Case{-5, 0, "    0 %"}, Case{250, 100, ""}}) {
        dia_show_status_percent(c.percent);
        EXPECT_EQ(win_last_progress, c.shown) << c.percent;
        EXPECT_EQ(label(), c.label) << c.percent;
    }
    dia_show_status_percent(7);
    dia_clear_status_line();
    EXPECT_EQ(label(), "");
    dia_set_gui_ready(false);
    dia_set_status_windows(nullptr, nullptr);
}

// A reported message leaves the status line when the user goes on, unless
// something else is shown there by then.
TEST(StatusLine, AMessageIsTakenAwayUnlessItWasReplaced)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    const auto shown = status_window_on_main_window();
    ASSERT_NE(shown, nullptr);
    Zor_status_window& status = *shown;
    auto label = [&] { return label_of(status); };
    dia_set_status_windows(&status, nullptr);
    dia_set_gui_ready(true);
    dia_show_message_in_status("Invalid text input");
    EXPECT_EQ(label(), "Invalid text input");
    dia_clear_status_message();
    EXPECT_EQ(label(), "");
    // Replaced by the next command's name: that stays, and so does a later
    // text once the message has been let go.
    dia_show_message_in_status("First line\nsecond\nthird");
    // On one line: the later line feeds are blanks.
    EXPECT_NE(label().find("second third"), std::string::npos) << label();
    dia_show_prompt("model_clip", false);
    dia_clear_status_message();
    EXPECT_EQ(label(), "model_clip");
    dia_show_prompt("Invalid text input", false);
    dia_clear_status_message();
    EXPECT_EQ(label(), "Invalid text input");
    // While it stands, the texts of records and cursors wait.
    dia_show_message_in_status("Lines not parallel");
    EXPECT_TRUE(dia_status_message_stands());
    dia_show_prompt("y = 60", false);
    EXPECT_FALSE(dia_status_message_stands());
    dia_set_gui_ready(false);
    dia_set_status_windows(nullptr, nullptr);
}

// Printed text as the status line shows it, a line at a time.
TEST(StatusLine, PrintedTextBecomesOneLineEach)
{
    struct Case {
        std::vector<const char*> pieces;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The save's report and its end.
        {{"Writing 3 objects and 1 actions on file \"./a.mod\" ... \n", "    Done.\n"},
         {"Writing 3 objects and 1 actions on file \"./a.mod\" ...",
          "Writing 3 objects and 1 actions on file \"./a.mod\" ... Done."}},
        // The plot's count: the blanks that align it on a terminal go.
        {{"      57  lines written on plotfile  ./plate.cps\n"}, {"57 lines written on plotfile ./plate.cps"}},
        // A line printed in pieces comes when it ends; empty lines never.
        {{"Plane not", " created\nPlane with", "out valid planeparts\n\n \t\r\n"},
         {"Plane not created", "Plane without valid planeparts"}},
        // Only what follows an open line finishes it, and only once.
        {{"first\n  second\n"}, {"first", "second"}},
        {{"Writing ... \n", "    Done.\n", "    next\n"}, {"Writing ...", "Writing ... Done.", "next"}},
        {{"no line feed yet"}, {}},
    };
    for (const Case& c : cases) {
        Dia_status_lines lines;
        std::vector<std::string> shown;
        for (const char* piece : c.pieces)
            for (std::string& line : lines.add(piece, std::string(piece).size()))
                shown.push_back(std::move(line));
        EXPECT_EQ(shown, c.lines) << c.pieces.front();
    }
}

// Once the echo is installed, what is printed while the windows are up
// shows in the status line, and still reaches the sink before it.
TEST(StatusLine, WhatIsPrintedWhileTheWindowsAreUpIsShown)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    const auto shown = status_window_on_main_window();
    ASSERT_NE(shown, nullptr);
    Zor_status_window& status = *shown;
    dia_set_status_windows(&status, nullptr);
    Mes_print_capture terminal;
    Mes_print_capture errors(Mes_stream::error);
    dia_echo_prints_in_status();
    const std::string before = label_of(status);
    mes_printf("kept off: the windows are not up\n");
    EXPECT_EQ(label_of(status), before);
    dia_set_gui_ready(true);
    mes_printf("Writing %d objects and %d actions on file \"%s\" ... \n", 30, 4, "./plate.mod");
    mes_printf("    Done.\n");
    EXPECT_EQ(label_of(status), "Writing 30 objects and 4 actions on file \"./plate.mod\" ... Done.");
    mes_error_printf("Error: no CGM file was generated for %s\n", "plate.cgm");
    EXPECT_EQ(label_of(status), "Error: no CGM file was generated for plate.cgm");
    EXPECT_EQ(terminal.text(), "kept off: the windows are not up\nWriting 30 objects and 4 actions on file "
                               "\"./plate.mod\" ... \n    Done.\n");
    EXPECT_EQ(errors.text(), "Error: no CGM file was generated for plate.cgm\n");
    dia_set_gui_ready(false);
    dia_set_status_windows(nullptr, nullptr);
}

} // namespace
