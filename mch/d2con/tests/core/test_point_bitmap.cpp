// Points on a bitmap: pixel offsets from the corner of its first pixel
// along its two edges, counted from the other side where it is shown
// mirrored; the default names the points get; and a point that follows its
// bitmap.

#include "obj_fixture.h"

#include "d2con_core/o_bitmap.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a new model with its own active basket, so the objects of one test do not mix
// with those of another and the numbering of names can be expected to begin at 1.
class D2conPointBitmap : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        fut_batch = true;
        Zor_object* model = dbm_new_model("m", "", true, false, nullptr, nullptr);
        ASSERT_NE(model, nullptr);
        dbm_set_active_basket(model->get_user_rec());
    }

    // An image of 100 by 50 pixels placed from (x, y), 10 wide and 5 high.
    D2con_bitmap* bitmap_at(double x, double y)
    {
        // The record is filled by hand, so no image file is needed. One pixel measures 10 / 100 =
        // 0.1 in both directions. set_frame comes last because position and sizes must be in place
        // first; if it fails the caller gets null.
        auto* image = dynamic_cast<D2con_bitmap*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_bitmap));
        if (image == nullptr)
            return nullptr;
        D2con_bitmap_rec& b = *image->record();
        b.world = d2con_get_first_world();
        b.width = 100;
        b.height = 50;
        b.wmm = 10;
        b.hmm = 5;
        b.ref = GDGVector(x, y, 0);
        return b.set_frame() ? image : nullptr;
    }
};

Zor_object* length(double v) { return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, v, false, true); }

// The offsets are pixel counts although they travel as length objects: 50 means fifty pixels,
// which is 5 on these bitmaps.
Zor_object* point_on(Zor_object* image, double dx, double dy)
{
    return d2con_create_with_pars(&n_d2con_point_bitmap, nullptr, 0,
                                  {{&n_d2con_point_bitmap_bitmap, image},
                                   {&n_d2con_point_bitmap_dx, length(dx)},
                                   {&n_d2con_point_bitmap_dy, length(dy)}},
                                  false, false, true);
}

std::string at(Zor_object* point)
{
    const D2con_point_rec* p = zor_record_of<D2con_point>(point);
    if (p == nullptr)
        return "none";
    char text[64];
    // The %g format drops trailing zeros, so whole coordinates read as (5 1).
    std::snprintf(text, sizeof text, "(%g %g)", p->get_point().x, p->get_point().y);
    return text;
}

}  // namespace

TEST_F(D2conPointBitmap, PixelsCountAlongTheEdgesAndFromTheOtherSideWhenMirrored)
{
    // Mirrored in x, 10 of 100 pixels become 90, so x is 9; mirrored in y, 10 of 50 become 40, so
    // y is 4. An offset of 50 in x is the middle and stays at 5 either way.
    struct Case {
        bool mirror_x, mirror_y;
        double dx, dy;
        const char* at;
    } cases[] = {
        {false, false, 50, 10, "(5 1)"}, {false, false, 0, 0, "(0 0)"},  {false, false, 100, 50, "(10 5)"},
        {true, false, 50, 10, "(5 1)"},  {true, false, 10, 10, "(9 1)"}, {false, true, 10, 10, "(1 4)"},
        {true, true, 10, 10, "(9 4)"},
    };
    for (const Case& c : cases) {
        D2con_bitmap* image = bitmap_at(0, 0);
        ASSERT_NE(image, nullptr);
        // The mirroring is set before the point is made, because the point's position is worked
        // out when its action runs.
        image->record()->options.mirror_x = c.mirror_x;
        image->record()->options.mirror_y = c.mirror_y;
        Zor_object* p = point_on(image, c.dx, c.dy);
        EXPECT_EQ(at(p), c.at) << c.mirror_x << c.mirror_y << " " << c.dx << " " << c.dy;
        if (p != nullptr) {
            EXPECT_EQ(zor_record_of<D2con_point>(p)->world, d2con_get_first_world());
        }
    }
}

TEST_F(D2conPointBitmap, PointsAreNamedWithTheNextFreeNumberAndKeepANameTheyHave)
{
    D2con_bitmap* image = bitmap_at(0, 0);
    ASSERT_NE(image, nullptr);
    Zor_object* first = point_on(image, 1, 1);
    Zor_object* second = point_on(image, 2, 2);
    ASSERT_TRUE(first && second);
    EXPECT_STREQ(first->get_name(), "point_bitmap_1");
    EXPECT_STREQ(second->get_name(), "point_bitmap_2");
    // The renaming leaves 7 as the highest number in use while 1 to 6 are free. The next point
    // must become 8, so the number follows the highest one and fills no gaps.
    second->set_name("corner");
    first->set_name("point_bitmap_7");
    Zor_object* third = point_on(image, 3, 3);
    ASSERT_NE(third, nullptr);
    EXPECT_STREQ(third->get_name(), "point_bitmap_8");
    // A re-run keeps the name.
    third->uneval(false);
    ASSERT_TRUE(third->eval());
    EXPECT_STREQ(third->get_name(), "point_bitmap_8");
    EXPECT_STREQ(second->get_name(), "corner");
}

TEST_F(D2conPointBitmap, APointFollowsItsBitmapAndAnEmptyBitmapGivesNone)
{
    D2con_bitmap* image = bitmap_at(0, 0);
    ASSERT_NE(image, nullptr);
    Zor_object* p = point_on(image, 50, 10);
    ASSERT_EQ(at(p), "(5 1)");
    Zor_key key;
    // The record is changed between access and update, and set_frame is called again because the
    // reference point has moved. The point follows only when it is evaluated anew: (5, 1) shifted
    // by (20, 30) is (25, 31).
    D2con_bitmap_rec* moved = image->access(key);
    moved->ref = GDGVector(20, 30, 0);
    ASSERT_TRUE(moved->set_frame());
    image->update(key, false);
    p->uneval(false);
    ASSERT_TRUE(p->eval());
    EXPECT_EQ(at(p), "(25 31)");

    D2con_bitmap* empty = bitmap_at(0, 0);
    ASSERT_NE(empty, nullptr);
    empty->record()->width = 0;
    Zor_object* q = point_on(empty, 1, 1);
    // With a width of 0 there is no pixel size to measure with. Either outcome passes: no point at
    // all, or one that cannot be evaluated.
    EXPECT_TRUE(q == nullptr || !q->eval());
}
