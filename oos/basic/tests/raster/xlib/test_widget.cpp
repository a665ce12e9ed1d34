// Snapshots, drawing, clearing and the image clipboard with Xt widgets.

#include "rsx_fixture.h"

#include "runtime/mes_print.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>

namespace {

// Adds two Xt shells to the display of the base fixture: shell_ is realised, so area_ has a 100 x
// 80 window on the screen, while hidden_ has no window and serves the calls that must refuse or do
// nothing.
class RasterWidget : public Rsx_display {
protected:
    void SetUp() override
    {
        Rsx_display::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here. app_ is then still null and TearDown passes over the widget part.
        if (IsSkipped() || HasFatalFailure())
            return;
        XtToolkitInitialize();
        app_ = XtCreateApplicationContext();
        int argc = 1;
        char program[] = "raster_x_tests";
        char* argv[] = {program, nullptr};
        // This joins the already open d_ to the context instead of opening a display, which is why
        // destroying the context later closes d_.
        XtDisplayInitialize(app_, d_, "rsx", "Rsx", nullptr, 0, &argc, argv);
        shell_ = XtVaAppCreateShell("rsx", "Rsx", applicationShellWidgetClass, d_, XtNwidth, 100, XtNheight, 80,
                                    XtNmappedWhenManaged, True, nullptr);
        area_ = XtVaCreateManagedWidget("area", widgetClass, shell_, XtNwidth, 100, XtNheight, 80, XtNbackground,
                                        WhitePixel(d_, DefaultScreen(d_)), nullptr);
        // A widget that is managed but never realised.
        hidden_shell_ = XtVaAppCreateShell("hidden", "Rsx", applicationShellWidgetClass, d_, XtNwidth, 10,
                                           XtNheight, 10, nullptr);
        hidden_ = XtVaCreateManagedWidget("hidden_area", widgetClass, hidden_shell_, XtNwidth, 10, XtNheight, 10,
                                          nullptr);
        XtRealizeWidget(shell_);
        // Without a window manager the server maps at once.
        XSync(d_, False);
        XWindowAttributes attributes{};
        // Pixels drawn into a window that is not viewable are lost and cannot be read back, so no
        // test starts before the map has happened.
        ASSERT_TRUE(XGetWindowAttributes(d_, XtWindow(area_), &attributes));
        ASSERT_EQ(attributes.map_state, IsViewable);
    }
    void TearDown() override
    {
        if (app_ != nullptr) {
            XtDestroyWidget(shell_);
            XtDestroyWidget(hidden_shell_);
            // The context closes the display; the colour table goes first.
            table_.reset();
            col_set_default_display(nullptr);
            XtDestroyApplicationContext(app_);
            // The display is closed by now; the base TearDown must not find the old pointer.
            d_ = nullptr;
        }
        Rsx_display::TearDown();
    }
    // Fills a rectangle of the area's window with a colour of the table.
    void fill(int x, int y, int w, int h, unsigned colour)
    {
        GC gc = XCreateGC(d_, XtWindow(area_), 0, nullptr);
        XSetForeground(d_, gc, col_translate_pixel(table_->get_x_pixel(colour)));
        XFillRectangle(d_, XtWindow(area_), gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
        XFreeGC(d_, gc);
        XSync(d_, False);
    }

    XtAppContext app_ = nullptr;
    Widget shell_ = nullptr, area_ = nullptr, hidden_shell_ = nullptr, hidden_ = nullptr;
};

TEST_P(RasterWidget, WholeWidgetSnapshotHasItsFullSize)
{
    // The red pixel sits in the last corner, 99 = 100 - 1 and 79 = 80 - 1, so a snapshot one row
    // or column short would miss it.
    fill(99, 79, 1, 1, 0xff0000u);
    Zor_bitmap image;
    ASSERT_TRUE(zbm_snapshot(image, area_, 0, 0, 0, 0));
    EXPECT_EQ(image.w, 100);
    EXPECT_EQ(image.h, 80);
    // The last row and column are part of it.
    EXPECT_EQ(rsx_rgb(image, 99, 79), 0xff0000u);
    EXPECT_EQ(rsx_rgb(image, 98, 79), 0xffffffu);

    // Undo history survives a snapshot; a failed one leaves an empty image.
    image.max_steps = 3;
    image.steps.resize(3);
    ASSERT_TRUE(image.store_undo());
    const int steps = image.number_steps;
    ASSERT_TRUE(zbm_snapshot(image, area_, 10, 10, 5, 5));
    EXPECT_EQ(image.number_steps, steps);
    Mes_print_capture capture;
    // The image still holds the 5 x 5 snapshot here, so valid() turning false shows that the
    // failed call emptied it.
    EXPECT_FALSE(zbm_snapshot(image, hidden_, 0, 0, 0, 0));
    EXPECT_NE(capture.text().find("specified widget is invalid or not mapped"), std::string::npos);
    EXPECT_FALSE(image.valid());
}

TEST_P(RasterWidget, ClipboardCopiesCutsAndPastesWidgetAreas)
{
    fill(5, 5, 30, 20, 0x0000ffu);
    fill(20, 10, 3, 3, 0xff0000u);
    ASSERT_TRUE(zbm_clipboard_copy(area_, 5, 5, 30, 20));
    ASSERT_TRUE(Zor_bitmap::clipboard);
    const Zor_bitmap& piece = *Zor_bitmap::clipboard;
    EXPECT_EQ(piece.w, 30);
    EXPECT_EQ(piece.h, 20);
    EXPECT_EQ(rsx_rgb(piece, 0, 0), 0x0000ffu);
    // The red square starts at (20, 10) in the window and the copy at (5, 5), so its first pixel
    // is at (15, 5) in the piece.
    EXPECT_EQ(rsx_rgb(piece, 15, 5), 0xff0000u);
    EXPECT_EQ(rsx_rgb(piece, 29, 19), 0x0000ffu);

    // Pasted elsewhere in the widget it shows the same pixels.
    ASSERT_TRUE(zbm_clipboard_paste(area_, 60, 50, false, false));
    const gui::Image shot = screen(XtWindow(area_));
    int wrong = 0;
    for (int y = 0; y < 20 && 50 + y < 80; ++y)
        for (int x = 0; x < 30 && 60 + x < 100; ++x)
            wrong += rsx_rgb(shot, 60 + x, 50 + y) != rsx_rgb(piece, x, y);
    EXPECT_EQ(wrong, 0);

    // Cutting leaves the area in its background (here the blue it is).
    ASSERT_TRUE(zbm_clipboard_cut(area_, 18, 8, 8, 8));
    Zor_bitmap after;
    ASSERT_TRUE(zbm_snapshot(after, area_, 18, 8, 8, 8));
    EXPECT_EQ(rsx_rgb(after, 3, 3), 0x0000ffu);
}

TEST_P(RasterWidget, ClearChecksItsArea)
{
    fill(0, 0, 100, 80, 0x00ff00u);
    // Columns and rows 10 to 29 go back to the widget's white background: (15, 15) lies inside,
    // (35, 15) outside.
    EXPECT_TRUE(zbm_clear(area_, 10, 10, 20, 20));
    Zor_bitmap image;
    ASSERT_TRUE(zbm_snapshot(image, area_, 0, 0, 0, 0));
    EXPECT_EQ(rsx_rgb(image, 15, 15), 0xffffffu);
    EXPECT_EQ(rsx_rgb(image, 35, 15), 0x00ff00u);

    EXPECT_TRUE(zbm_clear(hidden_, 0, 0, 5, 5)); // not realised: nothing to do
    Mes_print_capture capture;
    EXPECT_FALSE(zbm_clear(area_, 0, 0, 0, 5));
    EXPECT_NE(capture.text().find("specified widget or area are invalid"), std::string::npos);
    EXPECT_FALSE(zbm_clear(nullptr, 0, 0, 5, 5));
    // The image is a good snapshot, so the refusal can only come from the widget without a window.
    EXPECT_FALSE(zbm_draw(image, hidden_, 0, 0, 5, 5, false, false, false, false));
    EXPECT_NE(capture.text().find("widget is null or not yet mapped"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Depths, RasterWidget, ::testing::Values(8, 24), rsx_depth_name);

} // namespace
