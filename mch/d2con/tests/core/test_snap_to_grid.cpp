// Grid snapping of picked positions by the viewport options of a view: the
// grid world's origin, its view scale and the grid spacing, and the three
// switches that must all be on.

#include "obj_fixture.h"

#include "d2con_core/d2con_glue.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_snap_to_grid.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "d2con_values/v_vp_options_rec.h"

#include "basic_core/basic_glue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Grid {
    double ox, oy, scale, spacing;
};

// The first world with the grid's origin and scale (restored afterwards),
// and options with all three switches on.
class Snap : public testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        world = dynamic_cast<D2con_world*>(d2con_get_first_world());
        ASSERT_NE(world, nullptr);
        saved = world->record()->origin;
        saved_scale = world->record()->scale;
        options.reset(new_d2con_vp_options_rec());
        options->set_own_world(1);
        options->set_grid_on(1);
        options->set_snap_on(1);
        options->grid_world = world;
    }
    void TearDown() override
    {
        world->record()->origin = saved;
        world->record()->scale = saved_scale;
    }
    void use(const Grid& g)
    {
        world->record()->origin.x = g.ox;
        world->record()->origin.y = g.oy;
        world->record()->scale = g.scale;
        options->grid_distance = g.spacing;
    }
    std::vector<double> snapped(double x, double y)
    {
        double p[2] = {x, y};
        d2con_snap_to_grid_options(options.get(), p);
        return {p[0], p[1]};
    }

    D2con_world* world = nullptr;
    GDGVector saved;
    double saved_scale = 1;
    std::unique_ptr<D2con_vp_options_rec> options;
};

}  // namespace

TEST_F(Snap, APositionGoesToTheNearestGridLineHalfWayAwayFromTheOrigin)
{
    struct Case {
        Grid grid;
        double x, y, sx, sy;
    };
    const std::vector<Case> cases = {
        {{2, 3, 1, 5}, 4.4, 5.4, 2, 3},
        {{2, 3, 1, 5}, 4.5, 5.5, 7, 8},
        {{2, 3, 1, 5}, -0.5, 0.5, -3, -2},
        {{0, 0, 1, 10}, 15, -15, 20, -20},
        {{0, 0, 1, 10}, -4.9, 0, 0, 0},
        {{0, 0, 1, 10}, 4.9, 5.1, 0, 10},
        // The world's view scale changes nothing but the last bits.
        {{2, 3, 4, 5}, 4.5, 5.5, 7, 8},
        {{2, 3, 0.25, 5}, 4.4, 5.4, 2, 3},
    };
    for (const Case& c : cases) {
        use(c.grid);
        const std::vector<double> p = snapped(c.x, c.y);
        EXPECT_NEAR(p[0], c.sx, 1e-9) << c.x << " on a grid of " << c.grid.spacing;
        EXPECT_NEAR(p[1], c.sy, 1e-9) << c.y << " on a grid of " << c.grid.spacing;
    }
}

TEST_F(Snap, WithoutAllThreeSwitchesOrAUsableGridThePointStays)
{
    use({0, 0, 1, 10});
    const auto unchanged = [&](const char* what) { EXPECT_EQ(snapped(14, -6), (std::vector<double>{14, -6})) << what; };
    options->set_grid_on(0);
    unchanged("grid off");
    options->set_grid_on(1);
    options->set_own_world(0);
    unchanged("no own world");
    options->set_own_world(1);
    options->set_snap_on(0);
    unchanged("snap off");
    options->set_snap_on(1);
    EXPECT_EQ(snapped(14, -6), (std::vector<double>{10, -10}));

    options->grid_distance = 0;
    unchanged("spacing 0");
    options->grid_distance = 10;
    options->grid_world = nullptr;
    unchanged("no grid world");
    options->grid_world = world;
    use({0, 0, 1, 1e-12});
    unchanged("more than 2^31 grid steps");
    use({0, 0, 0, 10});
    unchanged("view scale 0");

    // A value of another kind, or none, is not a viewport options record.
    double p[2] = {14, -6};
    const std::unique_ptr<Zor_value> other(new_d2con_sketch_props_rec());
    d2con_snap_to_grid_options(other.get(), p);
    d2con_snap_to_grid_options(nullptr, p);
    EXPECT_EQ(p[0], 14);
    EXPECT_EQ(p[1], -6);
    EXPECT_EQ(d2con_view_options(nullptr), nullptr);
}
