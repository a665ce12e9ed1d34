// Simple value input on the test X servers (depth 24 and 8): the frame's
// text window shows the prompt and takes the answer (posted as its Return
// posts it, and typed with xdotool), value events, picks, the value forms
// with Cancel, the window manager's close and their remembered positions,
// the interpreter's read and its error popup.

#include <gtest/gtest.h>

#include "dia_test_picks.h"
#include "dia_test_display.h"
#include "dia_test_events.h"
#include "dia_test_text.h"
#include "geo_schema.h"
#include "popups_gui_support.h"

#include "dialog/dia_value.h"
#include "dialog/dialog.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "forms/forms_classes.h"
#include "frame_popups/for_popups.h"
#include "frame/eve_messages.h"
#include "frame/vp_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"
#include "frame_connect/frame_connect.h"
#include "kex/kex_error.h"
#include "kex/kex_host.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Label.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The basic module's text events as the frame's text window makes them.
// Picks carry fixed coordinates here.
// A text value with a small area of its own in the form.
class Area_text : public Geo_text {
public:
    void* COMBINABLE_FORM(void* form, void* ok, void* second_ok) override
    {
        got_ok = static_cast<Widget>(ok);
        got_second_ok = static_cast<Widget>(second_ok);
        return XtVaCreateManagedWidget("area", xmLabelWidgetClass, static_cast<Widget>(form), nullptr);
    }
    Widget got_ok = nullptr;
    Widget got_second_ok = nullptr;
};

// A real that records the coordinates a pick gave it.
class Picked_real : public Geo_real {
public:
    zor_boolean READ_WW(const void* first, const void* second) override
    {
        const auto* a = static_cast<const zor_viewport_coord*>(first);
        const auto* b = static_cast<const zor_viewport_coord*>(second);
        picked = {a->x, a->y, b->x, b->y};
        return true;
    }
    std::vector<double> picked;
};

struct Text_window_content {
    bool any = false;
    std::string prompt, text;
};
Text_window_content text_window()
{
    char prompt[256] = {}, text[256] = {};
    zor_boolean input = false;
    Text_window_content c;
    c.any = glob_win_tw->get_text(prompt, text, &input);
    c.prompt = prompt;
    c.text = text;
    return c;
}

class ValueInputGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        g_display = dia_test_use_display(GetParam());
        if (g_display.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        geo_build_schema();
        frame_install_events(&events, "test");
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, dia_test_make_text_window, nullptr));
        g_context = glob_app_context;
        g_shell = glob_app_shell;
        for_init(glob_main_widget, nullptr, nullptr, glob_app_context, false);
        dia_install_interfaces();
        dia_clear_input_mask();
    }
    void TearDown() override
    {
        dia_accept_event();
        dia_clear_input_mask();
        dia_uninstall_interfaces();
        frame_install_events(nullptr, nullptr);
    }

    static bool mask_is_clear()
    {
        zor_event_mask mask;
        dia_get_input_mask(&mask);
        for (uint32_t w : mask.words)
            if (w != 0)
                return false;
        return true;
    }

    // Sets the attributes of a value node for one case.
    struct Attributes {
        Attributes(zor_node_rec* n, uint32_t set) : node(n), saved(n->codeset) { n->codeset = set; }
        ~Attributes() { node->codeset = saved; }
        zor_node_rec* node;
        uint32_t saved;
    };

    Text_events events;
};

TEST_P(ValueInputGui, ATypedExpressionIsEvaluatedIntoTheValueAndTheTextWindowIsGivenBack)
{
    glob_win_tw->set_text("Before : ", "x", false);
    Geo_real value;
    value.v = 2.5;
    dia_test_post_text("3*4");
    zor_boolean ok = false;
    dia_sub_select_simple_value(geo().v_real, &value, &ok, "Length", true);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.v, 12);
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(mask_is_clear());
    const Text_window_content after = text_window();
    EXPECT_EQ(after.prompt, "Before : ");
    EXPECT_EQ(after.text, "x");

    // What the input shows while it waits: the prompt and the current value.
    const Zor_dynstring shown =
        dia_show_value_prompt(geo().v_real, &value, true, nullptr, false, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(shown, "12.0");
    EXPECT_EQ(text_window().prompt, "real : ");
    EXPECT_EQ(text_window().text, "12.0");

    // A text with "@", backslashes and quotes is shown so that confirming
    // it unchanged gives the same text back.
    Attributes text_window_only(geo().v_text, att_value_text_window);
    Geo_text text;
    text.text = "a@b\\c \"q\" \\\"";
    const std::string original = text.text;
    dia_show_value_prompt(geo().v_text, &text, true, nullptr, false, nullptr, nullptr, "Name", true);
    EXPECT_EQ(text_window().prompt, "Name : ");
    const std::string default_text = text_window().text;
    EXPECT_NE(default_text.find("@@"), std::string::npos) << default_text;
    dia_test_post_text(default_text);
    text.text.clear();
    dia_sub_select_simple_value(geo().v_text, &text, &ok, nullptr, false);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text.text, original);
}

TEST_P(ValueInputGui, TextThatDoesNotEvaluateIsReportedAndTheValueStays)
{
    Geo_real value;
    value.v = 5;
    dia_test_post_text("1 +");
    // The interpreter's syntax error comes in the dialog's error box first.
    bool boxed = false;
    when_shown("Cancel", [&](Widget go_on) {
        boxed = true;
        click(go_on);
    });
    zor_boolean ok = true;
    Mes_print_capture out;
    dia_sub_select_simple_value(geo().v_real, &value, &ok, nullptr, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value.v, 5);
    EXPECT_TRUE(boxed);
    EXPECT_NE(out.text().find("Invalid text input"), std::string::npos) << out.text();
    EXPECT_FALSE(dia_has_event());
    EXPECT_FALSE(text_window().any);
}

TEST_P(ValueInputGui, ControlCharactersReachTheEvaluatorAsCodes)
{
    // A tab inside a string literal arrives as "@009" and reads back as a tab.
    Geo_text value;
    Attributes text_window_only(geo().v_text, att_value_text_window);
    dia_test_post_text("\"a\tb\"");
    zor_boolean ok = false;
    dia_sub_select_simple_value(geo().v_text, &value, &ok, nullptr, false);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.text, "a\tb");
}

TEST_P(ValueInputGui, ATextIsTakenAsTypedUnlessItIsQuoted)
{
    // The text window offers an empty text as "" with the cursor between
    // the quotes; what the user types lands there, or replaces it.
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"Plate", "Plate"},
        {"\"Plate\"", "Plate"},
        {"\"\"Plate\"\"", "Plate"}, // quotes typed between the offered ones
        {"\"\"Plate", "Plate"},       // typed after them
        {"\"\"\"Plate\"", "Plate"},
        {"Ra 3.2", "Ra 3.2"},
        {"1/2", "1/2"},
        {"10-2", "10-2"},
        {"pi", "pi"},
        {"\"Ra \" + \"3.2\"", "Ra 3.2"},
        {"", ""},
    };
    Attributes text_window_only(geo().v_text, att_value_text_window);
    for (const auto& c : cases) {
        Geo_text value;
        value.text = "before";
        dia_test_post_text(c.typed);
        zor_boolean ok = false;
        Mes_print_capture out;
        dia_sub_select_simple_value(geo().v_text, &value, &ok, nullptr, false);
        EXPECT_TRUE(ok) << c.typed;
        EXPECT_EQ(value.text, c.text) << c.typed;
        EXPECT_EQ(out.text().find("Invalid text input"), std::string::npos) << c.typed << "\n" << out.text();
    }
    // A quoted line is an expression still: a wrong one is reported.
    Geo_text value;
    value.text = "before";
    dia_test_post_text("\"Plate\" +");
    when_shown("Cancel", [&](Widget go_on) { click(go_on); });
    zor_boolean ok = true;
    Mes_print_capture out;
    dia_sub_select_simple_value(geo().v_text, &value, &ok, nullptr, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value.text, "before");
    EXPECT_NE(out.text().find("Invalid text input"), std::string::npos) << out.text();
}

TEST_P(ValueInputGui, AValueEventForAnotherNodeStaysPendingOneForTheValuesNodeIsTaken)
{
    Geo_real value;
    value.v = 1;
    Zor_event* other = dbm_new_event(geo().e_value);
    auto* carried_text = new Geo_text;
    carried_text->text = "not a real";
    other->set_value(carried_text);
    eve_own_message(other);
    zor_boolean ok = true;
    dia_sub_select_simple_value(geo().v_real, &value, &ok, nullptr, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value.v, 1);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event(), other);
    dia_accept_event();
    EXPECT_TRUE(mask_is_clear());

    Zor_event* mine = dbm_new_event(geo().e_value);
    auto* carried = new Geo_real;
    carried->v = 7;
    mine->set_value(carried);
    eve_own_message(mine);
    dia_sub_select_simple_value(geo().v_real, &value, &ok, nullptr, false);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.v, 7);
    EXPECT_FALSE(dia_has_event());
}

TEST_P(ValueInputGui, APickInTheWorkingWindowIsReadByTheValue)
{
    Attributes working_window(geo().v_real, att_value_working_window);
    Picked_real value;
    eve_own_message(dia_test_pick_event(geo().e_select, {1, 2, nullptr}, {3, 4, nullptr}));
    zor_boolean ok = false;
    dia_sub_select_simple_value(geo().v_real, &value, &ok, nullptr, false);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.picked, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_FALSE(dia_has_event());

    // A text event is no answer to a value that cannot be typed: it stays
    // for the outer dialog that admitted it.
    dia_add_input_mask(geo().e_text);
    dia_test_post_text("9");
    dia_sub_select_simple_value(geo().v_real, &value, &ok, nullptr, false);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(dia_has_event());
}

TEST_P(ValueInputGui, AValueThatCanBeTypedGetsNoForm)
{
    Attributes both(geo().v_text, att_value_text_window | att_value_combinable_form);
    Area_text value;
    dia_test_post_text("\"typed\"");
    zor_boolean ok = false;
    dia_sub_select_simple_value(geo().v_text, &value, &ok, nullptr, false);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.text, "typed");
    EXPECT_EQ(value.got_ok, nullptr); // COMBINABLE_FORM never ran
}

TEST_P(ValueInputGui, CancelAndTheWindowManagersCloseEndTheFormWhichReopensWhereItWasLeft)
{
    Attributes form_only(geo().v_text, att_value_combinable_form);
    int32_t* remembered = dia_node_form_position(geo().v_text);
    ASSERT_NE(remembered, nullptr);
    remembered[0] = remembered[1] = -1;
    int ox = 0, oy = 0;
    glob_win_gw->get_screen_position(&ox, &oy);

    Area_text value;
    value.text = "kept";
    Position first_x = -1, first_y = -1;
    bool in_shell_list = false;
    when_shown("area", [&](Widget area) {
        XtVaGetValues(shell_of(area), XmNx, &first_x, XmNy, &first_y, nullptr);
        in_shell_list = shell_list_contains(shell_of(area));
        EXPECT_TRUE(dia_value_form_open_for(geo().v_text));
        // The user drags the form away before pressing Cancel.
        XMoveWindow(XtDisplay(area), XtWindow(shell_of(area)), 300, 220);
        XSync(XtDisplay(area), False);
        when_shown("Cancel", [](Widget cancel) { click(cancel); });
    });
    zor_boolean ok = true;
    dia_sub_select_simple_value(geo().v_text, &value, &ok, "Name", false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value.text, "kept");
    EXPECT_EQ(first_x, ox + 15);
    EXPECT_EQ(first_y, oy + 40);
    EXPECT_TRUE(in_shell_list);
    EXPECT_NE(value.got_second_ok, nullptr);
    EXPECT_EQ(remembered[0], 300);
    EXPECT_EQ(remembered[1], 220);
    EXPECT_FALSE(dia_value_form_open_for(geo().v_text));
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(mask_is_clear());

    // The second form opens where the first was left; the window manager's
    // close ends it like Cancel.
    Position second_x = -1, second_y = -1;
    int shells_while_shown = -1;
    when_shown("area", [&](Widget area) {
        XtVaGetValues(shell_of(area), XmNx, &second_x, XmNy, &second_y, nullptr);
        shells_while_shown = shell_list_count();
        close_by_window_manager(area);
    });
    const int shells_before = shell_list_count();
    dia_sub_select_simple_value(geo().v_text, &value, &ok, nullptr, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(second_x, 300);
    EXPECT_EQ(second_y, 220);
    EXPECT_EQ(shells_while_shown, shells_before + 1);
    EXPECT_EQ(shell_list_count(), shells_before);
    EXPECT_FALSE(dia_has_event());
}

TEST_P(ValueInputGui, AFormClosedByAProgramDuringTheWaitIsNotTouchedAgain)
{
    Attributes form_only(geo().v_text, att_value_combinable_form);
    Area_text value;
    when_shown("area", [](Widget area) {
        XtDestroyWidget(shell_of(area));
        dia_cancel_form_cb(nullptr, nullptr, nullptr);
    });
    zor_boolean ok = true;
    dia_sub_select_simple_value(geo().v_text, &value, &ok, nullptr, false);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(dia_value_form_open_for(geo().v_text));
    EXPECT_FALSE(dia_has_event());
    EXPECT_EQ(dia_current_form(), nullptr);
    dia_clear_default_button(); // nothing left to reach
}

TEST_P(ValueInputGui, AParameterFormIsTheValuesFormKeptAtTheParameter)
{
    Attributes form_only(geo().v_real, att_value_combinable_form);
    zor_node_rec* x = geo().par(geo().a_point_xy, "x");
    // A parameter node remembers its forms in its spec record.
    Zor_par_node_spec spec(nullptr);
    Zor_node_spec* saved_spec = x->special;
    x->special = &spec;
    int32_t* at_par = dia_node_form_position(x);
    int32_t* at_value = dia_node_form_position(geo().v_real);
    ASSERT_NE(at_par, nullptr);
    at_par[0] = at_par[1] = -1;
    int ox = 0, oy = 0;
    glob_win_gw->get_screen_position(&ox, &oy);
    Geo_real value;
    Widget form = dia_create_par_value_form(x, &value, nullptr, true, nullptr, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(shell_list_contains(shell_of(form)));
    EXPECT_EQ(at_par[0], ox + 15);
    EXPECT_EQ(at_par[1], oy + 40);
    EXPECT_EQ(at_value[0], -1); // the value node keeps its own
    Dimension width = 0;
    XtVaGetValues(form, XmNwidth, &width, nullptr);
    EXPECT_GE(width, 6 * 1 + 30);
    XtVaSetValues(shell_of(form), XmNx, Position(250), XmNy, Position(260), nullptr);
    dia_close_form(form, x);
    EXPECT_EQ(at_par[0], 250);
    EXPECT_EQ(at_par[1], 260);
    EXPECT_EQ(at_value[0], -1);
    x->special = saved_spec;
}

TEST_P(ValueInputGui, TheInterpretersReadShowsPromptAndDefaultAndTakesTheTypedText)
{
    char shown_only[] = "Name|bob";
    dia_kex_read_function(shown_only, nullptr);
    EXPECT_STREQ(shown_only, "Name|bob");
    EXPECT_EQ(text_window().prompt, "Name");
    EXPECT_EQ(text_window().text, "bob");

    std::vector<char> answer(kex_read_buffer_size, 'z');
    char argument[] = "Radius|12";
    dia_test_post_text("hello");
    dia_kex_read_function(argument, answer.data());
    EXPECT_STREQ(answer.data(), "hello");
    EXPECT_STREQ(argument, "Radius|12");
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(mask_is_clear());

    // An answer longer than the buffer is cut to fit: longer than the
    // module's text line holds, so a text of geo's in its text event.
    Zor_event* long_answer = dbm_new_event(geo().e_text);
    auto* long_text = new Geo_text;
    long_text->text = std::string(kex_read_buffer_size + 100, 'y');
    long_answer->set_value(long_text);
    eve_own_message(long_answer);
    dia_kex_read_function(argument, answer.data());
    EXPECT_EQ(std::strlen(answer.data()), std::size_t(kex_read_buffer_size - 1));

    // Through the interpreter's host, as a KEX read calls it.
    dia_test_post_text("world");
    std::vector<char> host_answer(kex_read_buffer_size, '\0');
    char plain[] = "Say";
    kex_host().read(plain, host_answer.data());
    EXPECT_STREQ(host_answer.data(), "world");
}

TEST_P(ValueInputGui, TheTextTypedIntoTheRealTextWindowIsTheAnswer)
{
    // Typed with real key presses: the input gave the field the focus and
    // selected the current value, which the typing replaces.
    when_shown("text_line", [](Widget) { run_tool("xdotool type --delay 20 '6*7' && xdotool key Return"); });
    // Should the typing go astray, a value for another node ends the wait.
    XtAppAddTimeOut(glob_app_context, 10000, [](XtPointer, XtIntervalId*) {
        Zor_event* stray = dbm_new_event(geo().e_value);
        stray->set_value(new Geo_text);
        eve_own_message(stray);
    }, nullptr);
    Geo_real value;
    zor_boolean ok = false;
    dia_sub_select_simple_value(geo().v_real, &value, &ok, "Answer", true);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.v, 42);
}

TEST_P(ValueInputGui, AStringReadKeepsAtMostTheMaximumLength)
{
    char buffer[8] = "dflt";
    dia_test_post_text("\"abcdef\"");
    zor_boolean ok = false;
    dia_read_string_value("Code : ", buffer, 3, &ok);
    EXPECT_TRUE(ok);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_FALSE(text_window().any);
    EXPECT_TRUE(mask_is_clear());

    // The default is shown as a string literal; a number is no string.
    when_shown("text_line", [](Widget) {
        EXPECT_EQ(text_window().prompt, "Code : ");
        EXPECT_EQ(text_window().text, "\"abc\"");
        dia_test_post_text("12");
    });
    dia_read_string_value("Code : ", buffer, 7, &ok);
    EXPECT_FALSE(ok);
    EXPECT_STREQ(buffer, "abc");
}

TEST_P(ValueInputGui, AnErrorOfAProgramFileIsPrintedAndShownWithContinueAndStop)
{
    // A "[" of the message is text, not a button.
    when_shown("Stop", [](Widget stop) { click(stop); });
    Mes_print_capture out;
    EXPECT_EQ(kex_host().error_output("/tmp/q.kex", 4, "Index out of range", "a[1]", true, 1), 2);
    EXPECT_EQ(out.text(), "+++ /tmp/q.kex --- line 4 +++\n\nIndex out of range a[1]\n");

    when_shown("Continue", [](Widget go_on) { click(go_on); });
    EXPECT_EQ(kex_host().error_output("/tmp/q.kex", 5, "Again", "", true, 1), 1);
}

TEST_P(ValueInputGui, AChoiceMessageAnswersTheButtonPressedAndTakesItsArgument)
{
    const zor_boolean batch = fut_batch;
    fut_batch = false;
    // The argument names the first button.
    when_shown("Both", click);
    EXPECT_EQ(dia_popup_choice_message(nullptr, 7, MES_QUESTION, "Keep which?[%s][No]", "Both"), 1);
    when_shown("No", click);
    EXPECT_EQ(dia_popup_choice_message(nullptr, 7, MES_QUESTION, "Keep which?[%s][No]", "Both"), 2);
    // A value without any input method asks its question in the same popup.
    Geo_text value;
    value.text = "kept";
    zor_boolean ok = true;
    bool asked = false;
    when_shown("OK", [&](Widget w) {
        asked = true;
        click(w);
    });
    dia_sub_select_simple_value(geo().v_text, &value, &ok, nullptr, false);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value.text, "kept");
    fut_batch = batch;
}

INSTANTIATE_TEST_SUITE_P(Depths, ValueInputGui, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
