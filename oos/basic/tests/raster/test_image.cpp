/*
 * Checks the basic state of Zor_bitmap: creation and reset, data size, pixel access, comparison,
 * copying and the undo history. The history is an array of stored images, steps, with number_steps
 * as the cursor: store_undo adds at the cursor, undo and redo move it and bring back a stored
 * state. The tests look into these fields directly, so they depend on where a state is kept as
 * well as on the visible pixels.
 */
#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

TEST(RasterImage, NewImageIsEmptyAndResetKeepsTheSizeLimit)
{
    Zor_bitmap image;
    EXPECT_FALSE(image.valid());
    EXPECT_EQ(image.depth, 8);
    EXPECT_EQ(image.background, Zor_bitmap::no_background);
    image.max_size = 64;
    image.set(4, 4, 8, 3, nullptr);
    image.reset();
    // The pixels are gone, while max_size survives as a setting.
    EXPECT_FALSE(image.valid());
    EXPECT_EQ(image.max_size, 64);
}

TEST(RasterImage, DataSizeFollowsTheDepth)
{
    struct Case {
        int w, h, depth;
        int64_t bytes;
    };
    // One-bit rows are padded to whole bytes: 10 pixels take 2 bytes, so 3 rows take 6 and not the
    // 4 that 30 packed bits would need. At 24 bits there is no row padding: 5 * 5 * 3 is 75.
    for (const Case& c : {Case{10, 3, 1, 6}, Case{5, 5, 24, 75}, Case{5, 5, 8, 25}, Case{8, 1, 1, 1}, Case{9, 1, 1, 2}}) {
        Zor_bitmap image(c.w, c.h, c.depth, 0, nullptr);
        EXPECT_TRUE(image.valid());
        EXPECT_EQ(image.get_data_size(), c.bytes) << c.w << "x" << c.h << "@" << c.depth;
        EXPECT_EQ(static_cast<int64_t>(image.pic.size()), c.bytes);
    }
    Zor_bitmap empty;
    // A width of 0 is accepted but gives no valid image, so a true result alone does not promise
    // pixels.
    EXPECT_TRUE(empty.set(0, 5, 8, 0, nullptr));
    EXPECT_FALSE(empty.valid());
    // A size whose product would overflow is refused, not allocated.
    Mes_print_capture quiet;
    EXPECT_FALSE(empty.set(1 << 30, 1 << 30, 24, 0, nullptr));
    EXPECT_FALSE(empty.valid());
}

TEST(RasterImage, PixelAccessOutsideAnswersMinusOne)
{
    Zor_bitmap image = rst_image({"012", "345"});
    int red = 7, green = 7, blue = 7;
    // Columns run from 0 to 2. Outside them the colour outputs are overwritten with -1 too, and
    // unwanted ones may be null.
    EXPECT_EQ(image.get_pixel(3, 0, &red, &green, &blue), -1);
    EXPECT_EQ(red, -1);
    EXPECT_EQ(image.get_pixel(-1, 0, &red, nullptr, nullptr), -1);
    EXPECT_EQ(image.get_pixel(2, 1, &red, &green, &blue), 5);
    EXPECT_EQ(red, 50);
    EXPECT_EQ(blue, 150);
    EXPECT_FALSE(image.draw_point(0, 2, 9));
    EXPECT_TRUE(image.draw_point(0, 1, 9));
    EXPECT_EQ(rst_rows(image)[1], "945");
}

TEST(RasterImage, ComparisonLooksAtSizeDepthAndPixelsButNotTheMap)
{
    Zor_bitmap a = rst_image({"0110"});
    Zor_bitmap b = rst_image({"0110"});
    // Only the colour map differs now, not the indices.
    b.r[1] = 99;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == Zor_bitmap());
    // Same size and bytes, other depth: one black pixel against index 1.
    const uint8_t one_byte[1] = {1};
    Zor_bitmap one_bit(1, 1, 1, 0, one_byte);
    Zor_bitmap one_index(1, 1, 8, 0, one_byte);
    EXPECT_FALSE(one_bit == one_index);
    const uint8_t bytes[2] = {1, 1};
    // The same two bytes as one row of two and as two rows of one: equal data must not hide a
    // different shape.
    Zor_bitmap eight(2, 1, 8, 0, bytes);
    Zor_bitmap tall(1, 2, 8, 0, bytes);
    EXPECT_FALSE(eight == tall);
}

TEST(RasterImage, CopyTakesTheHistoryAndSetCanKeepItsOwn)
{
    Zor_bitmap a = rst_image({"01"});
    a.store_undo();
    a.draw_point(0, 0, 5);
    a.store_undo();
    Zor_bitmap copy(a);
    EXPECT_EQ(copy.number_steps, 2);
    ASSERT_TRUE(copy.steps[0]);
    // The copy owns separate step images, so changing or clearing one history cannot touch the
    // other.
    EXPECT_NE(copy.steps[0].get(), a.steps[0].get());
    Zor_bitmap other = rst_image({"77"});
    // The pixels come from a, but its two steps do not; the history of other was empty and stays
    // so.
    other.set(a, true);
    EXPECT_EQ(rst_rows(other)[0], "51");
    EXPECT_EQ(other.number_steps, 0);
}

TEST(RasterImage, UndoAndRedoWalkThroughTheStates)
{
    Mes_print_capture quiet;
    Zor_bitmap image = rst_image({"1"});
    image.store_undo();
    image.store_undo();  // unchanged: not stored twice
    EXPECT_EQ(image.number_steps, 1);
    image.draw_point(0, 0, 2);
    image.store_undo();
    image.draw_point(0, 0, 3);
    image.store_undo();
    image.draw_point(0, 0, 4);  // the present state, not stored
    // Undo first keeps the unsaved 4 in steps[3], since redo could not return to it otherwise. It
    // then shows the 3 from steps[2] and leaves the cursor at 2.
    image.undo(1);
    EXPECT_EQ(rst_rows(image)[0], "3");
    EXPECT_EQ(image.number_steps, 2);
    ASSERT_TRUE(image.steps[3]);
    image.redo();
    EXPECT_EQ(rst_rows(image)[0], "4");
    // More steps than there are is no error: the walk ends at the oldest state.
    image.undo(5);
    EXPECT_EQ(rst_rows(image)[0], "1");
    // A new state drops what redo could have brought back.
    image.draw_point(0, 0, 6);
    image.store_undo();
    EXPECT_FALSE(image.steps[2]);
    image.redo();
    EXPECT_NE(quiet.text().find("INFO: nothing to redo."), std::string::npos);
}

TEST(RasterImage, HistoryGrowsByHundredsAndClearKeepsTheNewest)
{
    Zor_bitmap image = rst_image({"0"});
    // Each round draws another value because an unchanged state would not be stored. The 101st
    // state no longer fits into a hundred places.
    for (int i = 0; i < 101; ++i) {
        image.draw_point(0, 0, i);
        image.store_undo();
    }
    EXPECT_EQ(image.max_steps, 200);
    // The two newest states, 99 and 100, move down to the places 0 and 1.
    image.clear_undo(2);
    EXPECT_EQ(image.number_steps, 2);
    EXPECT_EQ(image.steps[0]->pic[0], 99);
    EXPECT_EQ(image.steps[1]->pic[0], 100);
    EXPECT_FALSE(image.steps[2]);
    image.clear_undo(5);  // not below the cursor: nothing changes
    EXPECT_EQ(image.number_steps, 2);
    image.clear_undo(0);
    EXPECT_EQ(image.number_steps, 0);
    EXPECT_FALSE(image.steps[0]);
}
