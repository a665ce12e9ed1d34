// Greys and nearest colours among colour cells, on small cell sets made up
// by the tests; and the display services answering without a display.

#include <gtest/gtest.h>

#include "basic_image_x/bim_cells.h"
#include "basic_image_x/bim_display_colors.h"
#include "basic_image_x/bim_ximage.h"

#include <vector>

namespace {

// Cells of given colours; allocation appends while `room` lasts.
class Fake_cells : public Bim_cell_source {
public:
    // `room` limits only alloc(); count() stays at the number of given colours, because granted
    // ones go to `allocated`.
    explicit Fake_cells(std::vector<XColor> colors, int room = 256) : colors_(std::move(colors)), room_(room) {}
    int count() override { return static_cast<int>(colors_.size()); }
    bool query(int cell, XColor* color) override
    {
        // A colour whose pixel is bim_no_pixel still counts as a cell but cannot be queried, which
        // is how a test makes an empty cell.
        if (cell < 0 || cell >= count() || colors_[static_cast<std::size_t>(cell)].pixel == bim_no_pixel)
            return false;
        *color = colors_[static_cast<std::size_t>(cell)];
        return true;
    }
    bool alloc(XColor* color) override
    {
        if (room_ <= 0)
            return false;
        --room_;
        allocated.push_back(*color);
        // The push comes first, so the first granted cell gets pixel 101 and the second 102. The
        // copy in `allocated` keeps the pixel as it was asked for.
        color->pixel = 100 + allocated.size();
        return true;
    }
    std::vector<XColor> allocated;

private:
    std::vector<XColor> colors_;
    int room_;
};

XColor cell(int pixel, int r, int g, int b) { return bim_xcolor(static_cast<unsigned long>(pixel), r, g, b); }

TEST(ImageCells, BlackAndWhiteOnlyGetNineGreysAllocated)
{
    // Pure red must not count as a grey. That leaves black and white, and with the nine allocated
    // levels the table has 11 entries.
    Fake_cells cells({cell(0, 0, 0, 0), cell(1, 65535, 65535, 65535), cell(2, 65535, 0, 0)});
    const std::vector<Bim_grey> greys = bim_make_grey_table(cells, "test");
    ASSERT_EQ(cells.allocated.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const XColor& c = cells.allocated[static_cast<std::size_t>(i)];
        // The levels are multiples of 6553, from 6553 to 58977. The level 13000 asked for below is
        // nearest to 2 * 6553 = 13106, the second grey allocated, hence pixel 102.
        EXPECT_EQ(c.red, 6553 * (i + 1));
        EXPECT_EQ(c.green, c.red);
        EXPECT_EQ(c.blue, c.red);
    }
    EXPECT_EQ(greys.size(), 11u);
    // Asking for a level finds the allocated grey.
    EXPECT_EQ(bim_best_grey(greys, 13000, "t").pixel, 102u);
}

TEST(ImageCells, GreyTableTakesOnlyTheFirstBlackAndWhiteAndKeepsNearGreys)
{
    // Two blacks, two whites, a near grey (within 499) and a colour that is
    // not grey (500 apart); the levels near 32760 need no new cell.
    Fake_cells cells({cell(0, 0, 0, 0), cell(1, 0, 0, 0), cell(2, 65535, 65535, 65535),
                      cell(3, 65535, 65535, 65535), cell(4, 32760, 33259, 32760), cell(5, 32760, 33260, 32760)});
    // Black and white come first in the table, then the greys found. The second black and the
    // second white (cells 1 and 3) are left out, so cell 4 follows directly as the third entry.
    const std::vector<Bim_grey> greys = bim_make_grey_table(cells, "test");
    ASSERT_GE(greys.size(), 3u);
    EXPECT_EQ(greys[0].color.pixel, 0u);
    EXPECT_EQ(greys[1].color.pixel, 2u);
    EXPECT_EQ(greys[2].color.pixel, 4u);
    // The level in the table is the plain mean, 98779 / 3 = 32926, not the weighted
    // bim_grey_level.
    EXPECT_EQ(greys[2].level, (32760 + 33259 + 32760) / 3);
    // Levels 6553*4 = 26212 and 6553*5 = 32765 and 6553*6 = 39318: only 5
    // lies within 1638 of the near grey; eight greys are allocated.
    EXPECT_EQ(cells.allocated.size(), 8u);
    // 32765 is 161 away from 32926, so that step is served by the near grey and must not be asked
    // for.
    for (const XColor& c : cells.allocated)
        EXPECT_NE(c.red, 32765);
}

TEST(ImageCells, MissingBlackAndWhiteAreAllocatedAndFailuresReported)
{
    // One grey cell and room for one more: black takes the room, then white and the grey levels
    // fail. The table ends with black and the given grey.
    Fake_cells cells({cell(0, 30000, 30000, 30000)}, 1);
    testing::internal::CaptureStdout();
    const std::vector<Bim_grey> greys = bim_make_grey_table(cells, "Basic_image::get_best_grey");
    // The capture is ended before the first ASSERT, which could otherwise leave the test with
    // stdout still captured.
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(cells.allocated.size(), 1u);
    EXPECT_EQ(cells.allocated[0].red, 0);
    EXPECT_NE(out.find("ERROR: Basic_image::get_best_grey - failed to alloc white color."), std::string::npos);
    EXPECT_NE(out.find("ERROR: Basic_image::get_best_grey - failed to alloc grey color."), std::string::npos);
    EXPECT_EQ(greys.size(), 2u);
}

TEST(ImageCells, BestGreyIsTheNearestFirstAmongEqualsAndNeedsTwoGreys)
{
    const std::vector<Bim_grey> greys = {{cell(7, 1000, 1000, 1000), 1000},
                                         {cell(8, 3000, 3000, 3000), 3000},
                                         {cell(9, 3000, 3000, 3000), 3000}};
    EXPECT_EQ(bim_best_grey(greys, 1999, "t").pixel, 7u);
    // 2000 is 1000 away from both levels, so the earlier entry wins. 2001 is nearer to 3000, where
    // pixel 8 stands before its equal, pixel 9.
    EXPECT_EQ(bim_best_grey(greys, 2000, "t").pixel, 7u);
    EXPECT_EQ(bim_best_grey(greys, 2001, "t").pixel, 8u);

    testing::internal::CaptureStdout();
    // With a single grey the result has no pixel, but it still carries the level asked for in its
    // components.
    const XColor lone = bim_best_grey({greys[0]}, 4242, "Basic_image::get_best_grey");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Basic_image::get_best_grey - only 1 grey colors found.\n");
    EXPECT_EQ(lone.pixel, bim_no_pixel);
    EXPECT_EQ(lone.red, 4242);
    EXPECT_EQ(lone.blue, 4242);
}

TEST(ImageCells, NearestCellWeighsComponentsAndSkipsEmptyCells)
{
    Fake_cells cells({cell(0, 0, 0, 0), bim_xcolor(bim_no_pixel, 0, 0, 0), cell(2, 65535, 0, 0),
                      cell(3, 60000, 2000, 2000), cell(4, 65535, 65535, 65535)});
    const std::vector<hls_color> table = bim_make_nearest_table(cells);
    XColor want = bim_xcolor(bim_no_pixel, 61000, 1500, 1500);
    // Cell 3 differs by 1000, 500 and 500, cell 2 by 4535, 1500 and 1500. On success the colour
    // asked for is overwritten with the pixel and components of the cell.
    EXPECT_EQ(bim_nearest_cell(table, &want), 3);
    EXPECT_EQ(want.pixel, 3u);
    EXPECT_EQ(want.red, 60000);
    XColor exact = bim_xcolor(bim_no_pixel, 65535, 0, 0);
    EXPECT_EQ(bim_nearest_cell(table, &exact), 2);
    // Black is found at cell 0, never at the empty cell 1.
    XColor dark = bim_xcolor(bim_no_pixel, 100, 100, 100);
    EXPECT_EQ(bim_nearest_cell(table, &dark), 0);

    // With only an empty cell there is nothing to choose from: the result is -1 and the colour
    // stays as it was.
    Fake_cells none({bim_xcolor(bim_no_pixel, 0, 0, 0)});
    XColor kept = bim_xcolor(bim_no_pixel, 1, 2, 3);
    EXPECT_EQ(bim_nearest_cell(bim_make_nearest_table(none), &kept), -1);
    EXPECT_EQ(kept.red, 1);
}

TEST(ImageCells, GreyMeansWithin499)
{
    // Green and blue are each compared with red, not with each other: 1499 and 501 are 998 apart
    // and still pass, since both lie 499 from 1000.
    EXPECT_TRUE(bim_is_grey(1000, 1499, 501));
    EXPECT_FALSE(bim_is_grey(1000, 1500, 1000));
    EXPECT_FALSE(bim_is_grey(1000, 1000, 499));
    // The weights 11, 16 and 5 add up to 32, so the level stays on the 16-bit scale: 1392000 / 32
    // = 43500.
    EXPECT_EQ(bim_grey_level(bim_xcolor(0, 32000, 64000, 3200)), (11 * 32000 + 16 * 64000 + 5 * 3200) / 32);
}

TEST(ImageDisplayColours, WithoutADisplayNothingIsAskedOfTheServer)
{
    // The expectations below hold only without a display, so the test stops here if one is open.
    ASSERT_FALSE(bim_display_available());
    EXPECT_EQ(bim_display_cells(), nullptr);
    EXPECT_EQ(bim_display_color_count(), 256);
    XColor c = bim_xcolor(3, 1, 2, 3);
    // A failed query must leave the colour alone, as the next line checks.
    EXPECT_FALSE(x_query_color(&c));
    EXPECT_EQ(c.red, 1);
    const XColor grey = get_best_grey(20000);
    EXPECT_EQ(grey.pixel, bim_no_pixel);
    EXPECT_EQ(grey.green, 20000);
    EXPECT_EQ(get_nearest_display_color(&c), -1);
    EXPECT_EQ(special_x_color(2).pixel, bim_no_pixel);
    EXPECT_EQ(special_x_color(4).pixel, bim_no_pixel);
}

TEST(ImageBuffers, CopyBufferReplacesAndNeverHandsOutAnEmptyBuffer)
{
    char* buffer = new char[3]{'o', 'l', 'd'};
    int length = 3;
    // The length decides how much is copied, so "abcdef" is cut to four bytes. No terminator is
    // promised, hence the explicit length in the comparison below.
    copy_buffer("abcdef", 4, &buffer, &length);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    // A null source gives a null buffer and length 0, even though a length of 10 is passed.
    copy_buffer(nullptr, 10, &buffer, &length);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
    copy_buffer("x", 0, &buffer, &length);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
}

} // namespace
