// The capture of a viewport's drawing, on a stand-in viewport whose view is
// a zoom and a pan: the drawing reaches the script driver in world
// coordinates, and the view and the current driver are what they were
// before, also when the zoom is too small to take back.

#include "d23bs_core/s_draw_attributes.h"

#include "basic_core/s_view_ui.h"
#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "kex/kex_symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

class Zor_viewport_window;

namespace {

// A 2D viewport: pixel = world * zoom + shift. Its redraw draws one line
// from world (1, 2) to world (3, 2) through the current driver, given in
// pixels as a viewport draws.
class Stand_in_view final : public Basic_view_ui_interface {
public:
    double zoom_factor = 4.0;
    double shift_x = 40.0, shift_y = -8.0;
    int redraws = 0;
    bool three_d = false;

    zor_boolean is_2d(Zor_viewport_window*) override { return true; }
    zor_boolean is_3d(Zor_viewport_window*) override { return three_d; }
    void world_to_viewport(Zor_viewport_window*, const double world[3], double* px, double* py) override
    {
        *px = world[0] * zoom_factor + shift_x;
        *py = world[1] * zoom_factor + shift_y;
    }
    void zoom(Zor_viewport_window*, double factor) override { zoom_factor *= factor; }
    // The shift runs down the screen: a positive dy moves the picture up.
    void pan(Zor_viewport_window*, double dx, double dy) override
    {
        shift_x += dx;
        shift_y -= dy;
    }
    void redraw(Zor_viewport_window*) override
    {
        ++redraws;
        const Point a{1 * zoom_factor + shift_x, 2 * zoom_factor + shift_y};
        const Point b{3 * zoom_factor + shift_x, 2 * zoom_factor + shift_y};
        grs_set_device()->line(&a, &b);
    }
};

// Only its address is handed around: the stand-in answers for it.
struct Viewport_token {
    int unused = 0;
};

class DrawCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        grs_register_drivers();
        ASSERT_NE(grs_set_device("cgm"), nullptr);
        previous_ = basic_install_view_ui(&view_, "capture test");
    }
    void TearDown() override { basic_install_view_ui(previous_, "capture test"); }

    Zor_viewport_window* viewport() { return reinterpret_cast<Zor_viewport_window*>(&token_); }

    // The calls' names and their first four numbers.
    static std::string calls(const Kex_symbol_rec& group)
    {
        std::string out;
        element_pointer call = nullptr;
        for (bool more = kex_group_get_first(&group, &call); more; more = kex_group_next(&call)) {
            element_pointer item = nullptr;
            int numbers = 0;
            for (bool m = kex_group_get_first(call, &item); m && numbers < 4; m = kex_group_next(&item)) {
                const char* text = nullptr;
                double v = 0;
                if (kex_read_string(item, &text)) {
                    out += text;
                } else if (kex_read_real(item, &v)) {
                    out += " " + std::to_string(static_cast<int>(v));
                    ++numbers;
                }
            }
            out += "\n";
        }
        return out;
    }

    Stand_in_view view_;
    Viewport_token token_;
    Basic_view_ui_interface* previous_ = nullptr;
};

}  // namespace

TEST_F(DrawCapture, AViewIsDrawnInWorldCoordinatesAndItsViewAndDriverComeBack)
{
    Kex_symbol_rec result;
    d23bs_capture_drawing(&result, viewport(), nullptr, D23bs_capture_mode::view);
    EXPECT_EQ(view_.redraws, 1);
    const std::string drawn = calls(result);
    // The driver turns y down the page: world y 2 is -2 there.
    EXPECT_NE(drawn.find("d_line 1 -2 3 -2"), std::string::npos) << drawn;
    EXPECT_DOUBLE_EQ(view_.zoom_factor, 4.0);
    EXPECT_DOUBLE_EQ(view_.shift_x, 40.0);
    EXPECT_DOUBLE_EQ(view_.shift_y, -8.0);
    EXPECT_STREQ(grs_set_device()->get_name(), "cgm");
}

TEST_F(DrawCapture, WithoutRescalingTheDrawingStaysInPixels)
{
    // A zoom too small to invert, and a 3D viewport: the view is left
    // alone and the calls keep the viewport's pixels.
    for (const auto& [zoom, three_d] : {std::pair{1e-101, false}, std::pair{4.0, true}}) {
        view_.zoom_factor = zoom;
        view_.three_d = three_d;
        Kex_symbol_rec result;
        d23bs_capture_drawing(&result, viewport(), nullptr, D23bs_capture_mode::view_described);
        EXPECT_DOUBLE_EQ(view_.zoom_factor, zoom);
        EXPECT_DOUBLE_EQ(view_.shift_x, 40.0);
        EXPECT_DOUBLE_EQ(view_.shift_y, -8.0);
        if (three_d) {
            EXPECT_NE(calls(result).find("d_line 44 0 52 0"), std::string::npos) << calls(result);
        }
    }
    EXPECT_STREQ(grs_set_device()->get_name(), "cgm");
}

TEST_F(DrawCapture, NoViewportGivesAnEmptyGroupAndDrawsNothing)
{
    Kex_symbol_rec result;
    result.set_string("before");
    d23bs_capture_drawing(&result, nullptr, nullptr, D23bs_capture_mode::view_hidden);
    EXPECT_EQ(kex_group_length(&result), 0);
    EXPECT_EQ(view_.redraws, 0);
}
