// The places of texts, a surface symbol and a coordinate table given by
// clicks on the test X servers (depth 8 and 24): each click in empty space
// or beside an existing point makes the annotation's point where it was
// given. The session's journal, replayed in batch, holds each place as a
// point at the click within a pixel, never the point that lay nearest, and
// its plot shows them there (PostScript rendered by Ghostscript).

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "v2p_prelude.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

// A point at (40, 60) and a circle, and the window places of model
// positions ("at NAME x y", the viewport's pixels).
const std::string program = v2p_prelude + R"kex(a = pt(40, 60)
c = circ(90, 30, 8)
for vp in program.list_viewports do
  if vp.type.name = "d2_viewport" then v = vp.corresponding_view end
end
function at(name, x, y)
  p = world_to_viewport(v, {x, y, 0.0})
  n = 0
  for q in p do
    n = n + 1
    if n = 1 then px = q else py = q end
  end
  `at ` [name] ` ` [round(px)] ` ` [round(py)] nl
end
at("origin", 0, 0)
at("ten", 10, 10)
at("a", 40, 60)
at("c", 98, 30)
at("axis", 20, 0)
`done` nl
)kex";

struct Place {
    int x = -1, y = -1;
};

// The window place of a viewport place that the program printed: the
// viewport lies at (10, 112) in the main window.
Place place_of(const std::string& log, const std::string& name)
{
    const std::size_t at = log.find("at " + name + " ");
    Place p;
    if (at == std::string::npos || std::sscanf(log.c_str() + at + 4 + name.size(), "%d %d", &p.x, &p.y) != 2)
        return {};
    return {p.x + 10, p.y + 112};
}

class V2uru_place_clicks_gui : public V2uru_click_gui {
protected:
    // Keys typed into the text window (the keyboard follows the pointer),
    // what it offered taken away first.
    void type(const std::string& display, unsigned long window, const std::string& text)
    {
        std::vector<std::string> clear{"key", "End"};
        clear.insert(clear.end(), 8, "BackSpace");
        inputs(display, {{"mousemove", "--window", std::to_string(window), "150", "62"},
                         clear,
                         {"type", text},
                         {"key", "Return"}});
    }
    // text_absolute "Plate" of height 5 with the offered font, italic,
    // mode and positions, placed by a click.
    void text_at(const std::string& display, unsigned long window, Place at)
    {
        click(display, window, 585, 327);
        click(display, window, 646, 124);
        click(display, window, 83, 257);
        xdotool(display, {"key", "Return"});
        xdotool(display, {"key", "Return"});
        click(display, window, 768, 124);
        click(display, window, 768, 124);
        type(display, window, "\"Plate\"");
        click(display, window, at.x, at.y);
        type(display, window, "5");
        // The command starts again with its font list: cancelled.
        click(display, window, 208, 257);
        xdotool(display, {"key", "Escape"});
    }
};

// The construction variables of each call of the command in the journal,
// in their order.
std::vector<std::vector<std::string>> calls(const std::string& journal, const std::string& command)
{
    std::vector<std::vector<std::string>> found;
    const std::regex line("= " + command + R"( \((.*)\)\n)");
    for (std::sregex_iterator it(journal.begin(), journal.end(), line), end; it != end; ++it) {
        const std::string args = (*it)[1];
        std::vector<std::string> variables;
        const std::regex variable(R"(e_\d+)");
        for (std::sregex_iterator v(args.begin(), args.end(), variable), none; v != none; ++v)
            variables.push_back(v->str());
        found.push_back(variables);
    }
    return found;
}

// The variable `back` places from the end (0 the last) of a call's.
std::string from_end(const std::vector<std::vector<std::string>>& calls, std::size_t call, std::size_t back)
{
    if (call >= calls.size() || back >= calls[call].size())
        return "";
    return calls[call][calls[call].size() - 1 - back];
}

TEST_P(V2uru_place_clicks_gui, TextsASymbolAndATableStandWhereTheyAreClickedNotOnTheNearestPoint)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    const Place origin = place_of(log, "origin"), ten = place_of(log, "ten"), a = place_of(log, "a");
    const Place circle = place_of(log, "c"), axis = place_of(log, "axis");
    ASSERT_GT(axis.x, 0) << log;
    const double pixels_per_unit = (ten.x - origin.x) / 10.0;
    ASSERT_GT(pixels_per_unit, 1.0) << log;
    // Beside the point: 20 to 30 pixels off, outside its catch of 10.
    const Place empty_text{a.x + 140, a.y - 120}, beside_text{a.x + 18, a.y - 14};
    const Place symbol_start{a.x - 110, a.y - 170}, symbol_end{a.x - 16, a.y - 20};
    const Place table{a.x + 20, a.y + 16};

    text_at(display, window, empty_text);
    text_at(display, window, beside_text);

    // symbol_raw ("Ra 3.2", rnormal, ddummy, the rest as offered): its
    // start in empty space, its end beside the point.
    click(display, window, 585, 385);
    click(display, window, 646, 240);
    click(display, window, 83, 257);
    xdotool(display, {"key", "Return"});
    xdotool(display, {"key", "Return"});
    type(display, window, "3.5");
    click(display, window, 768, 124);
    click(display, window, 768, 124);
    type(display, window, "\"Ra 3.2\"");
    type(display, window, "\"\"");
    click(display, window, 768, 124);
    type(display, window, "\"\"");
    click(display, window, 768, 298);
    type(display, window, "\"\"");
    type(display, window, "\"\"");
    type(display, window, "0");
    click(display, window, symbol_start.x, symbol_start.y);
    click(display, window, symbol_end.x, symbol_end.y);
    click(display, window, 208, 257);
    xdotool(display, {"key", "Escape"});

    // measure_cotab: X, Y and the diameter, the rows drawn, the world by
    // its axis, the place beside the point, the circle's row.
    click(display, window, 586, 355);
    click(display, window, 645, 500);
    click(display, window, 36, 213);
    click(display, window, 36, 269);
    click(display, window, 97, 397);
    click(display, window, 41, 82);
    click(display, window, 83, 131);
    click(display, window, axis.x, axis.y);
    click(display, window, table.x, table.y);
    xdotool(display, {"type", "0"});
    xdotool(display, {"key", "Return"});
    click(display, window, circle.x, circle.y);
    click(display, window, 60, 118);
    click(display, window, 85, 247);
    click(display, window, 768, 124);
    type(display, window, "\"bore\"");
    move(display, window, circle.x + 25, circle.y - 40);
    click(display, window, circle.x + 28, circle.y - 37);
    click(display, window, 707, 559);
    move(display, window, a.x + 60, a.y + 180);
    click(display, window, a.x + 62, a.y + 182);
    click(display, window, 250, 397);
    const gui::Image placed = viewport(display, window);
    EXPECT_TRUE(gui::matches_reference(placed, std::string(ZOR_TEST_DATA) + "/references/places_clicked.png",
                                       "places_clicked_" + std::to_string(GetParam()), 532 / 8, 640 / 8));
    engine_.terminate();

    // The journal replayed without a display: each place's point where
    // its click was.
    const std::string journal = gui::read_file("session.kex");
    struct Expected {
        const char* what;
        std::string variable;
        Place click;
    };
    const auto texts = calls(journal, "text_absolute");
    const auto symbols = calls(journal, "symbol_raw");
    std::smatch table_call;
    const bool has_table =
        std::regex_search(journal, table_call, std::regex(R"(= measure_cotab \(.*\}, true, e_\d+, (e_\d+), )"));
    const Expected places[] = {
        {"the text in empty space", from_end(texts, 0, 1), empty_text},
        {"the text beside the point", from_end(texts, 1, 1), beside_text},
        {"the symbol's start", from_end(symbols, 0, 1), symbol_start},
        {"the symbol's end", from_end(symbols, 0, 0), symbol_end},
        {"the table's place", has_table ? std::string(table_call[1]) : std::string(), table},
    };
    // A 2D viewport of the model for the plot, opened before the journal runs.
    std::string replay = "set_vptype_event(application.vp_d2_viewport)\n"
                         "window = viewport_propor(new_object(application.o_view), 0, 0, 100, 100)\n"
                         "for vp in program.list_viewports do\n"
                         "  if vp.type.name = \"d2_viewport\" then v = vp.corresponding_view end\n"
                         "end\n" +
                         journal + "\n";
    for (const Expected& e : places) {
        ASSERT_FALSE(e.variable.empty()) << e.what << "\n" << journal;
        replay += "`" + e.variable + " ` [string(" + e.variable + ".x)] ` ` [string(" + e.variable + ".y)] nl\n";
    }
    // The same drawing plotted to PostScript: the table beside the point,
    // clear of the circle it lists.
    replay += "function at(x, y)\n"
              "  p = world_to_viewport(v, {x, y, 0.0})\n"
              "  n = 0\n"
              "  for q in p do\n"
              "    n = n + 1\n"
              "    if n = 1 then px = q else py = q end\n"
              "  end\n"
              "  return ({v, px, py})\n"
              "end\n"
              "output_plotscaled({\"din_a4\"}, at(-10, 140), at(140, -10), \"postscript\", \"places.cps\", false, \"\")\n";
    write_text("replay.kex", replay);
    const Engine_result r = run_engine({"-batch", "-start", "replay.kex"}, {"DISPLAY=" + display});
    for (const Expected& e : places) {
        const std::size_t at = r.out.find(e.variable + " ");
        double x = 0, y = 0;
        ASSERT_TRUE(at != std::string::npos &&
                    std::sscanf(r.out.c_str() + at + e.variable.size() + 1, "%lf %lf", &x, &y) == 2)
            << e.what << "\n" << r.out << r.err;
        const double wanted_x = (e.click.x - origin.x) / pixels_per_unit;
        const double wanted_y = (origin.y - e.click.y) / pixels_per_unit;
        EXPECT_LE(std::hypot(x - wanted_x, y - wanted_y), 1.5 / pixels_per_unit)
            << e.what << " stands at (" << x << " " << y << "), clicked at (" << wanted_x << " " << wanted_y << ")";
    }
    if (gui::run_tool({"sh", "-c", "command -v gs"}, "") != 0)
        GTEST_SKIP() << "Ghostscript (gs) is not installed (scripts/install-deps installs it)";
    const std::vector<std::string> render{"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30",
                                          "-sOutputFile=places_ps.png", "places.cps"};
    std::string err;
    const int status = gui::run_tool(render, "", nullptr, 60.0, &err);
    ASSERT_EQ(status, 0) << gui::tool_failure(render, status, err);
    gui::Image page;
    std::string why;
    ASSERT_TRUE(gui::read_png("places_ps.png", page, &why)) << why;
    EXPECT_TRUE(gui::matches_reference(page, std::string(ZOR_TEST_DATA) + "/references/places_ps.png",
                                       "places_ps_" + std::to_string(GetParam()), 16, 16));
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_place_clicks_gui, ::testing::Values(24, 8));

}  // namespace
