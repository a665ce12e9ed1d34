// The master of a definition under the test X servers (depth 8 and 24): a
// master command opens the master's window in the upper right of the work
// area, and a define closes it again after keeping its picture, which the
// saved definition carries.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The window the program listed for the model ("window NAME x y w h").
Box window_of(const std::string& log, const std::string& model)
{
    Box box;
    const std::string prefix = "window " + model + " ";
    const std::size_t at = log.find(prefix);
    if (at != std::string::npos)
        std::sscanf(log.c_str() + at + prefix.size(), "%d %d %d %d", &box.x, &box.y, &box.w, &box.h);
    return box;
}

// An installation of its own in the case's directory: the engine (a hard
// link, else a copy) beside links to the build's installation, with the
// basic module's menu program of the tests.
std::string installation_with_menu()
{
    const fs::path engine(ENGINE_PATH), from = engine.parent_path(), to = fs::absolute("installation");
    fs::create_directories(to / "basic" / "kex");
    std::error_code failed;
    fs::create_hard_link(engine, to / "engine", failed);
    if (failed)
        fs::copy_file(engine, to / "engine", fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != "engine" && entry.path().filename() != "basic")
            fs::create_directory_symlink(entry.path(), to / entry.path().filename(), failed);
    for (const auto& entry : fs::directory_iterator(from / "basic"))
        if (entry.path().filename() != "kex")
            fs::create_symlink(entry.path(), to / "basic" / entry.path().filename(), failed);
    for (const auto& entry : fs::directory_iterator(from / "basic" / "kex"))
        fs::create_symlink(entry.path(), to / "basic" / "kex" / entry.path().filename(), failed);
    fs::copy_file(std::string(ZOR_TEST_DATA) + "/install/basic/kex/menu_bar.kex", to / "basic" / "kex" / "menu_bar.kex");
    return (to / "engine").string();
}

// The part of the screen at the window's upper left corner: a pulled-down
// menu lies in a window of its own over it.
bool screen_part(const std::string& display, unsigned long window, int width, int height, gui::Image& part)
{
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr)
        return false;
    const Window root = DefaultRootWindow(d);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child);
    XCloseDisplay(d);
    gui::Image screen;
    if (!gui::screenshot(display, root, screen) || x < 0 || y < 0 || x + width > screen.width ||
        y + height > screen.height)
        return false;
    part.width = width;
    part.height = height;
    part.rgb.clear();
    for (int row = y; row < y + height; ++row) {
        const auto from = screen.rgb.begin() + (static_cast<std::ptrdiff_t>(row) * screen.width + x) * 3;
        part.rgb.insert(part.rgb.end(), from, from + static_cast<std::ptrdiff_t>(width) * 3);
    }
    return true;
}

class MasterGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }

    // The master of master_edit.kex, edited, closed by a double click on
    // its window's menu button: the file as it was before, and the main
    // window (0 after a failure).
    static void close_edited_master(const std::string& on, const std::string& listed, std::string* saved,
                                    unsigned long* main)
    {
        *main = 0;
        ASSERT_NE(listed.find("edit true double\n"), std::string::npos) << listed;
        *saved = read_text("double.uda");
        const Box master = window_of(listed, "double");
        const unsigned long window = gui::wait_window(on, gui::main_window_name("double"));
        ASSERT_NE(window, 0u);
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(window),
                                 std::to_string(master.x + 16), std::to_string(master.y + 16), "click", "--repeat",
                                 "2", "--delay", "100", "1"},
                                on),
                  0);
        // The offer to save comes up at the upper left, over its buttons.
        ASSERT_NE(gui::wait_popup_at(on, 70, 120, {window}), 0u) << "no offer to save";
        *main = window;
    }
    // master_edit.kex run, its master closed as above, and the user's
    // answers to the offer given by `answer` with the main window.
    void run_closing_edited_master(std::string& log, std::string& saved,
                                   const std::function<void(const std::string& display, unsigned long main)>& answer)
    {
        gui::Image shot;
        run("master_edit.kex", gui::main_window_name("std"), shot, log, [&](const std::string& on, const std::string& listed) {
            unsigned long main = 0;
            close_edited_master(on, listed, &saved, &main);
            if (main != 0)
                answer(on, main);
        });
    }
    // The engine runs the program; once it printed "done", the main window
    // (named after the active model) is taken, and the engine ended.
    // With `user`, the user acts once the program is done; the window is
    // then the one named `title`.
    void run(const std::string& program, const std::string& title, gui::Image& shot, std::string& log,
             const std::function<void(const std::string& display, const std::string& log)>& user = {},
             const std::string& engine_path = ENGINE_PATH)
    {
        const std::string display = gui::display_for_depth(GetParam());
        write_text(program, read_text(std::string(ZOR_TEST_DATA) + "/programs/" + program));
        gui::Program engine;
        ASSERT_TRUE(engine.start({engine_path, "-config_dir", scratch_site(), "-geometry", "800x600", "-protocol",
                                  "journal.kex", "-start", program},
                                 display, {"HOME=" + fs::current_path().string()}, "engine.log"));
        ASSERT_EQ(gui::wait_for_line("engine.log", "done", 0), "done") << gui::read_file("engine.log");
        if (user)
            user(display, gui::read_file("engine.log"));
        const unsigned long window = gui::wait_window(display, title);
        ASSERT_NE(window, 0u) << gui::read_file("engine.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(gui::screenshot(display, window, shot));
        log = gui::read_file("engine.log");
        ::kill(engine.pid(), SIGTERM);
        const std::optional<int> status = engine.wait_exit(60);
        ASSERT_TRUE(status.has_value()) << log;
        EXPECT_EQ(*status, 128 + SIGTERM) << log;
    }
};

} // namespace

TEST_P(MasterGui, AMastersWindowOpensBesideTheModelAndADefineClosesItKeepingItsPicture)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string depth = std::to_string(GetParam());
    gui::Image shot;
    std::string log;
    run("master_window.kex", gui::main_window_name("double"), shot, log);
    if (HasFatalFailure())
        return;
    EXPECT_NE(log.find("master true double\n"), std::string::npos) << log;
    // Across from the middle to 95 % of the work area (the start-up model's
    // window fills it), from 5 % to half its height down; a few pixels of
    // frame either way.
    const Box area = window_of(log, "std"), master = window_of(log, "double");
    ASSERT_GT(area.w, 0) << log;
    EXPECT_NEAR(master.x, area.x + 0.50 * area.w, 4) << log;
    EXPECT_NEAR(master.x + master.w, area.x + 0.95 * area.w, 4) << log;
    EXPECT_NEAR(master.y, area.y + 0.05 * area.h, 4) << log;
    EXPECT_NEAR(master.y + master.h, area.y + 0.50 * area.h, 4) << log;
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/master_window.png",
                                       "master_window_" + depth));

    run("master_defined.kex", gui::main_window_name("std"), shot, log);
    if (HasFatalFailure())
        return;
    EXPECT_NE(log.find("defined true std\n"), std::string::npos) << log;
    EXPECT_NE(log.find("saved true\n"), std::string::npos) << log;
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/master_defined.png",
                                       "master_defined_" + depth));
    // The file carries the master's picture: the same definition saved
    // after its window was closed, with no picture to keep, differs from it
    // in its preview alone.
    ASSERT_TRUE(fs::exists("double.uda")) << log;
    const auto with_picture = fs::file_size("double.uda");
    fs::rename("double.uda", "shown.uda");
    run("master_closed_first.kex", gui::main_window_name("std"), shot, log);
    if (HasFatalFailure())
        return;
    EXPECT_NE(log.find("closed true\n"), std::string::npos) << log;
    ASSERT_TRUE(fs::exists("double.uda")) << log;
    EXPECT_NE(with_picture, fs::file_size("double.uda")) << log;
}

TEST_P(MasterGui, ClosingTheMastersLastWindowDefinesItWithoutAQuestion)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    gui::Image shot;
    std::string log;
    // A double click on the menu button of the master's window closes it.
    run("master_window.kex", gui::main_window_name("std"), shot, log, [](const std::string& on, const std::string& listed) {
        const Box master = window_of(listed, "double");
        const unsigned long main = gui::wait_window(on, gui::main_window_name("double"));
        ASSERT_NE(main, 0u);
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(main),
                                 std::to_string(master.x + 16), std::to_string(master.y + 16), "click", "--repeat",
                                 "2", "--delay", "100", "1"},
                                on),
                  0);
    });
    if (HasFatalFailure())
        return;
    // The action is defined (the journal has its define) and the window is
    // gone as after a define by a program.
    const std::string journal = read_text("journal.kex");
    EXPECT_NE(journal.find(" = uda_define ("), std::string::npos) << journal << log;
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/master_defined.png",
                                       "master_closed_" + std::to_string(GetParam())));
}

TEST_P(MasterGui, ClosingAnEditedMastersWindowOffersToSaveAndNoLeavesTheFileAsItWas)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    gui::Image question;
    std::string log, saved;
    run_closing_edited_master(log, saved, [&](const std::string& on, unsigned long main) {
        ASSERT_TRUE(screen_part(on, main, 400, 220, question));
        // "No", the second button of the question.
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(main), "70", "120", "click", "1"},
                                on),
                  0);
    });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(gui::matches_reference(question, std::string(ZOR_TEST_DATA) + "/references/save_offer.png",
                                       "save_offer_" + std::to_string(GetParam())));
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(read_text("double.uda"), saved) << log;
    EXPECT_NE(read_text("journal.kex").find(" = uda_define ("), std::string::npos) << read_text("journal.kex");
}

// "Yes" on the offer saves the edited action into its file: with backups
// offered the save shows the file form with the backup choices of that
// file alone (its versions listed), then asks the comment of the file
// history, and writes the file, which a batch run loads again.
TEST_P(MasterGui, YesOnTheOfferOfAnEditedMasterSavesItsFileAfterAskingFileAndComment)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    gui::Image asked;
    std::string log, saved;
    run_closing_edited_master(log, saved, [&](const std::string& on, unsigned long main) {
        // A press held a moment: "Yes", the first button of the question,
        // then OK of the file form and, after the comment, OK of its form.
        // Each form comes in a popup of its own, pressed once it is laid out.
        std::vector<unsigned long> answered{main};
        auto press = [&](int x, int y) {
            const unsigned long popup = gui::wait_popup_at(on, x, y, answered);
            if (popup == 0)
                return -1;
            answered.push_back(popup);
            return gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(main), std::to_string(x),
                                  std::to_string(y), "mousedown", "1", "sleep", "0.15", "mouseup", "1"},
                                 on);
        };
        ASSERT_EQ(press(40, 120), 0);
        ASSERT_NE(gui::wait_popup_at(on, 125, 398, answered), 0u) << "no file form";
        ASSERT_TRUE(screen_part(on, main, 800, 600, asked));
        ASSERT_EQ(press(125, 398), 0);
        ASSERT_NE(gui::wait_popup_at(on, 96, 186, answered), 0u) << "no comment form";
        ASSERT_EQ(gui::run_tool({"xdotool", "type", "--delay", "20", "kept"}, on), 0);
        ASSERT_EQ(press(96, 186), 0);
        // The engine is ended once the new file is in place: "Done." comes
        // before the written file replaces the old one, and a loaded machine
        // was still between the two when the end came.
        for (int waited = 0; waited < 100 && read_text("double.uda") == saved; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(gui::matches_reference(asked, std::string(ZOR_TEST_DATA) + "/references/save_offer_file.png",
                                       "save_offer_file_" + std::to_string(GetParam())));
    EXPECT_FALSE(saved.empty());
    EXPECT_FALSE(read_text("double.uda") == saved) << "the file was not written\n" << log;
    write_text("load.kex", "r = uda_load(\"double.uda\")\n`loaded ` [valid(r)] nl\n");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find("loaded true\n"), std::string::npos) << loaded.out << loaded.err;
}

TEST_P(MasterGui, TheDefinitionEntriesOfTheMenuFollowTheDefinitionMode)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string depth = std::to_string(GetParam());
    const std::string engine = installation_with_menu();
    // The entries of the menu "Definitions" are chosen with the mouse: "New
    // action", "Abort action", "New action" again; then the menu is opened
    // once more and shows the entries as the definition mode leaves them.
    gui::Image shot;
    std::string log;
    gui::Image menu_shot;
    auto menu = [&](const std::string& on, const std::string& title, int entry_y) {
        const unsigned long main = gui::wait_window(on, title);
        ASSERT_NE(main, 0u) << title;
        std::vector<std::string> steps{"xdotool", "mousemove", "--window", std::to_string(main), "45", "15", "click",
                                       "1", "sleep", "0.7"};
        if (entry_y > 0)
            for (const std::string& step : {std::string("mousemove"), std::string("--window"), std::to_string(main),
                                            std::string("40"), std::to_string(entry_y), std::string("click"),
                                            std::string("1"), std::string("sleep"), std::string("1")})
                steps.push_back(step);
        ASSERT_EQ(gui::run_tool(steps, on), 0);
        if (entry_y == 0) {
            ASSERT_TRUE(screen_part(on, main, 400, 220, menu_shot));
        }
    };
    run("idle.kex", gui::main_window_name("double"), shot, log,
        [&](const std::string& on, const std::string&) {
            menu(on, gui::main_window_name("std"), 39);
            menu(on, gui::main_window_name("double"), 81);
            menu(on, gui::main_window_name("std"), 39);
            menu(on, gui::main_window_name("double"), 0);
        },
        engine);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(gui::matches_reference(menu_shot, std::string(ZOR_TEST_DATA) + "/references/definition_entries.png",
                                       "definition_entries_" + depth));
    const std::string defining = "switch abort_uda_definition_widget true\n"
                                 "switch close_uda_definition_widget true\n"
                                 "switch init_uda_definition_widget false\n"
                                 "switch edit_uda_definition_widget false\n"
                                 "switch init_udot_definition_widget false\n"
                                 "switch edit_udot_definition_widget false\n";
    const std::string idle = "switch abort_uda_definition_widget false\n"
                             "switch close_uda_definition_widget false\n"
                             "switch init_uda_definition_widget true\n"
                             "switch edit_uda_definition_widget true\n"
                             "switch init_udot_definition_widget true\n"
                             "switch edit_udot_definition_widget true\n";
    std::string switches;
    for (std::size_t at = log.find("switch "); at != std::string::npos; at = log.find("switch ", at + 1))
        switches += log.substr(at, log.find('\n', at) + 1 - at);
    EXPECT_EQ(switches, defining + idle + defining) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, MasterGui, ::testing::Values(8, 24));
