// The installed engine under the test X servers (depth 8 and 24): the logo
// program at the start, the icons of the tool bar through the toolbar
// program (the arrangement of the viewports, the plot command, the About
// box), the numbered views and the mixed arrangement of the
// viewports, the help that asks for the browser first, and the file
// selection of the viewer's "Save as".

#include "installed_tree.h"

#include "gui_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

// The centre of a ruler icon of the main window of 800 x 600 (icons of 28
// pixels with frame, one apart; the index counts the gaps as 0.2).
int icon_x(double index) { return static_cast<int>(28 * index + (index + 1)) + 14; }
constexpr int icon_y = 31;

class Installed_window : public Installed_tree, public ::testing::WithParamInterface<int> {
protected:
    // The installed engine on the display with the start program, which
    // ends by printing "done"; its main window once the program is done.
    unsigned long start(gui::Program& program, const std::string& display, const std::string& text)
    {
        write_text("start.kex", text);
        if (!program.start(engine_line({"-geometry", "800x600", "-start", "start.kex"}), display, {}, "engine.log"))
            return 0;
        const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
        if (window == 0 || gui::wait_for_line("engine.log", "done", 0) != "done")
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return window;
    }
    std::string log() const { return gui::read_file("engine.log"); }
    std::string name(const std::string& base) const { return base + "_" + std::to_string(GetParam()); }
};

// A screenshot of the window once it looks like the reference (a slow
// build draws late), compared with it on a grid of that many cells.
::testing::AssertionResult looks_like(const std::string& display, unsigned long window, const std::string& reference,
                                      const std::string& keep, int columns = 8, int rows = 8)
{
    const std::string png = std::string(ENGINE_REFERENCES) + "/" + reference + ".png";
    gui::Image shot;
    if (!gui::screenshot_settled(display, window, png, shot))
        return ::testing::AssertionFailure() << "no screenshot";
    return gui::matches_reference(shot, png, keep, columns, rows);
}

// Two more viewports of copies of the start-up view.
const char* const more_viewports = "for w in program.list_viewports do\n  v = w.corresponding_view\nend\n"
                                   "o = viewport_propor(view_save({v, 0, 0, v, 0, 0}, \"a\"), 55, 5, 95, 45)\n"
                                   "o = viewport_propor(view_save({v, 0, 0, v, 0, 0}, \"b\"), 5, 50, 45, 95)\n";

TEST_P(Installed_window, TheIconsDoTheCommandsTheToolbarProgramGivesThem)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const auto before = listing();
    gui::Program program;
    const unsigned long window = start(program, display, std::string(more_viewports) + "`done` nl\n");
    ASSERT_NE(window, 0u) << log();
    // The logo program ran at the start, naming every module.
    EXPECT_NE(log().find("Zor  basic V2.10  d23bs V2.10  lavis V2.10  d2con V2.10  v2uru V2.10  built "), std::string::npos) << log();

    // "Tile horizontally" (after the file, mode, edit and view icons).
    ASSERT_TRUE(gui::click(display, window, icon_x(20.4), icon_y));
    // Cells of 20 pixels see where the viewports and the browser's cells end.
    EXPECT_TRUE(looks_like(display, window, "installed_tiled", name("installed_tiled"), 40, 30));
    // "Print" runs the plot command, whose paper-size form comes first;
    // Escape cancels it.
    ASSERT_TRUE(gui::click(display, window, icon_x(3), icon_y));
    EXPECT_NE(gui::wait_popup_at(display, 100, 300, {}), 0u) << log();
    ASSERT_TRUE(gui::send_keys(display, window, "Escape"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(log().find("has no command"), std::string::npos) << log();
    // The logo shows the About box; its Close takes it down.
    ASSERT_TRUE(gui::click(display, window, icon_x(23.6), icon_y));
    const unsigned long about = gui::wait_window(display, "About");
    ASSERT_NE(about, 0u) << log();
    EXPECT_TRUE(looks_like(display, about, "installed_about", name("installed_about")));
    std::string geometry;
    gui::run_tool({"xwininfo", "-id", std::to_string(about)}, display, &geometry);
    const auto number_after = [&](const std::string& label) {
        const auto at = geometry.find(label);
        return at == std::string::npos ? 0 : std::stoi(geometry.substr(at + label.size()));
    };
    ASSERT_TRUE(gui::click(display, about, number_after("Width:") / 2, number_after("Height:") - 30));
    bool shown = true;
    for (int tries = 0; shown && tries < 30; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string state;
        gui::run_tool({"xwininfo", "-id", std::to_string(about)}, display, &state);
        shown = state.find("IsViewable") != std::string::npos;
    }
    EXPECT_FALSE(shown) << "the About box stays";

    const std::string text = log();
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_FALSE(program.wait_exit(0.1).has_value()) << text;
    program.terminate();
    EXPECT_EQ(listing(), before) << "the run wrote into its installation";
}

// The view actions keep the start-up view under a number and show it again
// after a zoom; the mixed arrangement gives the first viewport two thirds
// of the width and stacks the others beside it.
TEST_P(Installed_window, NumberedViewsComeBackAndTheMixedArrangementSharesTheWorkArea)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    gui::Program program;
    const std::string text =
        "function corner(v)\n  n = 0\n  for e in v.value do\n    n = n + 1\n    if n = 2 then\n"
        "      return (e)\n    end\n  end\nend\n"
        "function shown()\n  for w in program.list_viewports do\n    return (w.corresponding_view)\n  end\nend\n"
        "r = uda_load(\"#/basic/udx/view_define.uda\")\nr = uda_load(\"#/basic/udx/view_zoom_2.uda\")\n"
        "r = uda_load(\"#/basic/udx/view_zoom_4.uda\")\n"
        "v = shown()\n`start ` [corner(v)] nl\n`defined ` [valid(view_define(2))] nl\n"
        "z = view_zoom_in({v, 100, 100, v, 300, 200})\n`zoomed ` [corner(shown())] nl\n"
        "k = view_zoom_2()\ns = shown()\n`back ` [corner(s)] ` ` [s.name] nl\n"
        "k = view_zoom_4()\nd = view_define(7)\n" +
        std::string(more_viewports) +
        "`mixed ` [kex(\"#/basic/kex/viewports_mixed.kex\", \"in_layers\")] nl\n"
        "for w in program.list_viewports do\n  g = w.window\n"
        "  `viewport ` [w.number] ` ` [g.x] ` ` [g.y] ` ` [g.w] ` ` [g.h] nl\nend\n`done` nl\n";
    ASSERT_NE(start(program, display, text), 0u) << log();
    const std::string out = log();
    const auto value = [&](const std::string& label) {
        const auto at = out.find(label);
        return at == std::string::npos ? std::string() : out.substr(at + label.size(), out.find('\n', at) - at - label.size());
    };
    EXPECT_EQ(value("defined "), "true") << out;
    EXPECT_NE(value("zoomed "), value("start ")) << out;
    EXPECT_EQ(value("back "), value("start ") + " zoom_2") << out;
    EXPECT_NE(out.find("INFO: view_zoom_4 - the model keeps no view zoom_4: view_define makes it."),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("ERROR: view_define - a view's number is 1 to 5, not 7."), std::string::npos) << out;
    EXPECT_EQ(value("mixed "), "0") << out;
    int x[4] = {}, y[4] = {}, w[4] = {}, h[4] = {};
    for (int n = 1; n <= 3; ++n)
        ASSERT_EQ(std::sscanf(value("viewport " + std::to_string(n) + " ").c_str(), "%d %d %d %d", &x[n], &y[n],
                              &w[n], &h[n]),
                  4)
            << out;
    // Frames of a few pixels apart.
    EXPECT_NEAR(w[1], 2 * w[2], 10) << out;
    EXPECT_EQ(w[2], w[3]) << out;
    EXPECT_NEAR(x[2], x[1] + w[1], 10) << out;
    EXPECT_EQ(y[2], y[1]) << out;
    EXPECT_NEAR(y[3], y[2] + h[2], 10) << out;
    EXPECT_NEAR(h[1], h[2] + h[3], 10) << out;
    program.terminate();
}

// Help without browser.cfg asks for the browser in the form of the
// browser's value type: its OK writes browser.cfg and the documentation
// opens there; its Cancel leaves it at that.
TEST_P(Installed_window, HelpWithoutABrowserAsksForItFirst)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("browser", "#!/bin/sh\necho \"$@\" >> browsed\n");
    fs::permissions("browser", fs::perms::owner_all);
    const std::string browser = (fs::current_path() / "browser").string();
    const std::string index = "file://" + (fs::canonical(home()) / "basic/help/En/index.html").string() + "\n";
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        gui::Program program;
        write_text("start.kex", "help_event({\"on_documentation\"})\n`done` nl\n");
        ASSERT_TRUE(program.start(engine_line({"-geometry", "800x600", "-start", "start.kex"}), display, {},
                                  "engine.log"));
        const unsigned long form = gui::wait_window(display, "browser");
        ASSERT_NE(form, 0u) << log();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (confirm) {
            // The text box of the member "program", then OK.
            ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(form), "240", "30", "click",
                                     "1", "sleep", "0.3", "type", "--delay", "30", browser},
                                    display),
                      0);
            ASSERT_TRUE(gui::click(display, form, 89, 111));
        } else {
            ASSERT_TRUE(gui::click(display, form, 259, 111));
        }
        ASSERT_EQ(gui::wait_for_line("engine.log", "done", 0), "done") << log();
        for (int tries = 0; confirm && tries < 100 && read_text("browsed").empty(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(read_text("d2con_config/browser.cfg"), confirm ? browser + "\n" : "") << log();
        EXPECT_EQ(read_text("browsed"), confirm ? index : "") << log();
        program.terminate();
    }
}

// The viewer's "Save as textfile (UNIX)" asks through the installation's
// file selection form: it lists the folders and the text files of the
// directory typed, keeps itself open without a name, enters a folder at a
// double click, takes a file's name at a click and saves there; Cancel
// saves nothing.
TEST_P(Installed_window, TheViewersSaveAsChoosesTheFileInTheSelectionForm)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    fs::create_directories("texts/sub");
    write_text("texts/a.txt", "");
    write_text("texts/c.dat", "");
    write_text("texts/sub/b.txt", "old\n");
    write_text("notes.txt", "first\nsecond\n");
    gui::Program program;
    const unsigned long main_window = start(program, display, "r = file_show(\"notes.txt\")\n`done` nl\n");
    ASSERT_NE(main_window, 0u) << log();
    const unsigned long viewer = gui::wait_window(display, "History");
    ASSERT_NE(viewer, 0u) << log();
    // File, then its first entry.
    const auto save_as = [&] {
        if (!gui::click(display, viewer, 20, 12))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return gui::click(display, viewer, 40, 40);
    };
    const auto geometry = [&](unsigned long window) {
        std::string text;
        gui::run_tool({"xwininfo", "-id", std::to_string(window)}, display, &text);
        return text;
    };
    // OK and Cancel at the bottom of the form as it is now (it takes the
    // size of what it shows).
    const auto press = [&](unsigned long window, bool ok) {
        const std::string text = geometry(window);
        const auto number_after = [&](const std::string& label) {
            const auto at = text.find(label);
            return at == std::string::npos ? 0 : std::stoi(text.substr(at + label.size()));
        };
        return gui::click(display, window, number_after("Width:") * (ok ? 26 : 74) / 100,
                          number_after("Height:") - 20);
    };
    const auto gone = [&](unsigned long window) {
        for (int tries = 0; geometry(window).find("IsViewable") != std::string::npos && tries < 30; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return geometry(window).find("IsViewable") == std::string::npos;
    };
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(500)); };

    ASSERT_TRUE(save_as());
    const unsigned long form = gui::wait_popup_at(display, 100, 150, {viewer});
    ASSERT_NE(form, 0u) << log();
    // OK without a name: the form stays.
    ASSERT_TRUE(press(form, true));
    settle();
    EXPECT_NE(geometry(form).find("IsViewable"), std::string::npos) << log();
    // The directory typed in place of "./"; Tab lists it.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(form), "300", "23", "click", "1",
                             "sleep", "0.3", "key", "End", "BackSpace", "BackSpace", "type", "--delay", "30",
                             "texts"},
                            display),
              0);
    ASSERT_TRUE(gui::send_keys(display, form, "Tab"));
    settle();
    EXPECT_TRUE(looks_like(display, form, "installed_select_file", name("installed_select_file")));
    // The second line is the folder; in it, the second is its text file.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(form), "50", "116", "click",
                             "--repeat", "2", "--delay", "80", "1"},
                            display),
              0);
    settle();
    ASSERT_TRUE(gui::click(display, form, 50, 116));
    settle();
    ASSERT_TRUE(press(form, true));
    EXPECT_EQ(gui::wait_for_line("engine.log", "Written history", 0),
              "Written history information on (UNIX-)textfile 'texts/sub/b.txt' ");
    EXPECT_TRUE(gone(form)) << log();
    EXPECT_EQ(read_text("texts/sub/b.txt"), "first\nsecond\n");

    // Cancel writes nothing.
    ASSERT_TRUE(save_as());
    const unsigned long again = gui::wait_popup_at(display, 100, 150, {viewer, form});
    ASSERT_NE(again, 0u) << log();
    ASSERT_TRUE(press(again, false));
    EXPECT_TRUE(gone(again)) << log();
    settle();
    const std::string text = log();
    EXPECT_EQ(text.find("Written history"), text.rfind("Written history")) << text;
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    program.terminate();
}

INSTANTIATE_TEST_SUITE_P(Depths, Installed_window, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
