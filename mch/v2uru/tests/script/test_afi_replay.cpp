// Journals of programs that use the functions of "d2 functions" whose
// names are those of actions: the journal names the action with its own
// list, which the function then takes in the replay. Each program is run
// with a journal, the journal replayed in a fresh process, and that
// replay's journal replayed once more: the replay must run the same
// actions with the same arguments, and the two replays must save the same
// model, byte for byte.

#include "afi_journal.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace {

const std::string points = "a = pt(0, 0)\nb = pt(10, 5)\nc = pt(20, 0)\nk = circ(30, 0, 5)\nl1 = seg(a, b)\n"
                           "l2 = seg(b, c)\nctl = {{\"digits\", 2}}\n";
const std::string save = "\nmodel_save(model(), false, true, \"made.mod\", \"made\")\n";

std::vector<std::string> calls(const std::vector<std::string>& statements, const std::string& action)
{
    std::vector<std::string> found;
    for (const std::string& s : statements)
        if (s.rfind(action + " (", 0) == 0)
            found.push_back(s);
    return found;
}

struct Replay_case {
    const char* function;
    // The action the journal names.
    const char* action;
    const char* program;
    // The program hands objects only (no values an action call makes
    // objects of): the first run numbers its objects as the replay does,
    // and the models it and the replay save are the same bytes.
    bool objects_only = false;
};

const Replay_case replay_cases[] = {
    {"measure_arclength", "measure_arclength",
     R"(measure_arclength(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", k, {false, {4, 5, 0}}))"},
    {"measure_anglesector", "measure_anglesector",
     R"(measure_anglesector(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", k, {false, {4, 5, 0}}))"},
    {"measure_radiusofsect", "measure_radiusofsect",
     R"(measure_radiusofsect(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_longradiusmeasure", k, {false, {4, 5, 0}}))"},
    {"measure_diamofcircle", "measure_diamofcircle",
     R"(measure_diamofcircle(ctl, "pre", {"pnul"}, "", len(3.5), {1, 2}, k, 45.0, {false, {4, 5, 0}}))"},
    {"measure_angle3points", "measure_angle3points",
     R"(measure_angle3points(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", a, b, c, {false, {4, 5, 0}}))"},
    {"measure_angle2lines", "measure_angle2lines",
     R"(measure_angle2lines(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", l1, l2, {false, {4, 5, 0}}, {true, false}))"},
    {"measure_plc1plc2", "measure_plc1plc2",
     R"(d = measure_plc1plc2(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, a, b, {false, {4, 5, 0}}, 2)
length_distmeasl(d))"},
    {"measure_pointpointhor", "measure_plc1plc2",
     R"(measure_pointpointhor(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, b, a, posmeas_absolute(5.0)))"},
    {"measure_chain", "measure_relative",
     R"(measure_chain(ctl, "", {"pnul"}, "", len(3.5), {2, 3}, a, c, angle_absolute(0), b))"},
    {"scetch_online", "measure_chain", R"(scetch_online({b, c}, posmeas_absolute({1, 2, 0}), false))"},
    {"posmeas_length", "posmeas_length", R"(posmeas_length({true, 12.5})
posmeas_length(7.0))", true},
    {"rawval_valdummy", "rawval_x1", R"(rawval_valdummy())"},
    {"symbol_comment", "symbol_comment", R"(symbol_comment(a, pt(10, 0), "Hello", 2.5))"},
    {"symbol_spanner", "symbol_comment", R"(symbol_spanner(a, pt(0, 10), "Hello", 2.0))"},
    {"symbol_section", "symbol_section", R"(symbol_section(3.5, {a, b, c}, "A", "B", {1.0, 2.0}))"},
    {"symbol_cone", "symbol_cone", R"(symbol_cone({{"digits", 2}}, "", {"pnul"}, "", 3.5, {40.0, 7.0}, l1, l2, c))"},
    {"symbol_raw", "symbol_raw",
     R"(symbol_raw(3.5, Kex_invalid, "b", Kex_invalid, "dpar", 4.0, "f", "rline", a, b, angle_absolute(30)))"},
    {"symbol_form", "symbol_form", R"(symbol_form(a, b, "cilindric", "0.1", {"A"}, 3.5))"},
    {"symbol_reference", "symbol_reference", R"(symbol_reference(a, b, "A", 3.5))"},
    {"symbol_weld", "symbol_weld",
     R"(f = weldfork_absolute({"w_fork", {"first line", "second line"}})
symbol_weld("normal", "this_side", {a}, {1, 2}, angle_absolute(0), {{"on_line", "", "V", "", "", ""}}, f, 3.5))"},
    {"symbol_balloon", "symbol_balloon",
     R"(symbol_balloon({{1, 0}, "bal_circle"}, "7", "A-1", "2", {}, a, posball_absolute({10, 10}), 3.5))"},
    {"spline_nonper_urbs", "spline_nonper_urbs", R"(spline_nonper_urbs(zl, 2, {a, b, c}))"},
    {"spline_periodic_urbs", "spline_periodic_urbs", R"(spline_periodic_urbs(zl, 2, {a, b, c, pt(5, -5)}))"},
    // Not named as an action, but changing the model: through the region
    // colour command, which the journal names.
    {"color", "inrect_color", R"(color(l1, "red")
color(k, {0, 128, 255}))", true},
};

struct Generation {
    std::vector<std::string> statements;
    std::string model;
};

// Runs the program (or journal) `start`, journalling into `journal`; what
// it journalled and the model it saved.
::testing::AssertionResult run_generation(const std::string& start, const std::string& journal, Generation* g)
{
    std::filesystem::remove("made.mod");
    const Engine_result r = run_engine({"-batch", "-protocol", journal, "-start", start});
    const std::string said = r.out + r.err;
    if (r.status != 0 || said.find("wrong argument") != std::string::npos || said.find("Error") != std::string::npos)
        return ::testing::AssertionFailure() << start << " ended with " << r.status << ":\n" << said;
    g->statements = afi_statements(read_text(journal));
    g->model = read_text("made.mod");
    if (g->model.empty())
        return ::testing::AssertionFailure() << start << " saved no model:\n" << said;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Afi_replay, TheJournalsOfTheFunctionsNamedAsActionsReplayToTheSameActionsAndModel)
{
    for (const Replay_case& c : replay_cases) {
        SCOPED_TRACE(c.function);
        clear_scratch();
        write_text("t.kex", afi_prelude + points + c.program + save);
        Generation made, replayed, again;
        ASSERT_TRUE(run_generation("t.kex", "j0.kex", &made));
        ASSERT_FALSE(calls(made.statements, c.action).empty()) << read_text("j0.kex");
        ASSERT_TRUE(run_generation("j0.kex", "j1.kex", &replayed));
        EXPECT_EQ(replayed.statements, made.statements);
        // The first run numbers the objects its calls make from values
        // after the action's own, the replay before: the same records in
        // another order of numbers, as many bytes.
        EXPECT_EQ(replayed.model.size(), made.model.size());
        if (c.objects_only) {
            EXPECT_TRUE(saved_model_without_run(replayed.model) == saved_model_without_run(made.model)) << "the replay saved another model";
        }
        ASSERT_TRUE(run_generation("j1.kex", "j2.kex", &again));
        EXPECT_EQ(again.statements, made.statements);
        EXPECT_TRUE(saved_model_without_run(again.model) == saved_model_without_run(replayed.model))
            << "the replays saved different models";
    }
}
