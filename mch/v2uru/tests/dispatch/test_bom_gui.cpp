// Parts lists made by clicks on the test X servers (depth 8 and 24): five
// balloons of three parts, the command from the output group, the summing
// mode, the line definition the dialog offers, the start point and the
// balloons picked; the list shows one row a part with its summed quantity
// and the command is journalled with what was picked. A line definition
// asking for more than the list gives: its parameter asked, cancelled and
// typed.

#include "../core/bom_programs.h"
#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

const char* const program = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
function bal(p, i, q, x, y)
  return (symbol_balloon({{1, 0}, "bal_circle"}, p, i, q, {}, pt(x, y), posball_absolute({8, 8}), 3.5))
end
b1 = bal("2", "Bolt", "2", 10, 10)
b2 = bal("1", "Plate", "1", 30, 10)
b3 = bal("2", "Bolt", "3", 50, 10)
b4 = bal("3", "Nut", "4", 70, 10)
b5 = bal("2", "Bolt", "1", 90, 10)
s = pt(0, 100)
name(s, "start")
`done` nl
)kex";

using V2uru_bom_gui = V2uru_click_gui;

TEST_P(V2uru_bom_gui, ASummedPartsListMadeByClicksShowsARowAPartWithItsQuantity)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    // The second menu, ag_output, part_to_list, the mode "sum"; the file
    // dialog offers the shipped line definition: OK.
    click(display, window, 585, 94);
    click(display, window, 585, 327);
    click(display, window, 646, 240);
    click(display, window, 768, 153);
    click(display, window, 125, 416);
    // The start point, then each balloon at the top of its circle, and the
    // end of the picks.
    click(display, window, 49, 316);
    for (const int x : {121, 201, 281, 361, 441})
        click(display, window, x, 627);
    click(display, window, 707, 269);
    const gui::Image made = viewport(display, window);
    EXPECT_TRUE(gui::matches_reference(made, std::string(ZOR_TEST_DATA) + "/references/bom_sum_clicked.png",
                                       "bom_sum_clicked_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
    engine_.terminate();
    const std::string journal = gui::read_file("session.kex");
    EXPECT_TRUE(std::regex_search(
            journal, std::regex(R"(= part_to_list \("sum", "#/symbols/bomline.uda", e_\d+, \{e_\d+, e_\d+, e_\d+, e_\d+, e_\d+\}\)\n)")))
        << journal;
}

// A line definition with a parameter of its own ("note", a text the row
// shows) beside the place and the balloon, and its header (a rule).
const std::string note_definitions = std::string(bom_definition_functions) + R"kex(function label(p, s)
  return (text_absolute("Helvetica", search_obj("italic_angle", model()), search_obj("text_prop", model()), "mnone", "beginv", s, p, length_absolute(5)))
end
function seg(a, b)
  return (line_pointpoint(search_obj("zero_length", model()), {"solid", 0.5}, "is_limited", a, b))
end
type("note_line", 1)
type("note_header", 11)
r = udo_save(application.o_note_line, true, false, "note_line.udo", "made")
r = udo_save(application.o_note_header, true, false, "note_header.udo", "made")
r = uda_master("noteheader")
p = at(search_obj("origin", model()), 0, 0)
L = layer_create(false, "h", true)
h = seg(p, at(p, 60, 0))
name(at(p, 0, -10), "nextline")
u = layer_set_active(model())
udo_is_a(L, application.o_note_header)
r = uda_define({n(21), n(22), {}, {"no_icon"}, "uda_result_obj", L, {{n(23), "prop_or_par_obj", p, {}, "place", {"no_icon"}}}, {}, "noteheader", false})
r = uda_save(application.a_noteheader, true, false, "noteheader.uda", "made")
r = uda_master("noteline")
p = at(search_obj("origin", model()), 0, 0)
b = symbol_balloon({{1, 0}, "bal_circle"}, "1", "X", "1", {}, p, posball_absolute({10, 10}), 3.5)
t = string_absolute("note")
L = layer_create(false, "l", true)
w = label(at(p, 2, -8), t)
name(at(p, 0, -12), "nextline")
u = layer_set_active(model())
udo_is_a(L, application.o_note_line)
pars = {{n(33), "prop_or_par_obj", p, {}, "place", {"no_icon"}}, {n(34), "prop_or_par_obj", b, {}, "balloon", {"no_icon"}}, {n(35), "prop_or_par_obj", t, {}, "note", {"no_icon"}}}
r = uda_define({n(31), n(32), {}, {"no_icon"}, "uda_result_obj", L, pars, {}, "noteline", false})
r = uda_save(application.a_noteline, true, false, "noteline.uda", "made")
`saved ` [valid(r)] nl
)kex";

const char* const one_balloon = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
b1 = symbol_balloon({{1, 0}, "bal_circle"}, "1", "Plate", "1", {}, pt(30, 10), posball_absolute({8, 8}), 3.5)
s = pt(0, 100)
name(s, "start")
`done` nl
)kex";

// The line of a parts list lacks its "note": it is asked at its prompt.
// Cancelled, the list stops with the header and no row; in a fresh session
// the note typed at the prompt goes into the row, which shows it.
TEST_P(V2uru_bom_gui, ARowLackingAParameterAsksForItAndStopsOrTakesWhatIsTyped)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("define.kex", note_definitions);
    const Engine_result defined = run_engine({"-batch", "-start", "define.kex"});
    ASSERT_NE(defined.out.find("saved true"), std::string::npos) << defined.out << defined.err;
    unsigned long window = start_engine(display, one_balloon);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // A field of the file dialog given a text (the scratch folder's path
    // is long: typed at xdotool's own pace, the engine done with it after).
    const auto field = [&](int x, int y, const std::string& text) {
        click(display, window, x, y);
        inputs(display, {{"key", "End", "shift+Home", "BackSpace"}, {"type", "--delay", "12", text}});
    };
    const auto list = [&](bool first) {
        // The second menu (shown still after the first list), ag_output,
        // part_to_list, "one"; in the file dialog the scratch folder and
        // the line definition, OK by Return.
        if (first)
            click(display, window, 585, 94);
        click(display, window, 585, 327);
        click(display, window, 646, 240);
        click(display, window, 768, 124);
        field(265, 84, std::filesystem::current_path().string());
        field(265, 336, "noteline.uda");
        xdotool(display, {"key", "Return"});
        // The start point, the balloon at the top of its circle, the end
        // of the picks: the note's prompt.
        click(display, window, 49, 316);
        click(display, window, 201, 626);
        click(display, window, 707, 269);
    };
    list(true);
    // Cancelled at its prompt: the list stops with its header and no row.
    xdotool(display, {"key", "Escape"});
    const gui::Image stopped = viewport(display, window);
    EXPECT_TRUE(gui::matches_reference(stopped, std::string(ZOR_TEST_DATA) + "/references/bom_missing_stopped.png",
                                       "bom_missing_stopped_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
    // A fresh session on the same drawing: the note typed at its prompt.
    engine_.terminate();
    window = start_engine(display, one_balloon);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    list(true);
    move(display, window, 100, 63);
    inputs(display, {{"type", "--delay", "30", "steel"}, {"key", "Return"}});
    const gui::Image entered = viewport(display, window);
    EXPECT_TRUE(gui::matches_reference(entered, std::string(ZOR_TEST_DATA) + "/references/bom_missing_entered.png",
                                       "bom_missing_entered_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
    engine_.terminate();
    EXPECT_EQ(gui::read_file("engine.log").find("An action cannot be closed"), std::string::npos)
        << gui::read_file("engine.log");

    // The session's journal, replayed in a fresh batch process, makes the
    // same row: the note typed goes with the command.
    const std::string journal = gui::read_file("session.kex");
    const std::size_t answers = journal.find("part_to_list_answers (\"steel\")\n");
    EXPECT_NE(answers, std::string::npos) << journal;
    EXPECT_LT(answers, journal.find("= part_to_list (")) << journal;
    write_text("replay.kex", journal + bom_notes_function + "notes(\"note_line\")\n");
    const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "replay.kex"});
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("\nnote 1 steel\n"), std::string::npos) << journal << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out.find("lacks the parameters"), std::string::npos) << replayed.out;
    // The replay journals the answers again before the command, for a
    // replay of its own (an interactive session numbers more before the
    // drawing than a batch run: the variables' numbers differ).
    const auto statement_of_list = [](const std::string& text) {
        const std::size_t at = text.find("part_to_list_answers (");
        if (at == std::string::npos)
            return std::string();
        const std::string statements = text.substr(at, text.find('\n', text.find("= part_to_list (", at)) - at);
        return std::regex_replace(statements, std::regex(R"(e_\d+)"), "e_N");
    };
    const std::string again = gui::read_file("again.kex");
    EXPECT_FALSE(statement_of_list(journal).empty()) << journal;
    EXPECT_EQ(statement_of_list(again), statement_of_list(journal)) << again;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_bom_gui, ::testing::Values(24, 8));

}  // namespace
