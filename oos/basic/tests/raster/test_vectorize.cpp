/*
 * Traces small drawn pictures and edits hand-made vertex chains, then compares edge counts,
 * vertices and pixels with results worked out by hand. The picture tests draw on a blank() image,
 * run vectorize() and look both at the edges and at the image, which is rewritten on request. The
 * chain tests build an edge with chain(), run one step on it and read it back with points(). Where
 * a step needs the grid, the order matters: ink the image, copy pic to mat2, set up the map, and
 * only then run the step. Distances between vertices are squared, so limits such as 8 and 18 are
 * squared too.
 */
#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"
#include "trace/zbm_trace.h"

#include "rst_fixture.h"

#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;

// Copies at most one vertex more than e.stored. A chain linked into a circle therefore still ends
// the loop, and a chain longer than its own count shows up as a result that is one too long.
Points points(const bitm_edge& e)
{
    Points out;
    for (const bitm_vertex* v = e.first; v && out.size() <= static_cast<std::size_t>(e.stored); v = v->next)
        out.emplace_back(v->x, v->y);
    return out;
}

// Keeps the given order, and a position listed twice is stored twice. The tests on sorting,
// repeats and zero directions depend on both.
bitm_edge chain(const Points& pts)
{
    bitm_edge e;
    for (auto [x, y] : pts)
        e.store(x, y, false);
    return e;
}

// A drawing on white: index 0 white, 1 black, 2 red, 3 blue.
Zor_bitmap drawing(const std::vector<std::string>& rows)
{
    // Only the channels that must be 255 are written here. The black of index 1 and the zero
    // channels of red and blue are left to init_colormap(), so it has to run first.
    Zor_bitmap image = rst_image(rows);
    image.init_colormap();
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.r[2] = 255;
    image.b[3] = 255;
    return image;
}

Zor_bitmap blank(int w, int h) { return drawing(std::vector<std::string>(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '0'))); }

// The position must lie inside the image, as nothing is clipped: on an image 10 wide, x = 10 would
// land on the first pixel of the next row.
void put(Zor_bitmap& image, int x, int y, int colour)
{
    image.pic[static_cast<std::size_t>(y * image.w + x)] = static_cast<uint8_t>(colour);
}

// Visits every pixel of the image instead of a box around the centre, so a disc reaching over the
// border is simply cut off. Pixels exactly at the radius are inked.
void draw_disc(Zor_bitmap& image, double cx, double cy, double radius, int colour)
{
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x)
            if (std::hypot(x - cx, y - cy) <= radius)
                put(image, x, y, colour);
}

// No step of the chain jumps further than two pixels across a corner: the
// cleaning cuts corners, so steps of two pixels are expected there.
bool in_drawing_order(const bitm_edge& e)
{
    // The limit 8 is the squared length of a step by (2,2); a straight step of three gives 9 and
    // fails. Chains of one vertex or none pass.
    for (const bitm_vertex* v = e.first; v && v->next; v = v->next)
        if (v->distance(v->next) > 8)
            return false;
    return true;
}

// The length test keeps short open strokes from passing as closed: the ends of a three-pixel line
// are only 4 apart. It also comes first so that an empty chain is never asked for its ends.
bool ends_meet(const bitm_edge& e) { return e.stored > 8 && e.first->distance(e.last) <= 8; }

// Compares with image.black as it is at the time of the call, not with index 1, so the count also
// holds after tracing has settled on another index.
int black_count(const Zor_bitmap& image)
{
    int n = 0;
    for (uint8_t p : image.pic)
        n += p == image.black;
    return n;
}

}  // namespace

TEST(VectorizeTests, EmptyImageIsRefusedWithBothMessages)
{
    Zor_bitmap empty;
    int count = 7;
    bitm_edge_array edges;
    // Count and array start with stale content, so the checks below prove that a refused trace
    // resets both and does not just leave them alone.
    edges.push_back(std::make_unique<bitm_edge>());
    Mes_print_capture out;
    EXPECT_FALSE(empty.vectorize(true, 1, &count, &edges, false));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(edges.empty());
    EXPECT_NE(out.text().find("ERROR: s_vectorize/get_matrix() - bitmap is empty.\n"), std::string::npos);
    EXPECT_NE(out.text().find("ERROR: Zor_bitmap::vectorize() - get_matrix failed.\n"), std::string::npos);
}

TEST(VectorizeTests, ThinLineGivesOneEdgeFromEndToEnd)
{
    // Horizontal, vertical and diagonal strokes one pixel wide.
    struct Case {
        int x1, y1, x2, y2;
    };
    for (const Case c : {Case{3, 5, 25, 5}, Case{6, 2, 6, 16}, Case{2, 2, 16, 16}}) {
        Zor_bitmap image = blank(30, 20);
        image.draw_line_pixels(c.x1, c.y1, c.x2, c.y2, 1);
        int count = 0;
        bitm_edge_array edges;
        ASSERT_TRUE(image.vectorize(true, 1, &count, &edges, false));
        ASSERT_EQ(count, 1) << c.x1 << "," << c.y1;
        ASSERT_EQ(edges.size(), 1u);
        const bitm_edge& e = *edges[0];
        EXPECT_FALSE(e.merged);
        // The tracer may start at either end, so the ends are compared as a set.
        std::set<std::pair<int, int>> ends{{e.first->x, e.first->y}, {e.last->x, e.last->y}};
        EXPECT_EQ(ends, (std::set<std::pair<int, int>>{{c.x1, c.y1}, {c.x2, c.y2}}));
        EXPECT_TRUE(in_drawing_order(e));
        // The image is now the black-and-white stroke.
        EXPECT_EQ(image.r[image.white], 255);
        EXPECT_EQ(image.r[image.black], 0);
        // One black pixel per vertex: the written image and the chain must describe the same
        // stroke, with no pixel left over and none traced twice.
        EXPECT_EQ(black_count(image), e.stored);
    }
}

TEST(VectorizeTests, FilledSquareThinsToItsOutline)
{
    Zor_bitmap image = blank(16, 16);
    for (int y = 4; y < 12; ++y)
        for (int x = 3; x < 11; ++x)
            put(image, x, y, 1);

    // The two flags choose straight and diagonal neighbours. With straight ones only, the corner
    // (3,4) has the pixels to its right and below, a side pixel has three, and an inner one has
    // all four.
    const std::vector<uint8_t> counts = zbm_get_neighbour_counts(image.pic, 16, 16, 1, true, false);
    EXPECT_EQ(counts[4 * 16 + 3], 2);   // corner
    EXPECT_EQ(counts[4 * 16 + 5], 3);   // side
    EXPECT_EQ(counts[6 * 16 + 5], 4);   // inside
    EXPECT_EQ(counts[0], 0);            // white
    // With the flags swapped only diagonals count, and of the corner's four only (4,5) is black.
    EXPECT_EQ(zbm_get_neighbour_counts(image.pic, 16, 16, 1, false, true)[4 * 16 + 3], 1);

    // The straight level-3 pass alone keeps just the border.
    std::vector<uint8_t> m = image.pic;
    // Level 3 clears pixels with four straight neighbours, which only the inside has. The expected
    // result needs all pixels judged on the counts from before the pass: if clearing (4,5) already
    // counted, (5,5) would be down to three neighbours and stay.
    zbm_thin_step(m, 16, 16, 0, 1, 3, true, false);
    for (int y = 4; y < 12; ++y)
        for (int x = 3; x < 11; ++x) {
            const bool border = x == 3 || x == 10 || y == 4 || y == 11;
            EXPECT_EQ(m[static_cast<std::size_t>(y * 16 + x)], border ? 1 : 0) << x << "," << y;
        }

    int count = 0;
    bitm_edge_array edges;
    ASSERT_TRUE(image.vectorize(true, 1, &count, &edges, false));
    ASSERT_EQ(count, 1);
    const bitm_edge& e = *edges[0];
    EXPECT_TRUE(in_drawing_order(e));
    EXPECT_TRUE(ends_meet(e));
    for (const bitm_vertex* v = e.first; v; v = v->next)
        EXPECT_TRUE(v->x == 3 || v->x == 10 || v->y == 4 || v->y == 11) << v->x << "," << v->y;
    // The outline of an 8 by 8 square has 4 * 8 - 4 = 28 pixels. Cleaning may cut the four
    // corners, which leaves 24.
    EXPECT_GE(e.stored, 24);
}

TEST(VectorizeTests, ColouredDiscsGiveTheirOutlinesOnly)
{
    Zor_bitmap image = blank(60, 30);
    draw_disc(image, 14, 14, 8, 2);
    draw_disc(image, 44, 15, 9, 3);
    int count = 0;
    bitm_edge_array edges;
    ASSERT_TRUE(image.vectorize(true, 1, &count, &edges, false));
    ASSERT_EQ(count, 2);
    // Entry i is compared with edges[i], so the array order is tested as well: both discs begin on
    // row 6, and the left one must come first. The distance check also rules out vertices from the
    // inside of a disc, as these would lie far closer to the centre than r.
    const struct {
        double cx, cy, r;
    } discs[] = {{14, 14, 8}, {44, 15, 9}};
    for (std::size_t i = 0; i < 2; ++i) {
        const bitm_edge& e = *edges[i];
        EXPECT_TRUE(ends_meet(e));
        for (const bitm_vertex* v = e.first; v; v = v->next)
            EXPECT_NEAR(std::hypot(v->x - discs[i].cx, v->y - discs[i].cy), discs[i].r, 1.5) << i;
    }
}

TEST(VectorizeTests, StrokesAcrossAOnePixelGapAreJoined)
{
    Zor_bitmap image = blank(30, 10);
    image.draw_line_pixels(2, 4, 12, 4, 1);
    // The first stroke ends at x = 12 and this one begins at 14, so only column 13 is white.
    image.draw_line_pixels(14, 4, 26, 4, 1);
    int count = 0;
    bitm_edge_array edges;
    ASSERT_TRUE(image.vectorize(true, 1, &count, &edges, false));
    ASSERT_EQ(count, 1);
    const bitm_edge& e = *edges[0];
    std::set<std::pair<int, int>> ends{{e.first->x, e.first->y}, {e.last->x, e.last->y}};
    EXPECT_EQ(ends, (std::set<std::pair<int, int>>{{2, 4}, {26, 4}}));
    // No pixel twice, and x runs one way.
    std::set<std::pair<int, int>> seen;
    for (const auto& p : points(e))
        EXPECT_TRUE(seen.insert(p).second);
    // The joined chain may run from either end; turning it to rising x lets one check cover both.
    Points p = points(e);
    if (p.front().first > p.back().first)
        std::reverse(p.begin(), p.end());
    // A step of 2 is allowed for the gap at 13, where no vertex needs to be added. A step of 0 or
    // a negative one would mean the chain turns back on itself.
    for (std::size_t i = 1; i < p.size(); ++i)
        EXPECT_TRUE(p[i].first - p[i - 1].first == 1 || p[i].first - p[i - 1].first == 2) << i;
}

TEST(VectorizeTests, WithoutEdgesTheImageBecomesTheThinnedStrokes)
{
    Zor_bitmap image = blank(20, 12);
    for (int y = 3; y < 9; ++y)
        for (int x = 4; x < 15; ++x)
            put(image, x, y, 1);
    // The first argument asks for the result to be written back. The copy is traced without it and
    // must stay as drawn, while count still goes from 5 to 0 because no edge array is given.
    Zor_bitmap kept = image;
    int count = 5;
    ASSERT_TRUE(kept.vectorize(false, 1, &count, nullptr, false));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rst_rows(kept), rst_rows(image)) << "without write-back the image stays";

    ASSERT_TRUE(image.vectorize(true, 1, nullptr, nullptr, false));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            // The conditional acts as an or: columns 4 and 14 on rows 3 to 8, otherwise rows 3 and
            // 8 on columns 4 to 14. The corners belong to both and must stay black here.
            const bool border = (x == 4 || x == 14) && y >= 3 && y <= 8 ? true : (y == 3 || y == 8) && x >= 4 && x <= 14;
            EXPECT_EQ(image.pic[static_cast<std::size_t>(y * 20 + x)], border ? image.black : image.white) << x << "," << y;
        }
}

TEST(VectorizeTests, KeepBackgroundKeepsItsIndexAndColour)
{
    // A grey background (index 4) with a red and a blue bar.
    Zor_bitmap image = blank(24, 12);
    for (uint8_t& p : image.pic)
        p = 4;
    image.r[4] = image.g[4] = image.b[4] = 200;
    for (int x = 3; x < 20; ++x) {
        put(image, x, 3, 2);
        put(image, x, 8, 3);
    }
    ASSERT_TRUE(image.vectorize(true, 1, nullptr, nullptr, true));
    EXPECT_EQ(image.pic[0], 4);
    EXPECT_EQ(image.r[4], 200);
    EXPECT_EQ(image.g[4], 200);
    // Without this check the loop below would also pass on an image that had lost both bars and
    // held nothing but background.
    EXPECT_GT(black_count(image), 0);
    for (uint8_t p : image.pic)
        EXPECT_TRUE(p == 4 || p == image.black);
}

TEST(VectorizeTests, TwoColourImageOnAColouredBackgroundEndsBlackOnWhite)
{
    // Blue strokes on light grey: the grey is the background, not a stroke.
    Zor_bitmap image = blank(30, 20);
    for (uint8_t& p : image.pic)
        p = 4;
    image.r[4] = image.g[4] = image.b[4] = 200;
    image.draw_line_pixels(3, 5, 25, 5, 3);
    int count = 0;
    bitm_edge_array edges;
    ASSERT_TRUE(image.vectorize(true, 1, &count, &edges, false));
    EXPECT_EQ(count, 1);
    for (uint8_t p : image.pic)
        ASSERT_TRUE(p == image.white || p == image.black) << int(p);
    // The stroke covers x = 3 to 25, which is 25 - 3 + 1 = 23 pixels.
    EXPECT_EQ(black_count(image), 23);
    EXPECT_EQ(image.r[image.pic[0]], 255);
}

TEST(VectorizeTests, TwoColourInkIsTheDarkColourWhateverItsIndex)
{
    // Black at index 0 and white at 1 is how many programs write two-colour
    // files; the paper must never be traced.
    struct Case {
        int ink, paper;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{0, 5}, Case{7, 1}, Case{1, 7}}) {
        Zor_bitmap image = blank(30, 20);
        // All entries become mid-grey before ink and paper get their colours. An unused index 0 or
        // 1 then can't pass for black or white, and a tracer that went by fixed indices would
        // fail.
        for (int i = 0; i < 256; ++i)
            image.r[i] = image.g[i] = image.b[i] = 128;
        image.r[c.ink] = image.g[c.ink] = image.b[c.ink] = 0;
        image.r[c.paper] = image.g[c.paper] = image.b[c.paper] = 255;
        for (uint8_t& p : image.pic)
            p = static_cast<uint8_t>(c.paper);
        image.draw_line_pixels(3, 5, 25, 5, c.ink);
        int count = 0;
        bitm_edge_array edges;
        ASSERT_TRUE(image.vectorize(true, 1, &count, &edges, false));
        ASSERT_EQ(count, 1) << "ink " << c.ink << " paper " << c.paper;
        // Tracing the paper instead of the ink would give vertices off row 5.
        for (const auto& [x, y] : points(*edges[0]))
            EXPECT_EQ(y, 5) << "ink " << c.ink << " paper " << c.paper << " at x " << x;
        EXPECT_EQ(black_count(image), 23) << "ink " << c.ink << " paper " << c.paper;
        EXPECT_EQ(image.r[image.pic[0]], 255);
    }
}

TEST(VectorizeTests, OtherDepthsAreTracedAsEightBit)
{
    Zor_bitmap image = blank(30, 20);
    image.draw_line_pixels(3, 5, 25, 5, 1);
    ASSERT_TRUE(image.change_depth(1));
    // Taken after the change of depth: the trace runs without write-back, so depth and packed
    // bytes must both come out as they went in.
    const std::vector<uint8_t> bits = image.pic;
    int count = 0;
    bitm_edge_array edges;
    ASSERT_TRUE(image.vectorize(false, 1, &count, &edges, false));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(image.depth, 1);
    EXPECT_EQ(image.pic, bits);
}

TEST(EdgeOrderTests, DirectionReducesTheEndStep)
{
    struct Case {
        Points chain;
        bool at_start;
        int x, y;
    };
    // In these cases the direction points outwards from the chosen end. It is the difference to
    // the vertex two places further in, divided by the common factor: (4,2) - (0,0) reduces to
    // (2,1), and (1,0) - (0,3) stays (1,-3). A chain of two uses its other vertex, so (0,-5)
    // becomes (0,-1), and a single vertex gives (1,1).
    const Case cases[] = {
        {{{0, 0}, {2, 1}, {4, 2}}, false, 2, 1},
        {{{4, 2}, {2, 1}, {0, 0}}, false, -2, -1},
        {{{4, 0}, {2, 1}, {0, 2}}, false, -2, 1},
        {{{0, 3}, {1, 2}, {1, 0}}, false, 1, -3},
        {{{5, 5}, {6, 6}, {7, 7}, {9, 9}}, true, -1, -1},
        {{{0, 0}, {0, 5}}, true, 0, -1},
        {{{0, 0}}, true, 1, 1},
    };
    for (const Case& c : cases) {
        const bitm_vertex d = chain(c.chain).direction(c.at_start);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.y, c.y);
    }
    Mes_print_capture out;
    // The vertex two places in has the same position as the first, so the difference is zero.
    // There is no direction to reduce; the call reports this and returns zeros.
    const bitm_vertex zero = chain({{3, 3}, {4, 4}, {3, 3}}).direction(true);
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_NE(out.text().find("ERROR: bitm_edge::direction - result is (0,0,0)"), std::string::npos);
}

TEST(EdgeOrderTests, GapsAreCountedAndCutAbove18)
{
    // The squared steps are 1, 18, 1, 25 and 2. With limit 18 only the 25 counts as a gap, and
    // with limit 25 none does, since a gap must be above the limit. The largest gap is reported as
    // a plain length, 5, not as 25.
    bitm_edge e = chain({{0, 0}, {1, 0}, {4, 3}, {5, 3}, {10, 3}, {11, 4}});
    int largest = 0;
    EXPECT_EQ(e.count_gaps(18, &largest), 1);  // (1,0)-(4,3) is 18, not above it
    EXPECT_EQ(largest, 5);
    EXPECT_TRUE(e.has_gaps(18));
    EXPECT_FALSE(e.has_gaps(25));
    Zor_bitmap image;
    bitm_edge_array pieces = e.split(image, 18);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(points(*pieces[0]), (Points{{0, 0}, {1, 0}, {4, 3}, {5, 3}}));
    EXPECT_EQ(points(*pieces[1]), (Points{{10, 3}, {11, 4}}));

    bitm_edge_array array;
    // The copy of e is cut into two pieces again and the second chain goes in whole, which makes
    // three. This needs split() above to have left e unchanged.
    bitm_edge::split_and_store(std::make_unique<bitm_edge>(e), array, image, 18);
    bitm_edge::split_and_store(std::make_unique<bitm_edge>(chain({{0, 0}, {1, 1}})), array, image, 18);
    EXPECT_EQ(array.size(), 3u);
}

TEST(EdgeOrderTests, SortStartsAtAStrokeEndOrAtTheFewestChainNeighbours)
{
    // An L stroke given out of order starts at one of its ends.
    Zor_bitmap image = blank(10, 10);
    const Points stroke{{2, 6}, {2, 2}, {2, 4}, {4, 6}, {2, 3}, {3, 6}, {2, 5}};
    for (auto [x, y] : stroke)
        put(image, x, y, 1);
    image.mat2 = image.pic;
    bitm_edge e = chain(stroke);
    e.sort(image, false);
    EXPECT_TRUE(e.sorted);
    // The first stored vertex (2,6) is the corner of the L, so the start must move to an end; of
    // the two, (2,2) comes earlier in the chain than (4,6). At (2,5) both (2,6) and (3,6) touch,
    // at squared distances 1 and 2. The nearer has to be taken or the corner would be left behind.
    EXPECT_EQ(points(e), (Points{{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 6}, {4, 6}}));

    // A closed ring: every vertex has two chain neighbours, so the first
    // vertex of the chain is the start.
    Zor_bitmap ring = blank(8, 8);
    const Points loop{{3, 2}, {2, 3}, {4, 3}, {3, 4}};
    for (auto [x, y] : loop)
        put(ring, x, y, 1);
    ring.mat2 = ring.pic;
    bitm_edge r = chain(loop);
    r.sort(ring, false);
    EXPECT_EQ(r.first->x, 3);
    EXPECT_EQ(r.first->y, 2);
    EXPECT_TRUE(in_drawing_order(r));
}

TEST(EdgeOrderTests, RemoveDuplicatesDropsVerticesThatComeBack)
{
    Zor_bitmap image;
    // The tolerance 3 works on squared distances: (2,0) is 4 away from (0,0) and stays, while
    // (1,1) is only 2 away. Consecutive vertices such as (0,0) and (1,0) are closer still, but
    // they are the stroke itself and must not be removed.
    bitm_edge e = chain({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {0, 1}, {5, 5}});
    e.remove_duplicates(image, 3);
    // (1,1) is near (0,0) and (0,1) near (0,0) as well: both go.
    EXPECT_EQ(points(e), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 5}}));
    // The last vertex repeats the first, yet all three stay: a chain this short is left alone.
    bitm_edge short_one = chain({{0, 0}, {1, 0}, {0, 0}});
    short_one.remove_duplicates(image, 3);
    EXPECT_EQ(short_one.stored, 3);
}

TEST(EdgeJoinTests, StraightenNeedsTheGridAndLeavesShortChains)
{
    Zor_bitmap image = blank(10, 10);
    bitm_edge e = chain({{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}});
    {
        Mes_print_capture out;
        e.straighten(image);
        EXPECT_NE(out.text().find("ERROR: bitm_edge::straighten - bitmap->map is not initialized."), std::string::npos);
    }
    image.mat2 = image.pic;
    image.map.reset(100);
    // The grid is now in place, so only the length can stop the work: five vertices with corners
    // in them must come back unchanged.
    bitm_edge five = chain({{0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 3}});
    five.straighten(image);
    EXPECT_EQ(points(five), (Points{{0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 3}}));
}

TEST(EdgeJoinTests, StraightenRemovesCornersAndJogs)
{
    struct Case {
        const char* what;
        Points before, after;
        Points whitened, blackened;
    };
    // In the first case (0,0) and (1,1) already touch diagonally, so the corner (1,0) is dropped
    // and seven vertices become six. In the jogs the vertex that steps aside is moved back in
    // line, (6,2) to (5,2), and the count stays at seven.
    const Case cases[] = {
        {"corner pixel", {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}},
         {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}, {{1, 0}}, {}},
        {"jog in a vertical stroke", {{5, 0}, {5, 1}, {6, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}},
         {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}, {{6, 2}}, {{5, 2}}},
        {"jog in a horizontal stroke", {{0, 5}, {1, 5}, {2, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}},
         {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}, {{2, 4}}, {{2, 5}}},
    };
    for (const Case& c : cases) {
        Zor_bitmap image = blank(10, 10);
        for (auto [x, y] : c.before)
            put(image, x, y, 1);
        image.mat2 = image.pic;
        bitm_edge_array edges;
        edges.push_back(std::make_unique<bitm_edge>(chain(c.before)));
        // The grid is filled from the edges, so it must follow the chain being added and precede
        // straighten(), which refuses to work without it.
        ASSERT_TRUE(zbm_get_map(image, edges));
        edges[0]->straighten(image);
        EXPECT_EQ(points(*edges[0]), c.after) << c.what;
        for (auto [x, y] : c.whitened)
            EXPECT_EQ(image.mat2[static_cast<std::size_t>(y * 10 + x)], image.white) << c.what;
        for (auto [x, y] : c.blackened) {
            EXPECT_EQ(image.mat2[static_cast<std::size_t>(y * 10 + x)], image.black) << c.what;
            // A moved vertex must take its grid cell along: the newly inked pixel has to lead back
            // to this edge, and the check has to come before the map is freed.
            EXPECT_EQ(image.real_edge(x, y), edges[0].get()) << c.what;
        }
        zbm_free_map(image);
    }
}

TEST(EdgeJoinTests, ConnectJoinsAtWhicheverEndsMeet)
{
    // Two strokes on one row with a gap of one pixel; each case orders the
    // chains differently. The joined chain always runs through the gap.
    struct Case {
        const char* what;
        bool reverse_a, reverse_b;
    };
    for (const Case c : {Case{"a then b", false, false}, Case{"a reversed", true, false},
                         Case{"b reversed", false, true}, Case{"both reversed", true, true}}) {
        Zor_bitmap image = blank(20, 5);
        Points a, b;
        for (int x = 2; x <= 8; ++x)
            a.emplace_back(x, 2);
        for (int x = 10; x <= 16; ++x)
            b.emplace_back(x, 2);
        if (c.reverse_a)
            std::reverse(a.begin(), a.end());
        if (c.reverse_b)
            std::reverse(b.begin(), b.end());
        for (auto [x, y] : a)
            put(image, x, y, 1);
        for (auto [x, y] : b)
            put(image, x, y, 1);
        image.mat2 = image.pic;
        bitm_edge_array edges;
        edges.push_back(std::make_unique<bitm_edge>(chain(a)));
        edges.push_back(std::make_unique<bitm_edge>(chain(b)));
        ASSERT_TRUE(zbm_get_map(image, edges));
        image.connect_edge_array(edges, 3);
        zbm_free_map(image);
        // The earlier edge is absorbed by the later one. It stays in the array and is only
        // flagged, so code that walks the array after joining has to skip merged entries.
        ASSERT_TRUE(edges[0]->merged) << c.what;
        ASSERT_FALSE(edges[1]->merged) << c.what;
        Points joined = points(*edges[1]);
        ASSERT_EQ(joined.size(), 14u) << c.what;
        if (joined.front().first > joined.back().first)
            std::reverse(joined.begin(), joined.end());
        Points expected;
        // Column 9 is the gap: joining links x = 8 directly to x = 10 and adds no vertex between
        // them, hence 7 + 7 = 14.
        for (int x = 2; x <= 16; ++x)
            if (x != 9)
                expected.emplace_back(x, 2);
        EXPECT_EQ(joined, expected) << c.what;
    }
}

TEST(EdgeJoinTests, GridRenewedAfterJoiningIsTheRebuiltOne)
{
    // Two strokes on a row that join across a gap, a long stroke crossing
    // the first of them and a lone one, in every order of the array: the
    // crossing pixel then has a joined and a live holder, the last of which
    // in the array owns it.
    Points a, b, cross, lone;
    for (int x = 2; x <= 8; ++x)
        a.emplace_back(x, 6);
    for (int x = 10; x <= 16; ++x)
        b.emplace_back(x, 6);
    for (int y = 0; y <= 12; ++y)
        cross.emplace_back(5, y);
    for (int y = 0; y <= 2; ++y)
        lone.emplace_back(18, y);
    const std::vector<Points> strokes = {a, b, cross, lone};
    // next_permutation() stops after the highest order, so starting from the sorted one is what
    // makes the loop run through all 24.
    std::vector<std::size_t> order = {0, 1, 2, 3};
    do {
        std::string what = "order";
        for (const std::size_t k : order)
            what += " " + std::to_string(k);
        SCOPED_TRACE(what);
        Zor_bitmap image = blank(20, 13);
        for (const Points& s : strokes)
            for (auto [x, y] : s)
                put(image, x, y, 1);
        image.mat2 = image.pic;
        bitm_edge_array edges;
        for (const std::size_t k : order)
            edges.push_back(std::make_unique<bitm_edge>(chain(strokes[k])));
        ASSERT_TRUE(zbm_get_map(image, edges));
        image.connect_edge_array(edges, 3);
        // The two strokes on the row must join, and the crossing one, which shares pixel (5,6),
        // must stay separate. Otherwise the grids compared below would not contain the case under
        // test.
        ASSERT_EQ(std::count_if(edges.begin(), edges.end(), [](const auto& e) { return e->merged; }), 1);
        ASSERT_TRUE(zbm_renew_joined_map(image, edges));
        // Holds the owners after the short renewal, row by row. They have to be saved now, because
        // the full rebuild below writes to the same grid and serves as the reference.
        std::vector<const bitm_edge*> renewed;
        for (int y = 0; y < image.h; ++y)
            for (int x = 0; x < image.w; ++x)
                renewed.push_back(image.real_edge(x, y));
        ASSERT_TRUE(zbm_renew_map(image, edges));
        std::size_t cell = 0;
        for (int y = 0; y < image.h; ++y)
            for (int x = 0; x < image.w; ++x, ++cell)
                EXPECT_EQ(renewed[cell], image.real_edge(x, y)) << x << "," << y;
        zbm_free_map(image);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(EdgeJoinTests, ConnectWithoutGridReportsIt)
{
    Zor_bitmap image = blank(10, 10);
    bitm_edge e = chain({{0, 0}, {1, 0}});
    Mes_print_capture out;
    e.connect(image, 3);
    EXPECT_FALSE(e.merged);
    EXPECT_NE(out.text().find("ERROR: bitm_edge::connect - map not initialized."), std::string::npos);
}

TEST(EdgeJoinTests, MergeJoinsOverlappingChainsIntoOne)
{
    Zor_bitmap image;
    bitm_edge a = chain({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    bitm_edge b = chain({{4, 0}, {5, 0}, {6, 0}});
    // The edge that is called takes over the vertices, 3 + 4 = 7, and the argument is the one
    // flagged as merged. Here (3,0) and (4,0) are the ends that meet.
    ASSERT_TRUE(b.merge(a, image, 3));
    EXPECT_FALSE(b.merged);
    EXPECT_TRUE(a.merged);
    EXPECT_EQ(b.stored, 7);
    EXPECT_TRUE(in_drawing_order(b));
    // Joining an edge to itself must be refused, since it would be both the receiver and the
    // absorbed chain.
    EXPECT_FALSE(b.merge(b, image, 3));

    bitm_edge far1 = chain({{0, 0}, {1, 0}});
    bitm_edge far2 = chain({{9, 9}, {10, 9}});
    EXPECT_FALSE(far1.merge(far2, image, 3));
}
