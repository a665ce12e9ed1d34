/*
 * Drives the shared icon_editor through its drawing, filling, palette, file, clipboard and undo
 * methods and checks what becomes of a small bitmap. start() resets the editor and points it at
 * the fixture's own image, so it comes before the drawing calls and may be repeated for a fresh
 * raster. Positions go in as screen pixels and are divided by the raster size to find a square.
 * Results are seen in two places: the bitmap's colour indices, and the list of squares the editor
 * painted through the installed recorder.
 */
#include "ima_fixture.h"

#include "frame/icon_editor.h"
#include "kex/kex_error.h"
#include "runtime/mes_print.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// An editor on a w x h white icon (index 0) with black (index 1) as
// foreground; the raster squares are 10 screen pixels wide. Painted
// squares are recorded in order.
class Editor_test : public Icon_test {
protected:
    void start(int w, int h, int raster = 10)
    {
        image = Zor_bitmap(w, h, 8, 0, nullptr);
        image.r[0] = image.g[0] = image.b[0] = 255;
        image.r[1] = image.g[1] = image.b[1] = 0;
        // init() puts the editor's fields back to their defaults, so the raster size, bitmap and
        // colours have to be set after it.
        icon_editor.init();
        icon_editor.raster_size = raster;
        // The editor works on the fixture's image through this pointer; what a test draws into
        // image directly is seen by the editor too.
        icon_editor.bitmap = &image;
        icon_editor.foreground = 1;
        icon_editor.background = 0;
        painted.clear();
        ied_install_display(&recorder, "test");
    }
    // The editor goes back to its start (raster size 1, no colours), as the
    // cases after this one find it in a process of their own.
    void TearDown() override
    {
        icon_editor.init();
        // The recorder is a member of the fixture, so it is taken out before the fixture is
        // destroyed and the pointer dangles.
        ied_install_display(nullptr, nullptr);
        Icon_test::TearDown();
    }
    // Rows lie one after the other, w entries each. There is no range check, so x and y must be
    // inside the icon.
    int at(int x, int y) const { return image.pic[static_cast<std::size_t>(y) * image.w + x]; }
    int black_count() const
    {
        int n = 0;
        for (uint8_t p : image.pic)
            n += p == 1;
        return n;
    }

    Zor_bitmap image;
    std::vector<std::pair<int, int>> painted;
    // Records the squares the editor paints.
    struct Recorder : Ied_display_interface {
        std::vector<std::pair<int, int>>* out;
        explicit Recorder(std::vector<std::pair<int, int>>* o) : out(o) {}
        // The colour is dropped; tests compare positions and order here and read colours from the
        // bitmap.
        void paint_square(int x, int y, unsigned long) override { out->emplace_back(x, y); }
    } recorder{&painted};
};

using Points = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(Editor_test, LinesRunFromTheSecondPointToTheFirst)
{
    start(8, 8);
    // From square (3, 1) to (0, 0) in three steps, y goes 1, 0.67, 0.33, 0 and is rounded to 1, 1,
    // 0, 0.
    icon_editor.method_draw_line(0, 0, 30, 10, 1);
    EXPECT_EQ(painted, (Points{{3, 1}, {2, 1}, {1, 0}, {0, 0}}));
    painted.clear();
    icon_editor.method_draw_line(55, 55, 50, 59, 1);  // length 0
    EXPECT_EQ(painted, (Points{{5, 5}}));
}

TEST_F(Editor_test, BoxesWithNegativeSizeAndClippedShapes)
{
    start(8, 8);
    // A width of -20 from x 50 spans 30 to 50, columns 3 to 5, and the height rows 1 to 3. Just
    // the outline is drawn, so (4, 2) stays white.
    icon_editor.method_draw_box(50, 10, -20, 20, 1);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(at(c, 1), c >= 3 && c <= 5 ? 1 : 0) << c;
    EXPECT_EQ(at(3, 2), 1);
    EXPECT_EQ(at(4, 2), 0);

    start(8, 8);
    icon_editor.method_draw_circle(40, 40, 15, 15, 1);  // radius 0
    // The circle's mirrored points fall on one square, which is painted four times; the list
    // counts calls, not distinct squares.
    EXPECT_EQ(painted, (Points{{4, 4}, {4, 4}, {4, 4}, {4, 4}}));
    EXPECT_EQ(black_count(), 1);

    start(8, 8);
    icon_editor.method_draw_circle(-40, -40, 200, 200, 1);  // every point outside: clipped
    EXPECT_EQ(black_count(), 0);
}

TEST_F(Editor_test, PointsToggleAndClicksLeftOfTheRasterMapToColumnZero)
{
    start(4, 4);
    // An x of -1 counts as column 0, so this click and the next both hit square (0, 0): button 4
    // sets it, then clears it again.
    icon_editor.method_draw_point(-1, 5, 4);
    EXPECT_EQ(at(0, 0), 1);
    icon_editor.method_draw_point(5, 5, 4);
    EXPECT_EQ(at(0, 0), 0);
    Mes_print_capture out;
    // Button 3 is reported, yet the square is still painted in the foreground.
    icon_editor.method_draw_point(15, 5, 3);
    EXPECT_EQ(at(1, 0), 1);
    EXPECT_NE(out.text().find("unexpected button 3"), std::string::npos);
}

TEST_F(Editor_test, FillsPaintTheConnectedRegionOnly)
{
    // A closed ring of 16 black squares from (1, 1) to (5, 5) around a
    // hole of 3 x 3 with one black pixel in its middle: 17 black.
    struct Case {
        const char* what;
        // Screen pixels: 25 is square 2, inside the ring, and 95 would be square 9 of an icon 8
        // wide.
        int x, y, button;
        // The hole has 9 - 1 = 8 white squares, so filling it gives 17 + 8 = 25; whitening the
        // ring leaves 17 - 16 = 1, the middle pixel.
        int black_after;
    } cases[] = {
        {"inside the ring", 25, 25, 1, 25},
        {"on the foreground with button 1", 15, 15, 1, 17},
        {"on the background with button 2", 5, 5, 2, 17},
        {"on the background with button 4", 5, 5, 4, 17},
        {"the ring itself with button 2", 15, 15, 2, 1},
        {"outside the bitmap", 95, 5, 1, 17},
    };
    for (const Case& c : cases) {
        start(8, 8);
        // The ring goes straight into the bitmap, past the editor, so painted is still empty when
        // the fill starts.
        for (int i = 1; i <= 5; ++i) {
            image.draw_point(i, 1, 1);
            image.draw_point(i, 5, 1);
            image.draw_point(1, i, 1);
            image.draw_point(5, i, 1);
        }
        image.draw_point(3, 3, 1);
        ASSERT_EQ(black_count(), 17);
        icon_editor.method_fill_area(c.x, c.y, c.button);
        EXPECT_EQ(black_count(), c.black_after) << c.what;
        // Where the fill has nothing to do it must not repaint squares in their old colour either,
        // which the count alone would not show.
        if (c.black_after == 17) {
            EXPECT_TRUE(painted.empty()) << c.what;
        }
    }
}

TEST_F(Editor_test, AFillStopsAtTheEdgesOfTheIcon)
{
    start(8, 8);
    for (int y = 0; y < 8; ++y)
        image.draw_point(2, y, 1);
    // The fill starts at square (0, 7) and takes columns 0 and 1, 16 squares beside the wall's 8.
    // In memory the end of one row touches the start of the next, so a fill that ran over the edge
    // would get behind the wall.
    icon_editor.method_fill_area(5, 75, 1);
    EXPECT_EQ(black_count(), 8 + 16);
    EXPECT_EQ(at(0, 7), 1);
    EXPECT_EQ(at(3, 0), 0);
}

TEST_F(Editor_test, ALargeFillRunsWithoutRecursion)
{
    start(1000, 1000, 1);
    // With raster size 1 a screen pixel is a square. The recorder is taken out, as it would store
    // some 300000 squares.
    ied_install_display(nullptr, nullptr);
    for (int y = 0; y < 1000; ++y)
        image.draw_point(300, y, 1);  // a wall from top to bottom
    icon_editor.method_fill_area(10, 10, 1);
    EXPECT_EQ(black_count(), 300 * 1000 + 1000);
    EXPECT_EQ(at(999, 999), 0);
}

TEST_F(Editor_test, PaletteOfAOneColourIconIsBlackAndTheBackground)
{
    start(8, 8);
    image.r[5] = image.g[5] = image.b[5] = 100;
    std::fill(image.pic.begin(), image.pic.end(), 5);
    icon_editor.foreground = 5;
    ASSERT_TRUE(icon_editor.set_palette_from_bitmap());
    EXPECT_EQ(icon_editor.get_nr_palette_colors(), 2);
    EXPECT_EQ(icon_editor.ra[0], 0);
    EXPECT_EQ(icon_editor.ra[1], icon_editor.bg_r);
    int r = 0, g = 0, b = 0;
    // Every pixel has index 5, so this reads the grey 100 that the background must have taken from
    // the picture.
    image.get_pixel(0, 0, &r, &g, &b);
    EXPECT_EQ(icon_editor.bg_r, r);
}

TEST_F(Editor_test, ForegroundCanBeANewColourOfAFreeEntry)
{
    start(8, 8);
    image.draw_point(0, 0, 1);
    ASSERT_TRUE(icon_editor.set_palette_from_bitmap());
    ASSERT_EQ(icon_editor.get_nr_palette_colors(), 2);  // black, then white
    // The argument is a palette entry, while foreground holds a bitmap index: entry 1 is white,
    // which is index 0 in the bitmap.
    ASSERT_TRUE(icon_editor.set_palette_foreground(1, -1, -1, -1));
    EXPECT_EQ(static_cast<int>(icon_editor.foreground), 0);  // entry 1 is the background
    // Entry 2 lies just past the two in use, so the given colour goes into the bitmap's colour
    // table and foreground names its place there.
    ASSERT_TRUE(icon_editor.set_palette_foreground(2, 10, 20, 30));
    const int pixel = static_cast<int>(icon_editor.foreground);
    EXPECT_EQ(image.r[pixel], 10);
    EXPECT_EQ(image.g[pixel], 20);
    EXPECT_EQ(image.b[pixel], 30);
    Mes_print_capture out;
    EXPECT_FALSE(icon_editor.set_palette_foreground(256, 1, 2, 3));
    EXPECT_NE(out.text().find("invalid pixel"), std::string::npos);
}

TEST_F(Editor_test, PickedColoursComeFromTheNearestEdgePixel)
{
    start(4, 4);
    image.draw_point(3, 3, 1);
    icon_editor.set_palette_from_bitmap();
    int index = -5, r = -1, g = -1, b = -1;
    // The position is clamped to the last square, (3, 3), which is black. The index returned is
    // the palette's, 0, not the bitmap's 1.
    icon_editor.method_pick_color(500, 500, &index, &r, &g, &b);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(r, 0);
    icon_editor.foreground = 0;
    EXPECT_EQ(icon_editor.method_pick_foreground(-50, 900), 1);  // white, after black
    EXPECT_EQ(static_cast<int>(icon_editor.foreground), 0);
}

TEST_F(Editor_test, UndoAndAFailedLoadKeepTheRaster)
{
    start(4, 4);
    icon_editor.method_draw_point(0, 0, 1);
    icon_editor.method_draw_point(10, 0, 1);
    ASSERT_EQ(black_count(), 2);
    EXPECT_TRUE(icon_editor.method_undo());
    EXPECT_EQ(black_count(), 1);
    EXPECT_TRUE(icon_editor.method_redo());
    EXPECT_EQ(black_count(), 2);

    // Emptied first, so that the one entry expected below comes from this load.
    kex_clear_error_queue();
    const Zor_bitmap before = image;
    EXPECT_FALSE(icon_editor.method_load_file(scratch("missing.gif").c_str()));
    EXPECT_TRUE(image == before);
    ASSERT_EQ(kex_error_queue_length(), 1);
    EXPECT_NE(std::string(kex_error_queue_text(0)).find("IconEditor.load_file"), std::string::npos);
}

TEST_F(Editor_test, SavedFilesWithoutExtensionAreTiff)
{
    start(4, 4);
    ASSERT_TRUE(icon_editor.method_save_file(scratch("plain").c_str()));
    const std::vector<uint8_t> bytes = file_bytes(scratch("plain"));
    ASSERT_GE(bytes.size(), 4u);
    // A TIFF file begins with II or MM, depending on its byte order; either will do.
    EXPECT_TRUE((bytes[0] == 'I' && bytes[1] == 'I') || (bytes[0] == 'M' && bytes[1] == 'M'));
}

TEST_F(Editor_test, SizesHandedToTheCacheFallBackToTheIconWidth)
{
    icon_editor.init();
    EXPECT_EQ(icon_editor.get_resized_size(), 24);
    ::setenv("icon_editor_size", "40", 1);
    // The size is read from the environment here and kept, so the variable can be removed before
    // the checks and does not reach later tests.
    icon_editor.init_session(true, false);
    ::unsetenv("icon_editor_size");
    EXPECT_EQ(icon_editor.get_resized_size(), 40);
    EXPECT_EQ(icon_editor.get_clipped_size(), 24);
    icon_editor.set_clipped_size(0);
    EXPECT_EQ(icon_editor.get_clipped_size(), 24);
}

TEST_F(Editor_test, AreasTravelThroughTheClipboard)
{
    start(8, 8);
    image.draw_point(1, 1, 1);
    ASSERT_TRUE(icon_editor.method_copy_area(0, 0, 35, 39));  // 3 x 3 squares
    // The box keeps the screen pixels as given, while the piece is measured in whole squares: 35 /
    // 10 and 39 / 10 are both 3.
    EXPECT_EQ(icon_editor.copy_paste_box[0], 35);
    EXPECT_EQ(icon_editor.copy_paste_box[1], 39);
    ASSERT_TRUE(Zor_bitmap::clipboard);
    EXPECT_EQ(Zor_bitmap::clipboard->w, 3);
    EXPECT_EQ(Zor_bitmap::clipboard->h, 3);

    // Pasted transparently: the white of the piece leaves (5, 5) black.
    image.draw_point(5, 5, 1);
    // The piece's corner goes to square (5, 5), so its black point (1, 1) lands on (6, 6); with
    // (1, 1) and (5, 5) that makes 3.
    icon_editor.method_paste_area(55, 50);
    EXPECT_EQ(at(6, 6), 1);
    EXPECT_EQ(at(5, 5), 1);
    EXPECT_EQ(black_count(), 3);

    painted.clear();
    // The cut clears squares 5 to 7 both ways, taking (5, 5) and (6, 6) and leaving (1, 1).
    ASSERT_TRUE(icon_editor.method_cut_area(50, 50, 30, 30));
    EXPECT_EQ(black_count(), 1);
    EXPECT_FALSE(painted.empty());  // the raster was redrawn
    EXPECT_TRUE(icon_editor.method_undo());
    EXPECT_EQ(black_count(), 3);

    // Without a bitmap the copy fails and also zeroes the box kept from the copy above.
    icon_editor.bitmap = nullptr;
    EXPECT_FALSE(icon_editor.method_copy_area(0, 0, 10, 10));
    EXPECT_EQ(icon_editor.copy_paste_box[0], 0);
}

TEST_F(Editor_test, AnEllipseTheBitmapCannotDrawLeavesTheRaster)
{
    // Without a display the bitmap cannot make the ellipse's mask.
    start(8, 8);
    Mes_print_capture out;
    icon_editor.method_draw_ellips(0, 0, 60, 40, 9);
    EXPECT_NE(out.text().find("ERROR: icon_editor.draw_ellips() - wrong button 9"), std::string::npos);
    EXPECT_TRUE(painted.empty());
    EXPECT_EQ(black_count(), 0);
}

TEST_F(Editor_test, TextsArePastedFromTheTextClipboard)
{
    start(8, 8);
    // A rendered text: black strokes on a white ground.
    auto piece = std::make_unique<Zor_bitmap>(4, 3, 8, 0, nullptr);
    piece->r[0] = piece->g[0] = piece->b[0] = 255;
    piece->r[1] = piece->g[1] = piece->b[1] = 0;
    piece->draw_point(1, 1, 1);
    piece->draw_point(2, 1, 1);
    Zor_bitmap::text_clipboard = std::move(piece);

    int w = -1, h = -1;
    EXPECT_FALSE(icon_editor.method_enter_text("", &w, &h));
    EXPECT_EQ(w, 0);
    ASSERT_TRUE(Zor_bitmap::text_clipboard);  // kept
    EXPECT_EQ(Zor_bitmap::text_clipboard->w, 4);

    // The corner is square (3, 4), so the strokes at (1, 1) and (2, 1) of the piece land on (4, 5)
    // and (5, 5).
    icon_editor.method_text_area(35, 45, 1);
    EXPECT_EQ(at(4, 5), 1);
    EXPECT_EQ(at(5, 5), 1);
    EXPECT_EQ(black_count(), 2);

    Mes_print_capture out;
    icon_editor.method_text_area(0, 0, 3);
    EXPECT_NE(out.text().find("ERROR: method_text_area - wrong button 3"), std::string::npos);
    EXPECT_EQ(at(1, 1), 1);  // the foreground all the same
    // The text clipboard is static and outlives the fixture, so the piece is dropped for the tests
    // that follow.
    Zor_bitmap::text_clipboard.reset();
}

TEST_F(Editor_test, VectorizeThinsStrokesAndCanBeUndone)
{
    start(12, 12);
    for (int y = 3; y <= 5; ++y)
        for (int x = 1; x <= 10; ++x)
            image.draw_point(x, y, 1);
    ASSERT_EQ(black_count(), 30);
    icon_editor.method_vectorize();
    const int thinned = black_count();
    // The check asks just for fewer black squares than the 10 x 3 bar, but not none; the exact
    // count is left to the thinning.
    EXPECT_GT(thinned, 0);
    EXPECT_LT(thinned, 30);
    EXPECT_FALSE(painted.empty());
    EXPECT_TRUE(icon_editor.method_undo());
    EXPECT_EQ(black_count(), 30);
}
