// Simple value input without a display: the two quotings of the text
// window, the prompt rule, the placement of forms, the interpreter's read
// and error output in batch mode.

#include <gtest/gtest.h>

#include "geo_schema.h"

#include "dialog/dia_value.h"
#include "dialog/dialog.h"

#include "kex/kex_error.h"
#include "kex/kex_host.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <string>

namespace {

// The "<" already in the string shows that the quoting appends to its target instead of replacing
// the content.
std::string quoted(const char* text, bool for_display)
{
    Zor_dynstring out("<");
    dia_quote_text(&out, text, for_display);
    return out.content();
}

TEST(ValueQuoting, ControlBytesBecomeCodesForEvaluationAndEscapesAreDoubledForDisplay)
{
    struct Case {
        const char* text;
        bool for_display;
        const char* expected;
    };
    // For evaluation a control byte becomes "@" and three decimal digits: tab is 9, so "@009", and
    // 0x16 is 22, so "@022". 0x17, which is 23, already passes unchanged. For display "@" and
    // backslashes are doubled instead, and a tab stays.
    const Case cases[] = {
        {"a\tb\nc", false, "<a@009b@010c"},
        {"\x01\x16\x17 ", false, "<@001@022\x17 "},
        {"@ \\ \"\xe9", false, "<@ \\ \"\xe9"}, // nothing else changes, bytes above 127 neither
        {"a@b", true, "<a@@b"},
        {"c:\\dir", true, "<c:\\\\dir"},
        {"say \\\"hi\\\"", true, "<say \\\"hi\\\""}, // a backslash before a quote stays single
        {"end\\", true, "<end\\\\"},
        {"\t", true, "<\t"},
        {"", true, "<"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quoted(c.text, c.for_display), c.expected) << c.text << " display " << c.for_display;
    // A null text appends nothing, not even to a target that already has content.
    Zor_dynstring untouched("x");
    dia_quote_text(&untouched, nullptr, true);
    EXPECT_EQ(untouched, "x");
}

TEST(ValueForms, TheFirstFormOpensBelowRightOfTheWorkingWindowLaterOnesWhereTheyWereLeft)
{
    struct Case {
        // The remembered position, the origin of the working window, and the expected place.
        int x, y, ox, oy, px, py;
    };
    // An x of -1 means not placed yet: the form goes 15 right of and 40 below the origin, so
    // 100,200 gives 115,240. Any other x listed here returns the remembered pair as it is,
    // including 0,0.
    const Case cases[] = {
        {-1, -1, 0, 0, 15, 40},
        {-1, -1, 100, 200, 115, 240},
        {-1, 77, 100, 200, 115, 240}, // only x tells that no form was placed
        {300, -1, 100, 200, 300, -1}, // y is not tested
        {0, 0, 100, 200, 0, 0},
        {512, 384, 100, 200, 512, 384},
    };
    for (const Case& c : cases) {
        int px = 0, py = 0;
        dia_form_place(c.x, c.y, c.ox, c.oy, &px, &py);
        EXPECT_EQ(px, c.px) << c.x << "," << c.y;
        EXPECT_EQ(py, c.py) << c.x << "," << c.y;
    }
}

TEST(ValueForms, AParameterFormIsWidenedToItsTitleUnlessItReportsTenPixelsOrLess)
{
    struct Case {
        int width, title_length, expected;
    };
    // The title needs 6 pixels a byte plus 30: 20 bytes give 150, and an empty title still gives
    // 30, so a width of 11 grows to 30. From 10 downwards the width is returned untouched.
    const Case cases[] = {
        {100, 20, 150}, // a 20-byte title needs 150
        {149, 20, 150},
        {150, 20, 150},
        {400, 20, 400},
        {11, 0, 30},
        {10, 20, 10},
        {0, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dia_par_form_width(c.width, c.title_length), c.expected) << c.width << " " << c.title_length;
}

TEST(ValueForms, OnlyTheKindsThatKeepAPositionGiveOne)
{
    const Geo_schema& s = geo();
    // The result points at two adjacent integers, x then y, inside the node's own record. Writing
    // through it changes what the node remembers; -1 marks a form not yet placed.
    int32_t* value = dia_node_form_position(s.v_real);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value[0], -1);
    EXPECT_EQ(value[1], -1);
    EXPECT_EQ(dia_node_form_position(s.o_point), &dbm_object_spec(s.o_point)->form_x_pos);
    EXPECT_EQ(dia_node_form_position(s.a_point_xy), &dbm_action_spec(s.a_point_xy)->form_x_pos);
    EXPECT_EQ(dia_node_form_position(s.e_ping), nullptr); // an event
    EXPECT_EQ(dia_node_form_position(s.geo), nullptr);    // an application
    EXPECT_EQ(dia_node_form_position(nullptr), nullptr);
}

TEST(ValuePrompt, TitleValueNameOrTheErrorOfAKindWithoutPrompt)
{
    const Geo_schema& s = geo();
    // The title is used only when it is given and the last argument is true; otherwise the prompt
    // falls back to the node's name.
    EXPECT_EQ(dia_value_prompt_text(s.v_real, nullptr, false, nullptr, nullptr, "Length", true), "Length : ");
    EXPECT_EQ(dia_value_prompt_text(s.v_real, nullptr, false, nullptr, nullptr, "Length", false), "real : ");
    EXPECT_EQ(dia_value_prompt_text(s.v_real, nullptr, false, nullptr, nullptr, nullptr, true), "real : ");
    // 400 bytes and the " : " would make 403; the prompt is cut to 255.
    const std::string very_long(400, 'p');
    EXPECT_EQ(dia_value_prompt_text(s.v_real, nullptr, false, nullptr, nullptr, very_long.c_str(), true).size(),
              255u);
    Mes_print_capture out;
    EXPECT_EQ(dia_value_prompt_text(s.e_ping, nullptr, false, nullptr, nullptr, nullptr, false), "");
    EXPECT_NE(out.text().find("No valid 'node'"), std::string::npos) << out.text();
}

TEST(ValueInput, WithoutAnInputMethodTheValueStaysAndTheQuestionIsReported)
{
    const Geo_schema& s = geo();
    Geo_text value;
    value.text = "kept";
    // Starts as true so that the false below must have been written by the call.
    zor_boolean ok = true;
    zor_event_mask before;
    // Starts from an empty mask, so the comparison at the end shows that the input left no event
    // admitted behind.
    dia_clear_input_mask();
    dia_get_input_mask(&before);
    Mes_print_capture out;
    dia_sub_select_simple_value(s.v_text, &value, &ok, nullptr, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value.text, "kept");
    EXPECT_NE(out.text().find("No input method is available to modify this value [OK]"), std::string::npos)
        << out.text();
    zor_event_mask after;
    dia_get_input_mask(&after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST(KexHost, TheReadFunctionLeavesTheCallersPromptAsItIs)
{
    // A writable array, since the function takes a plain char pointer. The "|" parts the prompt
    // from its default; if it is overwritten to split the two, it must be put back.
    char argument[] = "Radius|12.5";
    dia_kex_read_function(argument, nullptr);
    EXPECT_STREQ(argument, "Radius|12.5");
}

TEST(KexHost, AnErrorOfAProgramFilePrintsItsHeaderInBatchAndAMemoryProgramOnlyShows)
{
    // The batch switch is global, so its value is saved here and restored at the end for the tests
    // that follow.
    const zor_boolean batch = fut_batch;
    fut_batch = true;
    {
        Mes_print_capture out;
        dia_kex_error_output("/tmp/p.kex", 7, "Unknown identifier", "'x'", true, 1);
        EXPECT_EQ(out.text(), "+++ /tmp/p.kex --- line 7 +++\n\nUnknown identifier 'x'\n");
    }
    {
        Mes_print_capture out;
        dia_kex_error_output("_memory_", 3, "Syntax error", "near )", true, 1);
        // Nothing is printed for a program in memory, even in batch mode, though the header
        // function below still builds its text, without file and line.
        EXPECT_EQ(out.text(), "");
    }
    EXPECT_EQ(dia_kex_error_header("_memory_", 3, "Syntax error", "near )"), "Syntax error near )\n");
    // Null message and detail count as empty, which leaves only the space that separates them.
    EXPECT_EQ(dia_kex_error_header("a.kex", 0, nullptr, nullptr), "+++ a.kex --- line 0 +++\n\n \n");
    fut_batch = batch;
}

TEST(KexHost, TheDialogsInterfacesPutTheReadAndErrorOutputIntoTheInterpreter)
{
    const zor_boolean batch = fut_batch;
    fut_batch = true;
    dia_install_interfaces();
    {
        Mes_print_capture out;
        kex_host().error_output("f.kex", 2, "m", "d", false, 1);
        EXPECT_EQ(out.text(), "+++ f.kex --- line 2 +++\n\nm d\n");
    }
    dia_uninstall_interfaces();
    {
        Mes_print_capture out;
        // The interpreter's error output can still be called after the uninstall; the missing
        // "+++" shows that the dialog's version is no longer behind it.
        kex_host().error_output("f.kex", 2, "m", "d", false, 1);
        EXPECT_EQ(out.text().find("+++"), std::string::npos) << out.text();
    }
    fut_batch = batch;
}

} // namespace
