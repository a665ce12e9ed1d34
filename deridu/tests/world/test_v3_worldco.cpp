// Visible areas of the worlds and the stored views, over a small drawing
// application of the test's own.

#include "v3_geo/g2d_errors.h"
#include "v3_world/v3_vector.h"
#include "v3_world/v3_worldco.h"

#include "runtime/mes_print.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// An element of the fixture: a world (with or without its state block or
// value), a rectangle, a view list or a sub-model with elements of its own.
struct Fake_element {
    // Decides how worldco_fit_view treats the element: the rectangle type is fitted, the view list
    // type fits everything, and another type such as 69 is handed back.
    int type = 0;
    // When false, world_value returns null, as for an element that carries no world at all.
    bool has_value = true;
    world_record world;
    // The state block that world.state_link points to while with_state is set. It is a separate
    // copy, so a test can check that both records get the visible area.
    world_record state;
    bool with_state = true;
    // Two opposite corners in the order the test gave them; rectangle_corners does not sort them.
    g2d_point corners[2];
    std::vector<Fake_element*> worlds;
    std::vector<Fake_element*> submodels;
};

// v3_element serves here purely as an opaque pointer type. Casting to it and back yields the same
// Fake_element, but nothing may read through the v3_element pointer itself.
v3_element* handle(Fake_element* e) { return reinterpret_cast<v3_element*>(e); }
Fake_element* fake(v3_element* e) { return reinterpret_cast<Fake_element*>(e); }

// Stands between the world code and the fixture: elements are looked up through it, while counters
// and the cleared list record what the code asked the application to do.
class Fake_application : public Worldco_application {
public:
    world_record* world_value(v3_element* e) override
    {
        Fake_element* f = fake(e);
        if (!f->has_value) {
            return nullptr;
        }
        // The link is set on each request, so a test may switch with_state after add_world. It
        // also replaces whatever link was copied between the two records.
        f->world.state_link = f->with_state ? &f->state : nullptr;
        return &f->world;
    }
    void for_each_world(v3_element* model, const std::function<void(v3_element*)>& fn) override
    {
        // Visits the direct worlds of this one model. Worlds inside sub-models are reached when
        // the caller goes through for_each_submodel and asks again.
        for (Fake_element* e : fake(model)->worlds) {
            fn(handle(e));
        }
    }
    void for_each_submodel(v3_element* model, const std::function<void(v3_element*)>& fn) override
    {
        for (Fake_element* e : fake(model)->submodels) {
            fn(handle(e));
        }
    }
    v3_element* current_model() override { return handle(&model); }
    worldco_view_list* view_list(bool create) override
    {
        // A list that exists is handed out unchanged even with create set. Without a list and
        // without create the result is null, which is the case of a drawing with no stored views.
        if (!has_views && create) {
            has_views = true;
            views = worldco_view_list{};
            // The zoom of 4 marks entries the tested code has not written, as the check of zoom[1]
            // in the fit test relies on.
            for (double& z : views.zoom) {
                z = 4.0;
            }
        }
        return has_views ? &views : nullptr;
    }
    void view_list_changed() override { ++view_list_updates; }
    // Keeps the masks in call order, so a test sees both how often bits were cleared and which
    // ones.
    void clear_display_bits(std::uint16_t mask) override { cleared.push_back(mask); }
    void redraw() override { ++redraws; }
    int element_type(v3_element* e) override { return fake(e)->type; }
    bool rectangle_corners(v3_element* e, g2d_point* a, g2d_point* b) override
    {
        *a = fake(e)->corners[0];
        *b = fake(e)->corners[1];
        return true;
    }
    void fit_all() override { ++fits; }
    void pointer(int* x, int* y) override
    {
        *x = pointer_x;
        *y = pointer_y;
    }

    Fake_element model;
    bool has_views = false;
    worldco_view_list views;
    std::vector<std::uint16_t> cleared;
    int redraws = 0;
    int fits = 0;
    int view_list_updates = 0;
    int pointer_x = 0;
    int pointer_y = 0;
};

class V3Worldco : public ::testing::Test {
protected:
    void SetUp() override
    {
        vector_init();
        // The expected zooms and visible areas in the tests are worked out from this size unless a
        // test sets another.
        vector_graphic_area() = {800, 600};
        worldco_set_application(&app);
        worldco_deferred_redraw() = false;
        worldco_active_mask() = 0;
        worldco_mask_copy() = 0;
        // An error left pending by an earlier test is taken away here, so that later checks see
        // what their own test caused.
        g2d_take_pending_error();
    }
    void TearDown() override
    {
        // The application is a member of the fixture and dies with it, so the global pointer to it
        // must go first.
        worldco_set_application(nullptr);
        vector_init();
        vector_graphic_area() = {};
        worldco_clip() = {};
    }
    // A world of the fixture at `origin` with scale `scale`, its axes
    // turned by `angle` (mirrored with `mirrored`); the axes play no part in
    // the conversions.
    Fake_element& add_world(Fake_element& model, g2d_point origin, g2d_point device_origin, double scale,
                            double angle, bool mirrored)
    {
        // The reference stays good while further elements are added, because growing a deque at
        // its end moves no existing element.
        Fake_element& e = elements.emplace_back();
        e.type = 484;
        e.world.origin = origin;
        e.world.device_origin = device_origin;
        e.world.scale = scale;
        e.world.rotated = 1;
        e.world.angle = angle;
        e.world.cos_angle = std::cos(angle);
        e.world.sin_angle = std::sin(angle);
        e.world.x_factor = 1;
        // A mirrored world differs from a plain one just in the sign of its y factor.
        e.world.y_factor = mirrored ? -1 : 1;
        // A marker in the area's words. SelectViewSetsTheMappingMasksAndWorlds looks for it again
        // after the area has been recomputed.
        e.world.visible_area.words[1] = 31;
        // Copied last, when all fields are set. A change made to world after this does not reach
        // the state block.
        e.state = e.world;
        model.worlds.push_back(&e);
        return e;
    }

    Fake_application app;
    std::deque<Fake_element> elements;
};

// The corners come as upper left and lower right, so the stored origin (10, 0) has to be put
// together from the smaller x and the smaller y.
TEST_F(V3Worldco, StoreViewTakesTheRectanglesCornerAndWidth)
{
    worldco_view_list table;
    std::uint8_t status = G2D_OK;
    worldco_store_view(2, g2d_make_point(10, 50), g2d_make_point(210, 0), &table, &status);
    EXPECT_EQ(table.origin[2].x, 10.0);
    EXPECT_EQ(table.origin[2].y, 0.0);
    EXPECT_EQ(table.zoom[2], 4.0);  // 800 pixels over 200 units
    EXPECT_EQ(status, G2D_OK);
    // Too narrow or too flat: ignored without a message.
    worldco_store_view(2, g2d_make_point(10, 50), g2d_make_point(10, 0), &table, &status);
    // The sides differ by 10 in x but by just 1e-11 in y, which counts as flat.
    worldco_store_view(2, g2d_make_point(10, 50), g2d_make_point(20, 50 + 1e-11), &table, &status);
    // The views are numbered 0 to 5, so index 6 is one past the end and must not be written.
    worldco_store_view(6, g2d_make_point(0, 50), g2d_make_point(20, 0), &table, &status);
    EXPECT_EQ(table.origin[2].x, 10.0);
    EXPECT_EQ(table.zoom[2], 4.0);
    EXPECT_EQ(status, G2D_OK);
    EXPECT_EQ(g2d_take_pending_error(), 0);
    // The largest zoom that is taken.
    vector_graphic_area().width = 750;
    // 750 pixels over 0.0625 units give 12000. All these numbers are exact in binary, so the limit
    // itself can be compared with EXPECT_EQ.
    worldco_store_view(1, g2d_make_point(1, 1), g2d_make_point(1.0625, 0), &table, &status);
    EXPECT_EQ(table.zoom[1], 12000.0);
    EXPECT_EQ(status, G2D_OK);
}

// A refused zoom leaves the whole view as it was, its origin too.
TEST_F(V3Worldco, StoreViewRefusesATooLargeZoomBeforeWritingAnything)
{
    // 8000 pixels over the half unit used below ask for a zoom of 16000, above the 12000 that is
    // still taken.
    vector_graphic_area() = {8000, 600};
    worldco_view_list table;
    // Values that the call would not produce, so a partial write of origin or zoom shows up.
    table.origin[4] = g2d_make_point(7, 8);
    table.zoom[4] = 3;
    std::uint8_t status = G2D_OK;
    Mes_print_capture capture;
    worldco_store_view(4, g2d_make_point(100, 100), g2d_make_point(100.5, 99), &table, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g2d_take_pending_error(), 63);
    EXPECT_EQ(table.zoom[4], 3.0);
    EXPECT_EQ(table.origin[4].x, 7.0);
    EXPECT_EQ(table.origin[4].y, 8.0);
}

// One world sits in the model and one in a sub-model, so the expected areas hold only if the
// selection goes down into sub-models.
TEST_F(V3Worldco, SelectViewSetsTheMappingMasksAndWorlds)
{
    Fake_element& top = add_world(app.model, g2d_make_point(0, 0), g2d_make_point(0, 0), 2, 0.3, false);
    Fake_element& sub = elements.emplace_back();
    app.model.submodels.push_back(&sub);
    // Turned and mirrored, yet the expected values below hold neither angle nor sign. A conversion
    // that used the axes would fail here.
    Fake_element& inner = add_world(sub, g2d_make_point(5, 5), g2d_make_point(10, 20), 0.5, 2.0, true);
    app.has_views = true;
    // Each view gets its own origin and zoom, so picking a wrong index cannot pass unnoticed.
    for (int n = 0; n < worldco_view_count; ++n) {
        app.views.origin[n] = g2d_make_point(10.0 * n, -5.0 * n);
        app.views.zoom[n] = 1.0 + n;
    }
    // The bits do not follow the view number evenly: view 0 has 0x0080, view 1 has 0x1000, and
    // from there each next view has half the value, down to 0x0100.
    const std::uint16_t expected[] = {0x0080, 0x1000, 0x0800, 0x0400, 0x0200, 0x0100};
    for (int n = 0; n < worldco_view_count; ++n) {
        app.cleared.clear();
        std::uint8_t status = G2D_OK;
        EXPECT_EQ(worldco_select_view(n, false, &status), expected[n]);
        EXPECT_EQ(worldco_active_mask(), expected[n]);
        EXPECT_EQ(worldco_mask_copy(), expected[n]);
        // With the redraw not deferred and the second argument false the mask is cleared twice.
        // The deferred selection further down clears it once.
        EXPECT_EQ(app.cleared, (std::vector<std::uint16_t>{expected[n], expected[n]}));
        EXPECT_EQ(vector_mapping().origin_x, 10.0 * n);
        EXPECT_EQ(vector_mapping().zoom, 1.0 + n);
        // Both worlds see the graphic area through the new mapping, the
        // inner one's state block too, and the area's words are kept.
        const double zoom = 1.0 + n;
        // For n = 1 the zoom is 2 and the origin (10, -5): the right edge lies at 800 / 2 + 10 =
        // 410 in device units, and the scale of 2 makes that 205.
        EXPECT_NEAR(top.world.visible_area.x2, (800 / zoom + 10.0 * n) / 2, 1e-9);
        EXPECT_NEAR(top.world.visible_area.y1, (-5.0 * n) / 2, 1e-9);
        // Device to world is (device - device origin) / scale + origin. For n = 1 that is (10 -
        // 10) / 0.5 + 5 = 5.
        EXPECT_NEAR(inner.world.visible_area.x1, (10.0 * n - 10) / 0.5 + 5, 1e-9);
        EXPECT_NEAR(inner.state.visible_area.y2, (600 / zoom - 5.0 * n - 20) / 0.5 + 5, 1e-9);
        EXPECT_NEAR(inner.world.visible_centre.x, (inner.world.visible_area.x1 + inner.world.visible_area.x2) / 2,
                    1e-9);
        // The radius is half the screen's diagonal in world units. For n = 1 it is hypot(200, 150)
        // / 0.5 = 500.
        EXPECT_NEAR(inner.state.visible_radius, std::hypot(400 / zoom, 300 / zoom) / 0.5, 1e-9);
        EXPECT_EQ(inner.state.visible_area.words[1], 31);
    }
    EXPECT_EQ(app.redraws, worldco_view_count);

    // Deferred: no redraw; the copy of the mask is kept with keep_mask
    // only after the selection.
    worldco_deferred_redraw() = true;
    app.cleared.clear();
    std::uint8_t status = G2D_OK;
    // Starts from another view's mask, so the last check shows that the copy ends as the mask just
    // selected.
    worldco_mask_copy() = 0x1000;
    EXPECT_EQ(worldco_select_view(3, true, &status), 0x0400);
    EXPECT_EQ(app.redraws, worldco_view_count);
    EXPECT_EQ(app.cleared, std::vector<std::uint16_t>{0x0400});
    EXPECT_EQ(worldco_mask_copy(), 0x0400);
}

TEST_F(V3Worldco, SelectViewWithoutViewListOrStatusChangesNothing)
{
    std::uint8_t status = G2D_OK;
    // A recognisable mapping: the checks at the end find origin 1 and zoom 3 only if neither call
    // touched it.
    vector_mapping() = {1, 2, 3};
    Mes_print_capture capture;
    EXPECT_EQ(worldco_select_view(0, false, &status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g2d_take_pending_error(), 63);
    app.has_views = true;
    app.views.zoom[0] = 50;
    // A view list now exists, so the zero status left by the first call is what stops this one.
    // Otherwise the zoom would become 50.
    worldco_select_view(0, false, &status);  // status still cleared
    EXPECT_EQ(vector_mapping().origin_x, 1.0);
    EXPECT_EQ(vector_mapping().zoom, 3.0);
    EXPECT_EQ(app.redraws, 0);
}

TEST_F(V3Worldco, UpdateWorldsReportsAWorldWithoutStateBlock)
{
    Fake_element& lone = add_world(app.model, g2d_make_point(1, 1), g2d_make_point(0, 0), 1, 0, false);
    lone.with_state = false;
    // This world has no value to update. Its radius of 5 must survive, and the captured text holds
    // no second message for it.
    Fake_element& valueless = add_world(app.model, g2d_make_point(0, 0), g2d_make_point(0, 0), 1, 0, false);
    valueless.has_value = false;
    valueless.world.visible_radius = 5;
    Mes_print_capture capture;
    worldco_reset_visible_areas();
    EXPECT_EQ(capture.text(), "world evadata.r == null");
    // Without its state block the area is taken in the base world.
    EXPECT_EQ(lone.world.visible_area.x1, -3.0);
    EXPECT_EQ(lone.world.visible_area.y2, 600 / 4.0 - 3);
    EXPECT_EQ(valueless.world.visible_radius, 5.0);
    EXPECT_EQ(worldco_clip().width, 800);
    EXPECT_EQ(worldco_clip().height, 600);
}

TEST_F(V3Worldco, FitViewStoresAndSelectsViewZero)
{
    Fake_element rectangle;
    rectangle.type = worldco_rectangle_type;
    rectangle.corners[0] = g2d_make_point(0, 300);
    rectangle.corners[1] = g2d_make_point(400, 0);
    std::uint8_t status = G2D_OK;
    // The result 0 says that the element was dealt with.
    EXPECT_EQ(worldco_fit_view(handle(&rectangle), &status), 0);
    ASSERT_TRUE(app.has_views);
    // Margin 8, the aspect already right: origin (-8, -8), 800 pixels
    // over 416 units.
    EXPECT_EQ(app.views.origin[0].x, -8.0);
    EXPECT_EQ(app.views.origin[0].y, -8.0);
    EXPECT_DOUBLE_EQ(app.views.zoom[0], 800.0 / 416);
    // Still the fill value of the fake's new list, so fitting wrote view 0 and left this one
    // alone.
    EXPECT_EQ(app.views.zoom[1], 4.0);
    EXPECT_EQ(app.view_list_updates, 1);
    EXPECT_DOUBLE_EQ(vector_mapping().zoom, 800.0 / 416);
    EXPECT_EQ(worldco_active_mask(), 0x0080);
    EXPECT_EQ(app.redraws, 1);

    Fake_element views;
    views.type = worldco_view_list_type;
    // Cleared on purpose: unlike worldco_select_view above, the fit of a view list sets the status
    // to G2D_OK itself.
    status = 0;
    EXPECT_EQ(worldco_fit_view(handle(&views), &status), 0);
    EXPECT_EQ(status, G2D_OK);
    EXPECT_EQ(app.fits, 1);
    Fake_element other;
    other.type = 69;
    // A type that cannot be fitted comes back as the result, which lets the caller tell it from
    // the 0 of a handled element.
    EXPECT_EQ(worldco_fit_view(handle(&other), &status), 69);
}

TEST_F(V3Worldco, PointerPositionCountsRowsUpwards)
{
    app.pointer_x = 17;
    app.pointer_y = 0;
    int x = -1;
    int y = -1;
    worldco_pointer_position(&x, &y);
    EXPECT_EQ(x, 17);
    // The row is turned by the full height, 600 - 0 = 600, so the top row gives 600 and not 599.
    EXPECT_EQ(y, 600);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the callers' ASSERTs then catch.
std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The six stored views of a model file's view list (data/six_views.bin),
// read and written back byte for byte.
TEST_F(V3Worldco, ViewListFileFormat)
{
    std::string bytes = read_bytes(std::string(ZOR_TEST_DATA) + "/data/six_views.bin");
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(worldco_view_list_file_bytes));
    Zor_mif_buffer_class reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    worldco_view_list views;
    ASSERT_TRUE(worldco_view_list_read(reader, &views));
    EXPECT_EQ(views.origin[2].x, 120.5);
    EXPECT_EQ(views.origin[2].y, -40.25);
    EXPECT_EQ(views.zoom[3], 12000.0);
    EXPECT_EQ(views.zoom[5], 33.25);
    Zor_mif_buffer_class writer;
    ASSERT_TRUE(worldco_view_list_write(writer, views));
    // Built with an explicit length, because the block may contain zero bytes that would end a
    // plain C string early.
    EXPECT_EQ(std::string(writer.get_block(), static_cast<std::size_t>(writer.get_used_size())), bytes);
    // One byte short must fail as a whole and leave the target list at its initial zero zoom.
    Zor_mif_buffer_class shorter(bytes.data(), worldco_view_list_file_bytes - 1);
    worldco_view_list untouched;
    EXPECT_FALSE(worldco_view_list_read(shorter, &untouched));
    EXPECT_EQ(untouched.zoom[0], 0.0);
}

// Every stored view of that file, in a drawing with a plain, a scaled and
// rotated, and a mirrored world: points of each world go to the screen and
// back, and each world's visible area is the screen seen from it.
TEST_F(V3Worldco, StoredViewsConvertToScreenAndBack)
{
    // The scales 1, 2.5 and 0.01 lie far apart, so an error in applying the scale cannot hide
    // within the tolerances.
    add_world(app.model, g2d_make_point(0, 0), g2d_make_point(0, 0), 1, 0, false);
    add_world(app.model, g2d_make_point(100, -40), g2d_make_point(250, 10), 2.5, 0.8, false);
    add_world(app.model, g2d_make_point(-7, 3), g2d_make_point(-70, 30), 0.01, 2.4, true);
    std::string bytes = read_bytes(std::string(ZOR_TEST_DATA) + "/data/six_views.bin");
    Zor_mif_buffer_class reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    ASSERT_TRUE(worldco_view_list_read(reader, &app.views));
    app.has_views = true;
    const g2d_point points[] = {g2d_make_point(0, 0), g2d_make_point(12.5, -3.25), g2d_make_point(-1e4, 2e4)};
    for (int n = 0; n < worldco_view_count; ++n) {
        std::uint8_t status = G2D_OK;
        worldco_select_view(n, false, &status);
        // Stops the test at once, since without a selected view the conversions below would run on
        // a mapping that is not view n's.
        ASSERT_EQ(status, G2D_OK);
        const double zoom = app.views.zoom[n];
        for (const Fake_element* e : app.model.worlds) {
            // The vector conversions work on the current state, so it has to be switched before
            // each world's points are converted.
            vector_set_state(&e->state);
            // At zoom 12000 and scale 2.5 a pixel is 1/30000 of a world unit.
            const double pixel = 1.0 / (zoom * e->state.scale);  // world units per pixel
            for (const g2d_point& p : points) {
                g2d_point screen;
                vector_world_to_screen(p, &screen);
                // Undoes the view by hand, from pixels to device units with zoom and origin, and
                // leaves just the step from device to world to the library.
                const double back_x = vector_device_to_world_x(screen.x / zoom + app.views.origin[n].x);
                const double back_y = vector_device_to_world_y(screen.y / zoom + app.views.origin[n].y);
                // The tolerance grows with the coordinate and with the pixel size; the added 1
                // keeps it from vanishing for points at zero.
                EXPECT_NEAR(back_x, p.x, 1e-9 * (std::fabs(p.x) + pixel + 1)) << n;
                EXPECT_NEAR(back_y, p.y, 1e-9 * (std::fabs(p.y) + pixel + 1)) << n;
                // Whole pixels are ints, which end at 2147483647, so points farther out are tested
                // in floating point alone.
                if (std::fabs(screen.x) < 2e9 && std::fabs(screen.y) < 2e9) {
                    int px = 0;
                    int py = 0;
                    vector_screen_point(p, &px, &py);
                    g2d_point back;
                    vector_screen_to_world(px, py, &back);
                    // Rounding to a whole pixel moves a point by at most half a pixel, so the way
                    // back may miss by that much. The tiny factor allows for floating point error.
                    EXPECT_LE(std::fabs(back.x - p.x), 0.5 * pixel * (1 + 1e-9)) << n;
                    EXPECT_LE(std::fabs(back.y - p.y), 0.5 * pixel * (1 + 1e-9)) << n;
                }
            }
            EXPECT_NEAR(vector_world_to_screen_x(e->state.visible_area.x1), 0, 1e-6) << n;
            EXPECT_NEAR(vector_world_to_screen_x(e->state.visible_area.x2), 800, 1e-6) << n;
            EXPECT_NEAR(vector_world_to_screen_y(e->state.visible_area.y2), 600, 1e-6) << n;
        }
    }
}

}  // namespace
