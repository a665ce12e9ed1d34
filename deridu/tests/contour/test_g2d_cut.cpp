// Cut contours: intersections of two cut elements, the choice codes that
// picking stores (as their model-file bytes) and the contours rebuilt
// from them.

#include "contour_fixture.h"
#include "contour_text.h"

#include "v3_contour/g2d_cut.h"

#include "runtime/mes_print.h"
#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_tables/v3_element.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace contour_test;

namespace {

// Line and circle elements with their values and pick positions, and the
// cut list over them.
struct Cut_fixture {
    v3_rule_node line_type;
    v3_rule_node circle_type;
    // Deques keep the addresses of their members when they grow at the end. Elements point to
    // their records and cut entries to elements and to each other, so vectors would leave dangling
    // pointers here.
    std::deque<v3_element> elements;
    std::deque<g2d_line_record> lines;
    std::deque<g2d_arc_record> arcs;
    std::deque<g2d_cut_entry> entries;
    Pools pools;
    Cut_fixture()
    {
        line_type.number = G2D_PRIMITIVE_LINE;
        circle_type.number = G2D_PRIMITIVE_CIRCLE;
    }
    // The number is taken after the element is added, so it counts from 1 and appears as n1, n2
    // and so on in the chain texts. The pick position is narrowed to float.
    v3_element* add(v3_rule_node* type, void* value, g2d_point pick)
    {
        v3_element& e = elements.emplace_back();
        e.number = static_cast<int32_t>(elements.size());
        e.primitive = type;
        e.value = value;
        e.pick[0] = static_cast<float>(pick.x);
        e.pick[1] = static_cast<float>(pick.y);
        return &e;
    }
    v3_element* line(g2d_point a, g2d_point b, g2d_point pick, bool bounded = true)
    {
        g2d_line_record& r = lines.emplace_back(line_record(a, b));
        // An unbounded line keeps its two points but may be crossed beyond them, as a construction
        // line is.
        r.extent = bounded ? 1 : 0;
        return add(&line_type, &r, pick);
    }
    v3_element* circle(g2d_point c, double radius, g2d_point pick)
    {
        return add(&circle_type, &arcs.emplace_back(circle_record(c, radius)), pick);
    }
    v3_element* arc(g2d_point c, g2d_point a, g2d_point b, g2d_point pick)
    {
        return add(&circle_type, &arcs.emplace_back(arc_record(c, a, b)), pick);
    }
    // Appends to the one list of the fixture and links the entry before it. Without a code the
    // four bytes are zero, the state in which picking finds a new entry.
    g2d_cut_entry* entry(v3_element* e, g2d_cut_code code = {})
    {
        g2d_cut_entry& x = entries.emplace_back();
        x.element = e;
        x.code = code;
        if (entries.size() > 1) {
            entries[entries.size() - 2].next = &x;
        }
        return &x;
    }
    // Picks the elements in order, as the list input does.
    std::uint8_t pick_all(const std::vector<v3_element*>& picked)
    {
        // Each element is appended before the call, which gets the head of the list and so sees
        // the new entry at its end. Closing is given no list and has to follow the last pick. A
        // failure shows in the status returned.
        std::uint8_t ok = G2D_OK;
        for (v3_element* e : picked) {
            entry(e);
            g2d_cut_add_element(nullptr, &entries.front(), pools.segments, &ok);
        }
        g2d_cut_close_chain(nullptr, pools.segments, &ok);
        return ok;
    }
    // Four bytes per entry in list order, so a triangle gives twelve.
    std::vector<std::uint8_t> code_bytes() const
    {
        std::vector<std::uint8_t> out;
        for (const g2d_cut_entry& e : entries) {
            out.insert(out.end(), e.code.begin(), e.code.end());
        }
        return out;
    }
    // The list again, its codes read from the bytes.
    void read_codes(const std::vector<std::uint8_t>& bytes)
    {
        // The size is checked before the loop indexes the bytes. A failure leaves only this
        // function; the calling test goes on.
        ASSERT_EQ(bytes.size(), entries.size() * 4);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            for (std::size_t b = 0; b < 4; ++b) {
                entries[i].code[b] = bytes[i * 4 + b];
            }
        }
    }
    std::string build(std::uint8_t* ok)
    {
        g2d_segment* head = nullptr;
        g2d_cut_build_contour(nullptr, &entries.front(), &head, pools.segments, ok);
        // A failed build gives the word null instead of a chain, so one text comparison covers
        // both outcomes.
        return *ok != 0 ? contour_text_write_chain(head) : std::string("null");
    }
};

g2d_cut_result intersect(Cut_fixture& f, v3_element* a, v3_element* b, int mode = 0)
{
    // The two entries live on the stack and are not linked, so the result depends on this pair
    // alone and not on the list of the fixture.
    g2d_cut_entry ea;
    g2d_cut_entry eb;
    ea.element = a;
    eb.element = b;
    g2d_cut_result r;
    g2d_cut_intersect_elements(&ea, &eb, &r, f.pools.segments, mode);
    return r;
}

} // namespace

TEST(Cut, IntersectionsOfTwoElements)
{
    Cut_fixture f;
    struct Case {
        const char* what;
        v3_element* a;
        v3_element* b;
        int count;
        // May list more points than count says: with count 1 the second slot is checked as well.
        // It is zero after a single crossing and repeats the point for a tangent. An empty list
        // leaves the points unchecked.
        std::vector<g2d_point> points;
    };
    v3_element* base = f.line(P(0, 0), P(10, 0), P(1, 0));
    v3_element* arc_a = f.arc(P(0, 0), P(5, 0), P(-5, 0), P(0, 5));
    // An element without a value gives count 0, while parallel, coincident or missing elements
    // give -1.
    v3_element* no_value = f.add(&f.line_type, nullptr, P(0, 0));
    // Count 0 does not mean that no point was stored: the line at x 20 crosses the base line's
    // extension at 20,0, which is kept though it lies past the end at 10. A circle of radius 2
    // around 5,0 gives 7,0 first and then 3,0.
    const Case cases[] = {
        {"a shared end, taken from the first", base, f.line(P(10, 0), P(5, 0), P(6, 0)), 1, {P(10, 0), P(0, 0)}},
        {"crossing outside a bounded line", base, f.line(P(20, -1), P(20, 1), P(20, 0)), 0, {P(20, 0)}},
        {"crossing an unbounded line", base, f.line(P(5, -1), P(5, 1), P(5, 0), false), 1, {P(5, 0), P(0, 0)}},
        {"parallel lines", base, f.line(P(0, 1), P(10, 1), P(5, 1)), -1, {}},
        {"the same line twice", base, base, -1, {}},
        {"overlapping lines", base, f.line(P(5, 0), P(15, 0), P(7, 0)), 2, {P(10, 0), P(5, 0)}},
        {"a line tangent to a circle", base, f.circle(P(3, 2), 2, P(3, 4)), 1, {P(3, 0), P(3, 0)}},
        {"a line through a circle", base, f.circle(P(5, 0), 2, P(5, 2)), 2, {P(7, 0), P(3, 0)}},
        {"two halves of one circle", arc_a, f.arc(P(0, 0), P(-5, 0), P(5, 0), P(0, -5)), 2, {P(5, 0), P(-5, 0)}},
        {"two full circles on one", f.circle(P(0, 0), 5, P(5, 0)), f.circle(P(0, 0), 5, P(0, 5)), -1, {}},
        {"a full circle and an arc on it", f.circle(P(0, 0), 5, P(5, 0)), arc_a, 2, {P(5, 0), P(-5, 0)}},
        {"an arc missing a line", arc_a, f.line(P(-10, -1), P(10, -1), P(0, -1)), -1, {}},
        {"no value", base, no_value, 0, {}},
    };
    for (const Case& k : cases) {
        const g2d_cut_result r = intersect(f, k.a, k.b);
        EXPECT_EQ(r.count, k.count) << k.what;
        for (std::size_t i = 0; i < k.points.size(); ++i) {
            EXPECT_NEAR(r.points[i].x, k.points[i].x, 1e-9) << k.what << " point " << i;
            EXPECT_NEAR(r.points[i].y, k.points[i].y, 1e-9) << k.what << " point " << i;
        }
    }
}

TEST(Cut, PickedCodesAreTheModelBytesAndRebuildTheirContours)
{
    struct Case {
        const char* what;
        void (*pick)(Cut_fixture&);
        std::vector<std::uint8_t> bytes;
        const char* contour;
    };
    const Case cases[] = {
        {"a triangle of crossing lines",
         [](Cut_fixture& f) {
             // The lines overshoot their corners by 1. They cross at 10,0, 0,10 and 0,0, so the
             // rebuilt triangle is trimmed to these points.
             f.pick_all({f.line(P(-1, 0), P(11, 0), P(5, 0)), f.line(P(11, -1), P(-1, 11), P(5, 5)),
                         f.line(P(0, 11), P(0, -1), P(0, 5))});
         },
         {1, 0, 0, 0, 1, 0, 0, 0, 1, 255, 255, 0},
         "line 0.000000 0.000000 10.000000 0.000000  o1 n1\n"
         "line 10.000000 0.000000 0.000000 10.000000  o3 n2\n"
         "line 0.000000 10.000000 0.000000 0.000000  o3 n3\n"},
        {"two lines that do not meet: two chains of one",
         [](Cut_fixture& f) { f.pick_all({f.line(P(0, 0), P(4, 0), P(1, 0)), f.line(P(0, 2), P(4, 2), P(1, 2))}); },
         {'a', 255, 0, 0, 'a', 255, 0, 0},
         "line 0.000000 0.000000 4.000000 0.000000  o1 n1\n"
         "line 0.000000 2.000000 4.000000 2.000000  o1 n2\n"},
        // The circle picked nearer the right crossing, the line nearer the
        // left one, which closes the chain.
        {"a line and a circle, closed, the circle's upper part kept",
         [](Cut_fixture& f) { f.pick_all({f.line(P(-10, 0), P(10, 0), P(-4, 0)), f.circle(P(0, 0), 5, P(4, 3))}); },
         {1, 0, 0, 0, 2, 255, 255, 1},
         "line -5.000000 0.000000 5.000000 0.000000  o1 n1\n"
         "arc 0.000000 0.000000 5.000000 0.000000 -5.000000 0.000000  o3 n2\n"},
        {"the lower part: stored from its exit to its entry",
         [](Cut_fixture& f) { f.pick_all({f.line(P(-10, 0), P(10, 0), P(-4, 0)), f.circle(P(0, 0), 5, P(4, -3))}); },
         {1, 0, 0, 0, 2, 255, 255, 0},
         "line -5.000000 0.000000 5.000000 0.000000  o1 n1\n"
         "arc 0.000000 0.000000 -5.000000 0.000000 5.000000 0.000000  o4 n2\n"},
        {"a line and a circle whose closing point is their first junction: open, ending in a full circle",
         [](Cut_fixture& f) { f.pick_all({f.line(P(-10, 0), P(10, 0), P(0, 0)), f.circle(P(0, 0), 5, P(0, 5))}); },
         {1, 0, 0, 0, 0, 255, 0, 255},
         "null"},
        {"an open chain of two crossing lines",
         [](Cut_fixture& f) { f.pick_all({f.line(P(0, 0), P(10, 0), P(2, 0)), f.line(P(5, -5), P(5, 5), P(5, 3))}); },
         {1, 0, 0, 255, 0, 255, 0, 0},
         "line 0.000000 0.000000 5.000000 0.000000  o1 n1\n"
         "line 5.000000 0.000000 5.000000 5.000000  o3 n2\n"},
    };
    for (const Case& k : cases) {
        Cut_fixture f;
        Mes_print_capture quiet;
        k.pick(f);
        // This covers picking only. The build further down starts from the expected bytes and not
        // from the picked ones, so a fault in one half does not hide in the other.
        EXPECT_EQ(f.code_bytes(), k.bytes) << k.what;
        // The same elements read from the model with those bytes.
        Cut_fixture& again = f;
        // The name refers to the same fixture, so elements and pool are shared with the picking;
        // only the codes are written anew.
        again.read_codes(k.bytes);
        std::uint8_t ok = 0;
        EXPECT_EQ(again.build(&ok), k.contour) << k.what;
        EXPECT_EQ(ok, std::string(k.contour) == "null" ? 0 : G2D_OK) << k.what;
        // Building may write codes into the entries, and for a list that already holds them it
        // must not change a byte.
        EXPECT_EQ(again.code_bytes(), k.bytes) << k.what << ": the codes written back";
    }
}

TEST(Cut, AnOpenChainEndingInAConstructionLineFailsWith53)
{
    Cut_fixture f;
    // The hook is a lambda without captures, and a static variable can be used there without one.
    // It keeps its value between runs of the test, so it is set back to zero first.
    static int failed_commands;
    failed_commands = 0;
    g2d_contour_services hooks{};
    hooks.cut_command_failed = [](v3_element*) { ++failed_commands; };
    g2d_set_contour_services(&hooks);
    Mes_print_capture quiet;
    // Taking the error also clears it, so whatever an earlier test left behind cannot pass for the
    // result of this one.
    g2d_take_pending_error();
    // The same two lines as in the open chain of the test before, but unbounded: the last one has
    // no end of its own at which the chain could stop.
    const std::uint8_t ok =
        f.pick_all({f.line(P(0, 0), P(10, 0), P(2, 0), false), f.line(P(5, -5), P(5, 5), P(5, 3), false)});
    // The hooks are local to this test, so they are taken out before it returns, and before the
    // checks.
    g2d_set_contour_services(nullptr);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(g2d_take_pending_error(), G2D_ERROR_CUT_OPEN_END);
    EXPECT_EQ(failed_commands, 1);
}

TEST(Cut, CodesThatNoLongerFitTheGeometryFail)
{
    struct Case {
        const char* what;
        void (*build)(Cut_fixture&);
        int error;
    };
    // The codes are set by hand, since picking would not store them for this geometry. In the
    // first case the lines cross once, at 5,0, while the code asks for a second point; in the
    // third, the line and the circle have two points and the code asks for the fourth.
    const Case cases[] = {
        {"the second of one point",
         [](Cut_fixture& f) {
             f.entry(f.line(P(-1, 0), P(11, 0), P(5, 0)), {2, 0, 0, 0});
             f.entry(f.line(P(5, -1), P(5, 11), P(5, 5)), {1, 255, 0, 0});
         },
         G2D_ERROR_CUT_NO_JUNCTION},
        {"two coincident elements",
         [](Cut_fixture& f) {
             v3_element* e = f.line(P(0, 0), P(10, 0), P(5, 0));
             f.entry(e, {1, 0, 0, 0});
             f.entry(e, {1, 255, 255, 0});
         },
         G2D_ERROR_CUT_NO_JUNCTION},
        {"a number beyond the points",
         [](Cut_fixture& f) {
             f.entry(f.line(P(-10, 0), P(10, 0), P(0, 0)), {4, 0, 0, 0});
             f.entry(f.circle(P(0, 0), 5, P(0, 5)), {2, 255, 255, 1});
         },
         G2D_ERROR_CUT_NO_JUNCTION},
        {"an open chain ending in a full circle",
         [](Cut_fixture& f) {
             f.entry(f.line(P(-10, 0), P(10, 0), P(0, 0)), {1, 0, 0, 255});
             f.entry(f.circle(P(0, 0), 5, P(0, 5)), {0, 255, 0, 0});
         },
         G2D_ERROR_CUT_OPEN_END},
        {"three lines through one point: a line shrinks to it",
         [](Cut_fixture& f) {
             // All three lines cross at 0,0, so each would run from the origin to the origin and
             // no line is left to draw.
             f.entry(f.line(P(-5, 0), P(5, 0), P(1, 0)), {1, 0, 0, 0});
             f.entry(f.line(P(0, -5), P(0, 5), P(0, 1)), {1, 0, 0, 0});
             f.entry(f.line(P(-5, -5), P(5, 5), P(1, 1)), {1, 255, 255, 0});
         },
         G2D_ERROR_CUT_COLLAPSED},
    };
    for (const Case& k : cases) {
        Cut_fixture f;
        k.build(f);
        // Kept to show that a build that fails leaves the stored codes as they were.
        const std::vector<std::uint8_t> before = f.code_bytes();
        Mes_print_capture quiet;
        g2d_take_pending_error();
        // Starts as success, so the 0 checked below has to be written by the build itself.
        std::uint8_t ok = G2D_OK;
        EXPECT_EQ(f.build(&ok), "null") << k.what;
        EXPECT_EQ(ok, 0) << k.what;
        EXPECT_EQ(g2d_take_pending_error(), k.error) << k.what;
        EXPECT_EQ(f.code_bytes(), before) << k.what;
    }
}
