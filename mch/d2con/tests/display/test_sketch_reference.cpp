// The point a one-position sketch measures its offsets from: the nearest
// acquired point the sketch viewport shows, at any distance, else the
// origin of a world: with the 3D link the first world the viewport shows,
// else the viewport's own world.

#include "../core/pick_fixture.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sketch.h"
#include "d2con_display/s_sketch_plane.h"

#include "d2con_core/s_core_interfaces.h"
#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/s_hooks.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_tree.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

Zor_object* own_world = nullptr;
Zor_object* world_shown_3d = nullptr;

// A 3D viewport of the module this system does not have: only its class.
class Three_d_viewport : public Zor_viewport_window {
public:
    Three_d_viewport()
        : Zor_viewport_window(nullptr, "d3", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300)
    {
    }
    zor_boolean is_a(const char* name) const override
    {
        return std::string(name) == "D3bg_d3bg_3d_viewport" || Zor_viewport_window::is_a(name);
    }
};

// The points that use the world through their "point_origin" action and
// are not deleted.
int origins_of(Zor_object* world)
{
    int n = 0;
    for (Zor_object_par* par : world->get_used_by_list()) {
        Zor_action* a = par != nullptr ? par->get_owner() : nullptr;
        if (a != nullptr && a->get_node() == &n_d2con_point_origin && a->select_result() != nullptr &&
            !a->select_result()->deleted_on())
            ++n;
    }
    return n;
}

class SketchReference : public D2conPickSelectors {
protected:
    void SetUp() override
    {
        D2conPickSelectors::SetUp();
        ASSERT_TRUE(pick_fresh_model());
        own_world_installed_.emplace(&own_, "test");
        shown_3d_installed_.emplace(&shown_3d_, "test");
        settings.references_from_all = false;
    }
    // The viewport's own world and what the 3D module shows are the case's.
    struct Own_world : D2con_values_display_interface {
        Zor_object* viewport_own_world(Zor_viewport_window*) override { return own_world; }
    } own_;
    struct Shown_3d : D2con_3d_view_interface {
        bool world_shown(Zor_object* world, Zor_viewport_window*) override { return world == world_shown_3d; }
    } shown_3d_;
    std::optional<Zor_scoped_interface<D2con_values_display_interface>> own_world_installed_;
    std::optional<Zor_scoped_interface<D2con_3d_view_interface>> shown_3d_installed_;
    void TearDown() override
    {
        shown_3d_installed_.reset();
        own_world_installed_.reset();
        own_world = world_shown_3d = nullptr;
        d2con_3d_link_on() = false;
        D2conPickSelectors::TearDown();
    }
    // Collected afresh, nothing acquired.
    void collect_in(Zor_viewport_window* viewport)
    {
        pickables.reset();
        pickables.collect(dbm_get_active_basket(), settings, false);
        pickables.set_viewport(viewport);
        data.start(radius);
    }
    void acquire(Zor_object* point)
    {
        pickables.acquire_a(point);
        pickables.acquire_b(point);
    }
    // Where the point stands on the drawing, "none" for no point.
    static std::string on_drawing(Zor_object* o)
    {
        const D2con_point_rec* p = zor_record_of<D2con_point>(o);
        double x = 0, y = 0;
        if (p == nullptr || !ske_world_to_view(p->world, p->x, p->y, &x, &y))
            return "none";
        return rounded(x, y);
    }

    const double radius = 0.5;
    ske_sketch_settings settings;
    ske_view_pickables pickables;
    ske_1pos_client_data data{&pickables};
    D2con_d2_viewport vp{nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300};
    Three_d_viewport three_d;
};

// Nothing acquired: the origin of the viewport's own world, which is made
// when the world has none left, once, evaluated, and marked acquired in
// the drawing pass as a point in range would be.
TEST_F(SketchReference, WithoutAnAcquiredPointTheViewportWorldsOriginIsMadeOnceAndTaken)
{
    own_world = shifted_world_at(30, 40);
    ASSERT_NE(own_world, nullptr);
    Zor_object* unacquired = point_at(1, 1);
    d2con_get_world_origin(own_world)->set_deleted();
    ASSERT_EQ(origins_of(own_world), 0);
    collect_in(&vp);
    data.set_position(1, 1);

    Zor_object* ref = data.reference_point();
    ASSERT_NE(ref, nullptr);
    EXPECT_NE(ref, unacquired);
    ASSERT_NE(ref->get_is_created_by(), nullptr);
    EXPECT_EQ(ref->get_is_created_by()->get_node(), &n_d2con_point_origin);
    EXPECT_EQ(ref->get_is_created_by()->select_obj_par(&n_d2con_point_origin_o), own_world);
    EXPECT_EQ(on_drawing(ref), "30.000 40.000");
    EXPECT_TRUE(pickables.is_acquired_a(ref));
    EXPECT_FALSE(pickables.is_acquired_b(ref));

    data.set_draw_pass(false);
    EXPECT_EQ(data.reference_point(), ref);
    EXPECT_TRUE(pickables.is_acquired_b(ref));
    EXPECT_EQ(origins_of(own_world), 1);
}

// With the 3D link on the first world the viewport shows gives the
// origin; a viewport that shows none falls back to its own world. Points
// of worlds the viewport does not show are no reference, however near.
TEST_F(SketchReference, WithThe3DLinkTheFirstShownWorldsOriginStandsInAndUnshownPointsAreSkipped)
{
    own_world = shifted_world_at(30, 40);
    Zor_object* plane = shifted_world_at(-7, 9);
    ASSERT_NE(own_world, nullptr);
    ASSERT_NE(plane, nullptr);
    Zor_object* near = point_at(2, 2);
    Zor_object* first_world_origin = d2con_get_world_origin(d2con_get_first_world());
    struct Case {
        const char* what;
        bool link;
        Zor_viewport_window* viewport;
        Zor_object* shown_3d;
        const char* expected;
    };
    const Case cases[] = {
        {"2D, unlinked: the nearest point", false, &vp, nullptr, "2.000 2.000"},
        {"3D, unlinked: every point is shown", false, &three_d, nullptr, "2.000 2.000"},
        {"3D showing the plane's world", true, &three_d, plane, "-7.000 9.000"},
        {"3D showing no world", true, &three_d, nullptr, "30.000 40.000"},
        {"2D, linked: the point's world is shown", true, &vp, nullptr, "2.000 2.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d2con_3d_link_on() = c.link;
        world_shown_3d = c.shown_3d;
        collect_in(c.viewport);
        acquire(near);
        data.set_position(2, 2);
        EXPECT_EQ(on_drawing(data.reference_point()), c.expected);
    }
    // Linked, a 2D viewport's first shown world is the model's first one,
    // ahead of the viewport's own world; without points at all.
    d2con_3d_link_on() = true;
    near->set_deleted();
    collect_in(&vp);
    EXPECT_EQ(data.reference_point(), first_world_origin);
    EXPECT_EQ(sketch_plane_origin_point(&vp), first_world_origin);
    d2con_3d_link_on() = false;
    EXPECT_EQ(sketch_plane_origin_point(&vp), nullptr);
}

// The nearest acquired point wins at any distance (no capture radius);
// while the state is kept the last reference point stays, wherever the
// pointer goes, and afterwards the nearest is taken again.
TEST_F(SketchReference, TheNearestAcquiredPointWinsAtAnyDistanceAndAKeptStateKeepsTheLast)
{
    Zor_object* far = point_at(1e6, 0);
    Zor_object* farther = point_at(-2e6, 0);
    Zor_object* nearer_unacquired = point_at(10, 0);
    collect_in(&vp);
    acquire(far);
    acquire(farther);
    data.set_position(0, 0);
    EXPECT_EQ(data.reference_point(), far);

    data.keys().keep = true;
    data.set_position(-2e6, 1);
    EXPECT_EQ(data.reference_point(), far);
    data.keys().keep = false;
    EXPECT_EQ(data.reference_point(), farther);
    EXPECT_NE(data.reference_point(), nearer_unacquired);
}

// A state kept before any reference point was found keeps that: no point
// is searched for however near, the feedback offers none and a click
// that needs one fails with the message, making nothing.
TEST_F(SketchReference, AStateKeptBeforeAnyReferencePointHasNoneAndAClickNeedingOneFails)
{
    Zor_object* near = point_at(2, 2);
    collect_in(&vp);
    acquire(near);
    data.set_position(2.5, 2.5);
    data.keys().keep = true;
    EXPECT_EQ(data.reference_point(), nullptr);
    D2con_point_rec would_make;
    EXPECT_FALSE(data.made_point(&would_make));
    const std::size_t before = model_objects_of(&n_d2con_point);
    bool ok = true;
    const std::string printed = obj_printed([&] { EXPECT_EQ(data.create(ok), nullptr); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(printed, " no point to reference found \n ");
    EXPECT_EQ(model_objects_of(&n_d2con_point), before);
}

// The kept reference point is marked as a searched one is: acquired in
// the erasing pass too, so the erasing draws what the drawing drew.
TEST_F(SketchReference, AKeptReferencePointIsStillMarkedInTheErasingPass)
{
    Zor_object* unmarked = point_at(3, 3);
    collect_in(&vp);
    pickables.acquire_a(unmarked);
    data.set_position(3, 3);
    ASSERT_EQ(data.reference_point(), unmarked);
    data.keys().keep = true;
    data.set_draw_pass(false);
    data.set_position(100, 100);
    EXPECT_EQ(data.reference_point(), unmarked);
    EXPECT_TRUE(pickables.is_acquired_b(unmarked));
}

}  // namespace
