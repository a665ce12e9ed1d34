/*
 * Checks the list of drivers and the state that the base class gives a driver. Constructing a
 * driver enters it in the list and destroying it takes it out again, while grs_set_device selects
 * by name or, without one, reports the current driver. The later tests work on one logging driver
 * and check its defaults, pen calls and coordinate transformation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "grs_test_support.h"

namespace {

TEST(GrsRegistry, SelectsByExactNameAndTracksScreenOutput)
{
    grs_register_drivers();
    logging_driver screen("screen_3");
    grs_rec* kex_like = grs_set_device("drawfull");
    ASSERT_NE(kex_like, nullptr);

    EXPECT_EQ(grs_set_device("screen_3"), &screen);
    EXPECT_TRUE(grs_output_to_screen);
    // Asking for the current device must leave the screen flag as it was.
    EXPECT_EQ(grs_set_device(), &screen);
    EXPECT_TRUE(grs_output_to_screen);

    EXPECT_EQ(grs_set_device("drawfull"), kex_like);
    EXPECT_FALSE(grs_output_to_screen);

    grs_set_device("screen_3");
    EXPECT_EQ(grs_set_device("no such driver"), nullptr);
    // The flag goes false although the screen driver stays current, so it tells of the last
    // selection by name and not of the current device.
    EXPECT_FALSE(grs_output_to_screen);
    EXPECT_EQ(grs_set_device(), &screen) << "a failed selection keeps the current device";
    EXPECT_EQ(grs_set_device("Screen_3"), nullptr) << "names compare case-sensitively";
}

TEST(GrsRegistry, DestroyedCurrentDriverHandsOverToTheListHead)
{
    grs_register_drivers();
    {
        logging_driver temporary("temporary");
        grs_set_device("temporary");
        // A new driver goes to the head of the list, and a null argument starts the walk there.
        EXPECT_EQ(grs_get_next_device(nullptr), &temporary);
    }
    // The selected driver has just been destroyed, so the registry must have chosen another one
    // and unlinked the old; otherwise this pointer and the walk below would reach a dead object.
    grs_rec* current = grs_set_device();
    ASSERT_NE(current, nullptr);
    EXPECT_STRNE(current->get_name(), "temporary");
    for (grs_rec* d = grs_get_next_device(nullptr); d; d = grs_get_next_device(d))
        EXPECT_STRNE(d->get_name(), "temporary");
}

TEST(GrsRegistry, EnumeratesPlotFormats)
{
    grs_register_drivers();
    std::string formats;
    for (grs_rec* d = grs_get_next_device(nullptr); d; d = grs_get_next_device(d))
        if (d->is_plot_format()) formats += std::string(d->get_name()) + " ";
    EXPECT_NE(formats.find("postscript "), std::string::npos);
    EXPECT_NE(formats.find("postscript_black_white "), std::string::npos);
    EXPECT_EQ(formats.find("drawfull"), std::string::npos);
}

TEST(GrsRec, FreshDriverStateNamesAndCreator)
{
    std::string long_name(300, 'n');
    logging_driver d(long_name.c_str());
    // A name of 300 letters is cut to 255.
    EXPECT_EQ(std::strlen(d.get_name()), 255u);
    EXPECT_EQ(d.get_line_style(), 1);
    EXPECT_DOUBLE_EQ(d.get_line_width(), 0.35);
    EXPECT_EQ(d.get_color(), 0);
    EXPECT_EQ(d.get_fill_kind(), 1);
    EXPECT_DOUBLE_EQ(d.get_hatch_spacing(), 10.0);
    EXPECT_DOUBLE_EQ(d.get_hatch_angle(), M_PI / 4);
    EXPECT_DOUBLE_EQ(d.get_height(), 297.0);
    EXPECT_DOUBLE_EQ(d.get_width(), 210.0);
    EXPECT_EQ(d.get_mirror_kind(), 0);
    const std::string creator = d.get_creator();
    EXPECT_EQ(creator.rfind(std::string(grs_creator_name) + "[LINUX ", 0), 0u) << creator;
    EXPECT_EQ(creator.substr(creator.size() - 3), "]  ");
    // The fixed pieces "[LINUX " and "]  " take 7 and 3 of the 16 characters, leaving 6 for the
    // part between them.
    EXPECT_EQ(creator.size(), std::strlen(grs_creator_name) + 16);

    d.set_creator(nullptr);
    EXPECT_STREQ(d.get_creator(), " VORLIN Tarsel 2008 ");
    d.set_creator(std::string(200, 'c').c_str());
    EXPECT_EQ(std::strlen(d.get_creator()), 79u);
}

TEST(GrsRec, PenSettersCallInOrderAndHonourTheMask)
{
    logging_driver d;
    d.set_pen(6, 0.5, 0x112233, 0, 255);
    EXPECT_EQ(d.ops(), "color width fill_pattern style ");
    EXPECT_TRUE(d.get_zigzag());
    EXPECT_TRUE(d.get_no_text_background());

    d.calls.clear();
    // Mask 4 lets only the width through, so style 6 stays. The fill pattern is sent whatever the
    // mask, as the next call shows too.
    d.set_pen_masked(3, 0.7, 0xFF, 4);
    EXPECT_EQ(d.ops(), "width fill_pattern ");
    EXPECT_EQ(d.get_line_style(), 6);
    EXPECT_EQ(d.get_pen_mask(), 4);
    EXPECT_DOUBLE_EQ(d.get_line_width(), 0.7);

    d.calls.clear();
    d.set_pen_masked(3, 0.9, 0xFF, 8 | 1);
    EXPECT_EQ(d.ops(), "color style fill_pattern ");
    EXPECT_FALSE(d.get_zigzag());

    // The fill kind sits above the lower 16 bits of the word, so 2 << 16 reads back as 2.
    d.set_hatch(2 << 16, 5.0, 0.3, 0, Point{1, 2}, 0);
    EXPECT_EQ(d.get_fill_kind(), 2);
    EXPECT_DOUBLE_EQ(d.get_hatch_spacing(), 5.0);
    EXPECT_DOUBLE_EQ(d.get_hatch_origin().y, 2.0);
}

TEST(GrsRec, OpenWithoutTransformResetsTheLastOne)
{
    logging_driver d;
    const double m[9] = {0, -2, 5, 2, 0, 7, 0, 0, 1};
    d.open("", 100, 50, m, 2.0, 3, 0, "");
    Point p{1, 1}, q;
    // The matrix is stored row by row: x = 0 * 1 - 2 * 1 + 5 = 3 and y = 2 * 1 + 0 * 1 + 7 = 9.
    // Its first column (0, 2) points a quarter turn round, which is the rotation. Lengths use the
    // separate scale argument, 1.5 * 2 = 3.
    d.transform_point(&p, &q);
    EXPECT_DOUBLE_EQ(q.x, 3.0);
    EXPECT_DOUBLE_EQ(q.y, 9.0);
    EXPECT_EQ(d.get_mirror_kind(), 3);
    EXPECT_NEAR(d.get_rotation(), M_PI / 2, 1e-12);
    double len;
    d.transform_length(1.5, &len);
    EXPECT_DOUBLE_EQ(len, 3.0);
    EXPECT_DOUBLE_EQ(d.scale_reciprocal(), 0.5);

    // Without a matrix the scale 5 and mirror kind 1 passed here are ignored as well.
    d.open("", 297, 210, nullptr, 5.0, 1, 0, "");
    d.transform_point(&p, &q);
    EXPECT_DOUBLE_EQ(q.x, 1.0);
    EXPECT_EQ(d.get_mirror_kind(), 0);
    d.transform_length(1.5, &len);
    EXPECT_DOUBLE_EQ(len, 1.5);
    EXPECT_DOUBLE_EQ(d.get_height(), 297.0);

    // A zero scale must not turn the reciprocal into infinity.
    const double zero[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    d.open("", 1, 1, zero, 0.0, 0, 0, "");
    EXPECT_TRUE(std::isfinite(d.scale_reciprocal()));
    EXPECT_EQ(d.get_rotation(), 0.0);
    d.set_drawable(nullptr, nullptr, nullptr, 0.0);
    EXPECT_TRUE(std::isfinite(d.get_inverse_scale()));
}

}  // namespace
