// Length values, pick distances, extents and rectangle tests, line
// intersections and pick sides, transformation and mirroring, on small
// element and world fixtures.

#include "v3_geo/g2d_elements.h"
#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_geo/g2d_seams.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_memory.h"
#include "v3_tables/v3_element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace {

g2d_point P(double x, double y)
{
    return g2d_make_point(x, y);
}

// ---- A coordinate layer: a world is an origin in device units, an axis
// angle and a scale; the screen is the device from (-3, -3) at a zoom.
struct Test_world {
    // Origin and scale are in device units, the angle in radians. A point is turned, scaled and
    // then shifted by the origin.
    double ox = 0;
    double oy = 0;
    double angle = 0;
    double scale = 1;
    // Read only by world_rotation; the coordinate functions apply the angle whatever this says.
    bool rotated = false;
};
// The kernel is handed a Test_world under the type of a world record, and set_state and
// world_rotation cast it back. The Test_world must outlive every record that points to it.
const world_record* as_world(const Test_world* w)
{
    return reinterpret_cast<const world_record*>(w);
}

const Test_world base_world;
// Shared by all the mapping functions below: each result depends on the world last chosen through
// set_state.
const Test_world* current = &base_world;
// Pixels per device unit. With the origin at -3, device 10 is pixel (10 + 3) * 4 = 52.
double zoom = 4;
const double screen_origin = -3;

void set_state(const world_record* w)
{
    // Null selects the base world, in which world and device coordinates are equal.
    current = w != nullptr ? reinterpret_cast<const Test_world*>(w) : &base_world;
}
g2d_point world_to_device(g2d_point p)
{
    const double c = std::cos(current->angle);
    const double s = std::sin(current->angle);
    // With origin (10, 0), a quarter turn and scale 2, world (10, 0) turns to (0, 10), grows to
    // (0, 20) and lands on device (10, 20).
    return P(current->ox + (p.x * c - p.y * s) * current->scale, current->oy + (p.x * s + p.y * c) * current->scale);
}
// Undoes world_to_device in reverse order: origin off, divide by the scale, turn back. The scale
// must not be zero.
void device_point_to_world(g2d_point d, g2d_point* out)
{
    const double c = std::cos(current->angle);
    const double s = std::sin(current->angle);
    const double x = (d.x - current->ox) / current->scale;
    const double y = (d.y - current->oy) / current->scale;
    *out = P(x * c + y * s, -x * s + y * c);
}
void screen_to_world(int x, int y, g2d_point* out)
{
    // zoom is a double, so the pixel is not cut to whole units: pixel 30 becomes 30 / 4 - 3 = 4.5.
    device_point_to_world(P(x / zoom + screen_origin, y / zoom + screen_origin), out);
}
void world_to_screen(g2d_point p, g2d_point* out)
{
    const g2d_point d = world_to_device(p);
    *out = P((d.x - screen_origin) * zoom, (d.y - screen_origin) * zoom);
}
void screen_point(g2d_point p, int* x, int* y)
{
    g2d_point s;
    world_to_screen(p, &s);
    *x = static_cast<int>(std::lround(s.x));
    *y = static_cast<int>(std::lround(s.y));
}
// A length has no position, so only the two scales apply, neither the origin nor the angle.
double world_length_to_pixels(double length)
{
    return zoom * length * current->scale;
}
// Boxes are ordered x low, x high, y low, y high. Only two opposite corners are mapped, which
// gives the box in a world without a turn; worlds used with rectangles therefore keep angle 0.
void device_box_to_world(const double box[4], double out[4])
{
    g2d_point lo;
    g2d_point hi;
    device_point_to_world(P(box[0], box[2]), &lo);
    device_point_to_world(P(box[1], box[3]), &hi);
    out[0] = lo.x;
    out[1] = hi.x;
    out[2] = lo.y;
    out[3] = hi.y;
}
// The entries are matched by position. device_point_to_world and world_to_screen have the same
// signature, so the compiler would accept them exchanged.
const g2d_coordinate_layer test_layer{set_state,  screen_to_world, device_point_to_world, device_box_to_world,
                                      world_to_screen, screen_point, world_length_to_pixels};

// Reports the angle only for worlds marked as rotated. Unlike set_state it has no fallback for
// null and reads w at once.
bool world_rotation(const world_record* w, double* angle)
{
    const auto* t = reinterpret_cast<const Test_world*>(w);
    *angle = t->rotated ? t->angle : 0.0;
    return t->rotated;
}

// The kernel's hooks and the two variables above are global, so each test sets them anew and takes
// the hooks out again; no test depends on which one ran before.
class G2d_elements : public ::testing::Test {
protected:
    void SetUp() override
    {
        g2d_set_coordinate_layer(&test_layer);
        g2d_set_world_rotation(world_rotation);
        // The pixel distance test switches this off, so it has to be set again here.
        g2d_set_construction_lines_shown(true);
        zoom = 4;
        current = &base_world;
        // Taking the error drops one left by an earlier test, which would otherwise be read as
        // this test's own.
        g2d_take_pending_error();
    }
    void TearDown() override
    {
        g2d_set_coordinate_layer(nullptr);
        g2d_set_world_rotation(nullptr);
        // A Lengths object installs this table but does not remove it. Its elements are gone once
        // the test body ends, so the table is withdrawn here.
        g2d_set_element_values(nullptr);
    }
};

// Extent 1 makes a segment that stops at its ends, 0 an unbounded line through them. Normal form
// and direction class are computed from the same two points, so the record agrees with itself.
g2d_line_record line_record(g2d_point s, g2d_point e, std::uint16_t extent = 1, const world_record* w = nullptr)
{
    g2d_line_record r;
    r.start = s;
    r.end = e;
    r.extent = extent;
    r.world = w;
    g2d_line_from_points(s, e, &r.line);
    // The result is not looked at, because some tests want a line whose ends nearly coincide.
    std::uint8_t ok = G2D_OK;
    r.direction_class = static_cast<std::uint16_t>(g2d_line_extent_kind(s, e, &ok));
    return r;
}

// Angles are in degrees, counter-clockwise. Equal angles mean a full circle, with is_arc 0 and all
// three points in one place.
g2d_arc_record arc_record(g2d_point c, double r, double from_degrees, double to_degrees, const world_record* w = nullptr)
{
    g2d_arc_record a;
    a.centre = c;
    a.radius = r;
    a.world = w;
    const double f = from_degrees * G2D_PI / 180;
    const double t = to_degrees * G2D_PI / 180;
    // The mean lies on the arc only when the first angle is the smaller: 350 to 10 gives 180,
    // across the circle. The extent test, which uses such angles, passes just the centre, radius
    // and ends.
    const double m = (f + t) / 2;
    a.is_arc = from_degrees == to_degrees ? 0 : 1;
    a.start = P(c.x + r * std::cos(f), c.y + r * std::sin(f));
    a.middle = P(c.x + r * std::cos(m), c.y + r * std::sin(m));
    a.end = P(c.x + r * std::cos(t), c.y + r * std::sin(t));
    return a;
}

// ---- Length elements --------------------------------------------------------
struct Fixture_element {
    int definition = 0;
    // Without a value the lookup fails, which is how the tests make a missing operand.
    std::optional<double> own;
    // Operands by parameter number. The numbers must be those under which the kernel asks for
    // them.
    std::map<int, v3_element*> parameters;
};
// Keyed by address, since the v3_element objects themselves are not filled with any of this.
std::map<const v3_element*, Fixture_element> fixture_elements;

// ok is written only on failure, so the caller sets it beforehand. The pointer handed out leads
// into the table and holds until the entry is replaced or cleared.
void fixture_value(v3_element* e, void** value, std::uint8_t* ok)
{
    auto& f = fixture_elements.at(e);
    if (!f.own) {
        *ok = 0;
        return;
    }
    *value = &*f.own;
}
int fixture_definition(v3_element* e)
{
    return fixture_elements.at(e).definition;
}
// Null stands for an operand the element does not have.
v3_element* fixture_parameter(v3_element* e, int number)
{
    const auto& p = fixture_elements.at(e).parameters;
    const auto it = p.find(number);
    return it == p.end() ? nullptr : it->second;
}
// The same function fills both value slots, so the tests do not tell which of the two the kernel
// went through.
const g2d_element_values fixture_values{fixture_value, fixture_value, fixture_definition, fixture_parameter};

struct Lengths {
    // Elements stay in this array so that their addresses, the keys of the table, do not change. A
    // copy of the object would have no entries.
    v3_element e[12];
    Lengths()
    {
        // Entries from an earlier test may sit under the same stack addresses, so the table starts
        // empty.
        fixture_elements.clear();
        g2d_set_element_values(&fixture_values);
    }
    v3_element* make(int index, int definition, std::optional<double> own, std::map<int, v3_element*> parameters = {})
    {
        // Assignment replaces an existing entry, so an index can be used again with another value,
        // as the divisor loop does.
        fixture_elements[&e[index]] = Fixture_element{definition, own, std::move(parameters)};
        return &e[index];
    }
};

TEST_F(G2d_elements, LengthExpressionsFromATable)
{
    Lengths f;
    v3_element* twenty = f.make(0, G2D_LENGTH_TYPED, 20.0);
    v3_element* ten = f.make(1, G2D_LENGTH_TYPED, 10.0);
    v3_element* five = f.make(2, G2D_LENGTH_TYPED_2, 5.0);
    // The 99 stored in each compound element is a decoy: it would show up if the kernel returned
    // the stored value instead of computing from the operands.
    v3_element* sum = f.make(3, G2D_LENGTH_SUM, 99.0, {{628, ten}, {629, five}});
    v3_element* three = f.make(4, 575, 3.0);
    v3_element* product = f.make(5, G2D_LENGTH_PRODUCT, 99.0, {{1654, three}, {634, sum}});
    v3_element* minus_four = f.make(6, G2D_LENGTH_TYPED, -4.0);
    v3_element* absolute = f.make(7, G2D_LENGTH_ABSOLUTE, 99.0, {{626, minus_four}});
    v3_element* negated = f.make(8, G2D_LENGTH_NEGATED, 99.0, {{624, absolute}});
    v3_element* difference = f.make(9, G2D_LENGTH_DIFFERENCE, 99.0, {{631, ten}, {632, twenty}});
    v3_element* quotient = f.make(10, G2D_LENGTH_QUOTIENT, 99.0, {{637, twenty}, {1655, three}});
    v3_element* other = f.make(11, 700, 7.5);

    struct Case {
        v3_element* e;
        double x_factor;
        double expected;
    };
    // The factor scales lengths once and plain numbers not at all. The product is 3 * (10 + 5) =
    // 45, times 2 is 90; scaling both operands would give 180. The quotient is 20 * 1.5 / 3 = 10.
    // The element with definition 700 returns its stored 7.5 whatever the factor.
    const Case cases[] = {
        {twenty, 0.5, 10},   {sum, 2, 30},         {product, 2, 90},    {negated, 1, -4},
        {negated, 2.5, -10}, {difference, 3, -30}, {quotient, 1.5, 10}, {other, 2, 7.5},
    };
    for (const Case& c : cases) {
        // Starting from 0 shows that a successful call sets ok itself.
        std::uint8_t ok = 0;
        EXPECT_DOUBLE_EQ(g2d_length_value(c.e, c.x_factor, &ok), c.expected);
        EXPECT_EQ(ok, G2D_OK);
    }
}

TEST_F(G2d_elements, AQuotientByZeroClearsOkAndReportsInsteadOfTheStoredValue)
{
    Lengths f;
    v3_element* twenty = f.make(0, G2D_LENGTH_TYPED, 20.0);
    // The limit belongs to the refused range: 1e-10 counts as zero with either sign.
    for (const double divisor : {0.0, 1e-10, -1e-10, -1e-11}) {
        v3_element* n = f.make(1, 575, divisor);
        v3_element* quotient = f.make(2, G2D_LENGTH_QUOTIENT, 123.0, {{637, twenty}, {1655, n}});
        // A new capture for each divisor, so that every refusal has to print its own message.
        Mes_print_capture capture;
        std::uint8_t ok = G2D_OK;
        const double value = g2d_length_value(quotient, 1, &ok);
        EXPECT_EQ(ok, 0) << divisor;
        EXPECT_NE(value, 123.0) << divisor;
        EXPECT_FALSE(capture.text().empty());
    }
    // Just above the limit the quotient is formed.
    v3_element* n = f.make(1, 575, 2e-10);
    v3_element* quotient = f.make(2, G2D_LENGTH_QUOTIENT, 123.0, {{637, twenty}, {1655, n}});
    std::uint8_t ok = 0;
    EXPECT_DOUBLE_EQ(g2d_length_value(quotient, 1, &ok), 1e11);
    EXPECT_EQ(ok, G2D_OK);
}

TEST_F(G2d_elements, MissingValuesAndCyclesClearOk)
{
    Lengths f;
    v3_element* empty = f.make(0, G2D_LENGTH_TYPED, std::nullopt);
    v3_element* sum_missing = f.make(1, G2D_LENGTH_SUM, 1.0, {{628, empty}});
    v3_element* cycle = f.make(2, G2D_LENGTH_NEGATED, 1.0);
    // The element is its own operand. The call has to notice this and return with ok cleared
    // instead of descending for ever.
    fixture_elements[cycle].parameters[624] = cycle;
    // The length operand is there but the number 1654 is absent, so a product with only one side
    // must fail too.
    v3_element* number_missing = f.make(3, G2D_LENGTH_PRODUCT, 1.0, {{634, f.make(4, G2D_LENGTH_TYPED, 2.0)}});
    Mes_print_capture quiet;
    for (v3_element* e : {empty, sum_missing, cycle, number_missing}) {
        std::uint8_t ok = G2D_OK;
        g2d_length_value(e, 1, &ok);
        EXPECT_EQ(ok, 0);
    }
}

TEST_F(G2d_elements, StyleCheckAndPickReferenceHook)
{
    Mes_print_capture quiet;
    const std::uint16_t dashed[2] = {5, 2};
    struct Case {
        int type;
        std::uint8_t ok;
    };
    for (const Case c : {Case{G2D_TYPE_LINE, 1}, Case{G2D_TYPE_CIRCLE, 0}, Case{G2D_TYPE_ELLIPSE, 0}}) {
        std::uint16_t destination[2] = {0, 0};
        // 77 is neither answer, so the call must write ok in both outcomes.
        std::uint8_t ok = 77;
        g2d_set_line_style(c.type, dashed, &ok, destination);
        EXPECT_EQ(ok, c.ok);
        // The style is copied even for a type that is refused; only ok and the pending error tell
        // the two apart.
        EXPECT_EQ(destination[0], 5);
        EXPECT_EQ(destination[1], 2);
        EXPECT_EQ(g2d_take_pending_error(), c.ok == 0 ? G2D_ERROR_STYLE : 0);
    }

    v3_element hook;
    v3_element answered;
    v3_element* answer = &answered;
    v3_value_slot parameter;
    parameter.content = &answered;
    // In these calls the content is cleared only when the number is 4, the state is 4 and pick[1]
    // is zero. Each of the first three calls breaks one of these conditions, and the last meets
    // them all.
    hook.state = 4;
    g2d_pick_reference_hook(3, &hook, &answer, &parameter);
    EXPECT_EQ(parameter.content, &answered);
    answered.pick[1] = 0.5F;
    g2d_pick_reference_hook(4, &hook, &answer, &parameter);
    EXPECT_EQ(parameter.content, &answered);
    answered.pick[1] = 0.0F;
    hook.state = 0;
    g2d_pick_reference_hook(4, &hook, &answer, &parameter);
    EXPECT_EQ(parameter.content, &answered);
    hook.state = 4;
    g2d_pick_reference_hook(4, &hook, &answer, &parameter);
    EXPECT_EQ(parameter.content, nullptr);
}

// ---- Pick distances ---------------------------------------------------------
TEST_F(G2d_elements, WorldPickDistances)
{
    const g2d_arc_record circle = arc_record(P(0, 0), 5, 0, 0);
    const g2d_arc_record quarter = arc_record(P(0, 0), 5, 0, 90);
    const g2d_line_record segment = line_record(P(0, 0), P(10, 0));
    const g2d_line_record slanted = line_record(P(0, 0), P(10, 10));
    const g2d_line_record vertical = line_record(P(2, 0), P(2, 10));
    const g2d_line_record unbounded = line_record(P(0, 0), P(10, 0), 0);
    struct Case {
        const char* what;
        const g2d_arc_record* arc;
        const g2d_line_record* line;
        g2d_point p;
        double tolerance;
        std::uint8_t found;
        double d;
    };
    // Within an arc's sector the tolerance plays no part: the circle's centre is found at distance
    // 5 with tolerance 1. Outside it the radial offset must fit, and the nearer end gives the
    // distance: (4.9, -0.3) is 0.09 off the radius but hypot(0.1, 0.3) from (5, 0). A segment
    // applies the tolerance sideways and past its ends, while an unbounded line ignores it and
    // reports even 30.
    const Case cases[] = {
        {"centre of circle", &circle, nullptr, P(0, 0), 1, G2D_OK, 5},
        {"inside the arc's sector", &quarter, nullptr, P(3, 3), 1, G2D_OK, 5 - std::hypot(3, 3)},
        {"just outside the sector, radially near", &quarter, nullptr, P(4.9, -0.3), 1, G2D_OK,
         std::hypot(0.1, 0.3)},
        {"outside the sector, radially far", &quarter, nullptr, P(2, -2), 1, 0, 0},
        {"above a segment", nullptr, &segment, P(4, 1), 2, G2D_OK, 1},
        {"beyond a segment's end", nullptr, &segment, P(11, 0.5), 2, G2D_OK, std::hypot(1, 0.5)},
        {"on the extension, far from both ends", nullptr, &segment, P(20, 0), 2, 0, 0},
        {"unbounded line, anywhere", nullptr, &unbounded, P(20, 0), 2, G2D_OK, 0},
        {"unbounded line, no tolerance", nullptr, &unbounded, P(20, 30), 2, G2D_OK, 30},
        {"slanted, between", nullptr, &slanted, P(5, 4), 2, G2D_OK, std::sqrt(0.5)},
        {"slanted, before the start", nullptr, &slanted, P(-0.5, -0.6), 2, G2D_OK, std::hypot(0.5, 0.6)},
        {"slanted, offset too large", nullptr, &slanted, P(5, 1), 1, 0, 0},
        {"vertical, beyond the end", nullptr, &vertical, P(2.5, 11), 2, G2D_OK, std::hypot(0.5, 1)},
        {"vertical, beside", nullptr, &vertical, P(1, 4), 2, G2D_OK, 1},
    };
    for (const Case& c : cases) {
        // 9 is no valid answer, so an untouched flag fails the comparison.
        std::uint8_t found = 9;
        const double d = c.arc != nullptr ? g2d_arc_distance(c.p, c.arc, c.tolerance, &found)
                                          : g2d_line_distance(c.p, c.line, c.tolerance, &found);
        EXPECT_EQ(found, c.found) << c.what;
        // Without a hit the distance is not checked; the zeros in those rows only fill the field.
        if (found != 0) {
            EXPECT_NEAR(d, c.d, 1e-12) << c.what;
        }
    }
}

TEST_F(G2d_elements, PixelPickDistancesInScaledAndRotatedWorlds)
{
    // Device = world scaled by 2 and turned by 90 degrees about device (10, 0).
    const Test_world turned{10, 0, G2D_HALF_PI, 2, true};
    const world_record* w = as_world(&turned);
    // The circle about world (0, 0) is at device (10, 0), pixel (52, 12),
    // radius 5 * 2 * 4 = 40 pixels.
    const g2d_arc_record circle = arc_record(P(0, 0), 5, 0, 0, w);
    std::uint8_t found = 0;
    EXPECT_NEAR(g2d_arc_screen_distance(52, 12, &circle, 3, &found), 40, 1e-12);
    EXPECT_EQ(found, G2D_OK);
    // Pixel (52, 50) is 38 from the centre, 2 inside the radius of 40.
    EXPECT_NEAR(g2d_arc_screen_distance(52, 50, &circle, 3, &found), 2, 1e-12);
    // The quarter from world angle 0 to 90 lies, turned, from device up to
    // device left of the centre: right of the centre is outside it, found
    // only radially within the tolerance, at the nearer end's distance.
    const g2d_arc_record quarter = arc_record(P(0, 0), 5, 0, 90, w);
    // 50 pixels from the centre is 10 beyond the radius, more than the tolerance of 3.
    g2d_arc_screen_distance(52 + 50, 12, &quarter, 3, &found);
    EXPECT_EQ(found, 0);
    // Now the radial offset is 1. The arc's ends are at pixels (52, 52) and (12, 12); from (93,
    // 12) the first is nearer, at hypot(41, 40).
    EXPECT_NEAR(g2d_arc_screen_distance(52 + 41, 12, &quarter, 3, &found), std::hypot(41, 40), 1e-12);
    EXPECT_EQ(found, G2D_OK);
    // Straight up is the ray through the arc's start at (52, 52), so radial offset and distance to
    // the end are both 1.
    EXPECT_NEAR(g2d_arc_screen_distance(52, 12 + 41, &quarter, 3, &found), 1, 1e-12);
    EXPECT_EQ(found, G2D_OK);

    // A world segment of length 10 along world x: device from (10, 0) up to
    // (10, 20), pixels x 52, y 12 .. 92.
    const g2d_line_record segment = line_record(P(0, 0), P(10, 0), 1, w);
    // Pixel distances grow slightly with the line's length so that the shorter of two equal hits
    // wins. Length 10 gives the factor 1.000001; the line of length 200 below gets 1.00002.
    const double f = 1 + 10 * 0.001 / 10000;
    EXPECT_NEAR(g2d_line_screen_distance(55, 50, &segment, 5, &found), 3 * f, 1e-9);
    EXPECT_EQ(found, G2D_OK);
    g2d_line_screen_distance(60, 50, &segment, 5, &found);
    EXPECT_EQ(found, 0);
    // The longer of two lines through one spot is marginally farther.
    const g2d_line_record longer = line_record(P(-100, 0), P(100, 0), 1, w);
    EXPECT_GT(g2d_line_screen_distance(55, 50, &longer, 5, &found), g2d_line_screen_distance(55, 50, &segment, 5, &found));

    const g2d_line_record unbounded = line_record(P(0, 0), P(10, 0), 0, w);
    // An unbounded line takes the factor 1.001, that of a length of 10000, so at an equal distance
    // it loses to the segments above. Row 500 lies far past both points, which does not matter
    // here.
    EXPECT_NEAR(g2d_line_screen_distance(56, 500, &unbounded, 5, &found), 4 * 1.001, 1e-9);
    EXPECT_EQ(found, G2D_OK);
    g2d_set_construction_lines_shown(false);
    // The pick is exactly on the line, so only the switched-off display can make it fail.
    g2d_line_screen_distance(52, 50, &unbounded, 5, &found);
    EXPECT_EQ(found, 0);
}

// Builds a doubly linked contour of at most four segments inside the object. The links point into
// its own array, so a Chain must not be copied or moved: the copy's links would still lead to the
// old one.
struct Chain {
    g2d_segment s[4];
    Chain(std::initializer_list<const void*> parts, std::initializer_list<int> kinds)
    {
        auto k = kinds.begin();
        int i = 0;
        for (const void* part : parts) {
            // The kind decides how the untyped part is read, so both lists need the same order and
            // length. A kind that is neither line nor arc leaves the geometry unfilled.
            s[i].kind = *k++;
            if (s[i].kind == G2D_SEGMENT_LINE) {
                s[i].geometry.line = *static_cast<const g2d_line_record*>(part);
            } else if (s[i].kind == G2D_SEGMENT_ARC) {
                s[i].geometry.arc = *static_cast<const g2d_arc_record*>(part);
            }
            // The head gets 1 and the rest 3; the copying test relies on both.
            s[i].orientation = i == 0 ? 1 : 3;
            if (i > 0) {
                s[i - 1].next = &s[i];
                s[i].previous = &s[i - 1];
            }
            // Numbers from 100 upwards let a copied segment be matched with its source: the second
            // one carries 101.
            s[i].source_number_1 = 100 + i;
            ++i;
        }
    }
};

TEST_F(G2d_elements, ContourPickDistances)
{
    const g2d_line_record bottom = line_record(P(0, 0), P(10, 0));
    const g2d_line_record top = line_record(P(10, 2), P(0, 2));
    // Runs from (10, 0) round to (10, 2), joining the end of the bottom line to the start of the
    // top one.
    const g2d_arc_record right = arc_record(P(10, 1), 1, -90, 90);
    const Chain chain({&bottom, &right, &top}, {G2D_SEGMENT_LINE, G2D_SEGMENT_ARC, G2D_SEGMENT_LINE});
    std::uint8_t found = 0;
    EXPECT_NEAR(g2d_contour_distance(P(5, 0.5), chain.s, 3, &found), 0.5, 1e-12);
    EXPECT_EQ(found, G2D_OK);
    // Midway: both lines at 1, the first in chain order wins (same value).
    EXPECT_NEAR(g2d_contour_distance(P(5, 1), chain.s, 3, &found), 1, 1e-12);
    // The point is 1.5 from the arc's centre and the radius is 1, which leaves 0.5.
    EXPECT_NEAR(g2d_contour_distance(P(11.5, 1), chain.s, 3, &found), 0.5, 1e-12);
    // Farther than the start distance: not found, the start distance back.
    EXPECT_EQ(g2d_contour_distance(P(5, 30), chain.s, 3, &found), 3);
    EXPECT_EQ(found, 0);
    // A segment of another kind is skipped in world units and counts as
    // 1e11 in pixels.
    Chain odd({&bottom}, {7});
    EXPECT_EQ(g2d_contour_distance(P(5, 0), odd.s, 3, &found), 3);
    EXPECT_EQ(found, 0);
    // Pixel (32, 12) is device (5, 0), right on the line this segment was given. Its kind makes it
    // count as far away, so the start distance comes back.
    EXPECT_EQ(g2d_contour_screen_distance(32, 12, odd.s, 3, &found), 3);
    EXPECT_EQ(found, 0);
    // Pixels: the bottom line is pixel row 12, x from 12 to 52.
    EXPECT_NEAR(g2d_contour_screen_distance(30, 14, chain.s, 5, &found), 2 * (1 + 10 * 0.001 / 10000), 1e-9);
    EXPECT_EQ(found, G2D_OK);
}

// ---- Extents, rectangles, intersections -------------------------------------
TEST_F(G2d_elements, ArcExtentsFromATable)
{
    struct Case {
        double from, to;
        // The order is x high, x low, y high, y low, unlike the rectangles, which put the low
        // value first.
        g2d_box box;
    };
    const double c10 = std::cos(10 * G2D_PI / 180);
    const double s10 = std::sin(10 * G2D_PI / 180);
    // An extreme reaches the full radius only if the arc passes that axis. 350 to 10 crosses 0
    // degrees, so x goes up to 1; 10 to 350 crosses the other three and stops at cos 10 on the
    // right. The last row is a tiny sweep that must not be taken for a full turn.
    const Case cases[] = {
        {0, 90, {1, 0, 1, 0}},
        {350, 10, {1, c10, s10, -s10}},
        {10, 350, {c10, -1, 1, -1}},
        {10, 0, {1, -1, 1, -1}},
        {45, 135, {std::sqrt(0.5), -std::sqrt(0.5), 1, std::sqrt(0.5)}},
        {100, 260, {std::cos(100 * G2D_PI / 180), -1, std::sin(100 * G2D_PI / 180), -std::sin(100 * G2D_PI / 180)}},
        {30, 30.0000001, {std::cos(G2D_PI / 6), std::cos(G2D_PI / 6), 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        const g2d_arc_record a = arc_record(P(0, 0), 1, c.from, c.to);
        g2d_box box;
        g2d_arc_extent(true, a.centre, a.radius, a.start, a.end, &box);
        EXPECT_NEAR(box.x_max, c.box.x_max, 1e-6) << c.from << " " << c.to;
        EXPECT_NEAR(box.x_min, c.box.x_min, 1e-6) << c.from << " " << c.to;
        EXPECT_NEAR(box.y_max, c.box.y_max, 1e-6) << c.from << " " << c.to;
        EXPECT_NEAR(box.y_min, c.box.y_min, 1e-6) << c.from << " " << c.to;
    }
    // Coinciding ends: sweep 0, the single point; a full circle's box.
    g2d_box box;
    g2d_arc_extent(true, P(3, 4), 2, P(5, 4), P(5, 4), &box);
    EXPECT_EQ(box.x_max, 5);
    EXPECT_EQ(box.x_min, 5);
    g2d_arc_extent(false, P(3, 4), 2, P(5, 4), P(5, 4), &box);
    EXPECT_EQ(box.x_min, 1);
    EXPECT_EQ(box.y_max, 6);
    // The structure carries a pointer to the box, so the result arrives in the local variable
    // above.
    g2d_arc_data data{P(0, 0), 1, P(1, 0), P(0, 1), &box};
    g2d_arc_extent_of(&data);
    EXPECT_NEAR(box.y_max, 1, 1e-12);
    // The limits equal the arc's own box, and touching counts as inside. With 0.9 as the upper x
    // limit the start at x = 1 sticks out.
    EXPECT_TRUE(g2d_arc_extent_in_box(P(0, 0), 1, P(1, 0), P(0, 1), 0, 1, 0, 1));
    EXPECT_FALSE(g2d_arc_extent_in_box(P(0, 0), 1, P(1, 0), P(0, 1), 0, 0.9, 0, 1));
}

TEST_F(G2d_elements, RectangleTestsInTheRecordsWorld)
{
    const Test_world scaled{100, 100, 0, 2, false};
    const world_record* w = as_world(&scaled);
    // World (0..10) is device 100..120.
    const double rectangle[4] = {100, 120, 100, 120};
    // The end (10, 10) falls exactly on the corner (120, 120) and still counts as inside; 10.5
    // becomes 121 and does not.
    const g2d_line_record inside = line_record(P(0, 0), P(10, 10), 1, w);
    const g2d_line_record outside = line_record(P(0, 0), P(10, 10.5), 1, w);
    // Both points are well inside, but an unbounded line runs on past any rectangle.
    const g2d_line_record unbounded = line_record(P(1, 1), P(2, 2), 0, w);
    EXPECT_TRUE(g2d_line_in_rectangle(rectangle, &inside));
    EXPECT_FALSE(g2d_line_in_rectangle(rectangle, &outside));
    EXPECT_FALSE(g2d_line_in_rectangle(rectangle, &unbounded));
    // Radius 5 about (5, 5) spans exactly 0 to 10; radius 5.5 reaches from -0.5 to 10.5.
    const g2d_arc_record circle = arc_record(P(5, 5), 5, 0, 0, w);
    const g2d_arc_record big = arc_record(P(5, 5), 5.5, 0, 0, w);
    EXPECT_TRUE(g2d_arc_in_rectangle(rectangle, &circle));
    EXPECT_FALSE(g2d_arc_in_rectangle(rectangle, &big));
    std::uint8_t flag = 0;
    const Chain both({&inside, &circle}, {G2D_SEGMENT_LINE, G2D_SEGMENT_ARC});
    EXPECT_TRUE(g2d_contour_in_rectangle(rectangle, both.s, &flag));
    EXPECT_EQ(flag, G2D_OK);
    // One segment outside is enough to refuse the whole contour.
    const Chain one_out({&inside, &big}, {G2D_SEGMENT_LINE, G2D_SEGMENT_ARC});
    EXPECT_FALSE(g2d_contour_in_rectangle(rectangle, one_out.s, &flag));
}

TEST_F(G2d_elements, LineRecordIntersectionsAndPickSides)
{
    Mes_print_capture quiet;
    struct Case {
        g2d_line_record l1, l2;
        std::uint8_t ok;
        int error;
        g2d_point at;
    };
    // Making one line unbounded does not excuse the other: (20, 1) to (20, 5) stops short of y =
    // 0, while (20, -1) to (20, 5) crosses it. The row with x = 10.00005 overshoots by 5e-5, which
    // is 5e-6 as a fraction of the length 10. Parallel lines and coinciding lines give different
    // errors.
    const Case cases[] = {
        {line_record(P(0, 0), P(10, 0)), line_record(P(5, -5), P(5, 5)), G2D_OK, 0, P(5, 0)},
        // Crossing only on the extensions, then with one unbounded.
        {line_record(P(0, 0), P(10, 0)), line_record(P(20, -5), P(20, 5)), 0, G2D_ERROR_NO_INTERSECTION, P(0, 0)},
        {line_record(P(0, 0), P(10, 0), 0), line_record(P(20, 1), P(20, 5)), 0, G2D_ERROR_NO_INTERSECTION, P(0, 0)},
        {line_record(P(0, 0), P(10, 0), 0), line_record(P(20, -1), P(20, 5)), G2D_OK, 0, P(20, 0)},
        // Within the 1e-5 margin of the end.
        {line_record(P(0, 0), P(10, 0)), line_record(P(10.00005, -5), P(10.00005, 5)), G2D_OK, 0, P(10.00005, 0)},
        {line_record(P(0, 0), P(10, 0), 0), line_record(P(3, 0), P(4, 0), 0), 0, G2D_ERROR_SAME_LINE, P(0, 0)},
        {line_record(P(0, 0), P(10, 0), 0), line_record(P(3, 1), P(4, 1), 0), 0, G2D_ERROR_NO_INTERSECTION, P(0, 0)},
    };
    for (const Case& c : cases) {
        std::uint8_t ok = 0;
        // A point that is no expected result, to show that a failed call leaves out untouched.
        g2d_point out = P(-1, -1);
        g2d_line_intersection(&c.l1, &c.l2, &ok, &out);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(g2d_take_pending_error(), c.error);
        if (ok != 0) {
            EXPECT_NEAR(out.x, c.at.x, 1e-12);
            EXPECT_NEAR(out.y, c.at.y, 1e-12);
        } else {
            EXPECT_EQ(out.x, -1);
        }
    }

    // Picks in device coordinates of a world moved to device (100, 0).
    const Test_world moved{100, 0, 0, 1, false};
    const world_record* w = as_world(&moved);
    const g2d_line_record horizontal = line_record(P(0, 0), P(10, 0), 1, w);
    const g2d_line_record unbounded = line_record(P(5, -1), P(5, 1), 0, w);
    std::uint8_t s1 = 9;
    std::uint8_t s2 = 9;
    // A side is 1 when the pick lies from the crossing towards the line's end, 0 towards its
    // start. The lines cross at world (5, 0); the picks are at world (8, 1), beyond it, and (0,
    // -300), before it on the vertical line.
    g2d_lines_pick_sides(&horizontal, &unbounded, P(108, 1), P(100, -300), &s1, &s2);
    EXPECT_EQ(s1, 1);
    EXPECT_EQ(s2, 0);
    g2d_lines_pick_sides(&horizontal, &unbounded, P(101, 1), P(104, 300), &s1, &s2);
    EXPECT_EQ(s1, 0);
    EXPECT_EQ(s2, 1);
    // The caller's unbounded record is not re-centred.
    EXPECT_EQ(unbounded.start.y, -1);
    const g2d_line_record parallel = line_record(P(0, 1), P(10, 1), 1, w);
    // Parallel lines have no crossing to take sides from, and 255 marks that in both results.
    g2d_lines_pick_sides(&horizontal, &parallel, P(108, 1), P(100, -300), &s1, &s2);
    EXPECT_EQ(s1, 255);
    EXPECT_EQ(s2, 255);

    struct Recentre {
        g2d_line_record line;
        g2d_point start, end;
        double length;
    };
    // The level and upright lines keep their own y or x and reach 1000 to each side of the given
    // point: 7 - 1000 = -993 and 7 + 1000 = 1007. In the slanted row the ends are (7, 5) minus and
    // plus (3, 4), so the length is 10.
    const Recentre recentres[] = {
        {line_record(P(0, 3), P(1, 3), 0), P(-993, 3), P(1007, 3), 2000},
        {line_record(P(3, 0), P(3, 1), 0), P(3, -995), P(3, 1005), 2000},
        {line_record(P(0, 0), P(3, 4), 0), P(4, 1), P(10, 9), 10},
    };
    // Taken by value, because the call rewrites the record and the table is constant.
    for (Recentre r : recentres) {
        g2d_line_recentre(&r.line, 7, 5);
        EXPECT_EQ(r.line.start.x, r.start.x);
        EXPECT_EQ(r.line.start.y, r.start.y);
        EXPECT_EQ(r.line.end.x, r.end.x);
        EXPECT_EQ(r.line.end.y, r.end.y);
        EXPECT_EQ(r.line.line.length, r.length);
    }
}

// ---- Transformation and mirroring -------------------------------------------
TEST_F(G2d_elements, PointTransformationsInTheirStepOrder)
{
    const Test_world plain;
    const Test_world turned{0, 0, G2D_HALF_PI, 1, true};
    const Test_world almost{0, 0, 1e-11, 1, true};
    struct Case {
        const char* what;
        g2d_transform t;
        g2d_point p;
        g2d_point expected;
    };
    // Sets just the switches; the values each step needs are filled in by index below, so moving a
    // row means changing those indices too.
    auto make = [](std::uint8_t translate, std::uint8_t rotate, std::uint8_t mline, std::uint8_t mpoint) {
        g2d_transform t;
        t.translate = translate;
        t.rotate = rotate;
        t.mirror_line = mline;
        t.mirror_point = mpoint;
        return t;
    };
    Case cases[] = {
        {"translate then rotate 90", make(1, 1, 0, 0), P(1, 0), P(0, 11)},
        {"mirror at x = 5", make(0, 0, 1, 0), P(7, 3), P(3, 3)},
        {"mirror at a slanted line", make(0, 0, 1, 0), P(3, 1), P(1, 3)},
        {"point mirror through (1, 1)", make(0, 0, 0, 1), P(3, 2), P(-1, 0)},
        {"world rotation into a turned world", make(0, 0, 0, 0), P(2, 0), P(0, 2)},
        {"world angles closer than 1e-10", make(0, 0, 0, 0), P(2, 0), P(2, 0)},
        {"all steps", make(1, 1, 1, 1), P(1, 2), P(0, 0)},
    };
    // (1, 0) + (10, 0) = (11, 0), then a quarter turn gives (0, 11). Turning first would end at
    // (10, 1).
    cases[0].t.shift = P(10, 0);
    cases[0].t.sin = 1;
    cases[0].t.cos = 0;
    cases[1].t.mirror_a = P(5, -1);
    cases[1].t.mirror_b = P(5, 9);
    cases[2].t.mirror_a = P(0, 0);
    cases[2].t.mirror_b = P(2, 2);
    // The point mirror needs only mirror_a: 2 * (1, 1) - (3, 2) = (-1, 0).
    cases[3].t.mirror_a = P(1, 1);
    cases[4].t.source_world = as_world(&plain);
    cases[4].t.target_world = as_world(&turned);
    cases[5].t.source_world = as_world(&plain);
    cases[5].t.target_world = as_world(&almost);
    // (1, 2) + (1, 0) = (2, 2); mirrored at y = 0: (2, -2); through (1, 0):
    // (0, 2); turned by 90 degrees about (1, 1): (0, 0). In another order
    // the steps end elsewhere.
    g2d_transform& all = cases[6].t;
    all.shift = P(1, 0);
    // mirror_a serves twice here, as one end of the mirror line and as the centre of the point
    // mirror.
    all.mirror_a = P(1, 0);
    all.mirror_b = P(5, 0);
    all.centre = P(1, 1);
    all.sin = 1;
    all.cos = 0;
    for (const Case& c : cases) {
        g2d_point p = c.p;
        // The steps work in the plane, so z has to come through unchanged.
        p.z = 3.5;
        g2d_point out;
        g2d_transform_point(p, &c.t, &out);
        EXPECT_NEAR(out.x, c.expected.x, 1e-12) << c.what;
        EXPECT_NEAR(out.y, c.expected.y, 1e-12) << c.what;
        EXPECT_EQ(out.z, 3.5) << c.what;
    }
    g2d_point value;
    // This form also writes the given world into the result, whatever the transform names as its
    // target.
    g2d_transform_point_value(P(1, 0), &cases[0].t, as_world(&turned), &value);
    EXPECT_EQ(value.world, as_world(&turned));
}

TEST_F(G2d_elements, ABatchOfPointsGivesTheBitsOfSinglePoints)
{
    const Test_world plain;
    const Test_world turned{0, 0, 0.3, 1, true};
    // An upright, a level and two slanted mirror lines, so that a shortcut for one direction would
    // be compared as well.
    const g2d_point mirror_ends[][2] = {
        {P(5, -1), P(5, 9)}, {P(-1, 2), P(7, 2)}, {P(0, 1), P(2, 4)}, {P(0, 0), P(-3, 1)}};
    g2d_point points[64];
    for (int i = 0; i < 64; ++i) {
        points[i] = P(std::sin(i * 1.7) * 100, std::cos(i * 0.9) * 37);
        // z and spare carry the index, so a point that is lost or put in the wrong place shows up.
        points[i].z = i;
        points[i].spare = static_cast<std::uint32_t>(i);
    }
    // Five bits cover every mix of the four steps and the world rotation, each tried with all four
    // mirror lines.
    for (int flags = 0; flags < 32; ++flags) {
        for (const auto& ends : mirror_ends) {
            g2d_transform t;
            t.translate = flags & 1;
            // The masks give 2, 4 and 8 as well as 1, so a switch must count as on for any value
            // but zero.
            t.rotate = flags & 2;
            t.mirror_line = flags & 4;
            t.mirror_point = flags & 8;
            t.source_world = as_world(&plain);
            t.target_world = (flags & 16) != 0 ? as_world(&turned) : as_world(&plain);
            t.shift = P(3.25, -7.5);
            t.centre = P(1.5, -2);
            t.mirror_a = ends[0];
            t.mirror_b = ends[1];
            t.sin = std::sin(0.7);
            t.cos = std::cos(0.7);
            g2d_point batch[64];
            g2d_transform_points(points, batch, 64, &t);
            // Source and destination are one array here; a batch that read a point again after
            // writing it would differ.
            g2d_point in_place[64];
            std::copy(points, points + 64, in_place);
            g2d_transform_points(in_place, in_place, 64, &t);
            for (int i = 0; i < 64; ++i) {
                g2d_point one;
                g2d_transform_point(points[i], &t, &one);
                // The bytes of x and y are compared, not their values, so a last-digit difference
                // or a zero of the other sign fails. Batch and single form must therefore do the
                // same arithmetic in the same order. This relies on y following x directly in the
                // point.
                EXPECT_EQ(std::memcmp(&batch[i].x, &one.x, 2 * sizeof(double)), 0) << flags << " " << i;
                EXPECT_EQ(std::memcmp(&in_place[i].x, &one.x, 2 * sizeof(double)), 0) << flags << " " << i;
                EXPECT_EQ(batch[i].z, points[i].z);
                EXPECT_EQ(batch[i].spare, points[i].spare);
            }
        }
    }
}

TEST_F(G2d_elements, LineAndArcRecordsTransformedAndMirrored)
{
    g2d_transform mirror;
    mirror.mirror_line = 1;
    mirror.mirror_a = P(5, -1);
    mirror.mirror_b = P(5, 9);
    const Test_world target;
    mirror.target_world = as_world(&target);

    // An arc from 0 to 90 degrees about (7, 0) becomes one about (3, 0)
    // from 90 to 180 degrees, still counter-clockwise from start to end.
    const g2d_arc_record arc = arc_record(P(7, 0), 1, 0, 90);
    g2d_arc_record out;
    // x becomes 10 - x: the start (8, 0) goes to (2, 0) and the end (7, 1) to (3, 1). A reflection
    // reverses the turning sense, so the two are exchanged and the new start is (3, 1).
    g2d_transform_arc(&arc, &mirror, as_world(&target), &out);
    EXPECT_NEAR(out.centre.x, 3, 1e-12);
    EXPECT_NEAR(out.start.x, 3, 1e-12);
    EXPECT_NEAR(out.start.y, 1, 1e-12);
    EXPECT_NEAR(out.end.x, 2, 1e-12);
    EXPECT_NEAR(out.end.y, 0, 1e-12);
    EXPECT_EQ(out.world, as_world(&target));
    EXPECT_EQ(out.radius, 1);
    const g2d_line_record mirror_line = line_record(P(5, -1), P(5, 9));
    g2d_arc_record mirrored;
    g2d_mirror_arc(&arc, &mirror_line, &mirrored);
    EXPECT_NEAR(mirrored.start.x, out.start.x, 1e-12);
    EXPECT_NEAR(mirrored.end.y, out.end.y, 1e-12);
    // Mirroring about a line record names no target, so the arc stays in its own world.
    EXPECT_EQ(mirrored.world, arc.world);

    // Point mirroring keeps the ends; a full circle only moves its centre.
    g2d_transform through;
    through.mirror_point = 1;
    through.mirror_a = P(7, 0);
    // Point mirroring is a half turn and keeps the turning sense: start (8, 0) goes to (6, 0) and
    // end (7, 1) to (7, -1), without an exchange.
    g2d_transform_arc(&arc, &through, nullptr, &out);
    EXPECT_NEAR(out.start.x, 6, 1e-12);
    EXPECT_NEAR(out.end.y, -1, 1e-12);
    g2d_arc_record circle = arc_record(P(7, 0), 1, 0, 0);
    // A start far off the circle shows that the ends of a full circle are passed on as they are.
    circle.start = P(123, 456);
    g2d_transform_arc(&circle, &mirror, nullptr, &out);
    EXPECT_NEAR(out.centre.x, 3, 1e-12);
    EXPECT_EQ(out.start.x, 123);

    // A line record gets its normal form and class again.
    const g2d_line_record line = line_record(P(6, 0), P(8, 3));
    g2d_line_record moved;
    std::uint8_t ok = G2D_OK;
    g2d_transform_line(&line, &mirror, as_world(&target), &moved, &ok);
    EXPECT_EQ(ok, G2D_OK);
    EXPECT_NEAR(moved.start.x, 4, 1e-12);
    EXPECT_NEAR(moved.end.x, 2, 1e-12);
    g2d_line expected;
    g2d_line_from_points(moved.start, moved.end, &expected);
    // Exact equality is possible because the same function, given the moved ends, produces both
    // normal forms.
    EXPECT_EQ(moved.line.a, expected.a);
    EXPECT_EQ(moved.line.c, expected.c);
    g2d_line_record flat;
    const g2d_line_record level = line_record(P(6, 1), P(8, 1));
    g2d_mirror_line(&level, &mirror_line, &flat, &ok);
    EXPECT_EQ(flat.direction_class, 1);
    EXPECT_NEAR(flat.start.x, 4, 1e-12);

    // Coinciding ends after the transformation clear ok.
    const g2d_line_record dot = line_record(P(1, 1), P(1, 1 + 1e-12));
    // Set again so that the clearing can only come from this call.
    ok = G2D_OK;
    g2d_transform_line(&dot, &mirror, nullptr, &moved, &ok);
    EXPECT_EQ(ok, 0);
}

TEST_F(G2d_elements, ContourChainsCopiedFromThePool)
{
    // The segments of all three copies below come from this pool and are released together at the
    // end; the heads must not be used after that.
    v3_pool* pool = pool_init(true, 4, 4, static_cast<std::int32_t>(sizeof(g2d_segment)));
    const g2d_line_record l1 = line_record(P(0, 0), P(10, 0));
    const g2d_arc_record a = arc_record(P(10, 1), 1, -90, 90);
    const g2d_line_record dot = line_record(P(10, 2), P(10, 2 + 1e-12));
    const g2d_line_record l2 = line_record(P(10, 2), P(0, 2));
    Chain chain({&l1, &a, &l2}, {G2D_SEGMENT_LINE, G2D_SEGMENT_ARC, G2D_SEGMENT_LINE});
    // An orientation of 4 makes the change to 3 visible, and junction and mark get values that
    // show whether they were carried over.
    chain.s[1].orientation = 4;
    chain.s[1].junction = 6;
    chain.s[1].mark = 2;

    g2d_transform mirror;
    mirror.mirror_line = 1;
    mirror.mirror_a = P(0, -1);
    mirror.mirror_b = P(0, 1);
    g2d_segment* head = nullptr;
    std::uint8_t ok = G2D_OK;
    g2d_transform_contour(chain.s, &mirror, &head, pool, &ok);
    ASSERT_EQ(ok, G2D_OK);
    ASSERT_NE(head, nullptr);
    const g2d_segment* second = head->next;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->next, nullptr);
    EXPECT_EQ(second->next->next, nullptr);
    EXPECT_EQ(head->previous, nullptr);
    EXPECT_EQ(second->previous, head);
    EXPECT_EQ(head->orientation, 1);
    // The mirrored arc has its ends exchanged, so its orientation changes from 4 to 3 and the
    // contour is still walked the same way. The line keeps its ends and its 1.
    EXPECT_EQ(second->orientation, 3);
    EXPECT_EQ(second->junction, 6);
    EXPECT_EQ(second->mark, 2);
    EXPECT_EQ(second->source_number_1, 101);
    EXPECT_NEAR(head->geometry.line.end.x, -10, 1e-12);
    EXPECT_NEAR(second->geometry.arc.centre.x, -10, 1e-12);
    // The source arc ends at (10, 2), and after the exchange that end, mirrored, is the start.
    EXPECT_NEAR(second->geometry.arc.start.y, 2, 1e-12);
    // The source is unchanged.
    EXPECT_EQ(chain.s[0].geometry.line.end.x, 10);

    // Mirrored about a line record: arc orientations swap alike.
    const g2d_line_record axis = line_record(P(0, -1), P(0, 1));
    g2d_segment* mirrored = nullptr;
    g2d_mirror_contour(chain.s, &axis, &mirrored, pool, &ok);
    ASSERT_EQ(ok, G2D_OK);
    EXPECT_EQ(mirrored->next->orientation, 3);
    EXPECT_NEAR(mirrored->next->geometry.arc.end.y, 0, 1e-12);

    // A line that collapses stops the copy after it, linked so far.
    Chain broken({&l1, &dot, &l2}, {G2D_SEGMENT_LINE, G2D_SEGMENT_LINE, G2D_SEGMENT_LINE});
    g2d_segment* partial = nullptr;
    g2d_transform_contour(broken.s, &mirror, &partial, pool, &ok);
    EXPECT_EQ(ok, 0);
    // Even on failure the head is handed out: it leads to the first line and the collapsed one,
    // and the third is not copied.
    ASSERT_NE(partial, nullptr);
    ASSERT_NE(partial->next, nullptr);
    EXPECT_EQ(partial->next->next, nullptr);
    pool_free_pool(&pool, true);
}

} // namespace
