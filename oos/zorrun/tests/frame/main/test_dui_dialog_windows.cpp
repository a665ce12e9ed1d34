// The main window hands its title and column windows to the dialog manager
// as it builds them, with the click routine of its icons; a nested
// dialog's saver gives the real windows their contents back, and the
// parameter column shows a pending optional's mark as soon as it is set.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "../module_beside.h"

#include "basic_schema/basic_nodes_actions_configure.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_pending.h"
#include "dialog/dia_windows.h"

#include "dbm/zor_node.h"
#include "frame_main/dui_icon_texts.h"
#include "frame_main/dui_layout.h"
#include "frame/frame_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"

#include <X11/Xutil.h>
#include <Xm/Xm.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Opens the main window with its areas on the depth-24 server; false when
// there is none.
bool open_main_window()
{
    // An empty name means no such server, and the tests then skip themselves instead of failing.
    const std::string display = gui::display_for_depth(24);
    if (display.empty())
        return false;
    // Has to be set before the display is opened; the 1 replaces a value that is already there.
    setenv("DISPLAY", display.c_str(), 1);
    // Static and writable, because the global argument array keeps the pointer after this function
    // has returned.
    static char name[] = "frame_main_gui_tests";
    fut_main_argc = 1;
    fut_main_argv[0] = name;
    frame_connect_model();
    return win_open_display_and_main_window(nullptr, dui_create_areas, dui_create_fallbacks);
}

// Lets the toolkit draw what is pending.
void settle()
{
    // Runs for the full 300 milliseconds even when the queue is empty, since exposures may arrive
    // late. XSync sends the pending drawing and waits for the server, which also brings in events
    // for the next round.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
        while (XtAppPending(glob_app_context) != 0)
            XtAppProcessEvent(glob_app_context, XtIMAll);
        XSync(glob_display, False);
    }
}

// The pixels of a window as they are on the server.
std::vector<unsigned long> pixels_of(Window window)
{
    // Waits for the drawing requests already sent but dispatches no toolkit events, so a redraw
    // that still waits for an event does not show in the picture. The test of the pending mark
    // depends on this.
    XSync(glob_display, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(glob_display, window, &attributes);
    std::vector<unsigned long> out;
    XImage* image = XGetImage(glob_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return out;
    // Row by row from the top, so pixel (x, y) is at y * width + x; two pictures can be compared
    // as plain vectors. If the image cannot be read, the vector is empty.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            out.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return out;
}

TEST(MainWindowDialogWindows, TheDialogGetsTheFourTitleAndColumnWindowsAndTheirClickRoutine)
{
    if (!open_main_window())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    Zor_icon_window* titles[4] = {glob_win_t1, glob_win_t2, glob_win_t3, glob_win_t4};
    Zor_column_window* columns[4] = {glob_win_c1, glob_win_c2, glob_win_c3, glob_win_c4};
    // The dialog counts its windows from 1 and the arrays from 0: window 1 is glob_win_t1 at index
    // 0.
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(titles[n - 1], nullptr) << n;
        EXPECT_EQ(dia_title_window(n), titles[n - 1]) << n;
        EXPECT_EQ(dia_column_window(n), columns[n - 1]) << n;
    }

    // A marker with an event: a click posts it through the frame's routine.
    zor_node_rec up_event{};
    // A local node whose address the title window keeps, so the window has to be cleared before
    // the test ends.
    up_event.name = "up_event";
    dia_show_title_marker(2, "arrow_up", &up_event);
    EXPECT_EQ(glob_win_t2->get_ev_node(), &up_event);
    EXPECT_EQ(glob_win_t2->get_button_callback(), &dui_send_void_event);
    {
        // The block sets the saver's lifetime: its constructor clears the windows, and its
        // destructor at the closing brace gives the contents back.
        const Dia_windows_saver nested(true);
        EXPECT_EQ(glob_win_t2->get_ev_node(), nullptr) << "cleared for the nested dialog";
        EXPECT_EQ(glob_win_t2->get_button_callback(), nullptr);
    }
    EXPECT_EQ(glob_win_t2->get_ev_node(), &up_event) << "given back";
    EXPECT_STREQ(glob_win_t2->get_def_str(), "arrow_up");
    EXPECT_EQ(glob_win_t2->get_button_callback(), &dui_send_void_event);
    // Takes the pointer to the local up_event out of the window before that node goes out of
    // scope.
    dia_clear_title_window(2);
}

TEST(MainWindowDialogWindows, AParameterMadePendingShowsItsMarkInTheParameterColumnAtOnce)
{
    // The module is registered before the model is made, and the model exists before the window
    // opens.
    frame_test_register_module();
    ASSERT_NE(geo_new_model("m"), nullptr);
    if (!open_main_window())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    ASSERT_NE(glob_win_c3, nullptr);
    dia_fill_par_column(geo().a_point_offset);
    // Finishes the drawing of the filled column first; otherwise a late exposure could change the
    // pixels and pass for the mark.
    settle();
    const Window column = XtWindow(glob_win_c3->get_widget());
    const std::vector<unsigned long> plain = pixels_of(column);
    // An empty picture would make the comparisons below meaningless, so the test stops here.
    ASSERT_FALSE(plain.empty());

    zor_node_rec* d = geo().par(geo().a_point_offset, "d");
    // No settle() follows on purpose: the changed pixels have to come from drawing done inside
    // this call.
    dia_set_pending_optional(d, true);
    EXPECT_NE(pixels_of(column), plain) << "the pending parameter's cell is drawn hatched without another event";
    dia_set_pending_optional(d, false);
    EXPECT_EQ(pixels_of(column), plain) << "and plain again when the mark is switched off";
    // The marks are state shared with the dialog code, so they are removed for the tests that
    // follow.
    dia_clear_pending_optionals();
}

// A copy of the window's tooltip, "(none)" for none.
std::string tooltip_of(const Zor_icon_window* window)
{
    // The text is allocated for the caller and freed here after copying; free accepts the null
    // pointer of a window without a tooltip.
    char* text = window->get_tooltip();
    std::string out = text != nullptr ? text : "(none)";
    std::free(text);
    return out;
}

TEST(MainWindowDialogWindows, IconWindowsTellTheirMessageTextsAndTheNodesOfTheirCommands)
{
    frame_test_register_module();
    if (!open_main_window())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    struct Case {
        const char* widget;
        const char* text;
    };
    const Case cases[] = {{"win_save", "Save"}, {"win_zoomall", "Zoom All"}, {"win_cr", "Creating objects"},
                          {"win_te", "Switch on the temporary actions"}, {"win_stop", "Cancel the actual action"}};
    for (const Case& c : cases) {
        Zor_icon_window* icon = dui_ruler_icon(c.widget);
        ASSERT_NE(icon, nullptr) << c.widget;
        EXPECT_EQ(tooltip_of(icon), "(none)") << "no icon shown yet: " << c.widget;
        // Adding 4 skips "win_", so "win_save" shows the icon "save". The tooltip is there only
        // once an icon is shown, as the check before this line proves.
        icon->set_contents(0, 1, c.widget + 4, nullptr, nullptr, nullptr, nullptr, false);
        EXPECT_EQ(tooltip_of(icon), c.text) << c.widget;
    }
    // The temporary icon tells what a press would do.
    Zor_icon_window* temp = dui_ruler_icon("win_te");
    // The highlight stands for the switched-on state, so the text changes from "Switch on" to
    // "Switch off"; it is reset afterwards.
    temp->set_highlight(true);
    EXPECT_EQ(tooltip_of(temp), "Switch off the temporary actions");
    temp->set_highlight(false);

    glob_win_t1->set_contents(0, 1, "menu", nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(tooltip_of(glob_win_t1), "Change menu");
    glob_win_t4->set_contents(0, 1, "par", nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(tooltip_of(glob_win_t4), "(none)") << "no parameter is asked";

    // A command icon stands for its command, the others for the module's
    // "locator_table_update"; an icon that shows nothing for none.
    EXPECT_EQ(dui_ruler_icon("win_save")->get_action_node(), &n_basic_model_save);
    EXPECT_EQ(dui_ruler_icon("win_cr")->get_action_node(), &n_basic_locator_table_upda);
    EXPECT_EQ(dui_ruler_icon("win_open")->get_action_node(), nullptr);
    dui_ruler_icon("win_open")->set_contents(0, 1, "open", nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(dui_ruler_icon("win_open")->get_action_node(), &n_basic_model_load);

    // Despite the function's name, the title window counts here, while an icon found by
    // dui_ruler_icon does not.
    EXPECT_TRUE(dwi_is_ruler_icon_window(glob_win_t3));
    EXPECT_FALSE(dwi_is_ruler_icon_window(dui_ruler_icon("win_save")));
    EXPECT_FALSE(dwi_is_ruler_icon_window(glob_win_c1));
}

// The server finds "cyrillic_7x13" (a Cyrillic 7x13 font) in a folder put
// on its font path for the test; the old path comes back at the end.
class Cyrillic_font_path {
public:
    // Keeps the old path and adds the folder at its end, so fonts found before are still found
    // first.
    explicit Cyrillic_font_path(Display* d) : d_(d)
    {
        folder_ = std::filesystem::current_path() / "cyrillic_fonts";
        std::filesystem::create_directories(folder_);
        // The server accepts a folder only if it has a fonts.dir; the count 0 says that it holds
        // no font files of its own.
        std::ofstream(folder_ / "fonts.dir") << "0\n";
        // The alias leads to a font that the rest of the path has to supply. The 70 in its name is
        // the average width in tenths of a pixel, hence the 7 pixels the test expects.
        std::ofstream(folder_ / "fonts.alias") << "cyrillic_7x13 -misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-5\n";
        int n = 0;
        char** path = XGetFontPath(d_, &n);
        // Copied into strings because the server's list is freed right after.
        for (int i = 0; i < n; ++i)
            old_.push_back(path[i]);
        XFreeFontPath(path);
        std::vector<std::string> longer = old_;
        longer.push_back(folder_.string() + "/");
        set(longer);
    }
    // Needs the display to be still open; it also runs when an assertion leaves the test early.
    ~Cyrillic_font_path() { set(old_); }

private:
    void set(const std::vector<std::string>& elements)
    {
        // The pointers refer to the strings in elements, which outlive the call; Xlib takes
        // non-const pointers.
        std::vector<char*> p;
        for (const std::string& e : elements)
            p.push_back(const_cast<char*>(e.c_str()));
        XSetFontPath(d_, p.data(), static_cast<int>(p.size()));
        // Makes the server act on the new path before the test goes on to ask for fonts.
        XSync(d_, False);
    }
    Display* d_;
    std::filesystem::path folder_;
    std::vector<std::string> old_;
};

// The test flips the public flag between two texts, so one installed object covers both cases.
class Russian_settings : public Frame_settings_interface {
public:
    std::string language() override { return "Ru"; }
    zor_boolean text_window_font_chosen() override { return chosen; }
    bool chosen = true;
};

// The widest character of the text window's font.
int text_window_char_width()
{
    XmFontList fonts = nullptr;
    XtVaGetValues(glob_win_tw->get_widget(), XmNfontList, &fonts, nullptr);
    XmFontContext context = nullptr;
    // -1 means that no font could be read, which the check for a width above 0 catches.
    if (fonts == nullptr || !XmFontListInitFontContext(&context, fonts))
        return -1;
    XmStringCharSet charset = nullptr;
    XFontStruct* font = nullptr;
    // Looks at the first entry of the list only. The character set is a copy to be freed, but the
    // font belongs to the list and stays valid after the context is gone.
    const Boolean got = XmFontListGetNextFont(context, &charset, &font);
    XtFree(charset);
    XmFontListFreeFontContext(context);
    return got && font != nullptr ? font->max_bounds.width : -1;
}

TEST(MainWindowDialogWindows, InRussianTheTextWindowTakesTheCyrillicFontUnlessTheUserChoseOne)
{
    if (!open_main_window())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    // Made after the window is open, since it needs the connection to the server.
    const Cyrillic_font_path path(glob_display);
    ASSERT_NE(glob_win_tw, nullptr);
    glob_win_tw->set_text("p: ", "1", false);
    const int plain = text_window_char_width();
    ASSERT_GT(plain, 0);
    // With a default width of 7 the switch to the Cyrillic font could not be seen in the numbers.
    ASSERT_NE(plain, 7) << "the test needs a default font other than 7 wide";

    static Russian_settings russian;
    frame_install_settings(&russian, "test");
    // The font is measured after a new text each time, because setting the text is the step
    // expected to pick the font.
    glob_win_tw->set_text("p: ", "2", false);
    EXPECT_EQ(text_window_char_width(), plain) << "the user's own font stays";
    russian.chosen = false;
    glob_win_tw->set_text("p: ", "3", false);
    EXPECT_EQ(text_window_char_width(), 7);
    // Takes the settings out again, so later tests do not run in Russian.
    frame_install_settings(nullptr, "test");
}

} // namespace
