// The engine under the test X servers (depth 8 and 24): it starts with a
// model from the command line, shows its main window, and ends through the
// quit dialog that the window manager's close opens; scripts/run with and
// without a display; an installation made by cmake --install runs from
// its own place and writes nothing there.

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

const char* const make_program = "s = new_object(application.o_scalar)\nname(s, \"answer\")\n";

// A model file "first.mod" made by the engine in batch mode.
void make_model()
{
    write_text("make.kex", make_program);
    const Engine_result r = run_engine({"-batch", "-writeback", "-start", "make.kex", "first.mod"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
}

// The start program that changes the model: a scalar "second", then
// "changed" in the log.
const char* const change_program = "t = new_object(application.o_scalar)\nname(t, \"second\")\n`changed` nl\n";

// The engine on "first.mod" with the start program given as "change.kex";
// its main window once the program is done, 0 when it did not come.
unsigned long start_changed(gui::Program& program, const std::string& display, const std::string& change)
{
    write_text("change.kex", change);
    if (!program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start", "change.kex",
                        "first.mod"},
                       display, {"HOME=" + fs::current_path().string()}, "engine.log"))
        return 0;
    const unsigned long window = gui::wait_window(display, gui::main_window_name("first"));
    if (window == 0 || gui::wait_for_line("engine.log", "changed", 0) != "changed")
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return window;
}

// Width and height of a window as xwininfo gives them.
std::pair<int, int> window_size(const std::string& display, unsigned long window)
{
    std::string out;
    gui::run_tool({"xwininfo", "-id", std::to_string(window)}, display, &out);
    std::smatch w, h;
    const bool found = std::regex_search(out, w, std::regex("Width: ([0-9]+)")) &&
                       std::regex_search(out, h, std::regex("Height: ([0-9]+)"));
    return found ? std::make_pair(std::stoi(w[1]), std::stoi(h[1])) : std::make_pair(0, 0);
}

// A dialog's size once it is laid out (it grows while a loaded program lays
// it out): the same twice in a row. A click before that can miss its button.
// It is also mapped by then: the window has its name before it is shown.
std::pair<int, int> settled_size(const std::string& display, unsigned long dialog)
{
    const auto viewable = [&] {
        std::string out;
        gui::run_tool({"xwininfo", "-id", std::to_string(dialog)}, display, &out);
        return out.find("IsViewable") != std::string::npos;
    };
    std::pair<int, int> size = window_size(display, dialog);
    for (int tries = 0; tries < 50; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const std::pair<int, int> again = window_size(display, dialog);
        if (again == size && viewable())
            break;
        size = again;
    }
    return size;
}

// The quit dialog of a program whose one model is reserved: it comes up on
// the close; its Exit button (the right one of the three at the bottom)
// ends the program.
void quit_through_the_dialog(const std::string& display, unsigned long main_window, gui::Program& program)
{
    gui::close_window(display, main_window);
    const unsigned long dialog = gui::wait_window(display, " ");
    ASSERT_NE(dialog, 0u) << "no quit dialog";
    EXPECT_FALSE(program.wait_exit(0.3).has_value()) << "the close ended the program past the quit dialog";
    const auto [width, height] = settled_size(display, dialog);
    // The interactive program's Exit dialog: its list is 430 pixels wide
    // whatever its rows (the converter's is as wide as its rows).
    EXPECT_EQ(width, 430);
    ASSERT_GT(width, 100);
    // A click while a loaded program still lays the dialog out is lost:
    // click again until the program ends.
    ASSERT_TRUE(gui::click(display, dialog, width * 84 / 100, height - 23));
    for (int again = 0; again < 2 && !program.ended_within(3.0); ++again)
        gui::click(display, dialog, width * 84 / 100, height - 23);
}

class EngineWindow : public ::testing::TestWithParam<int> {};

TEST_P(EngineWindow, StartsWithTheModelOfTheCommandLineAndEndsThroughTheQuitDialog)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    make_model();
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "first.mod"},
                              display, {"HOME=" + fs::current_path().string()},
                              "engine.log"));
    const unsigned long window = gui::wait_window(display, gui::main_window_name("first"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // Named, like its icon, after the top module: the 2D module's title with
    // the build's platform and date, then the active model.
    const std::string name = gui::read_property(display, window, "WM_NAME");
    EXPECT_TRUE(std::regex_match(name, std::regex("WM_NAME\\(STRING\\) = \"" + std::string(gui::program_title_pattern) +
                                                  "    Model : first  \"")))
        << name;
    EXPECT_EQ(gui::read_property(display, window, "WM_ICON_NAME"), "WM_ICON_NAME(STRING) = \"VORLIN Tarsel\"");
    // The window is complete once the model's name stands in the browser.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    EXPECT_EQ(shot.width, 800);
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ENGINE_REFERENCES) + "/main_window.png",
                                       "engine_main_window_" + std::to_string(GetParam())));
    // Held by this session while it runs; the quit dialog's Exit gives back
    // what the user did not keep.
    EXPECT_NE(gui::read_file(".first.mod.lck").find("reserved for write access"), std::string::npos);
    EXPECT_EQ(gui::read_file(".first.mod.lck").find("no session"), std::string::npos);
    quit_through_the_dialog(display, window, program);
    const std::optional<int> status = program.wait_exit(10);
    ASSERT_TRUE(status.has_value()) << "still running after Exit";
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(fs::exists(".first.mod.lck"));
    const std::string log = gui::read_file("engine.log");
    EXPECT_EQ(log.find("not a Tarsel model"), std::string::npos) << log;
    EXPECT_EQ(log.find("not loaded"), std::string::npos) << log;
}

// A model changed in the session and saved through the quit dialog: its
// OK with the model's save on asks the comment of the file history in the
// comment's form over the main window, and OK there saves the model before
// the program ends (the save of a model that has its file took no file
// name and was refused: no parameter may stay unset).
TEST_P(EngineWindow, TheQuitDialogSavesAChangedModelWithTheCommentAskedForIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    make_model();
    gui::Program program;
    const unsigned long window = start_changed(program, display, change_program);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    EXPECT_EQ(gui::read_file("first.mod").find("second"), std::string::npos);
    gui::close_window(display, window);
    const unsigned long dialog = gui::wait_window(display, " ");
    ASSERT_NE(dialog, 0u) << "no quit dialog";
    const auto [width, height] = settled_size(display, dialog);
    // OK, the left one of the three buttons: the rows whose save is on.
    ASSERT_TRUE(gui::click(display, dialog, width * 16 / 100, height - 23));
    // The comment's form, once it is up (late on a loaded machine), then a
    // moment for its contents to be drawn.
    ASSERT_NE(gui::wait_popup_at(display, 96, 187, {dialog}), 0u) << "no comment form\n"
                                                                  << gui::read_file("engine.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Display* d = gui::open_display(display);
    ASSERT_NE(d, nullptr);
    const unsigned long root = DefaultRootWindow(d);
    XCloseDisplay(d);
    gui::Image asked;
    ASSERT_TRUE(gui::screenshot(display, root, asked));
    EXPECT_TRUE(gui::matches_reference(asked, std::string(ENGINE_REFERENCES) + "/save_comment.png",
                                       "engine_save_comment_" + std::to_string(GetParam())));
    EXPECT_FALSE(program.wait_exit(0.2).has_value()) << "ended before the comment was given";
    // The comment field has the form's focus, but keys go to the window
    // under the pointer: a click into the field puts it there. The form's
    // OK is under the field.
    ASSERT_TRUE(gui::click(display, root, 160, 115));
    ASSERT_EQ(gui::run_tool({"xdotool", "type", "--delay", "20", "kept it"}, display), 0);
    ASSERT_TRUE(gui::click(display, root, 96, 187));
    // Saving and ending take longer on a loaded machine.
    const std::optional<int> status = program.wait_exit(30);
    ASSERT_TRUE(status.has_value()) << "still running after the comment\n" << gui::read_file("engine.log");
    EXPECT_EQ(*status, 0) << gui::read_file("engine.log");
    const std::string saved = gui::read_file("first.mod");
    EXPECT_NE(saved.find("second"), std::string::npos) << "the change was not saved";
    EXPECT_FALSE(fs::exists(".first.mod.lck"));
}

// The close of a model's last window (a double click on its window menu
// button) asks whether to close the model and then whether to save it:
// "Yes" saves and closes, "No" closes and leaves the file as it was, and a
// save that fails (past a file-size limit put on the running program)
// keeps the model open with its window and its reservation.
TEST_P(EngineWindow, ClosingAModelsLastWindowAsksToCloseAndToSaveIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string grow = std::string("i = 0\nwhile i < 3000 do\n  s = new_object(application.o_scalar)\n"
                                         "  name(s, \"n\" + string(i))\n  i = i + 1\nend\n") +
                             change_program;
    struct Case {
        const char* name;
        const char* save_keys;  // the answer to "Save model : first ? [Yes] [No]"
        bool failing;
        bool saved, closed;
    };
    const Case cases[] = {
        {"yes", "Return", false, true, true},
        {"no", "Right space", false, false, true},
        {"failed", "Return", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        make_model();
        const std::string before = gui::read_file("first.mod");
        gui::Program program;
        const unsigned long window = start_changed(program, display, c.failing ? grow : change_program);
        ASSERT_NE(window, 0u) << gui::read_file("engine.log");
        if (c.failing) {
            ASSERT_EQ(gui::run_tool({"prlimit", "--pid", std::to_string(program.pid()), "--fsize=16384:16384"}, display),
                      0);
        }
        // The window menu button at the top left of the model's window.
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(window), "20", "98", "click",
                                 "--repeat", "2", "--delay", "120", "1"},
                                display),
                  0);
        // Each question comes in a popup of its own under the pointer (the
        // main window lies at the origin): the keys go to it once it is
        // laid out.
        std::vector<unsigned long> answered{window};
        auto answer = [&](const std::string& keys) {
            const unsigned long popup = gui::wait_popup_at(display, 20, 98, answered);
            if (popup == 0)
                return false;
            answered.push_back(popup);
            std::vector<std::string> argv{"xdotool", "key"};
            for (std::size_t at = 0; at < keys.size();) {
                const std::size_t end = std::min(keys.find(' ', at), keys.size());
                argv.push_back(keys.substr(at, end - at));
                at = end + 1;
            }
            return gui::run_tool(argv, display) == 0;
        };
        // "Do you want to close this model now?": Yes.
        ASSERT_TRUE(answer("Return"));
        ASSERT_TRUE(answer(c.save_keys));
        // The failed save offers another file name: "No, don't save."
        if (c.failing) {
            ASSERT_TRUE(answer("Right space"));
        }
        // The answers are taken once the model's reservation and window are
        // as the case expects (a kept model's at once: then a moment more).
        auto reserved = [] { return gui::read_file(".first.mod.lck").find("reserved for write access") != std::string::npos; };
        for (int waited = 0; waited < 100 && (reserved() == c.closed || (waited < 10 && !c.closed)); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (int waited = 0; c.closed && waited < 25 && gui::wait_window(display, gui::main_window_name("first"), 0.2) != 0;
             ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string log = gui::read_file("engine.log");
        EXPECT_FALSE(program.wait_exit(0.1).has_value()) << log;
        const std::string saved = gui::read_file("first.mod");
        EXPECT_EQ(saved.find("second") != std::string::npos, c.saved) << log;
        if (!c.saved) {
            EXPECT_EQ(saved, before) << "the file changed";
        }
        // Closed, the model gives its file back; kept open, it holds it.
        EXPECT_EQ(gui::read_file(".first.mod.lck").find("reserved for write access") != std::string::npos, !c.closed)
            << log;
        EXPECT_EQ(gui::wait_window(display, gui::main_window_name("first"), 0.5) != 0, !c.closed) << log;
        program.terminate();
    }
}

// The start-up model was never saved: its row in the quit dialog asks its
// file in the file selection form ("->"), and OK saves it there after the
// comment (the file chosen was refused by the save's parameter as the
// value of another node).
TEST_P(EngineWindow, TheQuitDialogSavesAModelNeverSavedIntoTheFileChosenForIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("change.kex", "t = new_object(application.o_scalar)\nname(t, \"second\")\n`changed` nl\n");
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                               "change.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    ASSERT_EQ(gui::wait_for_line("engine.log", "changed", 0), "changed") << gui::read_file("engine.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    gui::close_window(display, window);
    const unsigned long dialog = gui::wait_window(display, " ");
    ASSERT_NE(dialog, 0u) << "no quit dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    auto press = [&](int x, int y) {
        gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mousedown", "1", "sleep",
                       "0.15", "mouseup", "1", "sleep", "1.2"},
                      display);
    };
    // "->" beside the row's file field; the form's file name field, emptied,
    // takes the name once the form is laid out (a loaded machine brings it
    // up late); then the form's OK.
    press(313, 155);
    const unsigned long file_form = gui::wait_popup_at(display, 365, 436, {dialog});
    ASSERT_NE(file_form, 0u) << "no file form\n" << gui::read_file("engine.log");
    press(365, 436);
    gui::run_tool({"xdotool", "key", "End"}, display);
    for (int i = 0; i < 12; ++i)
        gui::run_tool({"xdotool", "key", "BackSpace"}, display);
    ASSERT_EQ(gui::run_tool({"xdotool", "type", "--delay", "20", "kept.mod"}, display), 0);
    press(225, 516);
    // The quit dialog's OK, then the comment and its form's OK.
    const auto [width, height] = settled_size(display, dialog);
    ASSERT_GT(width, 100);
    ASSERT_TRUE(gui::click(display, dialog, width * 16 / 100, height - 23));
    // The comment's form, once it is up.
    ASSERT_NE(gui::wait_popup_at(display, 96, 187, {dialog, file_form}), 0u) << "no comment form\n"
                                                                            << gui::read_file("engine.log");
    ASSERT_EQ(gui::run_tool({"xdotool", "type", "--delay", "20", "first save"}, display), 0);
    press(96, 187);
    const std::optional<int> status = program.wait_exit(30);
    ASSERT_TRUE(status.has_value()) << "still running after the comment\n" << gui::read_file("engine.log");
    EXPECT_EQ(*status, 0) << gui::read_file("engine.log");
    EXPECT_NE(gui::read_file("kept.mod").find("second"), std::string::npos) << gui::read_file("engine.log");
    EXPECT_EQ(gui::read_file("engine.log").find("wrong descriptor node"), std::string::npos)
        << gui::read_file("engine.log");
}

// The journal opened by the command line takes the start-up view, and a
// batch run replays it.
TEST_P(EngineWindow, TheJournalOfTheStartUpReplays)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("ready.kex", "`ready` nl\n");
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "600x400", "-protocol",
                               "start.kex", "-start", "ready.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_EQ(gui::wait_for_line("engine.log", "ready", 0), "ready") << gui::read_file("engine.log");
    program.terminate();
    const std::string journal = gui::read_file("start.kex");
    ASSERT_NE(journal.find(" = view_absolute ("), std::string::npos) << journal;
    EXPECT_EQ(journal.find(", ,"), std::string::npos) << journal;
    const Engine_result replay = run_engine({"-batch", "-start", "start.kex"});
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
    EXPECT_EQ(replay.out.find("bad group syntax"), std::string::npos) << replay.out;
    EXPECT_EQ(replay.out.find("Unrecognised STATE CHANGE"), std::string::npos) << replay.out;
}

// The start-up check before the main loop names what nothing installed:
// with the basic module connected and its display side installed, nothing
// is left to a batch default.
TEST_P(EngineWindow, TheStartUpCheckNamesNothingOnceTheDisplaySideIsInstalled)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    make_model();
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "600x400", "first.mod"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    // The check runs once the model is loaded into the window, before the
    // main loop.
    ASSERT_NE(gui::wait_window(display, gui::main_window_name("first")), 0u) << gui::read_file("engine.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const std::string log = gui::read_file("engine.log");
    program.terminate();
    std::vector<std::string> missing;
    const std::regex warning("(WARNING|ERROR): the interface  (.*)  is not installed");
    for (std::sregex_iterator i(log.begin(), log.end(), warning), end; i != end; ++i)
        missing.push_back((*i)[2]);
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(missing, std::vector<std::string>{}) << log;
}

// A start-up that leaves out an interface its libraries declare is a fault
// the program says at once: each missing one named, the run ended before
// its main loop with status 8. The module's own setters' interfaces are
// seen as any other.
TEST_P(EngineWindow, AStartUpThatLeavesAnInterfaceOutEndsBeforeTheMainLoopAndNamesIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::vector<std::string> cases[] = {
        {"d23bs values dialog"},
        {"d23bs value display", "d23bs settings", "d23bs locator dialog", "d23bs icon store", "d23bs influence wait"},
    };
    for (const std::vector<std::string>& left_out : cases) {
        std::string names, listed;
        for (const std::string& name : left_out) {
            names += (names.empty() ? "" : ",") + name;
            listed += (listed.empty() ? "" : ", ") + name;
        }
        SCOPED_TRACE(names);
        clear_scratch();
        make_model();
        gui::Program program;
        ASSERT_TRUE(program.start({ENGINE_WITHOUT_INTERFACE_PATH, names, "-config_dir", scratch_site(), "-geometry",
                                   "600x400", "first.mod"},
                                  display, {"HOME=" + fs::current_path().string()}, "engine.log"));
        const std::optional<int> status = program.wait_exit(90);
        ASSERT_TRUE(status.has_value()) << "still running:\n" << gui::read_file("engine.log");
        const std::string log = gui::read_file("engine.log");
        EXPECT_EQ(*status, 8) << log;
        std::vector<std::string> missing;
        const std::regex error("ERROR: the interface  (.*)  is not installed");
        for (std::sregex_iterator i(log.begin(), log.end(), error), end; i != end; ++i)
            missing.push_back((*i)[1]);
        EXPECT_EQ(missing, left_out) << log;
        EXPECT_NE(log.find("engine: the start-up did not install the interfaces: " + listed), std::string::npos)
            << log;
    }
}

// The quit dialog stays up while the program goes on: a model closed
// meanwhile (here by the start program, after it asked to quit) is not
// saved by its row. OK renews the rows (the "std" that took the closed
// model's place) and saves nothing; Exit then ends the program.
TEST_P(EngineWindow, TheQuitDialogsOkLeavesAModelClosedWhileItWasUpAlone)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    make_model();
    const std::string before = gui::read_file("first.mod");
    write_text("close.kex", "quit_application()\nmodel_close(false, model(\"first\"), false, false, \"\", \"\")\n"
                            "`closed` nl\n");
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                               "close.kex", "first.mod"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_EQ(gui::wait_for_line("engine.log", "closed", 0), "closed") << gui::read_file("engine.log");
    const unsigned long dialog = gui::wait_window(display, " ");
    ASSERT_NE(dialog, 0u) << "no quit dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const auto [width, height] = window_size(display, dialog);
    ASSERT_GT(width, 100);
    ASSERT_TRUE(gui::click(display, dialog, width * 16 / 100, height - 23));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::string log = gui::read_file("engine.log");
    // (A save through the closed model's row reads freed memory: the
    // sanitizer build ends the program here.)
    ASSERT_FALSE(program.wait_exit(0.1).has_value()) << "OK ended the program\n" << log;
    EXPECT_EQ(log.find("No file name specified"), std::string::npos) << log;
    EXPECT_EQ(gui::read_file("first.mod"), before);
    EXPECT_FALSE(fs::exists(".first.mod.lck")) << "the close gave the file back";
    // The renewed dialog stands where the first stood.
    const unsigned long renewed = gui::wait_window(display, " ");
    ASSERT_NE(renewed, 0u) << "no quit dialog after OK";
    const auto [w, h] = window_size(display, renewed);
    ASSERT_TRUE(gui::click(display, renewed, w * 84 / 100, h - 23));
    for (int again = 0; again < 2 && !program.ended_within(3.0); ++again)
        gui::click(display, renewed, w * 84 / 100, h - 23);
    const std::optional<int> status = program.wait_exit(10);
    log = gui::read_file("engine.log");
    ASSERT_TRUE(status.has_value()) << "still running after Exit\n" << log;
    EXPECT_EQ(*status, 0) << log;
}

// The inside (without its frame) of a cell of w x h at (x, y) of a picture.
std::vector<std::uint8_t> cell_inside(const gui::Image& image, int x, int y, int w, int h)
{
    std::vector<std::uint8_t> pixels;
    for (int row = y + 2; row < y + h - 2; ++row)
        for (int col = x + 2; col < x + w - 2; ++col)
            for (int c = 0; c < 3; ++c)
                pixels.push_back(image.rgb[static_cast<std::size_t>((row * image.width + col) * 3 + c)]);
    return pixels;
}

// The browser's second column shows the commands of an action group each
// in a cell of its own look, their names written whole in words: the
// point commands of the 2D module's menu (the first explicit one, where
// the browser opens), many of them alike in their first letters and too
// long for the icon font, written in the smaller one, and basic's group
// commands.
TEST_P(EngineWindow, TheCommandsOfABrowserColumnReadApart)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    make_model();
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "first.mod"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    const unsigned long window = gui::wait_window(display, gui::main_window_name("first"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // Below the 16 pixels of the menu bar: the menu area (four cells of 60
    // and five borders: 245 wide) at the right, 64 down (ruler and status
    // row); its head icons take 30, then a border; column 2 after one cell
    // and two borders; cells 28 high, one pixel apart; 16 whole cells show.
    constexpr int cell_w = 60, cell_h = 28, area_w = 4 * cell_w + 5;
    const int area_x = 800 - area_w, first_y = 16 + 64 + 30 + 1;
    const int x1 = area_x + 1, x2 = x1 + cell_w + 1;
    struct Group {
        int row;  // in the first column, from 0
        const char* name;
        int commands;
    };
    // The menu "d2_1" lists ag_point first and basic's ag_group fourteenth
    // (after the drawing module's ag_text, ag_measure and ag_symbol);
    // ag_point has more commands than whole cells show.
    for (const Group& g : {Group{0, "ag_point", 16}, Group{13, "ag_group", 16}}) {
        SCOPED_TRACE(g.name);
        ASSERT_TRUE(gui::click(display, window, x1 + cell_w / 2, first_y + g.row * (cell_h + 1) + cell_h / 2));
        // Away from the cells, so that no tooltip covers them.
        gui::move_pointer(display, window, 790, 590);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        gui::Image shot;
        ASSERT_TRUE(gui::screenshot(display, window, shot));
        ASSERT_EQ(shot.width, 800);
        ASSERT_EQ(shot.height, 600);
        std::vector<std::vector<std::uint8_t>> cells;
        for (int k = 0; k < g.commands; ++k)
            cells.push_back(cell_inside(shot, x2, first_y + k * (cell_h + 1), cell_w, cell_h));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NE(std::count(cells[i].begin(), cells[i].end(), std::uint8_t{0}), 0)
                << "cell " << i + 1 << " is empty";
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_NE(cells[i], cells[j]) << "cells " << i + 1 << " and " << j + 1 << " look the same";
        }
        // A grid of 5 x 5 pixels tells one character from another.
        const gui::Image area = gui::crop(shot, area_x, 80, area_w, 520);
        EXPECT_TRUE(gui::matches_reference(area, std::string(ENGINE_REFERENCES) + "/browser_" + g.name + ".png",
                                           std::string("engine_browser_") + g.name + "_" +
                                               std::to_string(GetParam()),
                                           area_w / 5, 520 / 5));
    }
    // Resting on a command shows its message text (without a catalogue its
    // whole name) in a tooltip over the menu area.
    ASSERT_TRUE(gui::click(display, window, x1 + cell_w / 2, first_y + 0 * (cell_h + 1) + cell_h / 2));
    gui::Image before;
    ASSERT_TRUE(gui::screenshot(display, window, before));
    const int tx = x2 + cell_w / 2, ty = first_y + 4 * (cell_h + 1) + cell_h / 2;
    // One move: the tooltip is placed by the pointer, and two moves in a row
    // left it at either place, as the program happened to take them.
    gui::move_pointer(display, window, tx + 1, ty);
    gui::Image tip;
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(gui::screenshot(display, window, tip));
        shown = gui::crop(tip, area_x, first_y + 5 * (cell_h + 1), area_w, 60).rgb !=
                gui::crop(before, area_x, first_y + 5 * (cell_h + 1), area_w, 60).rgb;
    }
    EXPECT_TRUE(shown) << "no tooltip under the pointer";
    // Settled: drawn once it is mapped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(gui::screenshot(display, window, tip));
    EXPECT_TRUE(gui::matches_reference(gui::crop(tip, area_x, 80, area_w, 520),
                                       std::string(ENGINE_REFERENCES) + "/browser_tooltip.png",
                                       "engine_browser_tooltip_" + std::to_string(GetParam()), area_w / 5, 520 / 5));
    program.terminate();
}

// The left edge (the first dark pixel at or right of from_x) of each line
// of dark text above `below` in a picture, top to bottom.
std::vector<int> text_line_left_edges(const gui::Image& image, int from_x, int below)
{
    std::vector<int> edges;
    bool in_line = false;
    for (int y = 0; y < below && y < image.height; ++y) {
        int left = -1;
        for (int x = from_x; x < image.width && left < 0; ++x) {
            const std::uint8_t* p = &image.rgb[static_cast<std::size_t>((y * image.width + x) * 3)];
            if (p[0] + p[1] + p[2] < 200)
                left = x;
        }
        if (left >= 0 && !in_line)
            edges.push_back(left);
        else if (left >= 0)
            edges.back() = std::min(edges.back(), left);
        in_line = left >= 0;
    }
    return edges;
}

// An unknown option opens the choice popup; its Help shows the option table
// with the options, their arguments and explanations in columns, every
// line of it starting at one left edge (the popup centres its message).
TEST_P(EngineWindow, TheOptionPopupsHelpShowsTheOptionTableInColumns)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    // The popups come under the pointer.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "80", "120"}, display), 0);
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-bogus"}, display,
                              {"HOME=" + fs::current_path().string()}, "engine.log"));
    const unsigned long question = gui::wait_popup_at(display, 80, 120, {});
    ASSERT_NE(question, 0u) << gui::read_file("engine.log");
    // [Continue] [Help] [Stop program]: Help.
    ASSERT_EQ(gui::run_tool({"xdotool", "key", "Right", "space"}, display), 0);
    const unsigned long help = gui::wait_popup_at(display, 80, 120, {question});
    ASSERT_NE(help, 0u) << gui::read_file("engine.log");
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, help, shot));
    program.terminate();
    // Right of the question mark, above the buttons: the heading, then the
    // usage line, "Options:", the options and the closing line.
    const std::vector<int> edges = text_line_left_edges(shot, 50, shot.height - 40);
    // (Lines whose descenders touch the next line's capitals count once.)
    ASSERT_GE(edges.size(), 20u);
    for (std::size_t i = 2; i < edges.size(); ++i)
        EXPECT_EQ(edges[i], edges[1]) << "line " << i + 1 << " of the popup";
}

INSTANTIATE_TEST_SUITE_P(Depths, EngineWindow, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

// The toolkit takes its own options (a foreground colour and its value)
// out of the command line; the model after them keeps its read-only mark.
TEST(ToolkitOptions, AreTakenOutAndTheModelAfterThemIsStillReadOnly)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    clear_scratch();
    make_model();
    write_text("ro.kex", "`read_only ` [top.read_only] ` ` [top.name] nl\n");
    const Engine_result r = run_program({ENGINE_PATH, "-config_dir", scratch_site(), "-batch", "-fg", "red", "-start",
                                         "ro.kex", "-read_only", "first.mod"},
                                        {"DISPLAY=" + display});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("read_only true first\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Unknown or invalid start option"), std::string::npos) << r.out;
}

// The main window takes the size the last run stored in the user's
// configuration ("geometry.cfg"); "-geometry" wins over it.
TEST(StoredGeometry, TheMainWindowTakesTheSizeTheLastRunStored)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    clear_scratch();
    // The programs run with the test's home.
    const fs::path home = std::getenv("HOME");
    fs::create_directories(home / "d2con_config");
    write_text((home / "d2con_config/geometry.cfg").string(), std::string("520x410+30+40") + '\0');
    const std::string site = scratch_site();
    for (const auto& [args, size] :
         {std::pair{std::vector<std::string>{ENGINE_PATH, "-config_dir", site}, std::pair{520, 410}},
          std::pair{std::vector<std::string>{ENGINE_PATH, "-config_dir", site, "-geometry", "610x450"}, std::pair{610, 450}}}) {
        gui::Program program;
        ASSERT_TRUE(program.start(args, display, {}, "engine.log"));
        const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
        ASSERT_NE(window, 0u) << gui::read_file("engine.log");
        // The shell may come up before its size is in place.
        std::pair<int, int> shown = window_size(display, window);
        for (int i = 0; i < 30 && shown != size; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            shown = window_size(display, window);
        }
        EXPECT_EQ(shown, size) << args.size();
        program.terminate();
    }
}

// A batch run makes its main window without showing it: whatever size the
// command line gives that window, the geometry stored for the next
// interactive run stays as it was.
TEST(StoredGeometry, ABatchRunOnADisplayKeepsTheStoredGeometry)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    clear_scratch();
    const fs::path home = std::getenv("HOME");
    fs::create_directories(home / "d2con_config");
    const std::string geometry = (home / "d2con_config/geometry.cfg").string();
    const std::string stored = std::string("520x410+30+40") + '\0';
    write_text(geometry, stored);
    write_text("empty.kex", "");
    const Engine_result r = run_program({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "300x200+1+2",
                                         "-batch", "-start", "empty.kex"},
                                        {"DISPLAY=" + display}, 120);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_text(geometry), stored);
}

// scripts/run with this build (ZOR_BUILD_DIR), in the scratch directory.
Engine_result scripts_run(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::vector<std::string> argv{std::string(ZOR_SOURCE_DIR) + "/scripts/run"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> all_env{std::string("ZOR_BUILD_DIR=") + ZOR_BUILD_DIR, "TMPDIR=" + fs::current_path().string()};
    all_env.insert(all_env.end(), env.begin(), env.end());
    return run_program(argv, all_env, 120);
}

TEST(ScriptsRun, WithoutADisplayItStartsAnXvfbAndSaysSoInOneLine)
{
    clear_scratch();
    const Engine_result r = scripts_run({"-version"}, {});
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m,
                                  std::regex("^scripts/run: no display was set; the program runs on the Xvfb started "
                                             "on :([0-9]+)\n\n" +
                                             std::string(gui::program_title_pattern) + "\n$")))
        << r.out;
    // The server went with the script.
    EXPECT_FALSE(fs::exists("/tmp/.X11-unix/X" + m[1].str()));
}

TEST(ScriptsRun, WithoutXvfbAndWithBatchItRunsTheExample)
{
    clear_scratch();
    for (const Engine_result& r :
         {scripts_run({}, {"ZOR_XVFB=/nonexistent/Xvfb"}), scripts_run({"-batch"}, {"DISPLAY=" + gui::display_for_depth(24)})}) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("made the scalar \"answer\" and the group \"parts\" in the model \"first\""),
                  std::string::npos)
            << r.out;
        // The model holds the defaults of the module "d23bs", the global
        // objects of the module "d2con" and the named globals of the module
        // "v2uru" before what the example made.
        EXPECT_NE(r.out.find("  user \"first\"\n  nilprim\n  angle \"zero_angle\"\n  prop \"one_prop\"\n"
                             "  blstring \"empty_string\"\n  wcoord \"zero_coord\"\n"
                             "  transformation \"C_ID_IDENTITY_TRANSFORMATION\"\n  globals \"d2con_globals\"\n"
                             "  length \"zero_length\"\n  angle \"snap_angle\"\n  angle \"world_angle\"\n  angle\n"
                             "  angle \"hatch_angle\"\n  length \"hatch_dist\"\n  endcond \"bessel\"\n"
                             "  length \"std_textheight\"\n  length \"std_bitmap_z\"\n"
                             "  angle \"italic_angle\"\n  angle \"text_angle\"\n  angle \"auto_meas\"\n"
                             "  prop \"text_prop\"\n  prop \"hframe_prop\"\n  wcoord\n  angle\n  number\n"
                             "  world \"first_world\"\n  point \"origin\"\n  scalar \"answer\"\n"
                             "  group \"parts\"\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST(ScriptsRun, WithADisplayItStartsTheMainWindowThere)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    clear_scratch();
    make_model();
    gui::Program program;
    ASSERT_TRUE(program.start({std::string(ZOR_SOURCE_DIR) + "/scripts/run", "-geometry", "600x400", "first.mod"},
                              display, {std::string("ZOR_BUILD_DIR=") + ZOR_BUILD_DIR, "HOME=" + fs::current_path().string()},
                              "run.log"));
    const unsigned long window = gui::wait_window(display, gui::main_window_name("first"), 60);
    ASSERT_NE(window, 0u) << gui::read_file("run.log");
    quit_through_the_dialog(display, window, program);
    const std::optional<int> status = program.wait_exit(10);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(gui::read_file("run.log").find("no display"), std::string::npos);
}

// Every file under a folder with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> listing(const fs::path& folder)
{
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        files[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0, fs::symlink_status(e.path()).type() ==
                                                                                     fs::file_type::symlink
                                                                                 ? fs::file_time_type{}
                                                                                 : e.last_write_time()};
    return files;
}

TEST(Installation, CmakeInstallLaysOutAProgramThatRunsFromItsOwnPlaceAndWritesNothingThere)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    clear_scratch();
    const fs::path prefix = fs::current_path() / "prefix";
    const Engine_result installed = run_program({"/usr/bin/env", "cmake", "--install", ZOR_BUILD_DIR, "--prefix",
                                                 prefix.string()},
                                                {}, 120);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    ASSERT_TRUE(fs::is_symlink(prefix / "bin/engine"));
    for (const char* f : {"lib/zor/engine", "lib/zor/basic/basic.bitm", "lib/zor/basic/kex/popup_list.kex",
                          "lib/zor/kex/select_ico_editor.kex", "lib/zor/basic/kex/edit.kex",
                          "lib/zor/basic/kex/edit.inc"})
        EXPECT_TRUE(fs::is_regular_file(prefix / f)) << f;
    // The value forms' programs, every one the sources ship.
    int forms = 0;
    for (const fs::directory_entry& e :
         fs::directory_iterator(fs::path(ZOR_SOURCE_DIR) / "oos/zorrun/install/basic/kex"))
        if (e.path().filename().string().rfind("v_", 0) == 0) {
            ++forms;
            EXPECT_TRUE(fs::is_regular_file(prefix / "lib/zor/basic/kex" / e.path().filename())) << e.path();
        }
    EXPECT_GT(forms, 0);
    const auto before = listing(prefix);
    make_model();
    write_text("where.kex", "`install ` [file_extend(\"#/basic/basic.bitm\")] ` ` [existf(\"#/basic/basic.bitm\")] nl\n"
                            "for o in root.list_all do\n  if valid(o.name) then `object ` [o.name] nl end\nend\n");
    // With a display the batch run loads the icon caches from "#" (the
    // program ends at once when they are not there).
    // The model is opened for writing: the shared list of reservations
    // goes into the system configuration, here a scratch one.
    fs::create_directories("system");
    const Engine_result r = run_program({(prefix / "bin/engine").string(), "-batch", "-config_dir",
                                         (fs::current_path() / "system").string(), "-start", "where.kex", "first.mod"},
                                        {"DISPLAY=" + display});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("install " + (fs::canonical(prefix) / "lib/zor/basic/basic.bitm").string() + " true\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("object answer\n"), std::string::npos) << r.out;
    EXPECT_EQ(listing(prefix), before) << "the program wrote into its installation";

    // A language is installed with its help folder's "name".
    fs::create_directories(prefix / "lib/zor/basic/help/De");
    write_text((prefix / "lib/zor/basic/help/De/name").string(), "deutsch\n");
    write_text("lang.kex", "`LANG ` [getenv(\"LANG\")] nl\n");
    const Engine_result german =
        run_program({(prefix / "bin/engine").string(), "-batch", "-language", "deutsch", "-start", "lang.kex"});
    EXPECT_EQ(german.status, 0) << german.out << german.err;
    EXPECT_NE(german.out.find("LANG De\n"), std::string::npos) << german.out;

    // Its messages come from the installation's message source of that
    // language ("#/<application>/msc/<code>.msf"), read as the run starts.
    fs::create_directories(prefix / "lib/zor/basic/msc");
    write_text((prefix / "lib/zor/basic/msc/De.msf").string(),
               "$ the basic module's messages\n$set 2\n93 Die Datei  %s  ist kein Modell, ein neues wird angelegt\n");
    const Engine_result translated =
        run_program({(prefix / "bin/engine").string(), "-batch", "-language", "deutsch", "neu"});
    EXPECT_EQ(translated.status, 0) << translated.out << translated.err;
    EXPECT_NE(translated.out.find("Die Datei  neu  ist kein Modell, ein neues wird angelegt"), std::string::npos)
        << translated.out;
    const Engine_result english = run_program({(prefix / "bin/engine").string(), "-batch", "neu"});
    EXPECT_NE(english.out.find("File  neu  is not a Tarsel model"), std::string::npos) << english.out;
}

} // namespace
