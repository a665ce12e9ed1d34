// The ellipse and spline objects in the test's process: their properties
// in their records, the events they answer and those a spline refuses.

#include "obj_fixture.h"

#include "d2con_core/o_ellips.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "d23bs_core/s_create.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

template <class T>
T* new_object(zor_node_rec* type)
{
    obj_register();
    return dynamic_cast<T*>(dbm_create_object(dbm_get_active_basket(), type));
}

// The query of a duplication and the answer byte after it.
struct Duplicate_query {
    int16_t code;
    uint8_t answer;
};

}  // namespace

TEST(D2conCurveObjects, AnEllipsesAxesZAndStyleLiveInItsRecord)
{
    auto* e = new_object<D2con_ellips>(&n_d2con_ellips);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->write_value_on());
    EXPECT_EQ(e->record()->z_object, d2con_get_zero_length());
    Zor_object* z = obj_length(2.0);
    e->SET_PROPERTY(&n_d2con_ellips_z, z);
    Zor_object* read = nullptr;
    EXPECT_TRUE(e->GET_PROPERTY(&n_d2con_ellips_z, read));
    EXPECT_EQ(read, z);

    for (zor_node_rec* field : {&n_d2con_withaxes_with_axes, &n_d2con_withaxes_no_axes, &n_d2con_withaxes_with_axes}) {
        e->SET_PROPERTY(&n_d2con_ellips_axes, field);
        EXPECT_EQ(e->record()->axes, field == &n_d2con_withaxes_with_axes);
        zor_node_rec* got = nullptr;
        EXPECT_TRUE(e->GET_PROPERTY(&n_d2con_ellips_axes, got));
        EXPECT_EQ(got, field);
    }
    const std::string out = obj_printed([&] { e->SET_PROPERTY(&n_d2con_ellips_axes, &n_d2con_withaxes_rep); });
    EXPECT_EQ(out, "axes_set_prop:rep!!!\n");
    EXPECT_TRUE(e->record()->axes);

    for (zor_node_rec* property : {&n_d2con_ellips_z, &n_d2con_ellips_spec, &n_d2con_ellips_axes})
        EXPECT_TRUE(e->handle_node_event(&n_basic_basic_multi_purpos_no_uneval, property)) << property->name;
    EXPECT_FALSE(e->handle_node_event(&n_basic_basic_multi_purpos_no_uneval, &n_d2con_spline_z));
    zor_node_rec* z_node = nullptr;
    EXPECT_TRUE(e->handle_node_event(&n_d2con_d2_multi_purpose_z_prop_node, &z_node));
    EXPECT_EQ(z_node, &n_d2con_ellips_z);
}

TEST(D2conCurveObjects, AnEllipseMadeByItsConstructionTellsItsLength)
{
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* axis = d2con_create_point_relative(o, 4.0, 0.0, false);
    auto* e = dynamic_cast<D2con_ellips*>(d2con_create_with_3par(
        &n_d2con_ellips_pointlength, nullptr, 0, &n_d2con_ellips_pointlength_mp, o, &n_d2con_ellips_pointlength_p_1,
        axis, &n_d2con_ellips_pointlength_as_2, obj_length(2.0), false, false, true));
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->eval());
    EXPECT_EQ(e->record()->maj_radius, 4.0);
    EXPECT_EQ(e->record()->min_radius, 2.0);
    double length = 0.0;
    EXPECT_TRUE(e->handle_node_event(&n_d23bs_iterate_setl, &length));
    // The perimeter of the ellipse of semi-axes 4 and 2.
    EXPECT_NEAR(length, 19.376896, 1e-5);
}

namespace {
Zor_object* par_object(Zor_object* result, zor_node_rec* node)
{
    Zor_par* par = result->get_is_created_by() != nullptr ? result->get_is_created_by()->find_par(node) : nullptr;
    return par != nullptr ? par->get_object() : nullptr;
}

// The quarter of the ellipse of semi-axes 4 and 2 about the origin from pb
// (0, 2) to pe (-4, 0), by its centre, axis point (4, 0) and ends.
struct Arc_by_points {
    D2con_ellips* arc;
    Zor_object* pb;
    Zor_object* pe;
};

Arc_by_points arc_by_points()
{
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* pax = d2con_create_point_relative(o, 4.0, 0.0, false);
    Zor_object* pb = d2con_create_point_relative(o, 0.0, 2.0, false);
    Zor_object* pe = d2con_create_point_relative(o, -4.0, 0.0, false);
    auto* arc = dynamic_cast<D2con_ellips*>(d2con_create_with_4par(
        &n_d2con_ellips_points4, nullptr, 0, &n_d2con_ellips_points4_mp, o, &n_d2con_ellips_points4_pax, pax,
        &n_d2con_ellips_points4_pb, pb, &n_d2con_ellips_points4_pe, pe, false, false, true));
    return {arc, pb, pe};
}

}  // namespace

// An arc cut from an ellipse hides it until the arc is taken back. The
// mirror image of a construction keeps its look: the two ends of the arc
// change places, and a rotation turns the other way.
TEST(D2conCurveObjects, AnArcCutFromAnEllipseGivesItBackAndItsMirrorExchangesItsEnds)
{
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* a = d2con_create_point_relative(o, 4.0, 0.0, false);
    Zor_object* b = d2con_create_point_relative(o, 0.0, 2.0, false);
    Zor_object* full = d2con_create_with_3par(&n_d2con_ellips_pointpoint, nullptr, 0, &n_d2con_ellips_pointpoint_mp,
                                              o, &n_d2con_ellips_pointpoint_p_1, a, &n_d2con_ellips_pointpoint_p_2, b,
                                              false, false, true);
    ASSERT_NE(full, nullptr);
    auto* arc = dynamic_cast<D2con_ellips*>(d2con_create_with_3par(
        &n_d2con_ellips_arc2points, nullptr, 0, &n_d2con_ellips_arc2points_e, full, &n_d2con_ellips_arc2points_p_1, a,
        &n_d2con_ellips_arc2points_p_2, b, false, false, true));
    ASSERT_NE(arc, nullptr);
    // The cut hides its source; taking the cut back shows it again.
    EXPECT_TRUE(full->deleted_on());
    arc->STATE_CHANGE(pre_delete_create_action);
    EXPECT_FALSE(full->deleted_on());
    EXPECT_TRUE(arc->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(par_object(arc, &n_d2con_ellips_arc2points_p_1), b);
    EXPECT_EQ(par_object(arc, &n_d2con_ellips_arc2points_p_2), a);
    EXPECT_TRUE(arc->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(par_object(arc, &n_d2con_ellips_arc2points_p_1), a);
    // A full ellipse by three points has nothing to turn.
    EXPECT_TRUE(full->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(par_object(full, &n_d2con_ellips_pointpoint_p_1), a);

    Zor_object* phi = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.5, false, true);
    auto* turned = dynamic_cast<D2con_ellips*>(d2con_create_with_4par(
        &n_d2con_ellips_angle2lengt, nullptr, 0, &n_d2con_ellips_angle2lengt_mp, o, &n_d2con_ellips_angle2lengt_phi,
        phi, &n_d2con_ellips_angle2lengt_as_1, obj_length(4.0), &n_d2con_ellips_angle2lengt_as_2, obj_length(2.0),
        false, false, true));
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    Zor_object* inverse = par_object(turned, &n_d2con_ellips_angle2lengt_phi);
    ASSERT_NE(inverse, nullptr);
    ASSERT_NE(inverse, phi);
    EXPECT_TRUE(inverse->deleted_on());
    ASSERT_NE(inverse->get_is_created_by(), nullptr);
    EXPECT_EQ(inverse->get_is_created_by()->get_node(), &n_d23bs_angle_inverse);
    EXPECT_EQ(par_object(inverse, &n_d23bs_angle_inverse_a), phi);
}

// The mirror of an arc by its centre, axis point and ends begins where the
// arc ended and ends where it began.
TEST(D2conCurveObjects, TheMirrorOfAnArcByItsEndsBeginsWhereItEnded)
{
    Arc_by_points a = arc_by_points();
    D2con_ellips* arc = a.arc;
    Zor_object* pb = a.pb;
    ASSERT_NE(arc, nullptr);
    ASSERT_TRUE(arc->eval());
    ASSERT_TRUE(arc->record()->arc);
    EXPECT_TRUE(arc->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(par_object(arc, &n_d2con_ellips_points4_pe), pb);
    Zor_object* begin = par_object(arc, &n_d2con_ellips_points4_pb);
    ASSERT_NE(begin, nullptr);
    begin->eval();
    EXPECT_TRUE(dynamic_cast<D2con_point*>(begin)->record()->get_point() == GDGVector(-4, 0, 0));
    ASSERT_TRUE(arc->is_evaluated_stable());
    EXPECT_TRUE(arc->record()->start_point() == GDGVector(-4, 0, 0));
    EXPECT_TRUE(arc->record()->end_point() == GDGVector(0, 2, 0));
}

// When no new begin point evaluates (here the stored end lies far off the
// ellipse, as a record an older evaluation left), the mirror keeps the arc
// on its own points, evaluated again, and says it did not handle it.
TEST(D2conCurveObjects, AMirrorOfAnArcByItsEndsThatNoPointFitsLeavesTheArcAsItWas)
{
    Arc_by_points a = arc_by_points();
    D2con_ellips* arc = a.arc;
    Zor_object* pb = a.pb;
    Zor_object* pe = a.pe;
    ASSERT_NE(arc, nullptr);
    ASSERT_TRUE(arc->eval());
    // The end now at (-1000, 0): every sign combination lies beyond the
    // major axis of the ellipse through (4, 0).
    arc->record()->maj_radius = 1000.0;
    EXPECT_FALSE(arc->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(par_object(arc, &n_d2con_ellips_points4_pb), pb);
    EXPECT_EQ(par_object(arc, &n_d2con_ellips_points4_pe), pe);
    ASSERT_TRUE(arc->is_evaluated_stable());
    EXPECT_DOUBLE_EQ(arc->record()->maj_radius, 4.0);
    EXPECT_TRUE(arc->record()->start_point() == GDGVector(0, 2, 0));
    EXPECT_TRUE(arc->record()->end_point() == GDGVector(-4, 0, 0));
}

TEST(D2conCurveObjects, ASplineHasNoAxesAndRefusesToBeRebuiltByADuplication)
{
    auto* s = new_object<D2con_spline>(&n_d2con_spline);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->record()->z_object, d2con_get_zero_length());
    EXPECT_TRUE(s->IS_PROPERTY_SET(&n_d2con_spline_spec));
    EXPECT_FALSE(s->IS_PROPERTY_SET(&n_d2con_ellips_axes));
    zor_node_rec* field = nullptr;
    EXPECT_FALSE(s->GET_PROPERTY(&n_d2con_ellips_axes, field));
    EXPECT_TRUE(s->handle_node_event(&n_basic_basic_multi_purpos_no_uneval, &n_d2con_spline_spec));
    EXPECT_FALSE(s->handle_node_event(&n_basic_basic_multi_purpos_no_uneval, &n_d2con_ellips_axes));

    Duplicate_query first{1, 7};
    EXPECT_FALSE(s->handle_node_event(&n_basic_basic_multi_purpos_duplicate, &first));
    EXPECT_EQ(first.answer, 0);
    Duplicate_query other{2, 7};
    EXPECT_FALSE(s->handle_node_event(&n_basic_basic_multi_purpos_duplicate, &other));
    EXPECT_EQ(other.answer, 7);
    // The mirror of a construction and the length are no spline's business.
    EXPECT_FALSE(s->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    double length = 0.0;
    EXPECT_FALSE(s->handle_node_event(&n_d23bs_iterate_setl, &length));
}
