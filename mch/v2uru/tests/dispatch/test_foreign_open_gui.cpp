// File, Open of an IGES, DXF or DWG file in the engine under the test X
// servers (depth 8 and 24), by clicks: the file form's type menu offers the
// three entries, the one chosen lists its files, and the file picked runs
// the entry's action. No converter for these formats is installed: the
// action says so with the file chosen, no model is made and the model that
// was open stays as it was, its file untouched; the file not opened does
// not enter the recent-file list.

#include "engine_forms_fixture.h"


namespace {

using namespace engine_forms;

// The file form's type menu button and the rows of its menu, 21 pixels a
// row: the model type first, the module's file types after the basic
// module's.
constexpr Spot type_menu{335, 122};
constexpr int menu_row = 21;
struct Foreign_type {
    const char* name;
    int row;
    const char* file;
};
const Foreign_type foreign_types[] = {
    {"IGES", 11, "drawing.igs"},
    {"DXF", 12, "drawing.dxf"},
    {"DWG", 13, "drawing.dwg"},
};

// Where the posted menu lies: the viewable override-redirect window of a
// menu's size (Motif places it so that the type chosen last lies over the
// button, moved aside where that would leave the screen).
bool posted_menu(const std::string& display, XWindowAttributes* menu)
{
    Display* d = gui::open_display(display);
    if (d == nullptr)
        return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable &&
                a.override_redirect && a.width > 100 && a.height > 14 * menu_row) {
                *menu = a;
                found = true;
            }
        }
        if (children != nullptr)
            XFree(children);
    }
    XCloseDisplay(d);
    return found;
}

class ForeignOpenGui : public Engine_forms {
protected:
    // The row of the file form's list for a file of that extension, once
    // the type's filter shows only those: "../", the folders, the files.
    static Spot entry_of(const std::string& file)
    {
        int folders = 0;
        std::vector<std::string> files;
        const std::string extension = fs::path(file).extension().string();
        for (const fs::directory_entry& e : fs::directory_iterator("."))
            if (e.is_directory())
                ++folders;
            else if (e.path().extension() == extension)
                files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        const int at = 1 + folders + int(std::find(files.begin(), files.end(), file) - files.begin());
        return {60, 158 + 20 * at};
    }
    // A row of the type menu chosen as a user does: pressed on the menu
    // button, dragged to the row, released there.
    static bool choose(const std::string& display, int row)
    {
        gui::run_tool({"xdotool", "mousemove", std::to_string(type_menu.x), std::to_string(type_menu.y),
                       "mousedown", "1"},
                      display);
        XWindowAttributes menu{};
        bool posted = false;
        for (int i = 0; i < 30 && !posted; ++i) {
            pause_ms(100);
            posted = posted_menu(display, &menu);
        }
        const int x = menu.x + menu.width / 2;
        const int y = menu.y + 12 + menu_row * row;
        if (posted) {
            gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y - 8)}, display);
            pause_ms(200);
            gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, display);
            pause_ms(400);
        }
        gui::run_tool({"xdotool", "mouseup", "1"}, display);
        pause_ms(1200);
        return posted;
    }
};

TEST_P(ForeignOpenGui, EachForeignEntryRunsNoConverterSaysSoAndLeavesTheModelAsItWas)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    make_model();
    const std::string model_before = read_text("first.mod");
    for (const Foreign_type& t : foreign_types)
        write_text(t.file, std::string("not a drawing of ") + t.name + "\n");
    const unsigned long window = start(display, "", "first.mod");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    bool menu_seen = false;
    for (const Foreign_type& t : foreign_types) {
        SCOPED_TRACE(t.name);
        const std::size_t from = gui::read_file("engine.log").size();
        press_window(display, open_icon);
        Forms_in_turn open(*this, display);
        ASSERT_TRUE(open.up(open_form_ok)) << gui::read_file("engine.log");
        if (!menu_seen) {
            // The type menu held open: the three entries below the
            // preview image, above the icon bitmap.
            gui::run_tool({"xdotool", "mousemove", std::to_string(type_menu.x), std::to_string(type_menu.y),
                           "mousedown", "1"},
                          display);
            pause_ms(800);
            EXPECT_TRUE(screen_looks_like(display, "foreign_open_types"));
            gui::run_tool({"xdotool", "key", "Escape"}, display);
            gui::run_tool({"xdotool", "mouseup", "1"}, display);
            pause_ms(800);
            menu_seen = true;
        }
        ASSERT_TRUE(choose(display, t.row)) << "the type menu did not come up";
        press_window(display, entry_of(t.file));
        press_window(display, open_form_ok);
        ASSERT_TRUE(open.answer(readonly_form_ok)) << gui::read_file("engine.log");
        const std::string expected = std::string("ERROR: no converter for IGES, DXF or DWG files is installed: ./") +
                                     t.file + " was neither read nor written.";
        EXPECT_EQ(gui::wait_for_line("engine.log", expected, from), expected) << gui::read_file("engine.log");
        EXPECT_EQ(read_text(t.file), std::string("not a drawing of ") + t.name + "\n");
    }
    // No model of the foreign files' names came; the one open is still the
    // active one in its window, its file as it was.
    for (const Foreign_type& t : foreign_types)
        EXPECT_EQ(gui::wait_window(display, gui::main_window_name(fs::path(t.file).stem().string()), 0.5), 0u);
    EXPECT_EQ(gui::wait_window(display, gui::main_window_name("first"), 1), window);
    const std::string log = gui::read_file("engine.log");
    EXPECT_FALSE(contains(log, "not loaded")) << log;
    EXPECT_FALSE(contains(log, "errors in reading")) << log;
    EXPECT_EQ(read_text("first.mod"), model_before);
    EXPECT_TRUE(screen_looks_like(display, "foreign_open_after"));
    // The recent-file list, written as it changes, offers the model opened
    // from the command line and none of the files that were not opened.
    std::string recent;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator("."))
        if (e.path().filename() == "RecentFileList.lta")
            recent += read_text(e.path().string());
    EXPECT_TRUE(contains(recent, "first.mod")) << recent;
    for (const Foreign_type& t : foreign_types)
        EXPECT_FALSE(contains(recent, t.file)) << recent;
}

INSTANTIATE_TEST_SUITE_P(Depths, ForeignOpenGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
