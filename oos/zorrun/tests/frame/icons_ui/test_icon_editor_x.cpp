#include "forms_test_support.h"
#include "gui_harness.h"

#include "frame/icon_editor.h"
#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/zor_color.h"
#include "frame_connect/frame_connect.h"
#include "frame_icons/ied_x.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_ximage.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <filesystem>
#include <string>

#include "zor_test_paths.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

Rgb colour_at(const gui::Image& image, int x, int y)
{
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

// The editor on an 8 x 8 white icon with one red pixel at (7, 7), so that
// the palette is {red, white}; the dialog's form has a raster of 10-pixel
// squares, a preview and an icon list.
class EditorAtDepth : public forms_test::At_depth {
protected:
    void SetUp() override
    {
        At_depth::SetUp();
        if (IsSkipped())
            return;
        zbm_install_x_interfaces();
        ied_x_install();
        ima_reset_all_caches();
        ima_props = ima_props_rec(48, 48, 24, 24, 2, 2, 1, 1, false);
        ima_install_interfaces();
        // A case of another depth leaves no colours of its screen behind.
        ima_display_state = ima_display_state_rec{};
        // The icon script functions of the editor's dialog programs.
        frame_connect_model();
        Zor_icon_cache::init_session_headless(24, 24, true);
        // The layer's display first, with the colour table that it makes
        // on an indexed screen: an icon's indices are that table's pixels,
        // as for an icon read from a file.
        forms_test::run("d = FormDialog(10, 10)\nd.Unload()\n");
        // The icon background is white there too: the table's white pixel.
        if (col_get_default_colortable() != nullptr)
            ima_display_state.background = static_cast<unsigned long>(col_get_pixel_from_rgb(255, 255, 255));
        image = Zor_bitmap(8, 8, 8, 0, nullptr);
        image.r[0] = image.g[0] = image.b[0] = 255;
        image.r[1] = 255;
        image.g[1] = image.b[1] = 0;
        image.draw_point(7, 7, 1);
        image.adapt_to_real_colormap();
        white_index = at(0, 0);
        red_index = at(7, 7);
        icon_editor.init();
        icon_editor.set_bitmap(image);
    }
    void TearDown() override
    {
        icon_editor.bitmap = nullptr;
        ima_reset_all_caches();
        ima_display_state = ima_display_state_rec{};
        At_depth::TearDown();
    }
    // Runs the dialog's program up to the shown form and binds the editor.
    forms_test::Run open(const std::string& edits)
    {
        return forms_test::run(R"(
f = FormDialog(220, 140)
f.Caption = "Icon editor"
r = FormPictureBox(f, 10, 10, 80, 80)
p = FormPictureBox(f, 110, 10, 40, 40)
l = FormPictureBox(f, 10, 100, 200, 30)
f.Show(0)
e = icon_editor_object
e.init(r, l, p, 80, 80, 10)
)" + edits);
    }
    gui::Image raster_shot() { return shot_of(ied_x_widgets().raster); }
    gui::Image shot_of(Widget widget)
    {
        forms_test::process_events_for(0.3);
        gui::Image shot;
        EXPECT_NE(widget, nullptr);
        if (widget != nullptr) {
            // Also makes the program load Motif before Xt, so that Motif's
            // vendor shell is the one in use.
            XmUpdateDisplay(widget);
            EXPECT_TRUE(gui::screenshot(forms_test::display(), XtWindow(widget), shot));
        }
        return shot;
    }
    // Closes the dialog as its window manager would: the shell goes, and
    // the form objects with their widgets.
    void close()
    {
        Widget w = ied_x_widgets().raster;
        while (w != nullptr && !XtIsShell(w))
            w = XtParent(w);
        if (w != nullptr)
            XtDestroyWidget(w);
        forms_test::process_events_for(0.2);
        EXPECT_EQ(ied_x_widgets().raster, nullptr);
    }
    void start_clicks(const std::string& actions)
    {
        forms_test::start_in_background(forms_test::on_window("Icon editor clicks", actions));
    }
    int at(int x, int y) const { return image.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.w) + x]; }

    Zor_bitmap image;
    // The icon's indices of its two colours.
    int white_index = 0, red_index = 1;
};

TEST_P(EditorAtDepth, ToolsPaintTheirSquaresIntoTheRaster)
{
    const auto r = open(R"(
e.foreground = 0
e.redraw()
e.draw_box(0, 0, 30, 30, 1)
[e.preview_size] ` ` [e.palette] nl
)");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.has("{ 8, 8 } { { 255, 0, 0 }, { 255, 255, 255 } }")) << r.out;
    gui::Image shot = raster_shot();
    ASSERT_GE(shot.width, 80);
    ASSERT_GE(shot.height, 80);
    const Rgb drawn = colour_at(shot, 5, 5), untouched = colour_at(shot, 15, 15);
    EXPECT_EQ(colour_at(shot, 35, 5), drawn);
    EXPECT_EQ(colour_at(shot, 5, 35), drawn);
    EXPECT_EQ(colour_at(shot, 75, 75), drawn);  // the red pixel of the icon
    EXPECT_NE(untouched, drawn);
    EXPECT_EQ(colour_at(shot, 45, 45), untouched);
    // One line of the window's own background between the squares.
    EXPECT_NE(colour_at(shot, 10, 5), drawn);
    if (GetParam() == 24) {
        EXPECT_TRUE(drawn.r > 200 && drawn.g < 40 && drawn.b < 40) << drawn.r << "," << drawn.g << "," << drawn.b;
        EXPECT_TRUE(untouched.r > 200 && untouched.g > 200 && untouched.b > 200);
    }
    // The whole dialog: raster, preview and the empty list.
    Widget shell = ied_x_widgets().raster;
    while (shell != nullptr && !XtIsShell(shell))
        shell = XtParent(shell);
    gui::Image dialog = shot_of(shell);
    const std::string name = "icon_editor_box_" + std::to_string(GetParam());
    EXPECT_TRUE(gui::matches_reference(dialog, std::string(ICON_UI_REFERENCES) + "/" + name + ".png", name));
    close();
}

TEST_P(EditorAtDepth, ShapesTextsAndAreasUseTheDisplay)
{
    const auto r = open(R"(
e.foreground = 0
e.draw_ellips(0, 0, 60, 40, 1)
[e.copy_area(0, 0, 40, 40, 1)] nl
e.paste_area(40, 40)
[e.enter_text("I")] nl
)");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.has("{ 40, 40 }")) << r.out;
    EXPECT_FALSE(r.has("ERROR")) << r.out;
    // The ellipse with radii 3 and 2 about (3, 2), and its copied top-left
    // quarter pasted at (4, 4).
    EXPECT_EQ(at(0, 2), red_index);
    EXPECT_EQ(at(3, 0), red_index);
    EXPECT_EQ(at(3, 2), white_index);
    EXPECT_EQ(at(4, 6), red_index);  // (0, 2) of the piece
    EXPECT_EQ(at(7, 4), red_index);  // (3, 0) of the piece
    ASSERT_TRUE(Zor_bitmap::text_clipboard);
    EXPECT_GT(Zor_bitmap::text_clipboard->h, 4);
    gui::Image shot = raster_shot();
    ASSERT_GE(shot.width, 80);
    EXPECT_EQ(colour_at(shot, 5, 25), colour_at(shot, 45, 65));  // (0, 2) and (4, 6)
    EXPECT_NE(colour_at(shot, 5, 25), colour_at(shot, 35, 25));  // the ellipse's inside
    close();
}

TEST_P(EditorAtDepth, AClosedDialogIsNeverDrawnInto)
{
    const auto r = open("f.Unload()\ne.draw_point(5, 5, 1)\ne.redraw()\ne.draw_icon_area()\n");
    ASSERT_EQ(r.status, 0) << r.out;
    forms_test::process_events_for(0.2);
    const Ied_x_widgets bound = ied_x_widgets();
    EXPECT_EQ(bound.raster, nullptr);
    EXPECT_EQ(bound.preview, nullptr);
    EXPECT_EQ(bound.list, nullptr);
    EXPECT_EQ(at(0, 0), red_index);  // the bitmap still takes the edits
    EXPECT_FALSE(r.has("unrecognised signal")) << r.out;
}

TEST_P(EditorAtDepth, ThePreviewShowsTheIconInItsFrame)
{
    const auto r = open("e.draw_icon_area()\n");
    ASSERT_EQ(r.status, 0) << r.out;
    gui::Image shot = shot_of(ied_x_widgets().preview);
    ASSERT_GE(shot.width, 12);
    // The icon at (2, 2): its red pixel (7, 7) and white elsewhere.
    const Rgb red = colour_at(shot, 9, 9), white = colour_at(shot, 4, 4);
    EXPECT_NE(red, white);
    if (GetParam() == 24) {
        EXPECT_TRUE(red.r > 200 && red.g < 40) << red.r << "," << red.g << "," << red.b;
        EXPECT_TRUE(white.r > 200 && white.g > 200 && white.b > 200);
    }
    EXPECT_NE(colour_at(shot, 0, 5), white);  // the frame
    close();
}

TEST_P(EditorAtDepth, ReferenceIconsAreListedAndOneIsCopiedIntoTheRaster)
{
    Zor_icon_cache* references = Zor_icon_cache::get_icon_cache(0);
    ASSERT_NE(references, nullptr);
    Zor_bitmap reference(24, 24, 8, 0, nullptr);
    reference.r[0] = reference.g[0] = reference.b[0] = 255;
    reference.r[1] = reference.g[1] = reference.b[1] = 0;
    for (int i = 0; i < 24; ++i)
        reference.draw_point(i, 23 - i, 1);  // the other diagonal
    reference.adapt_to_real_colormap();
    const int reference_white = reference.pic[0], reference_black = reference.pic[23];
    references->last_index = 1;
    ASSERT_TRUE(references->set_icon(&reference, 1, true));
    ima_set_reference_icons(references);

    const auto r = open(R"(
e.show_icons(l, 0, 1, 1)
e.select_font("")
e.select_icon(l, 1)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.has("Unable to load font")) << r.out;
    EXPECT_FALSE(r.has("ERROR")) << r.out;
    // The list's first cell at (raster_border, raster_border) = (5, 5).
    gui::Image list = shot_of(ied_x_widgets().list);
    ASSERT_GE(list.width, 40);
    // (23, 0) of the icon is black; at (10, 0) the list's own background
    // shows through, as the list merges its icons.
    const Rgb mark = colour_at(list, 7 + 23, 7), ground = colour_at(list, 7 + 10, 7);
    EXPECT_NE(mark, ground);
    EXPECT_EQ(ground, colour_at(list, 100, 20));
    if (GetParam() == 24) {
        EXPECT_TRUE(mark.r < 60 && mark.g < 60 && mark.b < 60);
    }
    ASSERT_EQ(image.w, 24);
    EXPECT_EQ(at(23, 0), reference_black);
    EXPECT_EQ(at(0, 0), reference_white);
    EXPECT_TRUE(icon_editor.method_undo());
    EXPECT_EQ(image.w, 8);
    close();
}

TEST_P(EditorAtDepth, AHighlightedListIconHasTheHighlightBehindIt)
{
    Zor_icon_cache* references = Zor_icon_cache::get_icon_cache(0);
    ASSERT_NE(references, nullptr);
    Zor_bitmap reference(24, 24, 8, 0, nullptr);
    reference.r[0] = reference.g[0] = reference.b[0] = 255;
    reference.adapt_to_real_colormap();
    references->last_index = 1;
    ASSERT_TRUE(references->set_icon(&reference, 1, true));
    ima_set_reference_icons(references);
    // Highlighting on, as the programs' start-up sets it by default.
    const zor_boolean no_highlight = ima_props.get_no_highlight();
    ima_props.set_no_highlight(false);
    // Left of the first icon still addresses the first one.
    const auto r = open("e.highlight_icon(l, 1, 2)\n");
    gui::Image list = shot_of(ied_x_widgets().list);
    const Rgb inside = colour_at(list, 7 + 10, 7 + 10), outside = colour_at(list, 60, 20);
    ima_props.set_no_highlight(no_highlight);
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_GE(list.width, 40);
    EXPECT_NE(inside, outside);
    EXPECT_FALSE(inside.r > 200 && inside.g > 200 && inside.b > 200) << "not highlighted";
    close();
}

TEST_P(EditorAtDepth, ClicksOfTheUserDrawWithTheButtonsColour)
{
    // Button 1 paints the foreground, button 3 (code 2) the background and
    // closes the dialog, as the dialog's program would on its last tool.
    start_clicks("mousemove --window %1 45 35 click 1 mousemove --window %1 85 85 click 3");
    const auto r = forms_test::run(R"(
function down(p, button, shift, x, y)
  e = icon_editor_object
  e.draw_point(x, y, button)
  if button = 2 then p.ParentForm.Unload() end
end
f = FormDialog(220, 140)
f.Caption = "Icon editor clicks"
r = FormPictureBox(f, 10, 10, 80, 80)
p = FormPictureBox(f, 110, 10, 40, 40)
l = FormPictureBox(f, 10, 100, 200, 30)
r.MouseDown = down
e = icon_editor_object
f.Show(0)
e.init(r, l, p, 80, 80, 10)
e.foreground = 0
f.Show(1)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(at(3, 2), red_index) << r.out;     // raster pixel (35, 25)
    EXPECT_EQ(at(7, 7), white_index) << r.out;     // (75, 75): the red pixel, now background
    EXPECT_EQ(ied_x_widgets().raster, nullptr);  // closed while it was shown modally
}

TEST_P(EditorAtDepth, FontsOfTheDisplayAreListedAndAKnownOneIsKept)
{
    const auto r = open(R"(
fonts = e.create_font_selection()
[len(fonts) > 0] ` ` [len(fonts) = len(FormListFonts())] nl
e.select_font("fixed")
)");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.has("true true\n")) << r.out;
    EXPECT_EQ(icon_editor.text_font, "fixed");
    close();
}

// ---- the installation's dialog programs, driven by clicks

// The dialog of an 8 x 8 icon has squares of 36 pixels from (10, 10); its
// OK and Cancel buttons sit at the bottom left of the 488 x 450 form, the
// tool buttons right of the raster.
std::string square(int x, int y) { return std::to_string(10 + 36 * x + 18) + " " + std::to_string(10 + 36 * y + 18); }
const std::string editor_ok = "45 427";
const std::string editor_cancel = "125 427";
const std::string line_tool = "343 195";

void use_installation()
{
    fut_set_install_dir(ZOR_INSTALL_TREE);
}

// The installed dialog lays its form out (Show(0), the editor's first
// drawing) before its modal wait (Show(1)): input that came before the wait
// would be handled by the layout and could end the form before the wait
// began, which then waited for ever. The clicks start once the layer waits
// idle with the dialog shown.
void click_in_editor(const std::string& actions)
{
    forms_test::start_when_shown("Icon editor", actions);
}

TEST_P(EditorAtDepth, TheInstalledDialogEditsTheIconAndOkKeepsIt)
{
    use_installation();
    // A point with button 1, then a line along the bottom row.
    click_in_editor("mousemove --window %1 " + square(2, 3) + " click 1 sleep 0.2 mousemove --window %1 " + line_tool +
                 " click 1 sleep 0.2 mousemove --window %1 " + square(0, 7) + " mousedown 1 mousemove --window %1 " +
                 square(7, 7) + " mouseup 1 sleep 0.2 mousemove --window %1 " + editor_ok + " click 1");
    Zor_bitmap edited = image;
    Mes_print_capture out;
    {
        const forms_test::Modal_wait wait("the installed icon editor to end on OK");
        EXPECT_TRUE(ied_editor(0, 0, 8, 8, &edited)) << out.text();
    }
    EXPECT_EQ(out.text().find("***"), std::string::npos) << out.text();
    ASSERT_EQ(edited.w, 8);
    // The foreground is the palette's first colour, the icon's red.
    auto red = [&](int x, int y) {
        int r = 0, g = 0, b = 0;
        edited.get_pixel(x, y, &r, &g, &b);
        return r == 255 && g == 0 && b == 0;
    };
    EXPECT_TRUE(red(2, 3));
    for (int x = 0; x < 8; ++x)
        EXPECT_TRUE(red(x, 7)) << x;
    EXPECT_FALSE(red(3, 3));
    EXPECT_FALSE(red(2, 6));
    EXPECT_EQ(icon_editor.bitmap, nullptr);
}

TEST_P(EditorAtDepth, CancellingTheInstalledDialogKeepsTheIcon)
{
    use_installation();
    click_in_editor("mousemove --window %1 " + square(1, 1) + " click 1 sleep 0.2 mousemove --window %1 " +
                 editor_cancel + " click 1");
    Zor_bitmap edited = image;
    {
        const forms_test::Modal_wait wait("the installed icon editor to end on Cancel");
        EXPECT_FALSE(ied_editor(0, 0, 8, 8, &edited));
    }
    EXPECT_EQ(edited.pic, image.pic);
}

TEST_P(EditorAtDepth, TheInstalledReferenceDialogAnswersTheClickedIcon)
{
    use_installation();
    Zor_icon_cache* references = Zor_icon_cache::get_icon_cache(0);
    ASSERT_NE(references, nullptr);
    references->last_index = 3;
    for (int i = 1; i <= 3; ++i) {
        Zor_bitmap reference(24, 24, 8, 0, nullptr);
        reference.r[0] = reference.g[0] = reference.b[0] = 255;
        reference.draw_line_pixels(0, i * 5, 23, i * 5, 1);
        ASSERT_TRUE(references->set_icon(&reference, i, true));
    }
    ima_set_reference_icons(references);
    // 24-pixel icons 28 apart from (12, 12) in the list; OK and Cancel at
    // the bottom right.
    struct Case {
        std::string clicks;
        bool chosen;
        int16_t index;
    };
    const Case cases[] = {
        {"mousemove --window %1 52 24 click 1 sleep 0.2 mousemove --window %1 225 71 click 1", true, 1},
        {"mousemove --window %1 80 24 click 1 sleep 0.2 mousemove --window %1 225 71 click 1", true, 2},
        // Beyond the last icon nothing is chosen.
        {"mousemove --window %1 200 24 click 1 sleep 0.2 mousemove --window %1 225 71 click 1", false, 0},
        {"mousemove --window %1 52 24 click 1 sleep 0.2 mousemove --window %1 305 71 click 1", false, 0},
    };
    for (const Case& c : cases) {
        // Only the shown dialog: the one of the case before may still exist.
        forms_test::start_when_shown("Reference icons", c.clicks);
        int16_t index = -1;
        {
            const forms_test::Modal_wait wait("the reference icons dialog to end");
            EXPECT_EQ(ied_ref_icon(0, 0, 3, 0, &index), c.chosen) << c.clicks;
        }
        EXPECT_EQ(index, c.index) << c.clicks;
        forms_test::wait_background();
        forms_test::process_events_for(0.3);
    }
    EXPECT_EQ(icon_editor.bitmap, nullptr);
}

TEST_P(EditorAtDepth, TheToolsDialogAlsoSavesTheIconToAFile)
{
    use_installation();
    icon_editor.select_icon = true;
    icon_editor.load_icon = false;
    const std::string path = (std::filesystem::current_path() / "edited.gif").string();
    // The file name box lies below the icon list, Save beside it.
    // xdotool's type takes the rest of its line: the clicks after it are a command of their own.
    forms_test::start_when_shown(
        "Icon editor", "mousemove --window %1 100 428 click 1 sleep 0.2 type " + path + " && " +
                           forms_test::on_window("Icon editor", "mousemove --window %1 423 427 click 1 sleep 0.3 "
                                                                "mousemove --window %1 125 467 click 1"));
    Zor_bitmap edited = image;
    Mes_print_capture out;
    {
        const forms_test::Modal_wait wait("the installed tools dialog to end on Cancel");
        EXPECT_FALSE(ied_editor(0, 0, 8, 8, &edited)) << out.text();
    }
    icon_editor.select_icon = false;
    EXPECT_EQ(out.text().find("***"), std::string::npos) << out.text();
    Zor_bitmap saved;
    ASSERT_TRUE(saved.read_bitmap_file(path.c_str())) << out.text();
    EXPECT_EQ(saved.w, 8);
    EXPECT_EQ(saved.h, 8);
}

INSTANTIATE_TEST_SUITE_P(Depths, EditorAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
