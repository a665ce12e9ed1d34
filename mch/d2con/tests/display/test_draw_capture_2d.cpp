// The drawing of a model object shown in a 2D viewport captured for a
// script ("drawinfo" and its kin): the viewport draws through a record of
// the script driver put in the place of its own, the calls come in world
// coordinates, and the viewport has its own record, view and driver back.

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"
#include "d2_offscreen_viewport.h"

#include "d2con_display/d2con_display.h"
#include "d2con_display/o_d2_viewport.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d23bs_core/s_draw_attributes.h"
#include "dbm/zor_basket.h"
#include "frame/g_strategy.h"
#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"

#include <memory>
#include <string>

namespace {

// The calls' names and their first four numbers, a line each.
std::string calls(const Kex_symbol_rec& group)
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

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class DrawCapture2d : public ::testing::Test {
protected:
    void SetUp() override
    {
        fut_batch = true;
        obj_register();
        grs_register_drivers();
        basic_display_install();
        d2con_display_install();
        Zor_basket_rec* basket = dbm_get_active_basket();
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            o->set_deleted();
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
        ASSERT_NE(view, nullptr);
        basic_view_link_make(view).user = basket->get_owner();
        // 400 x 300 pixels, four a unit.
        vp_ = std::make_unique<D2_offscreen_viewport>(view, 400, 300, 4);
        basic_apply_default_vis_methods(vp_.get());
        Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin, nullptr);
        line_ = d2con_create_line_pointpoint(d2con_create_point_relative(origin, 10, 20, false),
                                             d2con_create_point_relative(origin, 60, 20, false), nullptr, nullptr,
                                             nullptr, nullptr, nullptr);
        ASSERT_NE(line_, nullptr);
        gra_set_visible(line_, vp_.get());
    }

    std::unique_ptr<D2_offscreen_viewport> vp_;
    Zor_object* line_ = nullptr;
};

}  // namespace

// Each object mode draws the line once (a line answers no style of its
// own), in world units; the viewport's record, view and the current driver
// are as before.
TEST_F(DrawCapture2d, AnObjectIsCapturedInWorldUnitsThroughTheViewportsOwnRecord)
{
    ASSERT_NE(grs_set_device("cgm"), nullptr);
    grs_rec* screen = vp_->output().driver;
    const uint16_t flags = vp_->output().flags;
    const double scale = vp_->get_scale();
    for (D23bs_capture_mode mode : {D23bs_capture_mode::object, D23bs_capture_mode::object_described,
                                    D23bs_capture_mode::object_hidden}) {
        Kex_symbol_rec result;
        d23bs_capture_drawing(&result, vp_.get(), line_, mode);
        const std::string drawn = calls(result);
        EXPECT_EQ(count(drawn, "d_line 10 20 60 20"), 1u) << static_cast<int>(mode) << "\n" << drawn;
        EXPECT_EQ(count(drawn, "d_line"), 1u) << drawn;
        EXPECT_EQ(vp_->output().driver, screen);
        EXPECT_EQ(vp_->output().flags, flags);
        EXPECT_DOUBLE_EQ(vp_->get_scale(), scale);
        EXPECT_STREQ(grs_set_device()->get_name(), "cgm");
    }
}
