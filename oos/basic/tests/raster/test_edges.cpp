/*
 * Checks the vertex chains of bitm_edge, the grid that tells which edge owns a pixel, and the
 * line_map that turns a set of pixels into boundary lines and walks them. Most tests build an edge
 * with chain(), change it, and compare points() with the expected order; expect_sound() then
 * checks that first, last, next and stored still agree. An edge is reached from a grid cell
 * through its edge_map record, so redirecting one record redirects the cells that refer to it. In
 * the line_map tests create_lines must come before tracing, because trace_loops walks what it left
 * in the map.
 */
#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"

#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;

// Lists the coordinates in chain order. The walk is bounded by stored, so a chain that loops back
// on itself still ends, with a result longer than stored that makes the size check in expect_sound
// fail.
Points points(const bitm_edge& e)
{
    Points out;
    int n = 0;
    for (const bitm_vertex* v = e.first; v; v = v->next, ++n) {
        out.emplace_back(v->x, v->y);
        if (n > e.stored)
            break;  // a broken chain shows as one point too many
    }
    return out;
}

// Passes false to store, so repeated coordinates are appended again instead of being found;
// several tests rely on such duplicates.
bitm_edge chain(const Points& pts)
{
    bitm_edge e;
    for (const auto& [x, y] : pts)
        e.store(x, y, false);
    return e;
}

// The invariants every operation must keep.
void expect_sound(const bitm_edge& e)
{
    EXPECT_EQ(static_cast<int>(points(e).size()), e.stored);
    // The two sides must agree both ways: no first vertex with a count left over, and no vertex
    // with a count of zero.
    EXPECT_EQ(e.first == nullptr, e.stored == 0);
    if (e.last) {
        EXPECT_EQ(e.last->next, nullptr);
    }
    // Follows the links to the real end, which must be the very vertex that last points to. For an
    // empty chain both are null.
    const bitm_vertex* tail = e.first;
    while (tail && tail->next)
        tail = tail->next;
    EXPECT_EQ(tail, e.last);
}

}  // namespace

TEST(RasterVertex, ArithmeticDistancesAndRotation)
{
    const bitm_vertex origin(0, 0), p(3, 4);
    // The distance is the squared one: 3 * 3 + 4 * 4 = 25, with no root taken.
    EXPECT_EQ(origin.distance(&p), 25);
    EXPECT_EQ(p.distance(&p), 0);
    // The factor is rounded before multiplying: 3 * 3 = 9, where rounding the product 7.5 would
    // give 8.
    EXPECT_EQ((p * 2.5).x, 9);  // 2.5 rounds away from zero to 3
    EXPECT_EQ((p * -2.5).y, -12);
    {
        Mes_print_capture out;
        // The divisor is rounded as well, so 0.4 counts as zero. The error is reported and the
        // vertex comes back unchanged.
        const bitm_vertex q = p / 0.4;
        EXPECT_EQ(q.x, 3);
        EXPECT_EQ(q.y, 4);
        EXPECT_NE(out.text().find("ERROR: bitm_vertex::operator /  : division by zero."), std::string::npos);
        EXPECT_EQ(origin.distance(nullptr), 0);
        EXPECT_NE(out.text().find("ERROR: wrong call of function bitm_vertex::distance."), std::string::npos);
    }
    EXPECT_EQ((bitm_vertex(-7, 7) / 2.0).x, -3);  // truncates toward zero
    // The exact quotient is 2147483648, one more than an int32_t can hold, so the result is held
    // at the maximum.
    EXPECT_EQ(bitm_vertex(INT32_MIN, 0) / -1.0, bitm_vertex(INT32_MAX, 0));

    struct Turn {
        int x, y;
        double angle;
        int ex, ey;
    };
    const double pi = std::numbers::pi;
    // Apart from the last-but-one pair and the tiny angle, the results are grid directions, not
    // vectors of the old length. (10, 1) turned by pi points to (-10, -1), which at unit length is
    // about (-0.995, -0.0995) and rounds to (-1, 0). The angle 0.00005 is too small to turn
    // anything, so (5, 5) stays as it is, and the zero vector stays zero.
    for (const Turn& t : {Turn{3, 0, pi / 2, 0, 1}, Turn{1, 1, pi / 4, 0, 1}, Turn{-1, -1, pi, 1, 1},
                          Turn{0, -1, -pi / 2, -1, 0}, Turn{5, 5, 0.00005, 5, 5}, Turn{0, 0, pi, 0, 0},
                          Turn{10, 1, pi, -1, 0}}) {
        const bitm_vertex turned = bitm_vertex(t.x, t.y).rotated(t.angle);
        EXPECT_EQ(turned, bitm_vertex(t.ex, t.ey)) << t.x << "," << t.y << " by " << t.angle;
    }
    bitm_vertex a(1, 2);
    const bitm_vertex b(10, 20);
    a += b;
    EXPECT_EQ(a, bitm_vertex(11, 22));
    EXPECT_EQ(a[0], 11);
    // Index 5 is answered with y, not refused.
    EXPECT_EQ(a[5], 22);
}

TEST(RasterEdge, StoringFindingAndNearest)
{
    bitm_edge e = chain({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    bitm_vertex* there = e.find(1, 0);
    // With true, store looks for the coordinates first and returns the vertex it finds, so the
    // count stays at 4.
    EXPECT_EQ(e.store(1, 0, true), there);
    EXPECT_EQ(e.stored, 4);
    e.store(1, 0, false);
    EXPECT_EQ(e.stored, 5);
    EXPECT_EQ(e.find(1, 0), there);  // the first one counts
    EXPECT_EQ(e.previous(1, 0), e.first);
    EXPECT_EQ(e.previous(0, 0), nullptr);
    EXPECT_EQ(e[-1], nullptr);
    // Five vertices are stored by now, so 4 is the last index that has one.
    EXPECT_EQ(e[5], nullptr);
    EXPECT_EQ(e[3], e.find(2, 1));
    expect_sound(e);

    // Two pixels from the end: after the nearest vertex, not appended.
    bitm_edge care = chain({{0, 0}, {1, 0}, {2, 0}});
    // Squared distances to (0, 2) are 4 from (0, 0), 5 from (1, 0) and 8 from (2, 0), so the new
    // vertex goes in after (0, 0).
    care.store_with_care(0, 2);
    EXPECT_EQ(points(care), (Points{{0, 0}, {0, 2}, {1, 0}, {2, 0}}));
    care.store_with_care(2, 0);  // equal to the last: appended again
    EXPECT_EQ(points(care).back(), std::make_pair(2, 0));
    EXPECT_EQ(care.stored, 5);
    expect_sound(care);

    bitm_edge far = chain({{1000, 0}, {0, 1000}});
    // Both vertices lie at a squared distance of 1000000. That is too far to count as near, so the
    // answer is null although the edge is not empty.
    EXPECT_EQ(far.find_nearest(0, 0), nullptr);
    bitm_edge companions;
    int64_t distance = 0;
    bitm_edge near = chain({{5, 5}, {1, 0}, {0, 1}, {2, 2}, {9, 9}});
    // Squared distances are 50, 1, 1, 8 and 162 in chain order. Of the two at 1 the earlier vertex
    // wins, and the other becomes a companion together with the one at 8. The winner itself is not
    // among the companions.
    EXPECT_EQ(near.find_nearest(0, 0, &companions, &distance), near.find(1, 0));
    EXPECT_EQ(distance, 1);
    EXPECT_EQ(points(companions), (Points{{0, 1}, {2, 2}}));
    {
        Mes_print_capture out;
        bitm_edge empty;
        EXPECT_EQ(empty.find_nearest(0, 0), nullptr);
        EXPECT_NE(out.text().find("ERROR: bitm_edge::find_nearest - edge contains no vertices."), std::string::npos);
    }

    EXPECT_TRUE(chain({{0, 0}, {1, 0}, {1, 1}}).is_closed());
    // The ends touch here as well, but two vertices do not make a loop. In the next case there are
    // three, but the ends are two pixels apart.
    EXPECT_FALSE(chain({{0, 0}, {1, 1}}).is_closed());
    EXPECT_FALSE(chain({{0, 0}, {1, 0}, {2, 0}}).is_closed());
}

TEST(RasterEdge, ChangesKeepTheChainSound)
{
    bitm_edge e = chain({{0, 0}, {1, 0}, {2, 0}});
    // A vertex object that is not in the chain removes the chain's vertex at
    // its coordinates; both are deleted (the sanitizer build sees a leak).
    e.remove(new bitm_vertex(2, 0), true);
    EXPECT_EQ(points(e), (Points{{0, 0}, {1, 0}}));
    expect_sound(e);
    e.remove(e.first, true);
    EXPECT_EQ(points(e), (Points{{1, 0}}));
    // Coordinates that are not in the chain are passed over, so the next call still finds its one
    // vertex and empties the chain.
    e.remove(5, 5);
    e.remove(1, 0);
    EXPECT_TRUE(e.is_empty());
    expect_sound(e);

    bitm_edge into = chain({{0, 0}, {1, 0}, {2, 0}});
    into.insert(chain({{7, 7}, {8, 8}}), 1, 0);
    EXPECT_EQ(points(into), (Points{{0, 0}, {1, 0}, {7, 7}, {8, 8}, {2, 0}}));
    expect_sound(into);
    // The five old vertices are copied in after the first (1, 0), between the two vertices up to
    // there and the three behind, which makes ten.
    into.insert(into, 1, 0);  // into itself: its old chain goes in
    EXPECT_EQ(points(into), (Points{{0, 0}, {1, 0}, {0, 0}, {1, 0}, {7, 7}, {8, 8}, {2, 0}, {7, 7}, {8, 8}, {2, 0}}));
    into.add(into);  // never onto itself
    EXPECT_EQ(into.stored, 10);
    expect_sound(into);
    {
        Mes_print_capture out;
        bitm_edge before = chain({{0, 0}});
        // An insert at unknown coordinates drops the whole chain, whereas insert_after below still
        // keeps its vertex by appending it.
        before.insert(chain({{1, 1}}), 9, 9);
        EXPECT_EQ(before.stored, 1);
        EXPECT_NE(out.text().find("ERROR: bitm_edge::insert - specified coordinates not found."), std::string::npos);
        before.insert_after(3, 3, 9, 9);
        EXPECT_EQ(points(before).back(), std::make_pair(3, 3));
        EXPECT_NE(out.text().find("WARNING: bitm_edge::insert_after - tried to insert (3,3) after non-existing entry (9,9).\n"),
                  std::string::npos);
    }
    bitm_edge front = chain({{5, 5}});
    bitm_edge other = chain({{1, 1}, {2, 2}});
    other.id = 42;
    // A null position means the front. The receiving edge also takes over the id of the inserted
    // one.
    front.insert(other, nullptr);
    EXPECT_EQ(points(front), (Points{{1, 1}, {2, 2}, {5, 5}}));
    EXPECT_EQ(front.id, 42);

    bitm_edge flags = chain({{0, 0}, {1, 1}});
    flags.sorted = true;
    flags.id = 7;
    // Subtracting nothing must not touch the flags. A subtraction that removes a vertex clears
    // sorted and sets id to -1, as the next step shows.
    flags.subtract(bitm_edge());
    EXPECT_TRUE(flags.sorted);
    EXPECT_EQ(flags.id, 7);
    flags.subtract(chain({{1, 1}}));
    EXPECT_EQ(points(flags), (Points{{0, 0}}));
    EXPECT_FALSE(flags.sorted);
    EXPECT_EQ(flags.id, -1);
    bitm_edge both = chain({{0, 0}, {1, 1}, {2, 2}, {1, 1}});
    both.intersect(chain({{1, 1}, {2, 2}}));
    // The order and the duplicates of the left side survive; the other edge only decides which
    // coordinates stay.
    EXPECT_EQ(points(both), (Points{{1, 1}, {2, 2}, {1, 1}}));
    both.intersect(bitm_edge());
    EXPECT_TRUE(both.is_empty());

    bitm_edge turn = chain({{0, 0}, {1, 0}, {2, 0}});
    turn.revert();
    EXPECT_EQ(points(turn), (Points{{2, 0}, {1, 0}, {0, 0}}));
    expect_sound(turn);
    turn.replace(1, 0, 9, 9);
    EXPECT_TRUE(turn.exists(9, 9));
    bitm_edge a = chain({{1, 1}}), b = chain({{2, 2}, {3, 3}});
    b.id = 3;
    a.exchange(b);
    EXPECT_EQ(points(a), (Points{{2, 2}, {3, 3}}));
    EXPECT_EQ(a.id, 3);
    EXPECT_EQ(points(b), (Points{{1, 1}}));
    EXPECT_TRUE(bitm_edge(b) == b);
    a.add(a);
    EXPECT_EQ(a.stored, 2);
    const std::vector<bitm_vertex> copies = a.array();
    ASSERT_EQ(copies.size(), 2u);
    // The copies still carry the next pointers of the originals, so following one leads into the
    // chain of a and not to the next element of the vector.
    EXPECT_EQ(copies[0].next, a.first->next);
}

TEST(RasterEdge, GridMatrixAndHeap)
{
    Zor_bitmap image(4, 3, 8, 0, nullptr);
    bitm_edge mine = chain({{1, 1}});
    bitm_edge theirs = chain({{2, 1}});
    {
        Mes_print_capture out;
        // The grid has no cells until map.reset, so both calls must report that and do nothing.
        EXPECT_EQ(image.real_edge(0, 0), nullptr);
        EXPECT_FALSE(mine.change_vertex_position(*mine.first, 0, 0, image));
        EXPECT_NE(out.text().find("ERROR: Zor_bitmap::real_edge - this->map is null."), std::string::npos);
        EXPECT_NE(out.text().find("ERROR: bitm_edge::change_vertex_position - bitmap->map is not initialized."),
                  std::string::npos);
    }
    // 12 is 4 * 3, one cell per pixel. A cell's index is y * 4 + x, so (1, 1) is 5, (2, 1) is 6
    // and (1, 0) is 1 in the checks below.
    image.map.reset(12);
    image.mat2.assign(12, image.white);
    image.set_real_edge(&mine, 1, 1);
    image.set_real_edge(&theirs, 2, 1);
    image.mat2[5] = image.mat2[6] = image.black;
    EXPECT_EQ(image.real_edge(1, 1), &mine);
    EXPECT_EQ(image.real_edge(99, 1), nullptr);

    // Onto a cell already owned, even by this edge: nothing changes.
    EXPECT_FALSE(mine.change_vertex_position(*mine.first, 2, 1, image));
    EXPECT_FALSE(theirs.change_vertex_position(*theirs.first, 1, 1, image));
    EXPECT_EQ(*mine.first, bitm_vertex(1, 1));
    EXPECT_EQ(image.mat2[5], image.black);
    // A move repaints both cells, the old one white and the new one black, and enters the edge at
    // the new one.
    EXPECT_TRUE(mine.change_vertex_position(*mine.first, 1, 0, image));
    EXPECT_EQ(image.mat2[5], image.white);
    EXPECT_EQ(image.mat2[1], image.black);
    EXPECT_EQ(image.real_edge(1, 0), &mine);
    // The cell (2, 1) belongs to the other edge, so this one may not clear it. The owner may, and
    // the cell is then empty.
    EXPECT_FALSE(mine.remove_vertex_position(*theirs.first, image));
    EXPECT_TRUE(theirs.remove_vertex_position(*theirs.first, image));
    EXPECT_EQ(image.real_edge(2, 1), nullptr);

    // A merged edge's record leads to the edge that absorbed it.
    theirs.map->edge = &mine;
    EXPECT_EQ(theirs.real_edge(), &mine);
    // The entry goes through the redirected record, so the cell answers with the absorbing edge
    // although the absorbed one was passed.
    image.set_real_edge(&theirs, 3, 2);
    EXPECT_EQ(image.real_edge(3, 2), &mine);
    EXPECT_TRUE(mine.is_in_box(image, 3, 2, 1));
    EXPECT_TRUE(mine.is_in_box(image, 5, 5, 3, 2));
    EXPECT_FALSE(mine.is_in_box(image, 0, 2, 0, 1));
    EXPECT_EQ(image.real_edge(1, 1), &mine);  // the vacated cell keeps its entry
    // Points the record back, so that this edge stands for itself again in the heap checks.
    theirs.map->edge = &theirs;

    // The heap is global and may hold entries of others, so the count is compared with its earlier
    // value, not with zero.
    const std::size_t before = glob_zor_heap.count();
    mine.store(3, 0, false);
    mine.store_on_heap();
    // The heap refers to the chain's own vertices, not to copies: both lookups give the same
    // pointer.
    EXPECT_EQ(mine.find_on_heap(3, 0), mine.find(3, 0));
    EXPECT_FALSE(theirs.exists_on_heap(3, 0));
    mine.remove_from_heap();
    EXPECT_EQ(glob_zor_heap.count(), before);
}

TEST(RasterEdge, PixelNeighbourhoods)
{
    // 1 marks the colour looked for.
    const int w = 4, h = 3;
    const uint8_t m[h * w] = {1, 1, 0, 1,  //
                              0, 1, 1, 0,  //
                              1, 0, 1, 1};
    const bitm_vertex centre(1, 1);
    // The two flags choose the straight and the diagonal neighbours. With the first one false,
    // only the three diagonal hits remain below.
    auto ring = bitm_edge::get_neighbour_pixels(centre, w, h, m, 1, true, true);
    ASSERT_TRUE(ring);
    // Right, lower right, below, lower left, left, upper left, above, upper right.
    EXPECT_EQ(points(*ring), (Points{{2, 1}, {2, 2}, {0, 2}, {0, 0}, {1, 0}}));
    EXPECT_EQ(points(*bitm_edge::get_neighbour_pixels(centre, w, h, m, 1, false, true)), (Points{{2, 2}, {0, 2}, {0, 0}}));
    // (0, 1) has neighbours of the colour, but its own pixel is 0, and a centre without the colour
    // gives null.
    EXPECT_EQ(bitm_edge::get_neighbour_pixels(bitm_vertex(0, 1), w, h, m, 1, true, true), nullptr);
    // Clipped at the corner.
    EXPECT_EQ(points(*bitm_edge::get_neighbour_pixels(bitm_vertex(3, 2), w, h, m, 1, true, true)), (Points{{2, 2}, {2, 1}}));

    auto box = bitm_edge::get_pixels_in_box(bitm_vertex(0, 0), w, h, m, 1, 1);
    // Unlike the ring, the box includes its centre.
    EXPECT_EQ(points(*box), (Points{{0, 0}, {1, 0}, {1, 1}}));
    const bitm_edge line = chain({{9, 9}, {1, 1}, {0, 0}});
    // (1, 0) has the colour too but is not on the line. The order is that of the pixels, not of
    // the chain, where (1, 1) comes first.
    EXPECT_EQ(points(*line.get_neighbours(bitm_vertex(0, 0), w, h, m, 1, 1)), (Points{{0, 0}, {1, 1}}));
    EXPECT_EQ(line.get_neighbours(bitm_vertex(0, 0), w, h, m, 1, 0), nullptr);
    int count = -1;
    std::vector<bitm_vertex*> own;
    // This form fills a count and a list of pointers to the line's own vertices instead of
    // returning a new edge.
    EXPECT_FALSE(line.get_neighbours(bitm_vertex(0, 0), w, h, m, 1, &count, &own, 1));
    EXPECT_EQ(count, 2);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0], line.find(0, 0));
    std::vector<uint8_t> paint(w * h, 0);
    line.set_invisible(5, 6, paint.data(), w, h, true);  // (9, 9) lies outside and is skipped
    EXPECT_EQ(paint[0], 5);
    // Cell (1, 1) has the index 1 * 4 + 1 = 5; that it equals the painted value is chance.
    EXPECT_EQ(paint[5], 5);
}

// ---- The boundary line map

namespace {

// Counts the lines starting at each grid point, true for the horizontal and false for the vertical
// one. The map is one wider and higher than the image, so the right and bottom borders are counted
// too.
int count_lines(const line_map& lm)
{
    int n = 0;
    for (int y = 0; y < lm.h; ++y)
        for (int x = 0; x < lm.w; ++x)
            n += lm.is_line(x, y, true) + lm.is_line(x, y, false);
    return n;
}

bool neighbours8(std::pair<int, int> a, std::pair<int, int> b)
{
    return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1 && a != b;
}

}  // namespace

TEST(RasterLineMap, LinesFollowTheCracksOfTheSet)
{
    Zor_bitmap image(5, 4, 8, 0, nullptr);
    line_map lm(&image);
    EXPECT_EQ(lm.w, 6);
    EXPECT_EQ(lm.h, 5);
    struct Case {
        const char* name;
        Points pixels;
        int lines;
    };
    // A side drawn twice cancels out, and the counts follow: a pair has 8 - 2 = 6 sides, the block
    // 16 - 8 = 8, and a pixel given twice none at all. The corner case needs the extra last row
    // and column of the map.
    for (const Case& c : {Case{"single", {{2, 1}}, 4}, Case{"pair", {{2, 1}, {3, 1}}, 6},
                          Case{"twice", {{2, 1}, {2, 1}}, 0}, Case{"corner", {{4, 3}}, 4},
                          Case{"block", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 8}}) {
        const bitm_edge set = chain(c.pixels);
        // The same map is used for all cases, so the counts also show that the lines of the case
        // before are gone.
        lm.create_lines(&set);
        EXPECT_EQ(count_lines(lm), c.lines) << c.name;
        EXPECT_TRUE(lm.is_pixel(c.pixels[0].first, c.pixels[0].second)) << c.name;
    }
    const bitm_edge pair = chain({{2, 1}, {3, 1}});
    lm.create_lines(&pair);
    EXPECT_FALSE(lm.is_line(3, 1, false));  // the shared side
    EXPECT_TRUE(lm.is_line(4, 1, false));
    EXPECT_TRUE(lm.is_line(3, 2, true));

    Mes_print_capture out;
    // x = 5 is a valid grid point in a map 6 wide, but a pixel there would need a right side at x
    // = 6.
    lm.create_rectangle(5, 0);
    lm.create_line(-1, 0, true);
    EXPECT_NE(out.text().find("ERROR: wrong call of function line_map::create_rectangle: x:5 y:0 <-> w:6 h:5\n"),
              std::string::npos);
    EXPECT_NE(out.text().find("ERROR: wrong call of function line_map::create_line: x:-1 y:0 <-> w:6 h:5\n"),
              std::string::npos);
    EXPECT_EQ(lm.trace_loop(6, 0), nullptr);
    line_map none(nullptr);
    none.create_map(nullptr);
    EXPECT_NE(out.text().find("ERROR: line_map::create_map() - bitmap is empty or null."), std::string::npos);
    EXPECT_EQ(none.trace_loops(), nullptr);
}

TEST(RasterLineMap, TracedLoopsWalkTheBoundary)
{
    Zor_bitmap image(8, 8, 8, 0, nullptr);
    line_map lm(&image);

    const bitm_edge single = chain({{3, 3}});
    lm.create_lines(&single);
    auto one = lm.trace_loops();
    ASSERT_TRUE(one);
    EXPECT_EQ(points(*one), (Points{{3, 3}}));

    // A line of pixels gives one chain of them all, in order.
    const bitm_edge row = chain({{4, 2}, {1, 2}, {3, 2}, {2, 2}});
    lm.create_lines(&row);
    auto line = lm.trace_loops();
    ASSERT_TRUE(line);
    // The walk orders the pixels along the row, however the chain was stored.
    EXPECT_EQ(points(*line), (Points{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_TRUE(lm.check_all_treated());

    // A square's ring is walked around, each step to an 8-neighbour; the
    // inner pixel, on no boundary, comes last as a loop of its own.
    bitm_edge square;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            square.store(x, y, false);
    lm.create_lines(&square);
    EXPECT_EQ(count_lines(lm), 12);
    Mes_print_capture out;
    auto loops = lm.trace_loops();
    ASSERT_TRUE(loops);
    const Points walked = points(*loops);
    // From the first pixel down one side and round to the far corner, then
    // from the first pixel again the other way; each run moves from
    // 8-neighbour to 8-neighbour.
    EXPECT_EQ(walked, (Points{{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {2, 1}, {3, 1}, {3, 2}, {2, 2}}));
    // Index 4 is left out because the list jumps there from (3, 3) back to (2, 1), where the
    // second run starts. That run's link to the first pixel is checked separately below.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
        EXPECT_TRUE(neighbours8(walked[i], walked[i + 1])) << i;
    EXPECT_TRUE(neighbours8(walked[0], walked[5]));
    EXPECT_EQ(walked[8], std::make_pair(2, 2));
    EXPECT_EQ(out.text(), "");

    // A long diagonal boundary is walked without deep recursion.
    Zor_bitmap big(3000, 3000, 8, 0, nullptr);
    line_map wide(&big);
    bitm_edge diagonal;
    for (int i = 0; i < 3000; ++i)
        diagonal.store(i, i, false);
    wide.create_lines(&diagonal);
    auto traced = wide.trace_loops();
    ASSERT_TRUE(traced);
    // Diagonal pixels touch only at corners, so the count shows that the walk gets across each
    // corner without losing or repeating a pixel.
    EXPECT_EQ(traced->stored, 3000);
    EXPECT_TRUE(wide.check_all_treated());
}

// The grid keeps a record for each cell it was given, across the runs of
// cells it stores together, and nothing of a grid before its reset.
TEST(RasterEdge, TheGridAnswersEachCellItsOwnRecord)
{
    bitm_edge a = chain({{0, 0}});
    bitm_edge b = chain({{1, 0}});
    zbm_edge_grid grid;
    grid.reset(100);
    struct Given {
        std::size_t cell;
        edge_map* record;
    };
    // The cells sit at both ends of the grid and on either side of index 16, with two records
    // alternating, so a mix-up between neighbouring cells would show. Cell 50 is given null on
    // purpose.
    const Given given[] = {{0, a.map}, {15, b.map}, {16, a.map}, {17, b.map}, {24, b.map}, {99, a.map}, {50, nullptr}};
    for (const Given& g : given)
        grid.set(g.cell, g.record);
    grid.set(100, a.map);  // beyond the grid: ignored
    for (const Given& g : given)
        EXPECT_EQ(grid.get(g.cell), g.record) << g.cell;
    for (const std::size_t untouched : {1u, 14u, 18u, 31u, 32u, 98u, 100u, 1000u})
        EXPECT_EQ(grid.get(untouched), nullptr) << untouched;
    // Clearing one cell must leave its neighbour 17 alone.
    grid.set(16, nullptr);
    EXPECT_EQ(grid.get(16), nullptr);
    EXPECT_EQ(grid.get(17), b.map);

    // A record numbered by the grid before is numbered anew after a reset.
    grid.reset(40);
    EXPECT_EQ(grid.get(0), nullptr);
    EXPECT_EQ(grid.get(17), nullptr);
    // The records now arrive in the opposite order to the first grid, so a number kept from there
    // would lead to the wrong one.
    grid.set(33, b.map);
    grid.set(3, a.map);
    EXPECT_EQ(grid.get(33), b.map);
    EXPECT_EQ(grid.get(3), a.map);
    EXPECT_EQ(grid.get(99), nullptr);
    grid.release();
    EXPECT_TRUE(grid.empty());
    EXPECT_EQ(grid.get(3), nullptr);
}
