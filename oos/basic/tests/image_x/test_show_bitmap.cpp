// An image file shown with its description in the history viewer, on the
// test servers of depth 8 and 24: the picture the viewer draws has the
// file's colours.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "basic_image_x/bim_ximage.h"

#include "frame_connect/his_viewer.h"
#include "frame/frame_display_life.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_ximage.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>
#include <X11/Xutil.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

class ShowBitmap : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        name_ = gui::display_for_depth(GetParam());
        if (name_.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " reachable";
        XtToolkitInitialize();
        glob_app_context = XtCreateApplicationContext();
        int argc = 1;
        char program[] = "show_bitmap_test";
        char* argv[] = {program, nullptr};
        // A busy server may turn a connection away for a moment. The frame's
        // opener never lands where the previous case's display was: the
        // toolkit's caches would answer for that server.
        for (int attempt = 0; attempt < 5 && glob_display == nullptr; ++attempt) {
            glob_display = frame_open_toolkit_display(glob_app_context, name_.c_str(), "show_bitmap_test", "Zor",
                                                      &argc, argv);
            if (glob_display == nullptr)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ASSERT_NE(glob_display, nullptr);
        glob_app_shell = XtVaAppCreateShell("show_bitmap_test", "Zor", applicationShellWidgetClass, glob_display,
                                            XtNwidth, 50, XtNheight, 50, nullptr);
        XtRealizeWidget(glob_app_shell);
        col_set_default_display(glob_display);
        col_set_true_color_mode(GetParam() != 8);
        table_ = std::make_unique<Zor_colortable>(glob_app_shell, 0);
        zbm_install_x_interfaces();
    }
    // The next case opens its own display: the viewer, the table and the
    // connection of this one go.
    void TearDown() override
    {
        if (glob_display == nullptr)
            return;
        his_text_viewer("", nullptr); // an empty text closes the viewer
        table_.reset();
        col_set_default_display(nullptr);
        XtDestroyWidget(glob_app_shell);
        XtCloseDisplay(glob_display);
        XtDestroyApplicationContext(glob_app_context);
        glob_app_shell = nullptr;
        glob_display = nullptr;
        glob_app_context = nullptr;
    }

    void process(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            while (XtAppPending(glob_app_context) != 0)
                XtAppProcessEvent(glob_app_context, XtIMAll);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string name_;
    std::unique_ptr<Zor_colortable> table_;
};

TEST_P(ShowBitmap, FileIsShownWithItsDescription)
{
    // 40 x 30: the left half red, the right half blue.
    Zor_bitmap raster(40, 30, 8, 1, nullptr);
    raster.r[1] = 255;
    raster.g[1] = raster.b[1] = 0;
    raster.r[2] = raster.g[2] = 0;
    raster.b[2] = 255;
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            raster.pic[static_cast<std::size_t>(y * 40 + x)] = 2;
    raster.set_description("halves");
    const std::string path = std::string(std::getenv("TMPDIR")) + "/halves.bmp";
    ASSERT_TRUE(raster.write_bitmap_file(path.c_str(), "bmp", false));

    ASSERT_TRUE(show_bitmap(path.c_str(), "The title", true));
    process(0.3);
    const His_viewer_widgets w = his_viewer_widgets();
    ASSERT_NE(w.text, nullptr);
    ASSERT_NE(w.drawing_area, nullptr);
    char* shown = XmTextGetString(w.text);
    const std::string text = shown;
    XtFree(shown);
    EXPECT_EQ(text.rfind("The title\n", 0), 0u) << text;
    EXPECT_NE(text.find("Size (pixels) : 40 x 30\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Used colors   : 2\n"), std::string::npos) << text;

    XImage* picture = XGetImage(glob_display, XtWindow(w.drawing_area), 0, 0, 40, 30, AllPlanes, ZPixmap);
    ASSERT_NE(picture, nullptr);
    const auto colour_at = [&](int x, int y) {
        XColor c{};
        c.pixel = XGetPixel(picture, x, y);
        XQueryColor(glob_display, DefaultColormap(glob_display, DefaultScreen(glob_display)), &c);
        return static_cast<unsigned>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
    };
    EXPECT_EQ(colour_at(2, 2), 0xff0000u);
    EXPECT_EQ(colour_at(37, 27), 0x0000ffu);
    EXPECT_EQ(colour_at(19, 15), 0xff0000u);
    EXPECT_EQ(colour_at(20, 15), 0x0000ffu);
    XDestroyImage(picture);
}

INSTANTIATE_TEST_SUITE_P(Depths, ShowBitmap, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace

#include "basic_image/v_image.h"

namespace {

using SnapshotOfWidget = ShowBitmap;

TEST_P(SnapshotOfWidget, StoredSnapshotBecomesTheModelImagePixels)
{
    Widget shell = XtVaAppCreateShell("snap", "Zor", topLevelShellWidgetClass, glob_display, XtNwidth, 100,
                                      XtNheight, 80, nullptr);
    XtRealizeWidget(shell);
    XMapWindow(glob_display, XtWindow(shell));
    process(0.2);
    Display* d = glob_display;
    GC gc = XCreateGC(d, XtWindow(shell), 0, nullptr);
    XSetForeground(d, gc, col_translate_pixel(table_->get_x_pixel(0x00ff00u)));
    XFillRectangle(d, XtWindow(shell), gc, 0, 0, 100, 80);
    XSync(d, False);

    // One colour is no capture: the model image is reset.
    Basic_image* model = basic_model_image();
    model->width = 5;
    EXPECT_EQ(snapshot_window(d, shell, 0, 0, 100, 80, true), nullptr);
    EXPECT_EQ(model->width, 0);

    XSetForeground(d, gc, col_translate_pixel(table_->get_x_pixel(0xff0000u)));
    XFillRectangle(d, XtWindow(shell), gc, 0, 40, 100, 40);
    XFreeGC(d, gc);
    XSync(d, False);
    XImage* captured = snapshot_window(d, shell, 0, 0, 100, 80, true);
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->depth, 8);
    EXPECT_EQ(model->width, 90);
    EXPECT_EQ(model->height, 70);
    // The model image has pixels of its own: the capture can go.
    XDestroyImage(captured);
    const auto* p = reinterpret_cast<const uint8_t*>(model->data);
    ASSERT_NE(p, nullptr);
    const unsigned long green = table_->get_x_pixel(0x00ff00u), red = table_->get_x_pixel(0xff0000u);
    EXPECT_EQ(p[0], green);
    EXPECT_EQ(p[model->bytes_per_line * 29 + 50], green);
    EXPECT_EQ(p[model->bytes_per_line * 30 + 50], red);
    EXPECT_EQ(model->colormap[red].red >> 8, 255);
    EXPECT_GT(model->cdata_size, 0);

    // Without `store` the model image stays as it is.
    XImage* again = snapshot_window(d, shell, 0, 0, 100, 80, false);
    ASSERT_NE(again, nullptr);
    XDestroyImage(again);
    EXPECT_EQ(model->width, 90);
    XtDestroyWidget(shell);
}

INSTANTIATE_TEST_SUITE_P(Depths, SnapshotOfWidget, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
