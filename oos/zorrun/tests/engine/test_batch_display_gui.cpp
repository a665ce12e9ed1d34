// A batch run on a display opens it only when its program needs the
// screen: a program that shows nothing puts no window on the server (and,
// where the engine loads the toolkit late, maps none of its libraries, nor
// the database library), one that shows a form gets it mapped, and a
// program that lists what it can call finds the display's functions as it
// always did.

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace {

// The top-level windows made and mapped on a server while a program ran:
// the root window's structure events, from a connection of the test.
struct Root_events {
    int created = 0;
    int mapped = 0;
};

class Root_watch {
public:
    explicit Root_watch(const std::string& display) : display_(gui::open_display(display))
    {
        if (display_ != nullptr) {
            XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
            XSync(display_, True);
        }
    }
    ~Root_watch()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    Root_watch(const Root_watch&) = delete;
    Root_watch& operator=(const Root_watch&) = delete;

    bool open() const { return display_ != nullptr; }
    // What came since the watch began (or since the last call).
    Root_events events()
    {
        Root_events seen;
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == CreateNotify)
                ++seen.created;
            else if (event.type == MapNotify)
                ++seen.mapped;
        }
        return seen;
    }

private:
    Display* display_;
};

class BatchDisplay : public ::testing::TestWithParam<int> {};

TEST_P(BatchDisplay, OpensItsWindowsOnlyWhenTheProgramShowsSomething)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    struct Case {
        const char* what;
        const char* program;
        const char* printed;
        bool shows;
    };
    const Case cases[] = {
        {"an empty program", "\n", "Processing KEX file", false},
        {"model work, an own function and messages",
         "function twice(a)\n  return (a * 2)\nend\n"
         "s = new_object(application.o_scalar)\nname(s, \"answer\")\n"
         "layer_create(false, \"lay\", false)\n"
         "`twice ` [twice(21)] ` ` [valid(search_obj(\"answer\"))] nl\n",
         "twice 42 true\n", false},
        {"a form shown",
         "f = FormDialog(200, 100)\nl = FormLabel(f, 10, 10, \"shown\")\nf.Caption = \"Batch form\"\nf.Show(0)\n"
         "`shown ` [valid(f)] nl\n",
         "shown true\n", true},
    };
    for (const Case& c : cases) {
        Root_watch watch(display);
        ASSERT_TRUE(watch.open()) << display;
        write_text("case.kex", c.program);
        // The loader names each object it maps: "file=libXm.so.4 [0]; ...".
        const Engine_result r = run_program({ENGINE_PATH, "-config_dir", scratch_site(), "-batch", "-start", "case.kex"},
                                            {"DISPLAY=" + display, "LD_DEBUG=files"});
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find(c.printed), std::string::npos) << c.what << "\n" << r.out;
        const Root_events seen = watch.events();
        if (c.shows) {
            EXPECT_GT(seen.created, 0) << c.what;
            EXPECT_GT(seen.mapped, 0) << c.what;
        } else {
            EXPECT_EQ(seen.created, 0) << c.what;
            EXPECT_EQ(seen.mapped, 0) << c.what;
        }
#ifdef ZOR_ENGINE_LOADS_TOOLKIT_LATE
        // The toolkit's libraries are mapped only for the display, by the
        // program's own load, not as libraries it needs at its start; the
        // database library only for a database.
        ASSERT_NE(r.err.find("file=libc.so"), std::string::npos) << c.what << ": no account of the loader\n" << r.err;
        EXPECT_EQ(r.err.find("file=libsqlite3.so"), std::string::npos) << c.what << "\n" << r.err;
        for (const char* library : {"file=libXm.so", "file=libXt.so", "file=libX11.so"})
            EXPECT_EQ(r.err.find(library) != std::string::npos, c.shows) << c.what << ": " << library << "\n" << r.err;
        if (c.shows) {
            const std::size_t at = r.err.find("file=libXm.so");
            const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
            EXPECT_NE(line.find("dynamically loaded by"), std::string::npos) << c.what << ": " << line;
        }
#endif
    }
}

// A name that only the display's tables know opens the display in the
// middle of the program; the program goes on with it, and its listing of
// functions holds the display's.
TEST_P(BatchDisplay, TheDisplaysFunctionsAreThereWhenTheProgramAsks)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("list.kex", "n = 0\nfor f in kex_function_list do\n  if f = \"FormDialog\" then n = n + 1 end\nend\n"
                           "`listed ` [n] nl\n");
    const Engine_result on = run_program({ENGINE_PATH, "-config_dir", scratch_site(), "-batch", "-start", "list.kex"},
                                         {"DISPLAY=" + display});
    EXPECT_EQ(on.status, 0) << on.out << on.err;
    EXPECT_NE(on.out.find("listed 1\n"), std::string::npos) << on.out;
    // Without a display there are none.
    const Engine_result off = run_engine({"-batch", "-start", "list.kex"});
    EXPECT_NE(off.out.find("listed 0\n"), std::string::npos) << off.out;

    // A model made before the display opens stays with the program.
    write_text("late.kex", "s = new_object(application.o_scalar)\nname(s, \"answer\")\n"
                           "f = FormDialog(120, 80)\n`form ` [valid(f)] nl\nf.Unload()\n"
                           "`found ` [valid(search_obj(\"answer\"))] nl\n");
    const Engine_result late = run_program({ENGINE_PATH, "-config_dir", scratch_site(), "-batch", "-start", "late.kex"},
                                           {"DISPLAY=" + display});
    EXPECT_EQ(late.status, 0) << late.out << late.err;
    EXPECT_NE(late.out.find("form true\nfound true\n"), std::string::npos) << late.out;

    // The bitmap functions are the display's too; a TIFF written and read
    // back by them goes through the image library the program loads then.
    write_text("in.xbm", "#define t_width 8\n#define t_height 2\nstatic unsigned char t_bits[] = { 0x0f, 0xf0 };\n");
    write_text("tif.kex", "`convert ` [bitmap_convert(\"in.xbm\", \"out.tif\", \"tif\")] nl\n"
                          "`info ` [bitmap_info(\"out.tif\")] nl\n");
    const Engine_result tif = run_program({ENGINE_PATH, "-config_dir", scratch_site(), "-batch", "-start", "tif.kex"},
                                          {"DISPLAY=" + display});
    EXPECT_EQ(tif.status, 0) << tif.out << tif.err;
    // Its two colours keep the display's pixels (a PseudoColor screen's
    // cells differ from a TrueColor one's): black and white, 8 by 2.
    EXPECT_NE(tif.out.find("true\ninfo { tif, 8, 2, 2, { { "), std::string::npos) << tif.out;
    EXPECT_NE(tif.out.find("{ 0, 0, 0 } }"), std::string::npos) << tif.out;
    EXPECT_NE(tif.out.find("{ 255, 255, 255 } }"), std::string::npos) << tif.out;
}

INSTANTIATE_TEST_SUITE_P(Depths, BatchDisplay, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
