// Bitmap widgets assigned and compared as objects, and their debug listing,
// without a display.

#include <gtest/gtest.h>

#include "widgets/x_bitmap.h"

#include "runtime/mes_print.h"

#include <string>

namespace {

// Checks without a display that Forms_Bitmap objects copy, compare and list themselves correctly.
// The tests get their images from paint(), which makes a 4 by 3 image with one coloured point, and
// then set fields directly, with no form involved. An ASSERT that fails inside paint() leaves only
// that helper, not the calling test.
void paint(Forms_Bitmap& b, int colour)
{
    ASSERT_TRUE(b.set(4, 3, 8, 0, nullptr));
    ASSERT_TRUE(b.draw_point(1, 1, colour));
}

TEST(BitmapWidgetObject, AssignmentTakesImagePlaceAndFlagsAndThenCompareEqual)
{
    Forms_Bitmap a, b;
    paint(a, 2);
    a.x = 7;
    a.y = 9;
    a.visible = true;
    a.transparent = true;
    a.Parent.set_integer(5);
    EXPECT_FALSE(b == a);
    b = a;
    EXPECT_EQ(b.w, 4);
    EXPECT_EQ(b.x, 7);
    EXPECT_EQ(b.y, 9);
    EXPECT_TRUE(b.visible);
    EXPECT_TRUE(b.transparent);
    EXPECT_TRUE(b == a);
    // Each field and a single pixel count.
    struct Change {
        const char* what;
        void (*apply)(Forms_Bitmap&);
    };
    // Lambdas without captures convert to the plain function pointer in Change. Each one sets a
    // value that differs from the one given to a above.
    const Change changes[] = {
        {"pixel", [](Forms_Bitmap& c) { c.draw_point(2, 2, 3); }},
        {"x", [](Forms_Bitmap& c) { c.x = 8; }},
        {"y", [](Forms_Bitmap& c) { c.y = 1; }},
        {"visible", [](Forms_Bitmap& c) { c.visible = false; }},
        {"transparent", [](Forms_Bitmap& c) { c.transparent = false; }},
    };
    for (const Change& change : changes) {
        Forms_Bitmap c;
        // A fresh copy for each change, so that exactly one difference is compared at a time.
        c = a;
        change.apply(c);
        EXPECT_FALSE(c == a) << change.what;
    }
    // Assigning an object to itself keeps it.
    Forms_Bitmap& same = b;
    // Going through a reference avoids the compiler warning that a plain b = b can cause.
    b = same;
    EXPECT_TRUE(b == a);
}

TEST(BitmapWidgetObject, ComparesWithImagesByContent)
{
    Forms_Bitmap a;
    paint(a, 2);
    // The reference is a's own image part, not a copy, whereas copy below has its own pixels:
    // drawing into it must leave a unchanged.
    const Zor_bitmap& own = a;
    EXPECT_TRUE(a == own);
    Zor_bitmap copy(own);
    EXPECT_TRUE(a == copy);
    copy.draw_point(0, 0, 3);
    EXPECT_FALSE(a == copy);
}

TEST(BitmapWidgetObject, DebugListingNamesSizePlaceAndColours)
{
    Forms_Bitmap a;
    paint(a, 2);
    a.x = 3;
    a.y = 4;
    Mes_print_capture capture;
    a.print_for_debug(nullptr);
    a.print_for_debug("icon");
    const std::string out = capture.text();
    // Finding the text at position 0 makes this a prefix check. It stops before the object's
    // address, which differs between runs.
    EXPECT_EQ(out.rfind("Forms_Bitmap: this:", 0), 0u) << out;
    EXPECT_NE(out.find("   w:4 h:3   x:3 y:4   widget:0 Parent:"), std::string::npos) << out;
    EXPECT_NE(out.find("   valid:1   nr_colors:" + std::to_string(a.get_number_of_colors()) + "\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\nicon: this:"), std::string::npos) << out;
}

} // namespace
