// The 2D viewport in the engine on the test X servers (depth 8 and 24),
// opened by a program over the start-up viewport: a model of points,
// segments, an endless line and two worlds made by the program is drawn; picks at the window places of
// its elements find the point before the lines through it; a highlighted
// point and line are drawn over the others in the highlight pen; the grid
// command shows its dots and text; a bitmap loaded by the program is drawn
// under a segment, picked by its frame's centre and its pixels read at
// window positions; highlighted, it shows its frame. Ellipses, one with its
// axes, an arc and a spline are drawn and picked on their curves; vectors show
// their kinds and are picked by their arrows; a graphical instance shows its
// members at every position of its grid and is picked by them there; an
// instance made by a loaded user-defined action shows its members.
// Copies of a selection, mirrored, repeated or into a model of their own,
// are drawn and picked where they lie.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include "../core/photo_image.h"

#include "d2con_core/s_app_icon.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string program_text(const std::string& name)
{
    return read_text(std::string(ZOR_TEST_DATA) + "/programs/" + name);
}

// The drawing area of a viewport on the whole work area of the main
// window of 800x600: inside its border and title bar.
gui::Image drawing_area(const gui::Image& shot)
{
    constexpr int left = 12, top = 114, width = 496, height = 464;
    gui::Image area;
    area.width = width;
    area.height = height;
    for (int y = top; y < top + height && y < shot.height; ++y)
        for (int x = left; x < left + width && x < shot.width; ++x)
            for (int c = 0; c < 3; ++c)
                area.rgb.push_back(shot.rgb[(std::size_t(y) * shot.width + x) * 3 + c]);
    area.rgb.resize(std::size_t(width) * height * 3);
    return area;
}

class D2ViewportGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }

    // The engine with the program; its main window once the program said
    // it is done (0 otherwise).
    // `model` is the pattern of the model named in the window's title.
    unsigned long run(const std::string& display, const std::string& program, const char* model = "std")
    {
        write_text("program.kex", program);
        if (!engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start", "program.kex"},
                           display, {"HOME=" + fs::current_path().string()}, "engine.log"))
            return 0;
        if (gui::wait_for_line("engine.log", "done", 0) != "done")
            return 0;
        return gui::wait_window(display, gui::main_window_name(model));
    }
    // The drawing area against its reference: cells of 4 pixels see every
    // line, cross and axis; cells of 2 every grid dot.
    ::testing::AssertionResult looks_like(const std::string& display, unsigned long window, const std::string& name,
                                          int cell = 4)
    {
        const std::string reference = std::string(ZOR_TEST_DATA) + "/references/" + name + ".png";
        gui::Image shot;
        gui::Image area;
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (!gui::screenshot(display, window, shot))
                return ::testing::AssertionFailure() << "no screenshot of the window";
            area = drawing_area(shot);
            gui::Image expected;
            if (gui::read_png(reference, expected) && gui::similar(area, expected, area.width / cell, area.height / cell))
                break;
        }
        return gui::matches_reference(area, reference, name + "_" + std::to_string(GetParam()), area.width / cell,
                                      area.height / cell);
    }

    // Opens the saved model and checks its layer's segment (below).
    void layer_segment_drawn_when_opened(const std::string& display, const std::string& model);

    gui::Program engine_;
};

// The main window's icon for the window manager is the module's
// application icon, 100 x 76, bit for bit (a set bit white).
TEST_P(D2ViewportGui, TheMainWindowsIconIsTheModulesApplicationIcon)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    Display* d = gui::open_display(display);
    ASSERT_NE(d, nullptr);
    XWMHints* hints = XGetWMHints(d, window);
    ASSERT_NE(hints, nullptr);
    const bool has_pixmap = (hints->flags & IconPixmapHint) != 0;
    const Pixmap icon = hints->icon_pixmap;
    XFree(hints);
    ASSERT_TRUE(has_pixmap);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    ASSERT_TRUE(XGetGeometry(d, icon, &root, &x, &y, &width, &height, &border, &depth));
    ASSERT_EQ(width, unsigned(d2con_icon_width));
    ASSERT_EQ(height, unsigned(d2con_icon_height));
    XImage* image = XGetImage(d, icon, 0, 0, width, height, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    const unsigned long white = WhitePixel(d, DefaultScreen(d));
    const auto& bits = d2con_icon_bits();
    int set = 0, wrong = 0;
    for (int row = 0; row < d2con_icon_height; ++row)
        for (int col = 0; col < d2con_icon_width; ++col) {
            const bool on = (bits[std::size_t(row * d2con_icon_row_bytes + col / 8)] >> (col % 8) & 1) != 0;
            set += on ? 1 : 0;
            wrong += (XGetPixel(image, col, row) == white) != on ? 1 : 0;
        }
    XDestroyImage(image);
    XCloseDisplay(d);
    EXPECT_GT(set, 100) << "the icon draws something";
    EXPECT_EQ(wrong, 0);
}

TEST_P(D2ViewportGui, AModelMadeByAProgramIsDrawnInATwoDViewport)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("model.kex") + "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find("opened true\n"), std::string::npos) << log;
    EXPECT_NE(log.find("viewport 2 of type d2_viewport"), std::string::npos) << log;
    EXPECT_TRUE(looks_like(display, window, "d2_model"));
}

// The ellipse with its axes, the turned one, the arc and the spline are
// drawn and picked; the ellipse the arc was cut from is neither.
TEST_P(D2ViewportGui, EllipsesArcsAndSplinesAreDrawnAndPickedOnTheirCurves)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("curves.kex") + "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"pick c1 c1\n", "pick c2 c2\n", "pick a1 a1\n", "pick cut a1\n", "pick s1 s1\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_TRUE(looks_like(display, window, "d2_curves"));
}

TEST_P(D2ViewportGui, PicksFindThePointBeforeItsLinesAndHighlightedElementsAreDrawnOverTheOthers)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("model.kex") + program_text("pick.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"pick p1 p1\n", "pick l1 l1\n", "pick e1 e1\n", "pick nearest p2 p2\n", "left 0\n",
                             "unit 40 40\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_TRUE(looks_like(display, window, "d2_highlighted"));
}

TEST_P(D2ViewportGui, AGridOfOneIsShownEveryTenUnitsWithItsTextAlsoAfterACompleteRedrawAndATooSmallDistanceIsRefused)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("model.kex") + program_text("grid.kex") + "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"Rasterdistance too small\nmust be at least 0,001 mm", "too small false\n", "grid true\n", "redrawn\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    // Four pixels a unit: the step of 1 becomes 10 (40 pixels), every fifth
    // row and column full, "grid : 10.00   snap : 1.00" at the top.
    EXPECT_TRUE(looks_like(display, window, "d2_grid", 2));
}

TEST_P(D2ViewportGui, ARedrawDrawsTheHigherLevelOverTheLowerWhateverTheOrderOfMaking)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("levels.kex") + "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // Both crossing pairs show the thin pen's colour of the higher level.
    EXPECT_TRUE(looks_like(display, window, "d2_levels"));
}

TEST_P(D2ViewportGui, ABitmapIsDrawnUnderASegmentPickedByTheCentreOfItsFrameAndItsPixelsReadAtWindowPositions)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(write_photo("photo.gif", "gif"));
    const unsigned long window = run(display, program_text("open.kex") + program_text("bitmap.kex") + "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    // bitmap_pick: the pixel (column, row from the bottom) and its colour,
    // blue in the middle, white at the lower left, black at the upper right.
    for (const char* line : {"pick centre b1\n", "pick corner b1\n", "pick line s1\n",
                             "bitmap_pick centre 2.5 1.5 0 0 255\n", "bitmap_pick lower left 0.5 0.5 255 255 255\n",
                             "bitmap_pick upper right 4 2 0 0 0\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_TRUE(looks_like(display, window, "d2_bitmap"));
}

TEST_P(D2ViewportGui, AHighlightedBitmapShowsItsFrameAndItsCornersInTheHighlightPen)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(write_photo("photo.gif", "gif"));
    const unsigned long window =
        run(display, program_text("open.kex") + program_text("bitmap.kex") + "show_highlighted(b)\n`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // The image is erased and its frame drawn; the segment stays over it.
    EXPECT_TRUE(looks_like(display, window, "d2_bitmap_highlighted"));
}

TEST_P(D2ViewportGui, CirclesAndArcsAreDrawnAndPickedOnTheirArcOnly)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("circles.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"pick c1 c1\n", "pick a1 a1\n", "pick beside a1 c1\n", "pick a2 a2\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    // The circle with its dash-dotted cross, the quarter a1, the three
    // quarters a2 and the highlighted half t1.
    EXPECT_TRUE(looks_like(display, window, "d2_circles"));
}

// Planes are hatched, cross hatched and filled inside their boundaries
// (the hole left open) and picked at them; a contour picked out of order
// runs round its square, highlighted over its sides.
TEST_P(D2ViewportGui, PlanesAreHatchedOrFilledAroundTheirHolesAndPickedAtTheirBoundaries)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("areas.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    // Deep inside p1 the nearest boundary is its hole's, nearer than p1's
    // sides: (20, 20) is 6.1 from the circle and 10 from the sides.
    for (const char* line : {"made true true true true\n", "pick k1 k1\n", "pick p1 outer p1\n", "pick p1 hole p1\n",
                             "pick p3 p3\n", "pick inside p1\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_TRUE(looks_like(display, window, "d2_areas"));
}

TEST_P(D2ViewportGui, VectorsShowTheirArrowsArcsMirrorLinesAndCrossesAndArePickedByTheirArrows)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("vectors.kex") + "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"pick arrow t\n", "pick start tr\n", "pick centre r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_TRUE(looks_like(display, window, "d2_vectors"));
}

TEST_P(D2ViewportGui, AHighlightedVectorMirroredAtALineHighlightsTheLineWithIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("mirror_vector.kex") + "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    EXPECT_TRUE(looks_like(display, window, "d2_vector_mirror_highlighted"));
}

// The members stand once; the instance shows them at the eleven other
// places of its grid and is picked there, not at the members' own place;
// a rectangle takes it only when every copy lies inside.
TEST_P(D2ViewportGui, AGraphicalInstanceShowsItsMembersAtEveryPositionAndIsPickedByThemThere)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window =
        run(display, program_text("open.kex") + program_text("instances.kex") + "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"made graphinst\n", "pick copy circle gi\n", "pick copy segment gi\n", "pick member c\n",
                             "rectangle all 1\n", "rectangle three columns 0\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_TRUE(looks_like(display, window, "d2_instances"));
}

// Highlighted, the instance shows every copy in the highlight pen and
// leaves the members as they are.
TEST_P(D2ViewportGui, AHighlightedGraphicalInstanceHighlightsEveryCopyAndNotTheMembers)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(
        display, program_text("open.kex") + program_text("instances.kex") + "show_highlighted(gi)\n`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    EXPECT_TRUE(looks_like(display, window, "d2_instances_highlighted"));
}

// The drawing area once something is drawn near each of the names, or
// after five seconds; false when the window cannot be read.
bool area_once_drawn(const std::string& display, unsigned long window, const std::string& log,
                     std::initializer_list<const char*> names, gui::Image& area)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        gui::Image shot;
        if (!gui::screenshot(display, window, shot))
            return false;
        area = drawing_area(shot);
        if (std::all_of(names.begin(), names.end(), [&](const char* n) { return bool(gui::drawn_near(area, log, n)); }))
            break;
    }
    return true;
}

// A model made of a selection opens in a 2D viewport of its own, whose
// view shows the copies, the segment too, where the selection was and
// picks them there; what was not selected is not drawn in it.
TEST_P(D2ViewportGui, AModelMadeOfASelectionOpensInAViewportOfItsOwnThatShowsTheCopies)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // The main window whatever model its title names.
    const unsigned long window = run(display, program_text("open.kex") + program_text("new_model.kex"), ".*");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"made parts\n", "viewport std d2_viewport\n", "viewport parts d2_viewport\n",
                             "pick a a\n", "pick b b\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    // The new viewport lies over the others at the first place of the
    // grid, the upper left quarter of the work area, zoomed out: the
    // copies' window positions lie inside it.
    gui::Image area;
    ASSERT_TRUE(area_once_drawn(display, window, log, {"a", "b", "s"}, area));
    EXPECT_TRUE(gui::drawn_near(area, log, "a"));
    EXPECT_TRUE(gui::drawn_near(area, log, "b"));
    EXPECT_TRUE(gui::drawn_near(area, log, "s"));
    EXPECT_FALSE(gui::drawn_near(area, log, "far"));
}

// A segment copied with its points is drawn and picked where the copy
// lies, as its source is; nothing is drawn where neither lies.
TEST_P(D2ViewportGui, ASegmentCopiedWithItsPointsIsDrawnAndPickedWhereTheCopyLies)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("copy_line.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"pick source s\n", "pick copy sc\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    gui::Image area;
    ASSERT_TRUE(area_once_drawn(display, window, log, {"source", "copy"}, area));
    EXPECT_TRUE(gui::drawn_near(area, log, "source"));
    EXPECT_TRUE(gui::drawn_near(area, log, "copy"));
    EXPECT_FALSE(gui::drawn_near(area, log, "empty"));
}

// A segment mirrored with its points, and copied twice, is drawn and
// picked where each copy lies.
TEST_P(D2ViewportGui, MirroredAndRepeatedCopiesOfASegmentAreDrawnAndPickedWhereTheyLie)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("copies.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"pick s s\n", "pick sm sm\n", "pick sn_1 sn_1\n", "pick sn_2 sn_2\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    gui::Image area;
    ASSERT_TRUE(area_once_drawn(display, window, log, {"s", "sm", "sn_1", "sn_2"}, area));
    for (const char* name : {"s", "sm", "sn_1", "sn_2"})
        EXPECT_TRUE(gui::drawn_near(area, log, name));
    EXPECT_FALSE(gui::drawn_near(area, log, "empty"));
}

// An instance of a user-defined type made by a loaded action shows its
// members where they lie, as a line made by the program itself would be.
TEST_P(D2ViewportGui, AnInstanceMadeByALoadedUserActionIsDrawnByItsMembers)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("define.kex", program_text("define_row.kex"));
    const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
    ASSERT_NE(made.out.find("saved true"), std::string::npos) << made.out << made.err;
    const unsigned long window =
        run(display, program_text("open.kex") + program_text("window_at.kex") + program_text("place_row.kex") +
                         "`done` nl\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"loaded true\n", "type row_line\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    gui::Image area;
    ASSERT_TRUE(area_once_drawn(display, window, log, {"row"}, area));
    EXPECT_TRUE(gui::drawn_near(area, log, "row"));
    EXPECT_FALSE(gui::drawn_near(area, log, "empty"));
}

// The states a program gives new layers reach the views of both open
// viewports, and read back as given: at creation and after an edit.
TEST_P(D2ViewportGui, TheStatesAProgramGivesLayersReachTheViewsOfTheOpenViewports)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = run(display, program_text("open.kex") + program_text("layer_states.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    for (const char* line : {"made selectable inactive visible\n", "edited inactive selectable\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
}

// A segment in a layer the views hide is neither drawn nor picked in the
// 2D viewport while the other layer's segment stays: a pick on the hidden
// segment finds the nearest shown line, the other one. Shown again, it is
// drawn and picked once more. A layer made visible but not selectable is
// drawn and still not picked.
TEST_P(D2ViewportGui, ASegmentInAHiddenLayerIsNeitherDrawnNorPickedUntilTheLayerIsShownAgain)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    struct Case {
        const char* hide_as;
        bool show_again;
        const char* status;
        const char* picks;
        bool drawn;
    };
    for (const Case c : {Case{"inactive", false, "hidden inactive\n", "pick hidden sa sa\n", false},
                         Case{"inactive", true, "shown again selectable\n", "pick shown again sa sb\n", true},
                         Case{"visible", false, "hidden visible\n", "pick hidden sa sa\n", true}}) {
        SCOPED_TRACE(std::string(c.hide_as) + (c.show_again ? ", shown again" : ""));
        clear_scratch();
        const std::string show = std::string("show_again = ") + (c.show_again ? "true" : "false") +
                                 "\nhide_as = \"" + c.hide_as + "\"\n";
        const unsigned long window = run(display, program_text("open.kex") + show + program_text("layer_lines.kex"));
        ASSERT_NE(window, 0u) << gui::read_file("engine.log");
        const std::string log = gui::read_file("engine.log");
        for (const char* line : {"pick shown sa sb\n", c.status, c.picks})
            EXPECT_NE(log.find(line), std::string::npos) << line << log;
        gui::Image area;
        ASSERT_TRUE(area_once_drawn(display, window, log, {"sa", "sb"}, area));
        EXPECT_TRUE(gui::drawn_near(area, log, "sa"));
        EXPECT_EQ(bool(gui::drawn_near(area, log, "sb")), c.drawn);
        engine_.terminate();
    }
}

// An edit of the length a chain of relative points starts from moves the
// whole chain: its points and segments are evaluated again and drawn at
// their new places, nothing is left at the first point's old place.
TEST_P(D2ViewportGui, AnEditedLengthRedrawsTheChainOfPointsAndSegmentsThatDependOnIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window =
        run(display, program_text("open.kex") + program_text("window_at.kex") + program_text("edit_chain.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find("edited 20\n"), std::string::npos) << log;
    gui::Image area;
    ASSERT_TRUE(area_once_drawn(display, window, log, {"first", "segment"}, area));
    EXPECT_TRUE(gui::drawn_near(area, log, "first"));
    EXPECT_TRUE(gui::drawn_near(area, log, "segment"));
    EXPECT_FALSE(gui::drawn_near(area, log, "old first"));
}

// A layer made by the layer command itself joins the open viewport's view:
// a segment made inside it is drawn, as the point made before it is.
TEST_P(D2ViewportGui, ASegmentInALayerMadeByTheLayerCommandIsDrawn)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window =
        run(display, program_text("open.kex") + program_text("window_at.kex") + program_text("layer_command.kex"), ".*");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find("layer true\n"), std::string::npos) << log;
    gui::Image area;
    ASSERT_TRUE(area_once_drawn(display, window, log, {"segment", "point"}, area));
    EXPECT_TRUE(gui::drawn_near(area, log, "point"));
    EXPECT_TRUE(gui::drawn_near(area, log, "segment"));
    EXPECT_FALSE(gui::drawn_near(area, log, "empty"));
}

// The model saved by the layer command's program opened in a new engine:
// the window of the file's view draws the point and the layer's segment,
// and nothing between them.
void D2ViewportGui::layer_segment_drawn_when_opened(const std::string& display, const std::string& model)
{
    write_text("program.kex", program_text("window_at.kex") +
                                  "window_at(\"segment\", 50, 20)\nwindow_at(\"point\", 50, 80)\n"
                                  "window_at(\"empty\", 50, 50)\n`done` nl\n");
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                               "program.kex", model + ".mod"},
                              display, {"HOME=" + fs::current_path().string()}, "opened.log"));
    ASSERT_EQ(gui::wait_for_line("opened.log", "done", 0), "done") << gui::read_file("opened.log");
    const unsigned long window = gui::wait_window(display, gui::main_window_name(model));
    ASSERT_NE(window, 0u) << gui::read_file("opened.log");
    const std::string log = gui::read_file("opened.log");
    gui::Image area;
    ASSERT_TRUE(area_once_drawn(display, window, log, {"segment", "point"}, area));
    EXPECT_TRUE(gui::drawn_near(area, log, "point")) << log;
    EXPECT_TRUE(gui::drawn_near(area, log, "segment")) << log;
    EXPECT_FALSE(gui::drawn_near(area, log, "empty"));
}

// The same layer saved and read back: the window the file's view opens in
// draws the layer's segment, as the session that made it did.
TEST_P(D2ViewportGui, ALayersSegmentReadFromAFileIsDrawnInTheViewThatListsTheLayer)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long made =
        run(display,
            program_text("open.kex") + program_text("window_at.kex") + program_text("layer_command.kex") +
                "model_save(model(), false, true, \"layered.mod\", \"layered\")\n`saved` nl\n",
            ".*");
    ASSERT_NE(made, 0u) << gui::read_file("engine.log");
    ASSERT_EQ(gui::wait_for_line("engine.log", "saved", 0), "saved") << gui::read_file("engine.log");
    engine_.terminate();
    layer_segment_drawn_when_opened(display, "layered");
}

// A batch run makes the layer and its segment with no window open and
// saves the model; the window that the file's view opens in draws both.
TEST_P(D2ViewportGui, ALayersSegmentMadeByABatchProgramIsDrawnWhenTheModelIsOpened)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    std::string layered = program_text("layer_command.kex");
    layered.erase(layered.find("window_at("));
    write_text("make.kex", layered + "model_save(model(), false, true, \"batch.mod\", \"batch\")\n`saved` nl\n");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_NE(made.out.find("layer true\n"), std::string::npos) << made.out << made.err;
    ASSERT_NE(made.out.find("saved\n"), std::string::npos) << made.out << made.err;
    layer_segment_drawn_when_opened(display, "batch");
}

INSTANTIATE_TEST_SUITE_P(Depths, D2ViewportGui, ::testing::Values(8, 24));

}  // namespace
