// The quit dialog on the test X servers (depth 8 and 24), in the program
// started as it starts with the basic module and "geo" beside it: its rows,
// the toggles, the file choice, OK's two passes with the module's save
// commands writing the files, Exit and Cancel, pressed with xdotool.

#include <gtest/gtest.h>

#include "dia_test_text.h"
#include "popups_gui_support.h"
#include "quit_test_world.h"

#include "geo_schema.h"

#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_events.h"
#include "engine_start/engine_start.h"

#include "dialog/dialog.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/loc_symb_name.h"
#include "frame/eve_messages.h"
#include "frame_popups/for_popups.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"
#include "frame_connect/frame_connect.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Label.h>
#include <Xm/ScrolledW.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Handles events as the frame's loops do between waits: an own message
// stays queued for the dialog that fetches it.
void run_frame_events_until(const std::function<bool()>& done, double seconds = 10)
{
    for (int waited = 0; !done() && waited < seconds * 100; ++waited) {
        win_process_pending_events();
        usleep(10000);
    }
}

// Types the text into the text window once a dialog waits for it; the
// window manager's close of the quit dialog comes first, while it waits.
void type_when_waiting(XtPointer text, XtIntervalId*)
{
    auto* typed = static_cast<std::string*>(text);
    if (dia_wait_depth() == 0) {
        XtAppAddTimeOut(glob_app_context, 50, type_when_waiting, text);
        return;
    }
    if (traverse_data_rec* data = dui_quit_dialog_data())
        close_by_window_manager(data->dialog);
    dia_test_post_text(*typed);
    delete typed;
}

void quit_application()
{
    Kex_symbol_rec result;
    kex_quit_application(nullptr, nullptr, 0, &result);
}

std::string field_text(Widget w)
{
    char* text = XmTextFieldGetString(w);
    std::string copy = text != nullptr ? text : "";
    XtFree(text);
    return copy;
}

bool sensitive(Widget w) { return w != nullptr && XtIsSensitive(w); }
bool set(Widget w) { return w != nullptr && XmToggleButtonGetState(w); }

// The texts of the labels of the rows' form, top to bottom.
std::vector<std::string> row_labels(Widget form)
{
    std::vector<std::string> texts;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(form, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i) {
        if (!XmIsLabel(children[i]) || XmIsToggleButton(children[i]) || std::string(XtName(children[i])) != "label")
            continue;
        XmString string = nullptr;
        XtVaGetValues(children[i], XmNlabelString, &string, nullptr);
        char* text = for_xmstring_to_text(string);
        texts.emplace_back(text != nullptr ? text : "");
        XtFree(text);
        XmStringFree(string);
    }
    return texts;
}

// By the name the row was made with: a row's model may have gone while the
// dialog was up, and is then never read.
save_info_rec* element(const char* name)
{
    traverse_data_rec* data = dui_quit_dialog_data();
    for (save_info_rec* e = data != nullptr ? data->save_list : nullptr; e != nullptr; e = e->next)
        if (e->seen_name == name)
            return e;
    return nullptr;
}

class QuitDialog : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        g_display = gui::display_for_depth(GetParam());
        if (g_display.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        // The program's start-up runs once a process: a later case on
        // another server cannot start there.
        static std::string started_on;
        if (!started_on.empty() && started_on != g_display)
            GTEST_SKIP() << "started on " << started_on << " already (each case runs in a process of its own)";
        if (started_on.empty()) {
            started_on = g_display;
            // The command line outlives the start-up, as a program's does.
            static std::vector<std::string> words = {"frame_quit_gui_tests", "-display", g_display, "-geometry",
                                                     "300x100+0+0"};
            for (const std::string& option : quit_world_config_options())
                words.push_back(option);
            std::vector<char*> args;
            for (std::string& word : words)
                args.push_back(word.data());
            args.push_back(nullptr);
            Engine_program_settings settings;
            settings.application_title = "Zor quit test";
            // A main window of the text line alone, where the file is typed.
            settings.areas = dia_test_make_text_window;
            settings.own_steps = {{"the geometry", Engine_step_place::applications, geo_build_schema}};
            ASSERT_TRUE(engine_start_up(static_cast<int>(args.size()) - 1, args.data(), settings));
            ASSERT_TRUE(engine_state().display);
        }
        g_context = glob_app_context;
        g_shell = glob_app_shell;
        quit_world_install();
        dia_clear_input_mask();
        dia_add_input_mask(&n_basic_stop_event);
    }
    void TearDown() override
    {
        // A case that ends with the dialog up takes it down, as Cancel
        // would, before its world goes.
        if (traverse_data_rec* data = dui_quit_dialog_data())
            pressed_cancel(nullptr, data, nullptr);
        win_startup.interactive = true;
        dia_accept_event();
        dia_clear_input_mask();
        quit_world_uninstall();
    }

    // The stop event was posted (and is taken away).
    static bool stop_posted()
    {
        // The token comes back from the server: everything sent is queued
        // once the server has answered.
        XSync(glob_display, False);
        Zor_event* event = dia_poll_event();
        const bool stop = event != nullptr && event->get_node() == &n_basic_stop_event;
        if (stop)
            dia_accept_event();
        return stop;
    }

    // Shows the dialog and waits until its buttons are on the screen.
    static Widget show()
    {
        quit_application();
        Widget ok = nullptr;
        run_frame_events_until([&] { return (ok = find_shown(g_shell, "OK")) != nullptr; });
        return ok;
    }

    // Clicks the widget and handles events until done().
    static void click_until(Widget w, const std::function<bool()>& done)
    {
        ASSERT_NE(w, nullptr);
        click(w);
        run_frame_events_until(done);
    }

    static bool dialog_gone() { return dui_quit_dialog_data() == nullptr; }

    // m1 stored evaluated, m2 never stored, a layer of m1 and a definition
    // of each kind.
    void typical_world()
    {
        Zor_object* m1 = quit_model("m1", "data/m1.mod");
        m1->get_user_rec()->saved_evaluated = true;
        quit_model("m2", "");
        quit_external_layer(m1, "L1", "data/l1.mod");
        quit_definition("u1", "data/u1.uda", false);
        quit_definition("t1", "data/t1.udo", true);
    }
};

TEST_P(QuitDialog, NothingReservedStopsAtOnceWithoutAWindow)
{
    quit_model("ro", "data/ro.mod")->get_user_rec()->read_only = true;
    quit_application();
    EXPECT_TRUE(dialog_gone());
    EXPECT_EQ(find_shown(g_shell, "OK"), nullptr);
    EXPECT_TRUE(stop_posted());
}

TEST_P(QuitDialog, RowsComeInKindOrderUnderTheirHeadingsWithTheirToggles)
{
    typical_world();
    Widget ok = show();
    ASSERT_NE(ok, nullptr);
    traverse_data_rec* data = dui_quit_dialog_data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(row_labels(data->form),
              (std::vector<std::string>{"Reserved models", "m1", "m2", "Reserved external layers", "L1",
                                        "Reserved UDA's", "u1", "Reserved UDOT's", "t1", " "}));
    EXPECT_EQ(quit_list_text(data->save_list), "model m1, model m2, layer L1, uda u1, udot t1");

    // Per row: save set, eval as last saved (set for a new model), keep
    // write access off; only the never-stored model chooses a file.
    const struct {
        const char* name;
        bool eval_set, eval_sensitive, chooses_file;
    } rows[] = {
        {"m1", true, true, false}, {"m2", true, true, true}, {"L1", false, false, false},
        {"u1", false, true, false}, {"t1", false, true, false},
    };
    for (const auto& row : rows) {
        save_info_rec* e = element(row.name);
        ASSERT_NE(e, nullptr) << row.name;
        EXPECT_TRUE(set(e->save_wg)) << row.name;
        EXPECT_EQ(set(e->eval_wg), row.eval_set) << row.name;
        EXPECT_EQ(sensitive(e->eval_wg), row.eval_sensitive) << row.name;
        EXPECT_FALSE(set(e->keep_write_access_wg)) << row.name;
        EXPECT_EQ(e->edit_button_wg != nullptr, row.chooses_file) << row.name;
        EXPECT_EQ(e->symb_name_wg != nullptr, row.chooses_file) << row.name;
    }
    Boolean editable = True;
    XtVaGetValues(element("m2")->symb_name_wg, XmNeditable, &editable, nullptr);
    EXPECT_FALSE(editable);
    run_frame_events_until([] { return false; }, 0.5);  // drawn
    expect_like_reference(ok, "quit_dialog", GetParam());
}

TEST_P(QuitDialog, ALongListScrollsWithinFourHundredPixels)
{
    for (int i = 0; i < 12; ++i)
        quit_model(("model_" + std::to_string(i)).c_str(), "data/m.mod");
    ASSERT_NE(show(), nullptr);
    traverse_data_rec* data = dui_quit_dialog_data();
    Dimension rows_height = 0, shown_height = 0;
    XtVaGetValues(data->form, XmNheight, &rows_height, nullptr);
    XtVaGetValues(data->scrol_list, XmNheight, &shown_height, nullptr);
    EXPECT_GT(rows_height, 400);
    EXPECT_LE(shown_height, 400);
    EXPECT_GT(shown_height, 100);
    Widget bar = nullptr;
    XtVaGetValues(data->scrol_list, XmNverticalScrollBar, &bar, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(XtIsManaged(bar)) << "the rows below reach the view by scrolling";
    Dimension rows_width = 0, shown_width = 0;
    XtVaGetValues(data->form, XmNwidth, &rows_width, nullptr);
    XtVaGetValues(data->scrol_list, XmNwidth, &shown_width, nullptr);
    EXPECT_EQ(shown_width, 430) << "the interactive program's width";

    // The converter's dialog is as wide as its rows and the scroll bar.
    click_until(find_shown(g_shell, "Cancel"), dialog_gone);
    win_startup.interactive = false;
    ASSERT_NE(show(), nullptr);
    data = dui_quit_dialog_data();
    XtVaGetValues(data->form, XmNwidth, &rows_width, XmNheight, &rows_height, nullptr);
    XtVaGetValues(data->scrol_list, XmNwidth, &shown_width, XmNheight, &shown_height, nullptr);
    EXPECT_EQ(shown_width, rows_width + 45);
    EXPECT_EQ(shown_height, 400);
    win_startup.interactive = true;
}

TEST_P(QuitDialog, UncheckingSaveDisablesEvalAndTheFileButtonUntilCheckedAgain)
{
    typical_world();
    ASSERT_NE(show(), nullptr);
    save_info_rec* m2 = element("m2");
    click_until(m2->save_wg, [&] { return !set(m2->save_wg); });
    EXPECT_FALSE(sensitive(m2->eval_wg));
    EXPECT_FALSE(sensitive(m2->edit_button_wg));
    EXPECT_TRUE(sensitive(m2->keep_write_access_wg));
    click_until(m2->save_wg, [&] { return set(m2->save_wg); });
    EXPECT_TRUE(sensitive(m2->eval_wg));
    EXPECT_TRUE(sensitive(m2->edit_button_wg));

    // A layer has no evaluated save, whatever "save" says.
    save_info_rec* layer = element("L1");
    click_until(layer->save_wg, [&] { return !set(layer->save_wg); });
    click_until(layer->save_wg, [&] { return set(layer->save_wg); });
    EXPECT_FALSE(sensitive(layer->eval_wg));

    // The other toggles change nothing else.
    click_until(m2->keep_write_access_wg, [&] { return set(m2->keep_write_access_wg); });
    EXPECT_TRUE(sensitive(m2->eval_wg));
    EXPECT_TRUE(set(m2->save_wg));
}

TEST_P(QuitDialog, WhileTheSettingsAskForUnevaluatedSavesEvalStaysOff)
{
    glob_system_globals().set_save_unevaluated(true);
    typical_world();
    ASSERT_NE(show(), nullptr);
    save_info_rec* m2 = element("m2");
    EXPECT_FALSE(set(m2->eval_wg)) << "a new model is saved as the settings say";
    EXPECT_TRUE(set(element("m1")->eval_wg)) << "a stored one shows how it was saved";
    EXPECT_FALSE(sensitive(element("m1")->eval_wg));
    click_until(m2->save_wg, [&] { return !set(m2->save_wg); });
    click_until(m2->save_wg, [&] { return set(m2->save_wg); });
    EXPECT_FALSE(sensitive(m2->eval_wg));
    EXPECT_TRUE(sensitive(m2->edit_button_wg));
}

bool saved_file(const char* file) { return std::filesystem::is_regular_file(quit_path(file)); }

TEST_P(QuitDialog, OkWithoutAFileForANewModelReportsItAndAChosenFileSavesIt)
{
    typical_world();
    ASSERT_NE(show(), nullptr);
    save_info_rec* m2 = element("m2");
    Mes_print_capture out;
    click_until(find_shown(g_shell, "OK"), [] { return quit_saves().size() == 2; });
    run_frame_events_until([] { return false; }, 0.3);
    EXPECT_NE(out.text().find("No file name specified to save model  m2"), std::string::npos) << out.text();
    ASSERT_FALSE(dialog_gone()) << "the dialog stays for another try";
    EXPECT_FALSE(stop_posted());
    // The model and the layer were saved into their files and their rows
    // are done; m2 can still be changed. The world's definitions carry the
    // object system's record, not one the module made: its save commands
    // refuse them, and their rows stay as they were.
    EXPECT_EQ(quit_saves(), (std::vector<std::string>{
                                "model_save m1 eval=1 keep=0 fname=data/m1.mod comment=leaving",
                                "layer_save_external L1 eval=- keep=0 fname=data/l1.mod comment=leaving"}))
        << out.text();
    EXPECT_TRUE(saved_file("data/m1.mod"));
    EXPECT_TRUE(saved_file("data/l1.mod"));
    for (const char* saved : {"m1", "L1"}) {
        save_info_rec* e = element(saved);
        EXPECT_FALSE(set(e->save_wg)) << saved;
        EXPECT_FALSE(sensitive(e->save_wg) || sensitive(e->eval_wg) || sensitive(e->keep_write_access_wg)) << saved;
        EXPECT_TRUE(e->basket_to_save->read_only) << saved << ": its save gave up the write access";
    }
    for (const char* definition : {"u1", "t1"})
        EXPECT_TRUE(set(element(definition)->save_wg) && sensitive(element(definition)->save_wg)) << definition;
    EXPECT_TRUE(set(m2->save_wg));
    EXPECT_TRUE(sensitive(m2->save_wg) && sensitive(m2->edit_button_wg));
    EXPECT_TRUE(quit_released().empty());

    // "->" asks for the file through the file-name value's input (typed
    // here): the field shows it, and the next choice starts from it.
    const uint32_t saved_codeset = loc_symbolic_name_node()->codeset;
    loc_symbolic_name_node()->codeset = att_value_text_window;
    XtAppAddTimeOut(glob_app_context, 50, type_when_waiting, new std::string("\"" + quit_path("data/m2.mod") + "\""));
    click_until(m2->edit_button_wg, [&] { return !field_text(m2->symb_name_wg).empty(); });
    loc_symbolic_name_node()->codeset = saved_codeset;
    ASSERT_FALSE(dialog_gone()) << "no Cancel while the file is chosen";
    EXPECT_TRUE(sensitive(dui_quit_dialog_data()->dialog));
    EXPECT_NE(field_text(m2->symb_name_wg).find("m2.mod"), std::string::npos) << field_text(m2->symb_name_wg);
    ASSERT_NE(dui_quit_last_symbolic_name(), nullptr);
    EXPECT_EQ(loc_symbolic_name_text(dui_quit_last_symbolic_name()), loc_symbolic_name_text(m2->symb_name));

    // Keeping write access on the new model and leaving the definitions
    // unsaved; OK now saves it and stops.
    click_until(m2->keep_write_access_wg, [&] { return set(m2->keep_write_access_wg); });
    for (const char* definition : {"u1", "t1"}) {
        save_info_rec* e = element(definition);
        // The last rows lie below the shown part: scrolled to first.
        XmScrollVisible(dui_quit_dialog_data()->scrol_list, e->save_wg, 10, 10);
        click_until(e->save_wg, [&] { return !set(e->save_wg); });
        ASSERT_FALSE(set(e->save_wg)) << definition;
    }
    click_until(find_shown(g_shell, "OK"), dialog_gone);
    const std::vector<std::string> saves = quit_saves();
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(saves[2], "model_save m2 eval=1 keep=1 fname=data/m2.mod comment=leaving");
    EXPECT_TRUE(saved_file("data/m2.mod"));
    EXPECT_FALSE(dbm_global_basket()->find_object_by_name("m2")->get_user_rec()->read_only)
        << "m2 keeps its write access";
    EXPECT_TRUE(stop_posted());
    // Every stored element that neither was saved nor keeps write access is
    // given back.
    EXPECT_EQ(quit_released(), (std::vector<std::string>{"data/u1.uda uda", "data/t1.udo udot"}));
}

TEST_P(QuitDialog, AFailingSaveKeepsItsRowChangeableAndTheNextOkStopsWithoutIt)
{
    // The first model's folder is not there: its file cannot be written.
    quit_model("m1", "missing/m1.mod");
    quit_model("m3", "data/m3.mod");
    ASSERT_NE(show(), nullptr);
    save_info_rec* m1 = element("m1");
    save_info_rec* m3 = element("m3");
    click_until(find_shown(g_shell, "OK"), [] { return quit_saves().size() == 1; });
    run_frame_events_until([] { return false; }, 0.3);
    ASSERT_FALSE(dialog_gone());
    EXPECT_TRUE(set(m1->save_wg) && sensitive(m1->save_wg) && sensitive(m1->eval_wg));
    EXPECT_FALSE(sensitive(m3->save_wg));
    EXPECT_EQ(dbm_get_active_basket()->action_count(), 1u) << "only the closed save stays in the model";
    EXPECT_EQ(quit_saves(),
              (std::vector<std::string>{"model_save m3 eval=0 keep=0 fname=data/m3.mod comment=leaving"}));
    EXPECT_TRUE(saved_file("data/m3.mod"));
    EXPECT_FALSE(std::filesystem::exists(quit_path("missing")));

    // Not saving it after all: the next OK saves nothing more and gives the
    // reservation back.
    click_until(m1->save_wg, [&] { return !set(m1->save_wg); });
    click_until(find_shown(g_shell, "OK"), dialog_gone);
    EXPECT_EQ(quit_saves().size(), 1u);
    EXPECT_TRUE(stop_posted());
    EXPECT_EQ(quit_released(), (std::vector<std::string>{"missing/m1.mod model"}));
}

TEST_P(QuitDialog, ExitGivesBackEveryReservationNotKeptAndSavesNothing)
{
    typical_world();
    ASSERT_NE(show(), nullptr);
    save_info_rec* layer = element("L1");
    click_until(layer->keep_write_access_wg, [&] { return set(layer->keep_write_access_wg); });
    click_until(find_shown(g_shell, "Exit"), dialog_gone);
    EXPECT_TRUE(quit_saves().empty());
    EXPECT_TRUE(stop_posted());
    // m2 has no file yet; the layer keeps its write access.
    EXPECT_EQ(quit_released(),
              (std::vector<std::string>{"data/m1.mod model", "data/u1.uda uda", "data/t1.udo udot"}));
}

TEST_P(QuitDialog, CancelGoesBackToWorkAndTheNextDialogOpensWhereItWasLeft)
{
    typical_world();
    Widget ok = show();
    ASSERT_NE(ok, nullptr);
    // Asking again while it is up shows the same dialog.
    traverse_data_rec* first = dui_quit_dialog_data();
    quit_application();
    EXPECT_EQ(dui_quit_dialog_data(), first);

    Widget shell = shell_of(ok);
    XMoveWindow(XtDisplay(shell), XtWindow(shell), 310, 230);
    XSync(XtDisplay(shell), False);
    run_frame_events_until([&] {
        Position x = 0, y = 0;
        XtVaGetValues(shell, XmNx, &x, XmNy, &y, nullptr);
        return x == 310 && y == 230;
    });
    click_until(find_shown(g_shell, "Cancel"), dialog_gone);
    EXPECT_FALSE(stop_posted());
    EXPECT_TRUE(quit_saves().empty());
    EXPECT_TRUE(quit_released().empty());
    int16_t x = 0, y = 0;
    dui_quit_remembered_position(&x, &y);
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 230);

    ok = show();
    ASSERT_NE(ok, nullptr);
    Position sx = 0, sy = 0;
    XtVaGetValues(shell_of(ok), XmNx, &sx, XmNy, &sy, nullptr);
    EXPECT_EQ(sx, 310);
    EXPECT_EQ(sy, 230);
    // The window manager's close is Cancel too.
    close_by_window_manager(ok);
    run_frame_events_until(dialog_gone);
    EXPECT_TRUE(dialog_gone());
    EXPECT_FALSE(stop_posted());
}

// The dialog holds its elements while the program goes on: a model closed
// meanwhile (as the module's close frees it) must not be saved, and one
// made meanwhile must be offered before the program stops. The first OK
// after the change renews the rows and saves nothing; the rows that stay
// keep what they were set to.
TEST_P(QuitDialog, ElementsThatWentOrCameWhileTheDialogWasUpRenewItsRowsBeforeAnythingIsSaved)
{
    typical_world();
    ASSERT_NE(show(), nullptr);
    save_info_rec* u1 = element("u1");
    click_until(u1->save_wg, [&] { return !set(u1->save_wg); });
    save_info_rec* layer = element("L1");
    click_until(layer->keep_write_access_wg, [&] { return set(layer->keep_write_access_wg); });

    Zor_object* m2 = dbm_global_basket()->find_object_by_name("m2");
    ASSERT_NE(m2, nullptr);
    m2->set_deleted();
    dbm_free_object(m2, 1);
    quit_model("m4", "data/m4.mod");

    click_until(find_shown(g_shell, "OK"), [] { return element("m4") != nullptr; });
    ASSERT_FALSE(dialog_gone());
    EXPECT_EQ(quit_list_text(dui_quit_dialog_data()->save_list), "model m1, model m4, layer L1, uda u1, udot t1");
    EXPECT_TRUE(quit_saves().empty());
    EXPECT_FALSE(stop_posted());
    EXPECT_FALSE(set(element("u1")->save_wg)) << "carried from the row before";
    EXPECT_TRUE(set(element("L1")->keep_write_access_wg)) << "carried from the row before";
    EXPECT_TRUE(set(element("m4")->save_wg));

    // Asked again with nothing changed, the same dialog comes up.
    traverse_data_rec* renewed = dui_quit_dialog_data();
    quit_application();
    EXPECT_EQ(dui_quit_dialog_data(), renewed);

    // The next OK saves what the rows say.
    click_until(find_shown(g_shell, "OK"), [] { return quit_saves().size() == 3; });
    EXPECT_EQ(quit_saves(), (std::vector<std::string>{
                                "model_save m1 eval=1 keep=0 fname=data/m1.mod comment=leaving",
                                "model_save m4 eval=0 keep=0 fname=data/m4.mod comment=leaving",
                                "layer_save_external L1 eval=- keep=1 fname=data/l1.mod comment=leaving"}));
}

// Everything the dialog offered went while it was up: its Exit stops the
// program without giving anything back.
TEST_P(QuitDialog, ExitAfterEveryElementWentStopsWithoutTouchingThem)
{
    Zor_object* only = quit_model("m1", "data/m1.mod");
    ASSERT_NE(show(), nullptr);
    only->set_deleted();
    dbm_free_object(only, 1);
    // The active model now, not offered.
    quit_model("ro", "data/ro.mod")->get_user_rec()->read_only = true;
    click_until(find_shown(g_shell, "Exit"), dialog_gone);
    EXPECT_TRUE(stop_posted());
    EXPECT_TRUE(quit_released().empty());
}

INSTANTIATE_TEST_SUITE_P(Depths, QuitDialog, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
