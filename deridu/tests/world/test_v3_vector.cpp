// The coordinate layer: conversions in plain, scaled, rotated and mirrored
// worlds, pixel rounding, the fit box, the world record's copies and file
// format, and the frames of the worlds.

#include "v3_geo/g2d_elements.h"
#include "v3_geo/g2d_seams.h"
#include "v3_world/v3_frame.h"
#include "v3_world/v3_vector.h"
#include "v3_world/v3_worldco.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Mapping, graphic area, clip box and current world are shared by the whole process, so each test
// starts from the initial mapping and an 800 x 400 area. Many expected numbers below depend on
// that size. The teardown resets the same state so that nothing a test sets reaches the next one.
class V3Vector : public ::testing::Test {
protected:
    void SetUp() override
    {
        vector_init();
        vector_graphic_area() = {800, 400};
        worldco_clip() = {0, 0, 800, 400};
    }
    void TearDown() override
    {
        vector_init();
        vector_graphic_area() = {};
        worldco_clip() = {};
    }
};

g2d_point point3(double x, double y, double z)
{
    g2d_point p = g2d_make_point(x, y);
    p.z = z;
    return p;
}

// (x, y, z, 1) times a row-vector matrix.
g2d_point apply(const double m[16], g2d_point p)
{
    // The translation sits in elements 12 to 14. The fourth column is not used, so this suits
    // affine matrices only.
    return point3(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                  p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]);
}

// A world of its own: origin (ox, oy) in the base world, device origin
// there, a scale and axes turned by `angle` with factors fx, fy.
world_record make_world(double ox, double oy, double scale, double angle, double fx, double fy)
{
    world_record w;
    w.origin = g2d_make_point(ox, oy);
    w.device_origin = g2d_make_point(ox, oy);
    w.scale = scale;
    // Set even for angle 0; tests that want an unturned world clear it afterwards.
    w.rotated = 1;
    w.angle = angle;
    w.cos_angle = std::cos(angle);
    w.sin_angle = std::sin(angle);
    w.x_factor = fx;
    w.y_factor = fy;
    // These four products repeat what angle and factors already say. A test that changed an angle
    // or factor later would have to compute them again, or the record would contradict itself.
    w.x_cos = fx * w.cos_angle;
    w.y_cos = fy * w.cos_angle;
    w.x_sin = fx * w.sin_angle;
    w.y_sin = fy * w.sin_angle;
    return w;
}

TEST_F(V3Vector, InitialMappingAndBaseWorld)
{
    // The initial mapping has 4 pixels per device unit and starts at -3: pixel 0 is 0 / 4 - 3 =
    // -3, and device 0 is (0 + 3) * 4 = 12.
    EXPECT_EQ(vector_screen_to_device_x(0), -3.0);
    EXPECT_EQ(vector_screen_to_device_y(0), -3.0);
    EXPECT_EQ(vector_device_to_screen_x(0.0), 12.0);
    EXPECT_EQ(vector_device_to_screen_y(0.0), 12.0);
    EXPECT_EQ(vector_pixels_to_world_length(4.0), 1.0);
    EXPECT_EQ(vector_world_length_to_pixels(1.0), 4.0);
    EXPECT_EQ(vector_device_length_to_pixels(2.5), 10.0);
    const world_record& base = vector_base_world();
    EXPECT_EQ(base.cos_angle, 1.0);
    EXPECT_EQ(base.scale, 1.0);
    EXPECT_EQ(base.x_factor, 0.0);
    EXPECT_EQ(base.rotated, 0);
    EXPECT_EQ(base.state_link, nullptr);
    // Starts with nonzero values so that the check on z shows the conversion writes it too. Pixel
    // (20, 4) is (20 / 4 - 3, 4 / 4 - 3) = (2, -2).
    g2d_point p = point3(9, 9, 9);
    vector_screen_to_world(20, 4, &p);
    EXPECT_EQ(p.x, 2.0);
    EXPECT_EQ(p.y, -2.0);
    EXPECT_EQ(p.z, 0.0);
}

TEST_F(V3Vector, ConversionsThroughScaledWorldsGoAndComeBack)
{
    struct Case {
        double ox, oy, scale;  // world
        double zoom, sx, sy;   // mapping
        double wx, wy;         // world point
        double px, py;         // its screen coordinates
    };
    // World to device is origin + (w - origin) * scale, device to screen is (device - start) *
    // zoom. In the second row x = 11 gives 10 + 1 * 2 = 12, then (12 + 3) * 4 = 60. The last row
    // combines large coordinates with a tiny scale, where rounding errors grow.
    const Case cases[] = {
        {0, 0, 1, 4, -3, -3, 0, 0, 12, 12},
        {10, 20, 2, 4, -3, -3, 11, 19, 4 * (10 + 2 + 3), 4 * (20 - 2 + 3)},
        {-5, 5, 0.5, 10, 100, -50, 15, 5, 10 * (-5 + 10 - 100), 10 * (5 + 0 + 50)},
        {1e6, -1e6, 1e-3, 1e3, 1e6, -1e6, 1e6 + 2e3, -1e6, 2e3, 0},
    };
    for (const Case& c : cases) {
        world_record w = make_world(c.ox, c.oy, c.scale, 0.7, 2, -3);  // axes play no part here
        vector_set_state(&w);
        // The mapping takes the start first and the zoom last, the reverse of the order in the
        // table.
        vector_mapping() = {c.sx, c.sy, c.zoom};
        EXPECT_NEAR(vector_world_to_screen_x(c.wx), c.px, 1e-9) << c.ox;
        EXPECT_NEAR(vector_world_to_screen_y(c.wy), c.py, 1e-9) << c.ox;
        g2d_point s;
        vector_world_to_screen(g2d_make_point(c.wx, c.wy), &s);
        EXPECT_EQ(s.z, 0.0);
        const int px = vector_world_to_pixel_x(c.wx);
        const int py = vector_world_to_pixel_y(c.wy);
        EXPECT_EQ(px, static_cast<int>(std::lround(c.px)));
        EXPECT_EQ(py, static_cast<int>(std::lround(c.py)));
        g2d_point back;
        // Going back from whole pixels can return the world point only because every screen
        // coordinate in the table is a whole number. A new row needs the same property.
        vector_screen_to_world(px, py, &back);
        // The tolerance grows with the coordinate: at 1e6 it is 1e-3, since the scale of 1e-3
        // magnifies device rounding a thousandfold.
        EXPECT_NEAR(back.x, c.wx, 1e-9 * std::max(1.0, std::fabs(c.wx))) << c.ox;
        EXPECT_NEAR(back.y, c.wy, 1e-9 * std::max(1.0, std::fabs(c.wy))) << c.ox;
        EXPECT_NEAR(vector_pixels_to_world_length(vector_world_length_to_pixels(3.0)), 3.0, 1e-12);
        // Lengths ignore the origins and depend on zoom times scale, 4 * 2 = 8 pixels per unit in
        // the second row.
        EXPECT_NEAR(vector_world_length_to_pixels(1.0), c.zoom * c.scale, 1e-12);
        g2d_point device;
        vector_device_point_to_world(g2d_make_point(vector_world_to_device_x(c.wx), vector_world_to_device_y(c.wy)),
                                     &device);
        EXPECT_NEAR(device.x, c.wx, 1e-6);
        EXPECT_NEAR(device.y, c.wy, 1e-6);
    }
}

TEST_F(V3Vector, PixelsRoundHalvesAwayAndSaturate)
{
    // With start 0, zoom 1 and the base world, a pixel is just the rounded world coordinate.
    vector_mapping() = {0, 0, 1};
    // Converting a double outside the range of int is undefined in C++, so the limits must be
    // applied before the cast. The lower limit is -2147483647, one above the smallest int, and NaN
    // gives the upper limit.
    const struct {
        double x;
        int pixel;
    } cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {2.49, 2},
                 {-0.4, 0},
                 {3e9, 2147483647},
                 {-3e9, -2147483647},
                 {2147483647.0, 2147483647},
                 {-2147483647.0, -2147483647},
                 {std::numeric_limits<double>::infinity(), 2147483647},
                 {-std::numeric_limits<double>::infinity(), -2147483647},
                 {std::numeric_limits<double>::quiet_NaN(), 2147483647}};
    for (const auto& c : cases) {
        EXPECT_EQ(vector_world_to_pixel_x(c.x), c.pixel) << c.x;
        EXPECT_EQ(vector_world_to_pixel_y(c.x), c.pixel) << c.x;
    }
    double x = 0;
    double y = 0;
    // The clamped variant limits the value but does not round it: -2.25 keeps its fraction.
    vector_screen_point_clamped(g2d_make_point(5e9, -2.25), &x, &y);
    EXPECT_EQ(x, 2147483647.0);
    EXPECT_EQ(y, -2.25);
    const g2d_point pts[] = {g2d_make_point(1.5, -1.5), g2d_make_point(-4e9, 0.2)};
    int xs[2];
    int ys[2];
    // The answer is the number of points converted, and each point is rounded and limited like a
    // single one.
    EXPECT_EQ(vector_screen_points(pts, xs, ys, 2), 2);
    EXPECT_EQ(xs[0], 2);
    EXPECT_EQ(ys[0], -2);
    EXPECT_EQ(xs[1], -2147483647);
    EXPECT_EQ(ys[1], 0);
}

TEST_F(V3Vector, LocalCoordinatesOfRotatedAndMirroredWorlds)
{
    struct Case {
        double angle, fx, fy;
        double u, v;
    };
    // In the second row the axes are turned by a quarter, so (3, 4) becomes (-4, 3) in the parent.
    // The negative factors mirror the y axis.
    const Case cases[] = {
        {0.0, 1, 1, 3, 4},      {G2D_HALF_PI, 1, 1, 3, 4}, {0.5, 2, 2, -1, 7},
        {2.0, 0.5, -0.5, 6, 2}, {G2D_PI, 3, -1, 1, -1},
    };
    for (const Case& c : cases) {
        const world_record w = make_world(0, 0, 1, c.angle, c.fx, c.fy);
        double dx = 0;
        double dy = 0;
        // Yields a difference vector, not a point; the origin is added by the caller, as with q
        // below.
        vector_world_local_to_parent(w, c.u, c.v, &dx, &dy);
        // The vector along the axes: u units of the turned x axis, v of the
        // y axis (mirrored when its factor is negative).
        EXPECT_NEAR(dx, c.fx * c.u * std::cos(c.angle) - c.fy * c.v * std::sin(c.angle), 1e-12);
        EXPECT_NEAR(dy, c.fx * c.u * std::sin(c.angle) + c.fy * c.v * std::cos(c.angle), 1e-12);
        // An origin away from zero shows that the local coordinates are measured from the point
        // passed in, and that the inverse recovers u and v.
        const g2d_point q = g2d_make_point(10, -4);
        double u = 0;
        double v = 0;
        vector_world_local_coordinates(w, g2d_make_point(q.x + dx, q.y + dy), q, &u, &v);
        EXPECT_NEAR(u, c.u, 1e-12) << c.angle;
        EXPECT_NEAR(v, c.v, 1e-12) << c.angle;
    }
    world_record plain = make_world(0, 0, 1, 1.0, 2, 4);
    plain.rotated = 0;  // axis factors alone
    double u = 0;
    double v = 0;
    // The record still holds angle 1.0, but with the flag cleared it must not count: (6 - 2) / 2 =
    // 2 and (8 - 0) / 4 = 2. The way back multiplies, 2 * 2 = 4 and 2 * 4 = 8.
    vector_world_local_coordinates(plain, g2d_make_point(6, 8), g2d_make_point(2, 0), &u, &v);
    EXPECT_EQ(u, 2.0);
    EXPECT_EQ(v, 2.0);
    vector_world_local_to_parent(plain, 2, 2, &u, &v);
    EXPECT_EQ(u, 4.0);
    EXPECT_EQ(v, 8.0);
}

TEST_F(V3Vector, FitBoxAddsMarginAndPadsToTheAreasAspect)
{
    struct Case {
        double x1, y1, x2, y2;  // upper left, lower right
        double qx1, qy1, qx2, qy2;
    };
    // The y axis points up, so the upper left corner has the larger y. The margin is 2 percent of
    // the box's 100 or 400 width and comes on top of the padding. The square grows to 200 x 100
    // and then by 2 on each side, so the result, 204 x 104, is not exactly 2 to 1.
    const Case cases[] = {
        {0, 50, 100, 0, -2, 52, 102, -2},           // 100 x 50 in 800 x 400: margin 2, no padding
        {0, 100, 100, 0, -52, 102, 152, -2},        // square: padded sideways by 50
        {10, 20, 410, 0, 2, 118, 418, -98},         // flat: margin 8, padded up and down by 90
    };
    for (const Case& c : cases) {
        g2d_point q1;
        g2d_point q2;
        ASSERT_TRUE(vector_fit_box(g2d_make_point(c.x1, c.y1), g2d_make_point(c.x2, c.y2), &q1, &q2));
        EXPECT_EQ(q1.x, c.qx1);
        EXPECT_EQ(q1.y, c.qy1);
        EXPECT_EQ(q2.x, c.qx2);
        EXPECT_EQ(q2.y, c.qy2);
    }
    // Preset values show that a refused box leaves both outputs alone.
    g2d_point q1 = point3(7, 7, 7);
    g2d_point q2 = q1;
    // Near 1e12 neighbouring doubles lie about 0.0001 apart, so a box of 0.001 spans only a few of
    // them.
    EXPECT_FALSE(vector_fit_box(g2d_make_point(1e12, 1e12), g2d_make_point(1e12 + 1e-3, 1e12 - 1e-3), &q1, &q2));
    EXPECT_EQ(q1.x, 7.0);
    EXPECT_EQ(q2.z, 7.0);
    EXPECT_FALSE(vector_fit_box(g2d_make_point(0, 50), g2d_make_point(std::numeric_limits<double>::infinity(), 0), &q1,
                                &q2));
    EXPECT_FALSE(vector_fit_box(g2d_make_point(std::nan(""), 50), g2d_make_point(100, 0), &q1, &q2));
    EXPECT_EQ(q1.x, 7.0);
    // An empty graphic area has no aspect to pad to, so even an ordinary box is refused.
    vector_graphic_area() = {};
    EXPECT_FALSE(vector_fit_box(g2d_make_point(0, 50), g2d_make_point(100, 0), &q1, &q2));
}

// The geometry kernel converts through this layer and reads the worlds'
// rotation from their records.
TEST_F(V3Vector, KernelConvertsThroughThisLayer)
{
    world_record w = make_world(4, 4, 2, 0.5, 1, 1);
    const g2d_coordinate_layer* kernel = g2d_coordinates();
    ASSERT_NE(kernel, nullptr);
    // Setting the state through the kernel's function table must change the same current world
    // that the vector functions use.
    kernel->set_state(&w);
    EXPECT_EQ(vector_current_world().scale, 2.0);
    int x = 0;
    int y = 0;
    kernel->screen_point(g2d_make_point(5, 3.5), &x, &y);
    EXPECT_EQ(x, vector_world_to_pixel_x(5));
    EXPECT_EQ(y, vector_world_to_pixel_y(3.5));
    // Both origins are (4, 4), so all four entries go through the same formula: 8 gives (8 - 4) /
    // 2 + 4 = 6 and -2 gives 1.
    const double box[4] = {0, 8, -2, 6};
    double out[4];
    kernel->device_box_to_world(box, out);
    EXPECT_EQ(out[0], 2.0);  // (0 - 4) / 2 + 4
    EXPECT_EQ(out[1], 6.0);
    EXPECT_EQ(out[2], 1.0);
    EXPECT_EQ(out[3], 5.0);
    // 1.5 units times scale 2 times the initial zoom 4.
    EXPECT_EQ(kernel->world_length_to_pixels(1.5), 12.0);

    // A transform from a world turned by 0.5 into an unturned one turns
    // the point back by 0.5.
    world_record plain = make_world(0, 0, 1, 0, 1, 1);
    plain.rotated = 0;
    g2d_transform t;
    t.source_world = &w;
    t.target_world = &plain;
    g2d_point p;
    g2d_transform_point(g2d_make_point(1, 0), &t, &p);
    // The point (1, 0) lands near (0.878, -0.479). The scale 2 of the source world does not change
    // its length.
    EXPECT_NEAR(p.x, std::cos(-0.5), 1e-12);
    EXPECT_NEAR(p.y, std::sin(-0.5), 1e-12);
}

TEST_F(V3Vector, FlipYTurnsWindowRowsIntoScreenRows)
{
    int out[2] = {0, 0};
    EXPECT_EQ(vector_flip_y(5, 0, out), out);
    EXPECT_EQ(out[0], 5);
    // The flip is height - y, not height - 1 - y: row 0 gives 400, and the last row 399 gives 1.
    EXPECT_EQ(out[1], 400);
    vector_flip_y(5, 399, out);
    EXPECT_EQ(out[1], 1);
}

// The whole record is copied, its last field too: a copy of 94 words of
// memory would stop short of the frame.
TEST_F(V3Vector, StatesAreCopiedWhole)
{
    world_record w = make_world(1, 2, 3, 0.25, 1, 1);
    // A different value in each element, so that a shifted or shortened copy is noticed.
    for (int i = 0; i < 16; ++i) {
        w.frame_matrix[i] = 100 + i;
    }
    w.visible_radius = 42;
    w.visible_area.words[3] = 77;
    // The setter returns its argument, not the address of the copy it keeps.
    EXPECT_EQ(vector_set_state(&w), &w);
    const world_record& current = vector_current_world();
    EXPECT_EQ(current.frame_matrix[15], 115.0);
    EXPECT_EQ(current.frame_matrix[0], 100.0);
    EXPECT_EQ(current.visible_radius, 42.0);
    EXPECT_EQ(current.visible_area.words[3], 77);
    EXPECT_EQ(current.y_sin, w.y_sin);
    vector_set_state_2(&w);
    EXPECT_EQ(vector_second_world().frame_matrix[15], 115.0);
    // A null state selects the base world again, with scale 1 and a frame of zeros, and null is
    // returned. `current` above refers to the layer's own record, so it follows such a change.
    EXPECT_EQ(vector_set_state(nullptr), nullptr);
    EXPECT_EQ(vector_current_world().scale, 1.0);
    EXPECT_EQ(vector_current_world().frame_matrix[15], 0.0);
}

TEST_F(V3Vector, RecordFileFormatIs94WordsWithoutThePointer)
{
    world_record w = make_world(1.5, -2, 3, 0.25, 2, -1);
    w.visible_area = {1, 2, 3, 4, {5, 6, 7, 8}};
    w.visible_centre = g2d_make_point(2, 3);
    w.visible_radius = world_unlimited_radius;
    w.reserved[2] = 9;
    world_record other;
    // A real pointer, so that the zero word checked below shows that the link is left out of the
    // file.
    w.state_link = &other;
    for (int i = 0; i < 16; ++i) {
        // Multiples of 0.5 are exact in binary, which allows exact comparison after the round
        // trip.
        w.frame_matrix[i] = i * 0.5;
    }
    Zor_mif_buffer_class buffer;
    ASSERT_TRUE(world_record_write(buffer, w));
    // 94 words of 4 bytes. The frame's 16 doubles take the last 128 bytes, from 248 to 376.
    ASSERT_EQ(buffer.get_used_size(), 376);
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.get_block());
    // Big-endian: origin x = 1.5 is 3F F8 00 .., the flag a word of its own
    // at byte 24, the state link a zero word at byte 244 before the frame.
    EXPECT_EQ(bytes[0], 0x3F);
    EXPECT_EQ(bytes[1], 0xF8);
    // The flag follows the three doubles of the origin. Its 1 stands in the first byte of the
    // word; a big-endian integer would have it in the last, byte 27.
    EXPECT_EQ(bytes[24], 1);
    EXPECT_EQ(bytes[27], 0);
    for (int i = 244; i < 248; ++i) {
        EXPECT_EQ(bytes[i], 0) << i;
    }
    EXPECT_EQ(bytes[248 + 8], 0x3F);  // frame_matrix[1] = 0.5: 3F E0
    EXPECT_EQ(bytes[248 + 9], 0xE0);

    Zor_mif_buffer_class reader(buffer.get_block(), buffer.get_used_size());
    world_record back;
    // The target starts with a link, so the null afterwards shows that reading clears it and does
    // not keep the old pointer.
    back.state_link = &back;
    ASSERT_TRUE(world_record_read(reader, &back));
    EXPECT_EQ(back.state_link, nullptr);
    EXPECT_EQ(back.rotated, 1);
    EXPECT_EQ(back.origin.x, 1.5);
    EXPECT_EQ(back.y_sin, w.y_sin);
    EXPECT_EQ(back.reserved[2], 9.0);
    EXPECT_EQ(back.visible_area.words[2], 7);
    EXPECT_EQ(back.visible_radius, 1e31);
    EXPECT_EQ(back.frame_matrix[15], 7.5);

    // One byte less than a record: the read must fail and leave the target's scale as it was.
    Zor_mif_buffer_class shorter(buffer.get_block(), 375);
    world_record untouched;
    untouched.scale = 5;
    EXPECT_FALSE(world_record_read(shorter, &untouched));
    EXPECT_EQ(untouched.scale, 5.0);
}

TEST_F(V3Vector, FramesFromThreePoints)
{
    double inverse[16];
    double forward[16];
    // The points are the origin, a point on the x axis and one on the side of the y axis. The
    // third may lie askew: (5, 3) still gives the y axis (0, 1, 0), because that axis is made
    // perpendicular to x.
    trform_frame_from_points(point3(0, 0, 0), point3(2, 0, 0), point3(5, 3, 0), inverse, forward);
    for (int i = 0; i < 16; ++i) {
        // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix.
        const double identity = i % 5 == 0 ? 1.0 : 0.0;
        EXPECT_EQ(forward[i], identity) << i;
        EXPECT_EQ(inverse[i], identity) << i;
    }
    // The x axis now points to (0, 1, 0). `inverse` takes outer coordinates into the frame, so (1,
    // 2), one unit along that axis, becomes (1, 0, 0); `forward` has the axes as rows and leads
    // back out.
    trform_frame_from_points(point3(1, 1, 0), point3(1, 2, 0), point3(0, 1, 0), inverse, forward);
    const g2d_point image = apply(inverse, point3(1, 2, 0));
    EXPECT_NEAR(image.x, 1, 1e-15);
    EXPECT_NEAR(image.y, 0, 1e-15);
    EXPECT_NEAR(image.z, 0, 1e-15);
    EXPECT_EQ(forward[4], -1.0);  // y axis (-1, 0, 0)
    EXPECT_EQ(forward[10], 1.0);  // z axis (0, 0, 1)

    // A frame in space: orthonormal rows and the two matrices inverse to
    // each other.
    const g2d_point p0 = point3(1, -2, 3);
    trform_frame_from_points(p0, point3(4, 2, 3), point3(0, 5, 8), inverse, forward);
    for (int r = 0; r < 3; ++r) {
        for (int s = 0; s < 3; ++s) {
            const double dot =
                forward[r * 4] * forward[s * 4] + forward[r * 4 + 1] * forward[s * 4 + 1] + forward[r * 4 + 2] * forward[s * 4 + 2];
            EXPECT_NEAR(dot, r == s ? 1.0 : 0.0, 1e-15) << r << s;
        }
    }
    // Any point off the axes and off the plane will do; it exercises all three rows and the
    // translation of both matrices.
    const g2d_point q = point3(-7, 0.5, 11);
    const g2d_point round_trip = apply(forward, apply(inverse, q));
    EXPECT_NEAR(round_trip.x, q.x, 1e-12);
    EXPECT_NEAR(round_trip.y, q.y, 1e-12);
    EXPECT_NEAR(round_trip.z, q.z, 1e-12);
    const g2d_point origin = apply(inverse, p0);
    EXPECT_NEAR(std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z), 0, 1e-15);

    // A 3-4-5 triangle, so the length is exactly 5.
    g2d_point v = point3(3, 0, 4);
    EXPECT_EQ(vector3_normalize(&v), &v);
    EXPECT_EQ(v.x, 0.6);
    EXPECT_EQ(v.z, 0.8);
    // The second argument minus the third: 1 - 3 = -2 and 3 - 1 = 2.
    vector3_difference(&v, point3(1, 2, 3), point3(3, 2, 1));
    EXPECT_EQ(v.x, -2.0);
    EXPECT_EQ(v.z, 2.0);
}

TEST_F(V3Vector, WorldsOfTheWorldElements)
{
    // A parent world with unit axes, scale 2, origin (10, 0) at device (20, 0).
    world_record parent = make_world(10, 0, 2, 0, 1, 1);
    parent.device_origin = g2d_make_point(20, 0);
    // The constructors find the parent through the `world` pointer of the origin point, so this
    // record must outlive the worlds' use of it.
    world_record parent_state = parent;
    // A copy, not a reference, so that the end of the loop can tell whether building worlds
    // disturbed the current one.
    const world_record before = vector_current_world();

    struct Case {
        g2d_point x_point, y_side;
        double angle, y_factor;
    };
    // The third point only picks the side. From (12, 3) with x to the right, (13, 5) lies on the
    // left and gives factor 1, while (13, 1) lies on the right and gives -1 at the same angle.
    const Case cases[] = {
        {g2d_make_point(15, 3), g2d_make_point(13, 5), 0.0, 1.0},            // y side on the left
        {g2d_make_point(15, 3), g2d_make_point(13, 1), 0.0, -1.0},           // on the right: mirrored
        {g2d_make_point(12, 5), g2d_make_point(11, 5), G2D_HALF_PI, 1.0},   // x axis upwards
    };
    for (const Case& c : cases) {
        g2d_point origin = g2d_make_point(12, 3);
        origin.world = &parent_state;
        world_record w;
        world_record state;
        world_from_three_points(origin, c.x_point, c.y_side, &w, &state);
        EXPECT_EQ(w.rotated, 1);
        EXPECT_NEAR(w.angle, c.angle, 1e-15);
        EXPECT_EQ(w.x_factor, 1.0);
        EXPECT_EQ(w.y_factor, c.y_factor);
        EXPECT_NEAR(w.y_sin, c.y_factor * std::sin(c.angle), 1e-15);
        EXPECT_EQ(w.scale, 2.0);
        EXPECT_EQ(w.device_origin.x, 24.0);  // 20 + (12 - 10) * 2
        // 0 + (3 - 0) * 2, with the parent's origin, device origin and scale.
        EXPECT_EQ(w.device_origin.y, 6.0);
        // The links form a chain from the world to its state and from there to the parent's state.
        EXPECT_EQ(w.state_link, &state);
        EXPECT_EQ(state.state_link, &parent_state);
        EXPECT_EQ(state.frame_matrix[13], w.frame_matrix[13]);
        // The frame takes the x-axis point onto the frame's x axis.
        const g2d_point on_axis = apply(w.frame_matrix, c.x_point);
        // Only direction is checked: the point must lie on the positive x axis of the frame, at
        // whatever distance.
        EXPECT_NEAR(on_axis.y, 0, 1e-12);
        EXPECT_GT(on_axis.x, 0);
        // The visible area is the graphic area seen from this world.
        EXPECT_NEAR(w.visible_area.x1, (-3 - 24) / 2.0 + 12, 1e-12);
        // Row 400 is device 400 / 4 - 3 = 97, which this world sees at (97 - 6) / 2 + 3 = 48.5.
        EXPECT_NEAR(w.visible_area.y2, (400 / 4.0 - 3 - 6) / 2.0 + 3, 1e-12);
        // Half the area is 400 x 200 pixels, thus 100 x 50 device units and 50 x 25 world units;
        // the radius is half the diagonal, about 55.9.
        EXPECT_NEAR(w.visible_radius, std::hypot(100.0 / 2, 50.0 / 2), 1e-9);
        EXPECT_EQ(std::memcmp(&state.visible_area, &w.visible_area, sizeof w.visible_area), 0);
    }
    EXPECT_EQ(vector_current_world().scale, before.scale);
    EXPECT_EQ(vector_current_world().origin.x, before.origin.x);

    g2d_point origin = g2d_make_point(12, 3);
    origin.world = &parent_state;
    world_record w;
    world_record state;
    ASSERT_TRUE(world_from_origin_and_scale(origin, 0.5, &w, &state));
    // The given scale is taken as it is and not multiplied by the parent's 2, while the device
    // origin below still comes from the parent's scale.
    EXPECT_EQ(w.scale, 0.5);
    EXPECT_EQ(w.rotated, 1);
    EXPECT_EQ(w.device_origin.x, 24.0);
    // Unlike a world from three points, the state here ends the chain.
    EXPECT_EQ(state.state_link, nullptr);
    // Column 800 is device 800 / 4 - 3 = 197, and (197 - 24) / 0.5 + 12 = 358.
    EXPECT_NEAR(w.visible_area.x2, (197 - 24) / 0.5 + 12, 1e-9);
    const g2d_point frame_origin = apply(w.frame_matrix, origin);
    EXPECT_NEAR(std::hypot(frame_origin.x, frame_origin.y), 0, 1e-12);
    world_record refused;
    // A scale that is too small, or NaN, is refused, and this value shows that the record is not
    // touched.
    refused.scale = 8;
    EXPECT_FALSE(world_from_origin_and_scale(origin, 0.000009, &refused, &state));
    EXPECT_EQ(refused.scale, 8.0);
    EXPECT_FALSE(world_from_origin_and_scale(origin, std::numeric_limits<double>::quiet_NaN(), &refused, &state));
}

}  // namespace
