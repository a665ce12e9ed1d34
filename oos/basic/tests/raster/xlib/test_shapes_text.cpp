// Shapes and texts drawn by the server into images, and the two image
// clipboards.

#include "rsx_fixture.h"

#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <filesystem>

namespace {

using RasterShapes = Rsx_display;

// The image's rows with '#' where the pixel has the index, '.' elsewhere.
std::vector<std::string> marks(const Zor_bitmap& image, int index)
{
    // One string per row makes a failed comparison print as a small picture. Pixels of any index
    // other than the one asked for look alike.
    std::vector<std::string> rows;
    for (int y = 0; y < image.h; ++y) {
        std::string row;
        for (int x = 0; x < image.w; ++x)
            row += image.pic[static_cast<std::size_t>(y * image.w + x)] == index ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

Zor_bitmap white_image(int w, int h)
{
    Zor_bitmap image(w, h, 8, -1, nullptr);
    return image;
}

// Width and height are distances between the outer pixels, not pixel counts: the rectangle at (1,
// 1) with 4 and 2 covers columns 1 to 5 and rows 1 to 3.
TEST_P(RasterShapes, OutlinesLandOnTheirPixels)
{
    using Rows = std::vector<std::string>;
    // The square takes the shorter side, 2, and is centred along the longer one: (5 - 2) / 2 gives
    // 1, so it covers columns 1 to 3. The line to the left runs from (5, 3) to (0, 0) and has to
    // set the same pixels as the one to the right. A line without length draws nothing, whereas a
    // point sets its pixel.
    const struct {
        const char* what;
        int kind, x, y, w, h;
        Rows expected;
    } cases[] = {
        {"rectangle", 0, 1, 1, 4, 2, {"......", ".#####", ".#...#", ".#####"}},
        {"square centred along the longer side", 1, 0, 0, 5, 2, {".###..", ".#.#..", ".###..", "......"}},
        {"line to the right", 6, 0, 0, 5, 3, {"#.....", ".##...", "...##.", ".....#"}},
        {"line to the left", 6, 5, 3, -5, -3, {"#.....", ".##...", "...##.", ".....#"}},
        {"point", 7, 4, 2, 0, 0, {"......", "......", "....#.", "......"}},
        {"line without length", 6, 2, 2, 0, 0, {"......", "......", "......", "......"}},
        {"thin rectangle is a line", 0, 0, 1, 5, 0, {"......", "######", "......", "......"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh image for each case, so that marks sees one shape only.
        Zor_bitmap image = white_image(6, 4);
        ASSERT_TRUE(image.draw_shape(c.kind, c.x, c.y, c.w, c.h, 200, true, false));
        EXPECT_EQ(marks(image, 200), c.expected);
    }
}

TEST_P(RasterShapes, ShapeAlongTheBorderPaintsTheBorderOnly)
{
    Zor_bitmap image = white_image(10, 8);
    // Extents 9 and 7 from the origin end exactly on the last column and row of the 10 x 8 image.
    ASSERT_TRUE(image.draw_rectangle(0, 0, 9, 7, 3, true, false));
    const auto rows = marks(image, 3);
    EXPECT_EQ(rows.front(), "##########");
    EXPECT_EQ(rows[4], "#........#");
    // Erasing puts the background back.
    Zor_bitmap inner = white_image(10, 8);
    ASSERT_TRUE(inner.draw_rectangle(2, 2, 4, 3, 3, true, false));
    EXPECT_EQ(marks(inner, 3)[2], "..#####...");
    // The same box with the sixth argument false erases; no pixel of index 3 may remain, so
    // drawing and erasing have to cover the same outline.
    ASSERT_TRUE(inner.draw_rectangle(2, 2, 4, 3, 3, false, false));
    EXPECT_EQ(marks(inner, 3), std::vector<std::string>(8, ".........."));
}

// The image is 21 pixels wide and high with the centre at 10, so the mirror of column x is 20 - x,
// and likewise for rows. Each set pixel must also lie within one pixel of radius 8.
TEST_P(RasterShapes, CirclesAreSymmetricAndStayInTheirBox)
{
    Zor_bitmap image = white_image(21, 21);
    ASSERT_TRUE(image.draw_circle(10, 10, 8, 4, true, false));
    const auto rows = marks(image, 4);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const bool on = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
            EXPECT_EQ(on, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(20 - x)] == '#');
            EXPECT_EQ(on, rows[static_cast<std::size_t>(20 - y)][static_cast<std::size_t>(x)] == '#');
            if (on) {
                EXPECT_NEAR(std::hypot(x - 10, y - 10), 8.0, 1.0) << x << "," << y;
            }
        }
    // Row 2 is the top of the circle, 10 - 8; the empty centre shows that only the outline is
    // drawn.
    EXPECT_EQ(rows[2][10], '#');
    EXPECT_EQ(rows[10][10], '.');
}

TEST_P(RasterShapes, UnknownKindsAndEmptyImagesAreRefused)
{
    Zor_bitmap image = white_image(6, 4);
    Mes_print_capture capture;
    // Kind 5 is refused with a message that names the number, rather than drawn as some other
    // shape.
    EXPECT_FALSE(image.draw_shape(5, 0, 0, 3, 3, 1, true, false));
    EXPECT_NE(capture.text().find("type '5' not yet implemented"), std::string::npos);
    Zor_bitmap empty;
    EXPECT_FALSE(empty.draw_line(0, 0, 3, 3, 1, true, false));
    // Coordinates beyond the protocol's range draw nothing and harm nothing.
    const std::vector<uint8_t> before = image.pic;
    // Coordinates in the X protocol are 16 bits wide, so these values cannot be sent as they are.
    // The call still reports success and must leave the image unchanged.
    EXPECT_TRUE(image.draw_line(-2000000000, 0, 2000000000, 3, 1, true, false));
    EXPECT_EQ(image.pic, before);
}

// Renders the text once through the text clipboard as a reference, then draws the same text into
// an image and compares the two pixel by pixel.
TEST_P(RasterShapes, TextIsRenderedAndPastedInItsColour)
{
    ASSERT_TRUE(Zor_bitmap::clipboard_copy_text("Hi", nullptr));
    ASSERT_TRUE(Zor_bitmap::text_clipboard);
    // A reference into the static clipboard: the comparison after draw_text still reads through
    // it, so the object has to stay in place until then.
    const Zor_bitmap& text = *Zor_bitmap::text_clipboard;
    EXPECT_EQ(text.w, 12); // two cells of the 6x10 font
    EXPECT_EQ(text.h, 10);
    const int black = zbm_display().black_pixel();
    const auto inked = std::count(text.pic.begin(), text.pic.end(), static_cast<uint8_t>(black));
    EXPECT_GT(inked, 10);

    // Drawn into an image in index 9: exactly the inked pixels change.
    Zor_bitmap image = white_image(30, 20);
    // A 4 x 4 image serves as a marker: if draw_text left its own content in the image clipboard,
    // the width checked at the end would differ.
    Zor_bitmap::clipboard.reset(new Zor_bitmap(4, 4, 8, 2, nullptr));
    // The angle is not zero but too small to matter: over 12 pixels, 0.0005 radians moves a pixel
    // by only 0.006, so the result must equal the straight text.
    ASSERT_TRUE(image.draw_text("Hi", 3, 4, nullptr, 9, false, 0.0005));
    // Equal counts rule out a painted text background; the loop then checks that each inked pixel
    // lies at its offset of (3, 4).
    EXPECT_EQ(std::count(image.pic.begin(), image.pic.end(), 9), inked);
    for (int y = 0; y < text.h; ++y)
        for (int x = 0; x < text.w; ++x)
            EXPECT_EQ(image.pic[static_cast<std::size_t>((y + 4) * 30 + x + 3)] == 9,
                      text.pic[static_cast<std::size_t>(y * text.w + x)] == black);
    // Both clipboards are as they were.
    ASSERT_TRUE(Zor_bitmap::clipboard);
    EXPECT_EQ(Zor_bitmap::clipboard->w, 4);
    ASSERT_TRUE(Zor_bitmap::text_clipboard);
    EXPECT_EQ(Zor_bitmap::text_clipboard->w, 12);
}

// White text on a black image must neither vanish nor turn into a solid box. Two cells of 6 x 10
// hold 120 pixels, so a count of 120 would mean that the background was painted too.
TEST_P(RasterShapes, WhiteTextShowsOnWhiteBackgroundOfTheText)
{
    const int white = zbm_display().white_pixel(), black = zbm_display().black_pixel();
    Zor_bitmap dark(30, 20, 8, black, nullptr);
    ASSERT_TRUE(dark.draw_text("Hi", 2, 2, "6x10", white, false, 0));
    const auto lit = std::count(dark.pic.begin(), dark.pic.end(), static_cast<uint8_t>(white));
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, 12 * 10);
}

// Draws the same text straight and turned by a right angle. Turning may change the number of inked
// pixels, so only more than half of the straight count is demanded.
TEST_P(RasterShapes, TurnedTextLeavesItsStraightPlace)
{
    Zor_bitmap straight = white_image(60, 60), turned = white_image(60, 60);
    ASSERT_TRUE(straight.draw_text("Hello", 30, 30, nullptr, 9, false, 0));
    ASSERT_TRUE(turned.draw_text("Hello", 30, 30, nullptr, 9, false, std::numbers::pi / 2));
    const auto count = [](const Zor_bitmap& i) { return std::count(i.pic.begin(), i.pic.end(), 9); };
    EXPECT_GT(count(turned), count(straight) / 2);
    EXPECT_NE(turned.pic, straight.pic);
    // Turned by a right angle about its corner the text stays within one
    // text length of (30, 30).
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (turned.pic[static_cast<std::size_t>(y * 60 + x)] == 9) {
                // Five characters of 6 pixels make a length of 30, and one pixel is added for
                // rounding. The larger of the two distances is used, so any direction of turning
                // passes.
                EXPECT_LE(std::max(std::abs(x - 30), std::abs(y - 30)), 31) << x << "," << y;
            }
}

// An unknown font and an empty text both fail to copy. As the fixture empties the clipboards after
// each test, the paste at the end finds no text to use.
TEST_P(RasterShapes, MissingFontIsAnError)
{
    Mes_print_capture capture;
    EXPECT_FALSE(Zor_bitmap::clipboard_copy_text("x", "-no-such-font-*"));
    EXPECT_NE(capture.text().find("unable to load font"), std::string::npos);
    EXPECT_FALSE(Zor_bitmap::clipboard_copy_text("", nullptr));
    Zor_bitmap image = white_image(4, 4);
    EXPECT_FALSE(Zor_bitmap::clipboard_paste_text(&image, nullptr, 0, 0, 1, false, 0));
}

INSTANTIATE_TEST_SUITE_P(Depths, RasterShapes, ::testing::Values(8, 24), rsx_depth_name);

// ---- Without a display

TEST(RasterBatch, ShapesAndTextsNeedTheDisplay)
{
    // These tests do without the fixture and need the display services to be absent. That also
    // holds after the fixture's tests, since its TearDown installs null services.
    Zor_bitmap image(6, 4, 8, 0, nullptr);
    Mes_print_capture capture;
    EXPECT_FALSE(image.draw_circle(3, 2, 2, 1, true, false));
    EXPECT_NE(capture.text().find("draw_shape - failed to create pixmap"), std::string::npos);
    EXPECT_FALSE(image.draw_text("x", 0, 0, nullptr, 1, false, 0));
    EXPECT_NE(capture.text().find("unable to load font"), std::string::npos);
}

// Copies a block, pastes it into another image, then cuts the same block from the source. The
// block is given by origin and size, so 10, 10, 20, 20 covers columns and rows 10 to 29.
TEST(RasterClipboard, CopyCutAndPasteBetweenImages)
{
    Zor_bitmap source = rst_pattern(40, 40, 5);
    // The cut below changes source, so the untouched pixels are kept here for comparison.
    Zor_bitmap original(source);
    ASSERT_TRUE(Zor_bitmap::clipboard_copy(&source, nullptr, 10, 10, 20, 20));
    ASSERT_TRUE(Zor_bitmap::clipboard);
    EXPECT_EQ(Zor_bitmap::clipboard->w, 20);
    Zor_bitmap target(30, 30, 8, 7, nullptr);
    ASSERT_TRUE(Zor_bitmap::clipboard_paste(&target, nullptr, 0, 0, false, false));
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            wrong += target.pic[static_cast<std::size_t>(y * 30 + x)] != original.pic[static_cast<std::size_t>((y + 10) * 40 + x + 10)];
    EXPECT_EQ(wrong, 0);
    // Pixel (20, 20) is the first one diagonally past the pasted block and keeps the fill, 7.
    EXPECT_EQ(target.pic[20 * 30 + 20], 7);

    // Read before the cut, which changes the pixels of the source.
    const int background = source.get_background_color();
    ASSERT_TRUE(Zor_bitmap::clipboard_cut(&source, nullptr, 10, 10, 20, 20));
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            ASSERT_EQ(source.pic[static_cast<std::size_t>(y * 40 + x)], background) << x << "," << y;
    // Pixel (30, 30) lies just past the corner of the cut block and must survive.
    EXPECT_EQ(source.pic[30 * 40 + 30], original.pic[30 * 40 + 30]);

    Mes_print_capture capture;
    EXPECT_FALSE(Zor_bitmap::clipboard_copy(nullptr, nullptr, 0, 0, 1, 1));
    EXPECT_NE(capture.text().find("no source specified"), std::string::npos);
    EXPECT_FALSE(Zor_bitmap::clipboard_paste(nullptr, nullptr, 0, 0, false, false));
    EXPECT_NE(capture.text().find("no target specified"), std::string::npos);
    // Pasting from an empty clipboard fails even with a valid target; the reset also leaves
    // nothing behind for later tests.
    Zor_bitmap::clipboard.reset();
    EXPECT_FALSE(Zor_bitmap::clipboard_paste(&target, nullptr, 0, 0, false, false));
}

// Without a target image the paste creates the named file. The extension chooses the format
// regardless of case, and a name with the extension png or with none gives a tif file.
TEST(RasterClipboard, PasteIntoANewFileTakesItsExtension)
{
    Zor_bitmap source = rst_pattern(12, 9, 3);
    ASSERT_TRUE(Zor_bitmap::clipboard_copy(&source, nullptr, 0, 0, 12, 9));
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"piece.BMP", "bmp"}, {"piece.png", "tif"}, {"piece", "tif"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = rst_path(c.name);
        // A file left by an earlier run would keep the paste from meeting a new one.
        std::filesystem::remove(path);
        ASSERT_TRUE(Zor_bitmap::clipboard_paste(nullptr, path.c_str(), 0, 0, false, false));
        Zor_bitmap back;
        ASSERT_TRUE(back.read_bitmap_file(path.c_str()));
        EXPECT_STREQ(back.type, c.type);
        EXPECT_EQ(back.w, 12);
        EXPECT_EQ(back.h, 9);
    }
    Zor_bitmap::clipboard.reset();
}

TEST(RasterPaint, FilledBoxesFramesAndSquares)
{
    Zor_bitmap image(10, 10, 8, 0, nullptr);
    // Width and height of 0 stand for the whole image, hence 100 pixels.
    ASSERT_TRUE(image.draw_filled_box(0, 0, 0, 0, 5));
    EXPECT_EQ(std::count(image.pic.begin(), image.pic.end(), 5), 100);
    Zor_bitmap part(10, 10, 8, 0, nullptr);
    // Ten columns from column 7 are clipped to the three that exist, 7 to 9, and the rows painted
    // are 0 to 4.
    ASSERT_TRUE(part.draw_filled_box(7, -3, 10, 5, 5));
    // y -3 becomes 0; the box keeps its height of 5 rows.
    EXPECT_EQ(marks(part, 5)[4], ".......###");
    EXPECT_EQ(marks(part, 5)[5], "..........");

    Zor_bitmap framed(25, 20, 8, 0, nullptr);
    // With -1 for both of the first two arguments there is nothing to set the size of the frame,
    // and the call is refused.
    EXPECT_FALSE(framed.draw_frame(-1, -1, 4));
    ASSERT_TRUE(framed.draw_frame(-1, 2, 4));
    const auto rows = marks(framed, 4);
    EXPECT_EQ(rows[1], std::string(25, '#'));
    // The frame is 2 pixels thick: 2 + 21 + 2 makes the 25 columns, and the bottom band starts at
    // row 18 of 20.
    EXPECT_EQ(rows[2], "##" + std::string(21, '.') + "##");
    EXPECT_EQ(rows[18], std::string(25, '#'));

    Zor_bitmap wide = rst_image({"1111111111", "1222222221", "1222222221", "1111111111"});
    // Ten columns and four rows lack six rows, three above and three below, so the old rows 0 and
    // 3 move to rows 3 and 6.
    ASSERT_TRUE(wide.make_quadratic());
    EXPECT_EQ(wide.h, 10);
    EXPECT_EQ(rst_rows(wide)[3], "1111111111");
    EXPECT_EQ(rst_rows(wide)[6], "1111111111");
    EXPECT_EQ(rst_rows(wide)[2], "0000000000");
    // Clearing fills with the background and evaluates it again.
    Zor_bitmap spotted = rst_image({"3333", "3123", "3333", "3333", "3333"});
    // With -1 the fill is the background found in the image, here 3, the index of all but two
    // pixels; an index given explicitly, as 6 below, becomes the new background.
    ASSERT_TRUE(spotted.clear(-1));
    EXPECT_EQ(rst_rows(spotted), std::vector<std::string>(5, "3333"));
    EXPECT_EQ(spotted.background, 3u);
    ASSERT_TRUE(spotted.clear(6));
    EXPECT_EQ(spotted.background, 6u);

    // An image that uses the white index for another colour keeps it; the
    // padding takes a free index.
    Zor_bitmap dark = rst_image({"0000", "0110"});
    // Confirms the starting point: index 0 is black in this image, so padding with index 0 would
    // not show as white.
    ASSERT_EQ(rsx_rgb(dark, 0, 0), 0x000000u);
    ASSERT_TRUE(dark.make_quadratic());
    // The 4 x 2 image gains one row above and one below, so its old row 0 is now row 1 and still
    // black.
    EXPECT_EQ(rsx_rgb(dark, 0, 1), 0x000000u);
    EXPECT_EQ(rsx_rgb(dark, 0, 0), 0xffffffu);
    EXPECT_EQ(rsx_rgb(dark, 3, 3), 0xffffffu);
    Zor_bitmap empty;
    Mes_print_capture capture;
    EXPECT_FALSE(empty.make_quadratic());
    EXPECT_NE(capture.text().find("bitmap has size 0"), std::string::npos);
}

TEST(RasterPaint, UserIconsScale)
{
    // 16 x 2, left half black.
    const uint8_t bits[] = {0xff, 0x00, 0xff, 0x00};
    const std::vector<uint8_t> half = Zor_bitmap::resize_user_icon(bits, 16, 2, 8, 1);
    ASSERT_EQ(half.size(), 1u);
    // The left half of the eight pixels is black and comes out as the four low bits, so the lowest
    // bit of a byte is the leftmost pixel.
    EXPECT_EQ(half[0], 0x0f);
    Mes_print_capture capture;
    // A missing bitmap and a target width of 0 both give an empty result.
    EXPECT_TRUE(Zor_bitmap::resize_user_icon(nullptr, 16, 2, 8, 1).empty());
    EXPECT_TRUE(Zor_bitmap::resize_user_icon(bits, 16, 2, 0, 1).empty());
    EXPECT_NE(capture.text().find("wrong call of function Zor_bitmap::resize_user_icon"), std::string::npos);
}

} // namespace
