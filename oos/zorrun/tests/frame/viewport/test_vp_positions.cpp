// View positions without a display: the arrangement grid numerically, and
// the position lists against a recording stand-in for the basic module.

#include <gtest/gtest.h>

#include "frame/vp_positions.h"

#include "dbm/dbm_marker.h"
#include "runtime/mes_print.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// ---- the grid ---------------------------------------------------------------

using Rects = std::vector<Vpp_grid_rect>;

// One layout to complete. The marked rectangles are fractions of the work area, while the added
// ones are in hundredths and in the order expected from the fill. The unarranged count stands for
// windows that take up places in the limit of ten without covering any of the grid.
struct Fill_case {
    const char* name;
    std::vector<std::array<double, 4>> marked; // fractions x, y, w, h
    int unarranged;
    bool covered;
    Rects added;
};

// Free cells are looked for row by row, which fixes the order of the added rectangles. In the
// thirds case row 0 is first free at x 67, so the right column comes before the hole at 33,50.
// Sizes under half a hundredth round to no cells, and a rectangle reaching in from outside keeps
// its true far edge: -3 + 3.5 ends at 50, not at the full width.
TEST(ViewPositionGrid, FillsTheFreeAreaWithinTheWindowLimit)
{
    // A free C shape (a block occupied at the right middle) needs three
    // rectangles.
    const std::vector<std::array<double, 4>> c_shape = {{0.5, 0.3, 0.5, 0.4}};
    const Fill_case cases[] = {
        {"all covered", {{0, 0, 0.5, 1}, {0.5, 0, 0.5, 1}}, 0, true, {}},
        {"one quarter free", {{0, 0, 0.5, 1}, {0.5, 0, 0.5, 0.5}}, 0, true, {{50, 50, 50, 50}}},
        {"thirds round to the grid", {{0, 0, 0.333, 1}, {0.333, 0, 0.333, 0.5}}, 0, true,
         {{67, 0, 33, 100}, {33, 50, 34, 50}}},
        {"nothing placed", {}, 0, true, {{0, 0, 100, 100}}},
        {"c shape at the limit", c_shape, 6, true, {{0, 0, 100, 30}, {0, 30, 50, 70}, {50, 70, 50, 30}}},
        {"c shape one window short", c_shape, 7, false, {}},
        {"ten placed, a hole left", {{0, 0, 0.9, 1}, {0.9, 0, 0.1, 0.1}, {0.9, 0.1, 0.1, 0.1}, {0.9, 0.2, 0.1, 0.1},
                                     {0.9, 0.3, 0.1, 0.1}, {0.9, 0.4, 0.1, 0.1}, {0.9, 0.5, 0.1, 0.1},
                                     {0.9, 0.6, 0.1, 0.1}, {0.9, 0.7, 0.1, 0.1}, {0.9, 0.8, 0.1, 0.1}},
         0, false, {}},
        {"tiny and empty rectangles", {{0, 0, 0.004, 1}, {0.5, 0.5, 0, 0}, {0, 0, 1, 0.004}}, 0, true,
         {{0, 0, 100, 100}}},
        {"not a number marks nothing", {{std::nan(""), 0, 0.5, 1}, {0.5, 0, 0.5, 1}}, 0, true, {{0, 0, 50, 100}}},
        {"values beyond the window are limited", {{-3, -3, 3.5, 10}, {0.5, 0, 7, 0.5}}, 0, true, {{50, 50, 50, 50}}},
    };
    for (const Fill_case& c : cases) {
        Vpp_arrange_grid grid;
        for (const auto& m : c.marked)
            grid.mark(m[0], m[1], m[2], m[3]);
        Rects added;
        // Placed, unarranged and new windows together may not exceed ten. The C shape needs three:
        // 1 + 6 + 3 is just ten, while 1 + 7 + 3 is eleven, so that fill fails and must hand back
        // no rectangles at all.
        EXPECT_EQ(vpp_fill_free_area(grid, int(c.marked.size()), c.unarranged, &added), c.covered) << c.name;
        EXPECT_EQ(added, c.added) << c.name;
        int fx = -1, fy = -1;
        EXPECT_EQ(grid.first_free(&fx, &fy), !c.covered) << c.name << ": a failed fill leaves the grid as it was";
    }
}

// The edges are rounded, and the size is the distance between them. From 0.125 to 0.375 gives 13
// to 38, hence width 25 and cells 13 to 37. Rounding position and size apart could leave gaps or
// overlaps between neighbours that share an edge.
TEST(ViewPositionGrid, MarkSnapsToHundredthsRoundingHalfAwayFromZero)
{
    Vpp_arrange_grid grid;
    EXPECT_EQ(grid.mark(0.125, 0.005, 0.25, 0.5), (Vpp_grid_rect{13, 1, 25, 50}));
    EXPECT_FALSE(grid.is_free(13, 1));
    EXPECT_FALSE(grid.is_free(37, 50));
    EXPECT_TRUE(grid.is_free(38, 50));
    EXPECT_TRUE(grid.is_free(12, 1));
    EXPECT_TRUE(grid.is_free(13, 51));
    // The far edge 1.4 is cut at the window's end, which leaves 10 of the 50 hundredths.
    EXPECT_EQ(grid.mark(0.9, 0.9, 0.5, 0.5), (Vpp_grid_rect{90, 90, 10, 10}));
    EXPECT_EQ(grid.mark(0.7, 0.2, -0.5, 0.1), (Vpp_grid_rect{70, 20, 0, 10})) << "negative sizes mark nothing";
    EXPECT_TRUE(grid.is_free(69, 20));
    // Cells outside count as free, so this call alone cannot tell a caller that it has run off the
    // grid.
    EXPECT_TRUE(grid.is_free(-1, 5)) << "outside the grid counts as free";
    EXPECT_TRUE(grid.is_free(100, 5));
}

// The first argument picks the way of growing from the given cell. Ways 1 and 3 take what fits:
// from 0,0 the block at x 20 limits the width to 20 and the one at row 60 the height to 60. Ways 2
// and 4 stop earlier, at a single row and a single column, when the next one would lie along an
// occupied block.
TEST(ViewPositionGrid, TheFourWaysOfGrowing)
{
    // Occupied: the top right (x 20.., rows 0..9) and a block at the left
    // bottom (x 0..9, rows 60..).
    Vpp_arrange_grid grid;
    grid.set({20, 0, 80, 10}, 1);
    grid.set({0, 60, 10, 40}, 1);
    EXPECT_EQ(grid.grow(1, 0, 0), (Vpp_grid_rect{0, 0, 20, 60}));
    EXPECT_EQ(grid.grow(2, 0, 0), (Vpp_grid_rect{0, 0, 20, 1})) << "a row beside the occupied block is not added";
    EXPECT_EQ(grid.grow(3, 0, 0), (Vpp_grid_rect{0, 0, 20, 60}));
    EXPECT_EQ(grid.grow(4, 0, 0), (Vpp_grid_rect{0, 0, 1, 60})) << "a column above the block below is not added";
    EXPECT_EQ(grid.grow(1, 20, 10), (Vpp_grid_rect{20, 10, 80, 90}));
    EXPECT_EQ(grid.grow(3, 10, 60), (Vpp_grid_rect{10, 60, 90, 40}));
}

// ---- the lists --------------------------------------------------------------

// Stand-ins for views: distinct addresses the list never looks into.
alignas(16) unsigned char view_storage[16][16];
Zor_object* view(int i) { return reinterpret_cast<Zor_object*>(view_storage[i]); }

zor_node_rec* const type_a = reinterpret_cast<zor_node_rec*>(view_storage[14]);

// One request to open a viewport, kept as it came in, so that tests can compare it with the list
// entry it was made from.
struct Opened {
    Zor_object* view;
    bool relative;
    int flex; // x y w h as bits 1..4
    double x, y, w, h;
};

// Plays the basic module: it notes what the list asks for and answers from fields the test sets.
// Only view 1 has an owner, a type and the 2D name; the others answer null or 3D. That shows from
// which entry the list takes the type and owner for new views.
class Recording_basic : public Frame_view_positions_interface {
public:
    std::vector<Zor_object*> released;
    std::vector<Opened> opened;
    Zor_object* first_view = nullptr;
    Zor_object* default_view = nullptr;
    int created = 0;
    std::vector<std::pair<zor_node_rec*, Zor_object*>> create_args;

    void release_if_unreferenced(Zor_object* v) override { released.push_back(v); }
    Zor_object* first_view_of_current_model() override { return first_view; }
    Zor_object* create_default_view() override { return default_view; }
    Zor_object* create_view(zor_node_rec* t, Zor_object* owner) override
    {
        create_args.emplace_back(t, owner);
        // The number in the address is the order of creation, so a test can see which free
        // rectangle was served first.
        return view(10 + created++);
    }
    Zor_object* view_owner(Zor_object* v) override { return v == view(1) ? view(13) : nullptr; }
    zor_node_rec* view_type(Zor_object* v) override { return v == view(1) ? type_a : nullptr; }
    std::string view_type_name(Zor_object* v) override { return v == view(1) ? "vp_2d" : "vp_3d"; }
    void create_viewport(Zor_shell_window*, Zor_object* v, zor_boolean rel, zor_boolean xf, zor_boolean yf,
                         zor_boolean wf, zor_boolean hf, double x, double y, double w, double h) override
    {
        // The bits are put together to equal the vpp_ flex flags, because the tests compare them
        // directly. A change to those flag values has to be followed here.
        opened.push_back({v, rel != 0, (xf ? 2 : 0) | (yf ? 4 : 0) | (wf ? 8 : 0) | (hf ? 16 : 0), x, y, w, h});
    }
};

class ViewPositionList : public ::testing::Test {
protected:
    void SetUp() override { frame_install_view_positions(&basic, "test"); }
    void TearDown() override { frame_install_view_positions(nullptr, nullptr); }
    Recording_basic basic;
};

void expect_entry(const Zor_view_position_list& list, int i, Zor_object* v, int flags, double x, double y, double w,
                  double h)
{
    const Zor_view_position_entry& e = list.entry(i);
    EXPECT_EQ(e.view, v) << "entry " << i;
    EXPECT_EQ(e.flags, flags) << "entry " << i;
    EXPECT_DOUBLE_EQ(e.x, x) << "entry " << i;
    EXPECT_DOUBLE_EQ(e.y, y) << "entry " << i;
    EXPECT_DOUBLE_EQ(e.w, w) << "entry " << i;
    EXPECT_DOUBLE_EQ(e.h, h) << "entry " << i;
}

// A refused add must not touch the entries, which the differing x values and the 99s would reveal.
// Removing a view resets its entry to no view, all flags set and zero sizes, without moving the
// later ones up, and the next add takes the first such gap, here entry 3.
TEST_F(ViewPositionList, AddTakesTenViewsThenRefuses)
{
    Zor_view_position_list list;
    EXPECT_TRUE(list.is_empty());
    for (int i = 0; i < c_max_viewports; ++i)
        EXPECT_TRUE(list.add(view(i), vpp_x_flex, i, 0, 1, 1));
    EXPECT_FALSE(list.add(view(10), vpp_overlap, 99, 99, 99, 99));
    EXPECT_EQ(list.count(), 10);
    for (int i = 0; i < c_max_viewports; ++i)
        expect_entry(list, i, view(i), vpp_x_flex, i, 0, 1, 1);

    list.remove_view(view(3));
    expect_entry(list, 3, nullptr, vpp_all_flags, 0, 0, 0, 0);
    list.remove_view(view(12)); // not listed
    EXPECT_EQ(list.count(), 9);
    EXPECT_TRUE(list.add(view(12), 0, 5, 5, 5, 5));
    expect_entry(list, 3, view(12), 0, 5, 5, 5, 5);
}

// While collecting, add returns false even for a view it has taken, since false only means that no
// entry was made. Clearing the collection offers each view for release and also ends the
// collecting, so the add after it fills an entry again.
TEST_F(ViewPositionList, CollectingKeepsViewsOutOfTheEntries)
{
    Zor_view_position_list list;
    list.set_collecting();
    EXPECT_TRUE(list.is_collecting());
    EXPECT_FALSE(list.add(view(0), 0, 0, 0, 1, 1));
    EXPECT_FALSE(list.add(nullptr, 0, 0, 0, 1, 1));
    EXPECT_FALSE(list.add(view(1), 0, 0, 0, 1, 1));
    EXPECT_TRUE(list.is_empty());
    ASSERT_EQ(list.get_collected().count(), 2) << "the null view is ignored";
    EXPECT_EQ(list.get_collected().at(0), view(0));

    list.clear_collected();
    EXPECT_EQ(basic.released, (std::vector<Zor_object*>{view(0), view(1)}));
    EXPECT_EQ(list.get_collected().count(), 0);
    EXPECT_FALSE(list.is_collecting());
    EXPECT_TRUE(list.add(view(2), 0, 0, 0, 1, 1));
}

// Popping passes the view to the caller and empties only the view field, leaving flags and sizes
// in place. Clearing resets the whole entry instead.
TEST_F(ViewPositionList, PopFirstKeepsValuesClearFreesAndReleases)
{
    Zor_view_position_list list;
    list.add(view(0), vpp_overlap | vpp_h_flex, 0.1, 0.2, 0.3, 0.4);
    list.add(view(1), vpp_w_flex, 1, 2, 3, 4);
    Zor_view_position_entry out;
    ASSERT_TRUE(list.pop_first(&out));
    EXPECT_EQ(out.view, view(0));
    EXPECT_EQ(out.flags, vpp_overlap | vpp_h_flex);
    EXPECT_DOUBLE_EQ(out.w, 0.3);
    expect_entry(list, 0, nullptr, vpp_overlap | vpp_h_flex, 0.1, 0.2, 0.3, 0.4);

    list.clear();
    // View 0 is missing here because it was popped: the list no longer answers for it and must not
    // release it.
    EXPECT_EQ(basic.released, (std::vector<Zor_object*>{view(1)}));
    for (int i = 0; i < 2; ++i)
        expect_entry(list, i, nullptr, vpp_all_flags, 0, 0, 0, 0);
    EXPECT_FALSE(list.pop_first(&out));
}

// Gaps are skipped, and a stop takes effect after the current visit, so the view that asks for it
// is still seen.
TEST_F(ViewPositionList, ForEachVisitsListedViewsUntilStopped)
{
    Zor_view_position_list list;
    for (int i = 0; i < 4; ++i)
        list.add(view(i), 0, 0, 0, 1, 1);
    list.remove_view(view(1));
    struct Seen {
        std::vector<Zor_object*> views;
        Zor_object* stop_at = nullptr;
    } seen;
    auto visit = [](const Zor_view_position_entry& e, void* data) {
        auto* s = static_cast<Seen*>(data);
        s->views.push_back(e.view);
        if (e.view == s->stop_at)
            dbm_stop_traverse();
    };
    dbm_stop_traverse(); // a stop left from elsewhere does not count
    list.for_each(visit, &seen);
    EXPECT_EQ(seen.views, (std::vector<Zor_object*>{view(0), view(2), view(3)}));
    seen = {{}, view(2)};
    list.for_each(visit, &seen);
    EXPECT_EQ(seen.views, (std::vector<Zor_object*>{view(0), view(2)}));
    // The stop request lives outside the list, so it is withdrawn here to keep it from reaching
    // other traversals.
    dbm_cancel_stop_traverse();
}

// Sizes and positions up to and including 1 are taken as shares of the work area; one value above
// it, even 1.0001, makes the whole entry absolute. The overlap flag is not passed on, so view 1
// arrives with its x and h bits only. Opening empties the list.
TEST_F(ViewPositionList, OpenWindowsRelativeOrAbsoluteWithTheFlexBits)
{
    Zor_view_position_list list;
    list.add(view(0), 0, 0.5, 0.5, 0.4, 0.4);
    list.add(view(1), vpp_overlap | vpp_x_flex | vpp_h_flex, 10, 10, 300, 200);
    list.add(view(2), vpp_all_flex, 0.0, 0.0, 1.0, 1.0);
    list.add(view(3), 0, 0.0, 0.0, 1.0, 1.0001);
    list.open_windows(nullptr);
    EXPECT_TRUE(list.is_empty());
    ASSERT_EQ(basic.opened.size(), 4u);
    const Opened expected[] = {{view(0), true, 0, 0.5, 0.5, 0.4, 0.4},
                               {view(1), false, vpp_x_flex | vpp_h_flex, 10, 10, 300, 200},
                               {view(2), true, vpp_all_flex, 0, 0, 1, 1},
                               {view(3), false, 0, 0, 0, 1, 1.0001}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(basic.opened[std::size_t(i)].view, expected[i].view) << i;
        EXPECT_EQ(basic.opened[std::size_t(i)].relative, expected[i].relative) << i;
        EXPECT_EQ(basic.opened[std::size_t(i)].flex, expected[i].flex) << i;
        EXPECT_DOUBLE_EQ(basic.opened[std::size_t(i)].h, expected[i].h) << i;
    }
}

// The model's first view is preferred and the default is made only when there is none. That is why
// view 4 is opened in the last round although a default is still on offer.
TEST_F(ViewPositionList, AnEmptyListOpensTheModelsFirstOrADefaultViewFullSize)
{
    Zor_view_position_list list;
    list.open_windows(nullptr);
    EXPECT_TRUE(basic.opened.empty()) << "no view and none can be made: nothing opens";

    basic.default_view = view(5);
    list.open_windows(nullptr);
    basic.first_view = view(4);
    list.open_windows(nullptr);
    ASSERT_EQ(basic.opened.size(), 2u);
    EXPECT_EQ(basic.opened[0].view, view(5));
    EXPECT_EQ(basic.opened[1].view, view(4));
    for (const Opened& o : basic.opened) {
        EXPECT_TRUE(o.relative);
        EXPECT_EQ(o.flex, vpp_all_flex);
        EXPECT_DOUBLE_EQ(o.w, 1.0);
        EXPECT_DOUBLE_EQ(o.h, 1.0);
    }

    frame_install_view_positions(nullptr, nullptr);
    list.add(view(0), 0, 0, 0, 1, 1);
    list.open_windows(nullptr); // the batch default opens nothing and does not fail
    EXPECT_TRUE(list.is_empty());
}

// A single tiled window, meaning one without the overlap flag, gets the whole area whatever its
// old rectangle was, and moves to entry 0 by trading places. Overlapping windows keep their flags
// and rectangles. If there are only overlapping ones, the first loses its overlap flag and becomes
// the tiled one.
TEST_F(ViewPositionList, ArrangeWithOneTiledOrOnlyOverlappingWindows)
{
    {
        Zor_view_position_list list;
        list.add(view(0), vpp_overlap, 10, 20, 30, 40);
        list.arrange();
        expect_entry(list, 0, view(0), vpp_all_flex, 0, 0, 1, 1);
    }
    {
        Zor_view_position_list list; // the tiled one is not first: it swaps places
        list.add(view(0), vpp_overlap | vpp_x_flex, 0.1, 0.1, 0.2, 0.2);
        list.add(view(1), 0, 0.5, 0.5, 0.5, 0.5);
        list.add(view(2), vpp_overlap, 0.3, 0.3, 0.2, 0.2);
        list.arrange();
        expect_entry(list, 0, view(1), vpp_all_flex, 0, 0, 1, 1);
        expect_entry(list, 1, view(0), vpp_overlap | vpp_x_flex, 0.1, 0.1, 0.2, 0.2);
        expect_entry(list, 2, view(2), vpp_overlap, 0.3, 0.3, 0.2, 0.2);
    }
    {
        Zor_view_position_list list; // only overlapping ones: the first fills
        list.add(view(0), vpp_overlap, 0.1, 0.1, 0.2, 0.2);
        list.add(view(1), vpp_overlap, 0.3, 0.3, 0.2, 0.2);
        list.arrange();
        expect_entry(list, 0, view(0), vpp_all_flex, 0, 0, 1, 1);
        expect_entry(list, 1, view(1), vpp_overlap, 0.3, 0.3, 0.2, 0.2);
    }
    Zor_view_position_list empty;
    empty.arrange();
    EXPECT_TRUE(empty.is_empty());
    EXPECT_EQ(basic.created, 0);
}

// The tiled entries snap to 0 to 33 and 33 to 67 hundredths, because 0.666 rounds up; the second
// is therefore 0.34 wide. That leaves the area below it and the column from 67 on, each of which
// gets a new view with all flex flags, while the old entries keep their own.
TEST_F(ViewPositionList, ArrangeFillsTheFreeAreaWithNewViewsOfTheFirstViewsType)
{
    Zor_view_position_list list;
    // Unused entries hold a null view as well, so a plain comparison would find one. The call must
    // leave the list as it was.
    list.remove_view(nullptr);
    list.add(view(2), vpp_overlap, 0.2, 0.2, 0.3, 0.3);
    list.add(view(1), vpp_w_flex, 0.0, 0.0, 0.333, 1.0);
    list.add(view(3), 0, 0.333, 0.0, 0.333, 0.5);
    list.arrange();
    // Snapped to hundredths; the new ones follow, the deepest of the search
    // first; the overlapping one comes last.
    expect_entry(list, 0, view(1), vpp_w_flex, 0, 0, 0.33, 1);
    expect_entry(list, 1, view(3), 0, 0.33, 0, 0.34, 0.5);
    expect_entry(list, 2, view(10), vpp_all_flex, 0.33, 0.5, 0.34, 0.5);
    expect_entry(list, 3, view(11), vpp_all_flex, 0.67, 0, 0.33, 1);
    expect_entry(list, 4, view(2), vpp_overlap, 0.2, 0.2, 0.3, 0.3);
    for (int i = 5; i < c_max_viewports; ++i)
        expect_entry(list, i, nullptr, vpp_all_flags, 0, 0, 0, 0);
    ASSERT_EQ(basic.create_args.size(), 2u);
    // Both new views follow view 1, the first tiled one. View 2 was added earlier, but it overlaps
    // and has neither type nor owner here.
    for (const auto& [t, owner] : basic.create_args) {
        EXPECT_EQ(t, type_a);
        EXPECT_EQ(owner, view(13));
    }
}

// Arranging must cope with getting no new view: the free quarter stays empty, and the entries
// already there are kept with their flags instead of being lost.
TEST_F(ViewPositionList, ArrangeWithoutTheBasicModuleKeepsTheTiledWindowsSnapped)
{
    frame_install_view_positions(nullptr, nullptr);
    Zor_view_position_list list;
    list.add(view(1), 0, 0.0, 0.0, 0.5, 1.0);
    list.add(view(2), 0, 0.5, 0.0, 0.5, 0.5);
    list.arrange();
    EXPECT_EQ(list.count(), 2) << "no view could be made for the free quarter";
    expect_entry(list, 1, view(2), 0, 0.5, 0, 0.5, 0.5);
}

// All ten entries are printed, used or not. An unused one shows (NULL) as its type and every flag
// as 1, the state a cleared entry is in. A null heading is replaced by "Contents of".
TEST_F(ViewPositionList, PrintShowsEveryEntry)
{
    Zor_view_position_list list;
    list.add(view(1), vpp_overlap | vpp_y_flex, 0.25, 0.5, 10, 20);
    Mes_print_capture capture;
    list.print("Loaded");
    list.print(nullptr);
    const std::string& t = capture.text();
    EXPECT_EQ(t.find("\nLoaded Zor_view_position_list\n"), 0u);
    EXPECT_NE(t.find("\nContents of Zor_view_position_list\n"), std::string::npos);
    EXPECT_NE(t.find("[ 0]  x:0.250000 y:0.500000  w:10.000000 h:20.000000   vp_type:vp_2d    overlap:1  x_flex:0 "
                     "y_flex:1 w_flex:0 h_flex:0\n"),
              std::string::npos);
    EXPECT_NE(t.find("[ 9]  x:0.000000 y:0.000000  w:0.000000 h:0.000000   vp_type:(NULL)    overlap:1  x_flex:1 "
                      "y_flex:1 w_flex:1 h_flex:1\n"),
              std::string::npos);
}

} // namespace
