// The node boxes: their size for the layout in the six shapes, rows of
// several lines, the row under a point, references and the clipping of
// the shapes' profiles.

// GoogleTest before Xlib: Xlib defines None and Bool.
#include <gtest/gtest.h>

#include "tree_fixture.h"

#include "grs/grs_font.h"


#include <cmath>

namespace {

// Measures with the default font at run time, so the tests hold no fixed text widths. The 34 is
// the letter height, and the product is cut, not rounded.
int32_t width_of(const char* text)
{
    return static_cast<int32_t>(std::trunc(grs_font_rec_get_default()->text_width(text) * 34));
}

// The layout height is 0.8 times the text height plus one letter height: 0.8 * 68 = 54.4 gives 54.
// Shapes 0 and 7 lie outside the six and add no width, like shapes 1 and 2.
TEST(NodeBoxes, AOneLineRowIsFiftyFourHighForTheLayoutAndTheShapesWidenIt)
{
    Tree_viewport t;
    xb_info_class box(1);
    box.set_row_text(0, "layer");
    const xb_extent letter = xb_letter_extent();
    EXPECT_EQ(letter.height, 34);
    const xb_extent plain = box.get_size(&t.viewport);
    EXPECT_EQ(plain.height, 54);  // rnd(0.8 * (34 + 34))
    // The letter width is added before the two factors of 0.9, and the cut comes last; cutting
    // between the steps could end one lower.
    EXPECT_EQ(plain.width, static_cast<int32_t>(std::trunc((width_of("layer") + letter.width) * 0.9 * 0.9)));
    const struct {
        int32_t shape, extra;
    } shapes[] = {{1, 0}, {2, 0}, {3, 17}, {4, 34}, {5, 17}, {6, 17}, {0, 0}, {7, 0}};
    for (const auto& s : shapes) {
        box.set_shape(s.shape);
        EXPECT_EQ(box.get_size(&t.viewport).width, plain.width + s.extra) << s.shape;
    }
    // A new text is measured anew: the box takes its width and its lines.
    box.set_shape(1);
    box.set_row_text(0, "a much longer layer\nname");
    const xb_extent renamed = box.get_size(&t.viewport);
    EXPECT_EQ(renamed.width,
              static_cast<int32_t>(std::trunc((width_of("a much longer layer") + letter.width) * 0.9 * 0.9)));
    // The letter height is added once for the row, not once per line: 0.8 * 102 = 81.6 gives 82.
    EXPECT_EQ(renamed.height, static_cast<int32_t>(std::lround(0.8 * (68 + 34))));
}

TEST(NodeBoxes, ARowOfTwoLinesIsAsWideAsItsWiderLine)
{
    const xb_extent e = xb_text_extent("ab\nwider line");
    EXPECT_EQ(e.height, 68);
    EXPECT_EQ(e.width, width_of("wider line"));
    // Null and empty texts still count as one line, so a row without text keeps its height.
    EXPECT_EQ(xb_text_extent(nullptr).height, 34);
    EXPECT_EQ(xb_text_extent("").height, 34);
    // Three rows: the layout adds a full letter height to each.
    Tree_viewport t;
    xb_info_class box(3);
    box.set_shape(4);
    // No row has a text, so each counts 34 + 34: 0.8 * 204 = 163.2 gives 163. Shape 4 widens a box
    // but adds nothing to its height.
    EXPECT_EQ(box.get_size(&t.viewport).height, static_cast<int32_t>(std::lround(0.8 * 3 * 68)));
}

// Row 0 is 34 high and row 1 is 68, so the borders lie at 0, 34 and 102 below the top. A point
// exactly on a border belongs to no row: 33 gives 0, 34 gives -1, 40 gives 1.
TEST(NodeBoxes, TheRowUnderAPointCountsTheTextHeightsOnly)
{
    Tree_viewport t;
    xb_info_class box(2);
    box.set_row_text(0, "one");
    box.set_row_text(1, "two\nlines");
    const struct {
        int32_t below_top, expected;
    } cases[] = {{20, 0}, {33, 0}, {34, -1}, {40, 1}, {101, 1}, {102, -1}, {0, -1}};
    for (const auto& c : cases) {
        int32_t row = -1;
        box.find_row(&t.viewport, 500, 100, 9999, 100 + c.below_top, &row);
        EXPECT_EQ(row, c.expected) << c.below_top;
    }
}

// For a row that does not exist the setters answer 1, and the getters answer null, 0 or -1 by
// their type. A null text for an existing row is accepted and empties it.
TEST(NodeBoxes, RowOperationsOutsideTheRowsChangeNothing)
{
    xb_info_class box(1);
    EXPECT_EQ(box.set_row_text(1, "x"), 1);
    EXPECT_EQ(box.set_row_fill_color(-1, 3), 1);
    EXPECT_EQ(box.get_row_text(1), nullptr);
    EXPECT_EQ(box.get_row_fill_color(5), 0u);
    EXPECT_EQ(box.get_row_flag(2, xb_row_flag_0), -1);
    EXPECT_EQ(box.set_row_text(0, nullptr), 0);
    EXPECT_EQ(box.get_row_text(0), nullptr);
    EXPECT_EQ(box.set_row_flag(0, xb_row_flag_3), 0);
    EXPECT_EQ(box.get_row_flag(0, xb_row_flag_3), 1);
    // The call answers 0, yet flag 3 outlives it.
    EXPECT_EQ(box.clear_row_flags(0), 0);
    EXPECT_EQ(box.get_row_flag(0, xb_row_flag_3), 1);
    // Only bits 0, 1 and 3 are the flag operations'.
    EXPECT_EQ(box.set_row_flag(0, xb_row_flag_drawn), 1);
}

// The addresses are made up, so the box may store and compare them but must not follow them. Null
// is not a reference, even though row 0 has no link set and row 1 no object.
TEST(NodeBoxes, AContentRefersToItsObjectAndToEveryRowsObjectAndLink)
{
    auto* own = reinterpret_cast<Zor_object*>(0x1000);
    auto* in_row = reinterpret_cast<Zor_object*>(0x2000);
    auto* linked = reinterpret_cast<Zor_object*>(0x3000);
    xb_info_class box(2);
    box.set_object(own);
    box.set_row_object(0, in_row);
    box.set_row_link(1, linked);
    EXPECT_TRUE(box.refers_to(own));
    EXPECT_TRUE(box.refers_to(in_row));
    EXPECT_TRUE(box.refers_to(linked));
    EXPECT_FALSE(box.refers_to(reinterpret_cast<Zor_object*>(0x4000)));
    EXPECT_FALSE(box.refers_to(nullptr));
}

// A profile is a flat list of x, y pairs with y rising. A cut end is interpolated with the change
// in x cut to a whole number: at y = 34, 17 * 34 / 50 = 11.56 counts as 11, which leaves 6.
// Corners inside the band stay, and a band of no height on a corner gives that point once.
TEST(NodeBoxes, AProfileIsCutToARowsBandWithInterpolatedEnds)
{
    const std::vector<int32_t> point = {17, 0, 0, 50, 17, 100};
    struct Case {
        int32_t y0, y1;
        std::vector<int32_t> expected;
    } cases[] = {
        {0, 100, {17, 0, 0, 50, 17, 100}},
        {0, 34, {17, 0, 6, 34}},
        {34, 68, {6, 34, 0, 50, 6, 68}},
        {10, 20, {14, 10, 11, 20}},
        {50, 50, {0, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xb_clip_profile(point, c.y0, c.y1), c.expected) << c.y0 << ".." << c.y1;
}

}  // namespace
