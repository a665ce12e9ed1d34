// The preview of a model at save time, taken from the viewport that shows
// it, with the frame's main window open on the test server of depth 8 or
// 24 (the parameter).

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "basic_image/v_image.h"
#include "basic_image_x/bim_ximage.h"

#include "frame/vp_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "frame/zor_viewport_window.h"
#include "frame_connect/frame_connect.h"
#include "grs/grs.h"
#include "runtime/fut.h"

#include <X11/Intrinsic.h>

#include <cstdlib>

namespace {

char model_record, other_record, view_record;
Basic_user* const model = reinterpret_cast<Basic_user*>(&model_record);
Basic_user* const other = reinterpret_cast<Basic_user*>(&other_record);
Basic_view* const view = reinterpret_cast<Basic_view*>(&view_record);

// One view, of the model, shown in whichever window takes it.
struct One_view : Frame_view_interface {
    Zor_viewport_window* window = nullptr;
    zor_boolean view_evaluates(Basic_view* v) override { return v == view; }
    Zor_viewport_window* view_window(Basic_view*) override { return window; }
    void view_set_window(Basic_view*, Zor_viewport_window* w) override { window = w; }
    Basic_user* view_user(Basic_view* v) override { return v == view ? model : nullptr; }
};

int g_visibility = 0;
class Test_viewports : public Bim_viewport_interface {
public:
    int visibility(const Zor_viewport_window*) override { return g_visibility; }
};

class ModelPreview : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " reachable";
        setenv("DISPLAY", name.c_str(), 1);
        static char program[] = "image_x_preview_tests";
        fut_main_argc = 1;
        fut_main_argv[0] = program;
        fut_batch = false;
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
        frame_install_view(&views_, "test");
        vp_ = new Zor_viewport_window(glob_win_gw, "viewport", true, nullptr, false, 20, false, 20, false, 200, false,
                                      150);
        vp_->manage(true);
        while (!vp_->is_init_graphic_ok()) {
            XEvent event;
            XtAppNextEvent(glob_app_context, &event);
            XtDispatchEvent(&event);
        }
        vp_->set_shown_object(view);
        ASSERT_EQ(vp_->get_user(), model);
    }

    // The next case's preview must not find this case's viewport.
    void TearDown() override
    {
        delete vp_;
        vp_ = nullptr;
        frame_install_view(nullptr, nullptr);
    }

    // The drawing area in two colours: the top half first, the bottom second.
    void paint(unsigned top, unsigned bottom)
    {
        Window w = XtWindow(vp_->get_drawing_widget());
        Zor_colortable* table = col_find_colortable(glob_display);
        GC gc = XCreateGC(glob_display, w, 0, nullptr);
        const int vw = static_cast<int>(vp_->get_view_width()), vh = static_cast<int>(vp_->get_view_height());
        XSetForeground(glob_display, gc, col_translate_pixel(table->get_x_pixel(top)));
        XFillRectangle(glob_display, w, gc, 0, 0, static_cast<unsigned>(vw), static_cast<unsigned>(vh / 2));
        XSetForeground(glob_display, gc, col_translate_pixel(table->get_x_pixel(bottom)));
        XFillRectangle(glob_display, w, gc, 0, vh / 2, static_cast<unsigned>(vw), static_cast<unsigned>(vh - vh / 2));
        XFreeGC(glob_display, gc);
        XSync(glob_display, False);
    }

    unsigned colour_at(const Basic_image& image, int x, int y)
    {
        const auto pixel = static_cast<unsigned char>(image.data[y * image.bytes_per_line + x]);
        const Basic_colormap_entry& e = image.colormap[pixel];
        return static_cast<unsigned>((e.red >> 8) << 16 | (e.green >> 8) << 8 | (e.blue >> 8));
    }

    One_view views_;
    Zor_viewport_window* vp_ = nullptr;
};

TEST_P(ModelPreview, TheViewportShowingTheModelGivesThePreview)
{
    paint(0x0000ffu, 0xff0000u);
    const int vw = static_cast<int>(vp_->get_view_width()), vh = static_cast<int>(vp_->get_view_height());
    ASSERT_GT(vw, 20);
    Basic_image* image = basic_model_image();
    image->take_model_preview(model);
    ASSERT_EQ(image->width, vw - 10);
    ASSERT_EQ(image->height, vh - 10);
    EXPECT_EQ(image->widget, vp_->get_drawing_widget());
    EXPECT_EQ(colour_at(*image, 0, 0), 0x0000ffu);
    EXPECT_EQ(colour_at(*image, image->width - 1, image->height - 1), 0xff0000u);
    // Row y of the preview is row y + 10 of the drawing area.
    EXPECT_EQ(colour_at(*image, 5, vh / 2 - 11), 0x0000ffu);
    EXPECT_EQ(colour_at(*image, 5, vh / 2 - 10), 0xff0000u);
    EXPECT_GT(image->cdata_size, 0);

    // A model that no viewport shows has no preview.
    image->take_model_preview(other);
    EXPECT_EQ(image->width, 0);
    EXPECT_EQ(image->data, nullptr);
}

TEST_P(ModelPreview, AnObscuredViewportGivesItsKeptSnapshot)
{
    if (DoesBackingStore(DefaultScreenOfDisplay(glob_display)) == NotUseful)
        GTEST_SKIP() << "the server offers no backing store";
    paint(0x00ff00u, 0xffff00u);
    grs_output_to_screen = true;
    viewport_snapshot(vp_);
    grs_output_to_screen = false;
    // Painted over, then obscured: the preview is what was kept.
    paint(0x000000u, 0x000000u);
    Test_viewports viewports;
    bim_install_viewports(&viewports, "test");
    g_visibility = 2;
    Basic_image* image = basic_model_image();
    image->take_model_preview(model);
    bim_install_viewports(nullptr, nullptr);
    ASSERT_GT(image->width, 0);
    EXPECT_EQ(colour_at(*image, 0, 0), 0x00ff00u);
    EXPECT_EQ(colour_at(*image, image->width - 1, image->height - 1), 0xffff00u);
}

INSTANTIATE_TEST_SUITE_P(Depths, ModelPreview, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
