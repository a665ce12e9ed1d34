#pragma once

// The engine under the test X servers (depth 8 and 24) with the value
// forms that script programs define: started on a start program, driven
// with the pointer and the keys as a user drives it, its screen compared
// with reference pictures, and the models it writes read back in batch.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine_forms {

namespace fs = std::filesystem;

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

inline void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Where the forms put their buttons and fields on the screen (the main
// window at the origin, no window manager).
struct Spot {
    int x;
    int y;
};
constexpr Spot open_icon{43, 29};
constexpr Spot save_icon{73, 29};
constexpr Spot file_form_name{265, 336};
constexpr Spot open_form_ok{125, 451};
constexpr Spot save_form_ok{125, 417};  // no version row
constexpr Spot model_form_ok{84, 278};
constexpr Spot readonly_form_ok{89, 130};
constexpr Spot keep_access_form_ok{102, 130};
constexpr Spot eval_form_ok{84, 130};
constexpr Spot comment_form_ok{96, 186};
constexpr Spot comment_form_text{160, 118};
// The file form of a save whose file keeps backups: the file's versions,
// "Store a backup" below them, and OK.
constexpr Spot backup_form_store{60, 317};
constexpr Spot backup_form_ok{125, 398};

// The row of the file form's list that shows a file of the current
// directory: "../" first, then the folders, then the model files (the
// filter the load sets), each kind in alphabetical order, 20 pixels a row.
inline Spot file_form_entry(const std::string& file)
{
    int folders = 0;
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        if (e.is_directory())
            ++folders;
        else if (e.path().extension() == ".mod")
            files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    const int at = 1 + folders + int(std::find(files.begin(), files.end(), file) - files.begin());
    return {60, 158 + 20 * at};
}

// The objects of a model file, as a batch run reads them.
inline std::string objects_of(const std::string& model)
{
    write_text("list.kex", "for o in root.list_all do `object ` [o.name] nl end\n");
    const Engine_result r = run_engine({"-batch", "-start", "list.kex", model});
    return r.out + r.err;
}

// The versions of a model file, the latest first ("version [   2] ..."),
// and the latest with its comment, as a batch run lists them.
inline std::string versions_of(const std::string& model)
{
    write_text("versions.kex", "for s in get_backup_version_strings(\"" + model +
                                   "\") do `version ` [s] nl end\n"
                                   "`latest ` [get_latest_version_string(\"" + model + "\")] nl\n");
    return run_engine({"-batch", "-start", "versions.kex"}).out;
}

class Engine_forms : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (started_)
            engine_.terminate();
    }

    // "first.mod", made in batch mode, holding the scalar "answer".
    static void make_model()
    {
        write_text("make.kex", "s = new_object(application.o_scalar)\nname(s, \"answer\")\n");
        const Engine_result r = run_engine({"-batch", "-writeback", "-start", "make.kex", "first.mod"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
    // The engine with a start program that prints "ready" once it ran (or,
    // for a program that asks, before it asks), and the model of the
    // command line when one is given; its main window (1 for a program that
    // asks).
    unsigned long start(const std::string& display, const std::string& program, const std::string& model = "",
                        bool ready_first = false)
    {
        write_text("start.kex", ready_first ? "`ready` nl\n" + program : program + "`ready` nl\n");
        std::vector<std::string> args{ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                                      "start.kex"};
        if (!model.empty())
            args.push_back(model);
        started_ = engine_.start(args, display, {"HOME=" + fs::current_path().string()}, "engine.log");
        if (!started_ || gui::wait_for_line("engine.log", "ready", 0) != "ready")
            return 0;
        // A program that asks keeps the main window from its title until
        // it ends: its form is up a moment after "ready".
        if (ready_first) {
            pause_ms(1500);
            return 1;
        }
        return gui::wait_window(
            display, gui::main_window_name(model.empty() ? std::string("std") : fs::path(model).stem().string()));
    }
    // A press and release with the pointer held still between them (a
    // click that ends at once was now and then not taken by a button that
    // had just been made the default), in a form: it waits until a form
    // lies there laid out (a loaded machine brings the next form up late).
    // The form pressed in is returned (0 when none came).
    unsigned long press(const std::string& display, Spot at)
    {
        const unsigned long form = gui::wait_popup_at(display, at.x, at.y, {});
        press_window(display, at);
        return form;
    }
    // Forms that follow one another, each pressed in once it is up. A form
    // just answered may stay up a moment while the next one is made at the
    // same place: none answered before (each form is a window of its own)
    // is taken for the next.
    class Forms_in_turn {
    public:
        Forms_in_turn(Engine_forms& test, std::string display, std::vector<unsigned long> answered = {})
            : test_(test), display_(std::move(display)), answered_(std::move(answered))
        {
        }
        // Waits for the next form, which lies at that spot; false when none
        // came.
        bool up(Spot at)
        {
            const unsigned long form = gui::wait_popup_at(display_, at.x, at.y, answered_);
            if (form != 0)
                answered_.push_back(form);
            return form != 0;
        }
        // The next form, pressed in at that spot.
        bool answer(Spot at)
        {
            const bool came = up(at);
            test_.press_window(display_, at);
            return came;
        }
        // The forms answered so far, which a form that follows leaves out.
        const std::vector<unsigned long>& answered() const { return answered_; }

    private:
        Engine_forms& test_;
        std::string display_;
        std::vector<unsigned long> answered_;
    };
    // The file form of a save whose file keeps backups, answered (with
    // "Store a backup" checked when asked), then a click in the text field
    // of the comment's form that follows it: without a window manager the
    // keys go to the window under the pointer, and the file form's OK lies
    // outside the comment's form.
    bool answer_backup_form(const std::string& display, Forms_in_turn& forms, bool store = false)
    {
        if (!forms.up(backup_form_ok))
            return false;
        if (store)
            press_window(display, backup_form_store);
        press_window(display, backup_form_ok);
        return forms.answer(comment_form_text);
    }
    // The same press in the main window (its icons and command columns):
    // the button goes up once the engine has taken the press, and the next
    // step comes once it has done with the release. After a wait that
    // failed the steps are left out: the case fails with what it waited for.
    void press_window(const std::string& display, Spot at)
    {
        if (::testing::Test::HasFatalFailure())
            return;
        const std::string where = " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        gui::run_tool({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "mousedown", "1"}, display);
        ASSERT_TRUE(engine_.wait_quiet("the press" + where));
        gui::run_tool({"xdotool", "mouseup", "1"}, display);
        ASSERT_TRUE(engine_.wait_quiet("the release" + where));
    }
    void type(const std::string& display, const std::string& text)
    {
        if (::testing::Test::HasFatalFailure())
            return;
        gui::run_tool({"xdotool", "type", "--delay", "20", text}, display);
        ASSERT_TRUE(engine_.wait_quiet("the text " + text + " typed"));
    }
    // The field under the pointer emptied of at most 120 characters.
    void clear_field(const std::string& display, Spot at)
    {
        press(display, at);
        if (::testing::Test::HasFatalFailure())
            return;
        gui::run_tool({"xdotool", "key", "End"}, display);
        gui::run_tool({"xdotool", "key", "--repeat", "120", "--delay", "2", "BackSpace"}, display);
        ASSERT_TRUE(engine_.wait_quiet("the field emptied"));
    }
    // Cells of 20 pixels see where the forms and the browser's cells end.
    ::testing::AssertionResult screen_looks_like(const std::string& display, const std::string& reference) const
    {
        pause_ms(400);
        Display* d = gui::open_display(display);
        if (d == nullptr)
            return ::testing::AssertionFailure() << "no display";
        const unsigned long root = DefaultRootWindow(d);
        XCloseDisplay(d);
        gui::Image shot;
        if (!gui::screenshot(display, root, shot))
            return ::testing::AssertionFailure() << "no screenshot";
        return gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/" + reference + ".png",
                                      reference + "_" + std::to_string(GetParam()), shot.width / 20,
                                      shot.height / 20);
    }
    // Waits until the file holds the text.
    static bool file_gets(const std::string& path, const std::string& text)
    {
        for (int i = 0; i < 50; ++i) {
            if (contains(gui::read_file(path), text))
                return true;
            pause_ms(100);
        }
        return false;
    }
    // Whether a window of that name is mapped, asked until it is or the
    // time is up (pass a short time to see that it is not).
    static bool mapped(const std::string& display, const std::string& name, double seconds = 10)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            std::string out;
            if (gui::run_tool({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}, display, &out) == 0 &&
                !out.empty())
                return true;
            pause_ms(100);
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

    gui::Program engine_;
    bool started_ = false;
};

} // namespace engine_forms
