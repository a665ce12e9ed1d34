// Internal lengths along a world's axes given back in the world's own
// lengths: each axis by its own scale.

#include "rec_fixture.h"

#include <gtest/gtest.h>

TEST(D2con_world_lengths, EachAxisIsUnscaledByItsOwnScale)
{
    D2con_world_rec w;
    w.scale_x = 2;
    w.scale_y = -4;
    EXPECT_DOUBLE_EQ(w.unscale_x(3), 1.5);
    EXPECT_DOUBLE_EQ(w.unscale_y(3), -0.75);
    EXPECT_DOUBLE_EQ(w.scale_x_length(w.unscale_x(5)), 5);
}
