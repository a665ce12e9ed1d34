// Contours and planes whose constructions are cut: each is rebuilt on
// simple lines and arcs through points of its own, joined where its
// elements meet, and keeps its shape, its name and its place in the model.

#include "coc_fixture.h"
#include "obj_fixture.h"
#include "pick_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_coc_create.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_cut_request.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_group_rec.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds contours and planes from lines and arcs, cuts them and compares their shape and the
// elements they stand on with what was there before. The fixture makes a new model active for each
// test, and build or contour_of makes the object. Most tests then run the command through cut_all
// and read the new construction back with picked and points_of. Shared corners are checked by
// comparing point objects, not places, since only a shared object keeps two neighbours joined.
// Some tests also move an old input and evaluate again, to show that the result no longer depends
// on it. The last test sends the cut request straight to an arc, without the command.
class D2conCutContour : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        fut_batch = true;
        Zor_object* model = dbm_new_model("m", "", true, false, nullptr, nullptr);
        ASSERT_NE(model, nullptr);
        // cut_all creates its action in the active basket, so the new model's basket has to be
        // made active before a test cuts anything.
        dbm_set_active_basket(model->get_user_rec());
    }
};

// The elements picked in the star of a contour (plane) on construction.
std::vector<Zor_object*> picked(Zor_action* action)
{
    std::vector<Zor_object*> elements;
    // Any action that is not a contour on construction is read as a plane, so the tests check the
    // node of the action themselves.
    zor_node_rec* star_node = action->get_node() == &n_d2con_contour_onconstruc ? &n_d2con_contour_onconstruc_coc
                                                                                : &n_d2con_plane_onconstructi_coc;
    // If the star is missing or of another type, the list stays empty and the size checks of the
    // tests fail. Otherwise the outer loop goes through the sequences and the inner one through
    // their members, and members that hold no object are passed over.
    auto* star = dynamic_cast<Zor_star*>(action->find_par(star_node));
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr; s = s->get_next())
        for (Zor_par* m = static_cast<Zor_sequence*>(s)->first(); m != nullptr; m = m->get_next())
            if (Zor_object* o = m->get_object())
                elements.push_back(o);
    return elements;
}

// The cut of every object of the list, as the command runs it.
bool cut_all(std::initializer_list<Zor_object*> objects)
{
    Zor_action* cut = dupl_create_action(dbm_get_active_basket(), &n_d2con_redefine_cutall);
    if (cut == nullptr)
        return false;
    // The group lives on this stack frame and therefore lasts until close has returned.
    Basic_group_rec list;
    for (Zor_object* o : objects)
        list.store_object(o, false);
    cut->store_object_par(d2con_get_first_world(), &n_d2con_redefine_cutall_w);
    cut->store_value_par(&list, &n_d2con_redefine_cutall_list);
    // Closing the action runs the cut, so both parameters have to be stored before it. Its result
    // is the success of the command.
    return cut->close(true, true);
}

// Each chain has its closed flag at the same index of the second list. For a plane the first chain
// is the outline and the next one a hole.
Zor_object* build(bool contour, const std::vector<std::vector<Coc_entry>>& chains, const std::vector<bool>& closed)
{
    coc_create_contour_plane builder(contour);
    // Only a plane has a hatch. The distance 2 and the angle 0.25 set here are the values the
    // plane test expects to find again after the cut.
    if (!contour) {
        builder.d = obj_length(2.0);
        builder.a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.25, false, true);
    }
    return coc_build(builder, chains, closed);
}

// The end points of a new element line: its two point objects.
std::pair<Zor_object*, Zor_object*> points_of(Zor_object* line)
{
    Zor_action* a = line->get_is_created_by();
    // A line made in any other way gives two nulls. The check for both points in the tests is
    // thereby also a check that the element was rebuilt as a line through two points.
    if (a == nullptr || a->get_node() != &n_d2con_line_pointpoint)
        return {nullptr, nullptr};
    return {a->select_obj_par(&n_d2con_line_pointpoint_p1), a->select_obj_par(&n_d2con_line_pointpoint_p2)};
}

// A contour of the elements as they stand, end to end.
Zor_object* contour_of(std::initializer_list<Zor_object*> lines)
{
    Zor_action* action = d23bs_create_action(&n_d2con_contour_ofelements, nullptr, 0, false, true);
    // A failed action and a missing star both end in null here, so one test covers the two.
    auto* star = action != nullptr ? dynamic_cast<Zor_star*>(action->find_par(&n_d2con_contour_ofelements_coe)) : nullptr;
    if (star == nullptr)
        return nullptr;
    for (Zor_object* line : lines) {
        // Each line needs an alternative of its own in the star. It is appended first and then
        // resolved to the branch for a line, since resolving takes the star as an argument.
        Zor_par* alternative = dbm_prepare_par(&n_d2con_contour_ofelements_coe_coea, false, action);
        star->append_par(alternative);
        Zor_par* chosen = alternative->resolve_in_star(&n_d2con_contour_ofelements_coe_coea_l, star, action);
        if (chosen == nullptr || !chosen->set_object(line))
            return nullptr;
    }
    // The result is asked for only once the action has closed successfully; otherwise the caller
    // gets null.
    return action->close(false, true) ? action->select_result() : nullptr;
}

}  // namespace

// Elements that run against their contour give lines that run with it.
TEST_F(D2conCutContour, AContourOfElementsRunningEitherWayIsRebuiltAlongItsChain)
{
    // The second line runs from (10, 10) down to (10, 0), against the contour, while the other two
    // run with it.
    Zor_object* k = contour_of({line_of(0, 0, 10, 0), line_of(10, 10, 10, 0), line_of(10, 10, 0, 0)});
    ASSERT_NE(k, nullptr);
    // The shape is kept as text before the cut, because the cut changes this same object.
    const std::string shape = coc_shape_of(k);
    ASSERT_EQ(shape, "(0 0)(10 0)(10 10) closed\n");
    ASSERT_TRUE(cut_all({k}));
    ASSERT_NE(k->get_is_created_by(), nullptr);
    EXPECT_EQ(k->get_is_created_by()->get_node(), &n_d2con_contour_onconstruc);
    EXPECT_EQ(coc_shape_of(k), shape);
    const std::vector<Zor_object*> elements = picked(k->get_is_created_by());
    ASSERT_EQ(elements.size(), 3u);
    std::string ends;
    for (Zor_object* e : elements) {
        const auto [p1, p2] = points_of(e);
        ASSERT_TRUE(p1 && p2);
        ends += coc_at(zor_record_of<D2con_point>(p1)->get_point()) + coc_at(zor_record_of<D2con_point>(p2)->get_point());
    }
    // Each pair is one line from start to end. The second now reads (10 0)(10 10), so it has been
    // turned round to run along the chain.
    EXPECT_EQ(ends, "(0 0)(10 0)(10 0)(10 10)(10 10)(0 0)");
    // Equal places are not enough here: the neighbours must hold the very same point object. The
    // second check is the joint that closes the contour, from the last line back to the first.
    EXPECT_EQ(points_of(elements[0]).second, points_of(elements[1]).first);
    EXPECT_EQ(points_of(elements[2]).second, points_of(elements[0]).first);
}

TEST_F(D2conCutContour, AContourIsRebuiltOnJoinedSimpleLinesAndKeepsItsShape)
{
    const std::vector<Zor_object*> sides = coc_square_sides();
    Zor_object *bottom = sides[0], *right = sides[1], *top = sides[2], *left = sides[3];
    Zor_object* first = line_of(20, 0, 30, 0);
    // This line starts below the corner and crosses the first one at (30, 0). The contour uses
    // only the part from there to (30, 12), so the cut has to build a shorter line than the one
    // picked.
    Zor_object* second = line_of(30, -2, 30, 12);
    ASSERT_TRUE(bottom && right && top && left && first && second);
    // An open chain has one entry more than it has elements, because its last entry only marks the
    // end. The shape text lists where each element starts, so (30 12) does not appear in it.
    struct Case {
        const char* what;
        std::vector<Coc_entry> entries;
        bool closed;
        const char* shape;
        std::size_t joints;  // element pairs that share a point object
    } cases[] = {
        {"square",
         {{0, 0, bottom, false}, {10, 0, right, false}, {10, 10, top, false}, {0, 10, left, false}},
         true,
         "(0 0)(10 0)(10 10)(0 10) closed\n",
         4},
        {"square the other way",
         {{0, 0, left, false}, {0, 10, top, false}, {10, 10, right, false}, {10, 0, bottom, false}},
         true,
         "(0 0)(0 10)(10 10)(10 0) closed\n",
         4},
        {"open corner", {{20, 0, first, false}, {30, 0, second, false}, {30, 12, second, true}}, false,
         "(20 0)(30 0) open\n", 1},
    };
    for (const Case& c : cases) {
        Zor_object* k = build(true, {c.entries}, {c.closed});
        ASSERT_NE(k, nullptr) << c.what;
        // The name is given before the cut, so finding it afterwards shows that the object itself
        // was kept and not replaced.
        k->set_name(c.what);
        ASSERT_EQ(coc_shape_of(k), c.shape) << c.what;
        ASSERT_TRUE(cut_all({k})) << c.what;
        Zor_action* now = k->get_is_created_by();
        ASSERT_NE(now, nullptr) << c.what;
        EXPECT_EQ(now->get_node(), &n_d2con_contour_onconstruc) << c.what;
        EXPECT_STREQ(k->get_name(), c.what);
        EXPECT_EQ(coc_shape_of(k), c.shape) << c.what;
        const std::vector<Zor_object*> elements = picked(now);
        // A closed square has four entries and four elements; the open corner has three entries
        // and two elements.
        ASSERT_EQ(elements.size(), c.closed ? c.entries.size() : c.entries.size() - 1) << c.what;
        std::size_t joints = 0;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const auto [p1, p2] = points_of(elements[i]);
            ASSERT_TRUE(p1 && p2) << c.what << " element " << i << " is no line through two points";
            // None of the old lines may be picked again, not even one that already had the right
            // ends.
            for (Zor_object* old : {bottom, right, top, left, first, second})
                EXPECT_NE(elements[i], old) << c.what;
            // The index wraps round, so the last element is also compared with the first. For the
            // square that is the fourth joint. For the open corner it compares the end (30, 12)
            // with the start (20, 0), which are different points, so one joint remains.
            const auto [n1, n2] = points_of(elements[(i + 1) % elements.size()]);
            if (p2 == n1)
                ++joints;
        }
        EXPECT_EQ(joints, c.joints) << c.what;
        // Its old inputs no longer move it.
        Zor_key key;
        // The start of the first picked line is moved by (0, 1), for instance from (0, 0) to (0,
        // 1) for the bottom side. The record is changed between access_geo and update_geo, which
        // share the key.
        D2con_line_rec* moved = dynamic_cast<D2con_line*>(c.entries[0].element)->access_geo(key);
        moved->start = moved->start + GDGVector(0, 1, 0);
        dynamic_cast<D2con_line*>(c.entries[0].element)->update_geo(key, false);
        // The contour has to be marked as not evaluated first, so that eval computes it again from
        // its construction.
        k->uneval(false);
        ASSERT_TRUE(k->eval()) << c.what;
        EXPECT_EQ(coc_shape_of(k), c.shape) << c.what;
        // The move is taken back, because the two square cases use the same four sides and the
        // next case would otherwise start from a bent one.
        moved = dynamic_cast<D2con_line*>(c.entries[0].element)->access_geo(key);
        moved->start = moved->start - GDGVector(0, 1, 0);
        dynamic_cast<D2con_line*>(c.entries[0].element)->update_geo(key, false);
    }
}

TEST_F(D2conCutContour, APlaneIsRebuiltWithItsHoleAndItsHatch)
{
    const std::vector<Zor_object*> sides = coc_square_sides();
    Zor_object *bottom = sides[0], *right = sides[1], *top = sides[2], *left = sides[3];
    const std::vector<Zor_object*> hole = coc_inner_triangle();
    Zor_object *a = hole[0], *b = hole[1], *c = hole[2];
    ASSERT_TRUE(bottom && right && top && left && a && b && c);
    Zor_object* plane =
        build(false,
              {{{0, 0, bottom, false}, {10, 0, right, false}, {10, 10, top, false}, {0, 10, left, false}},
               {{8, 2, a, false}, {2, 2, b, false}, {5, 5, c, false}}},
              {true, true});
    ASSERT_NE(plane, nullptr);
    const std::string shape = coc_shape_of(plane);
    // Without a hole in the original, the comparison after the cut would say nothing about holes,
    // so this is made sure of first.
    ASSERT_NE(shape.find(" hole "), std::string::npos) << shape;
    ASSERT_TRUE(cut_all({plane}));
    Zor_action* now = plane->get_is_created_by();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->get_node(), &n_d2con_plane_onconstructi);
    // Four sides of the square and three of the triangle make seven elements, over both chains
    // together.
    EXPECT_EQ(picked(now).size(), 7u);
    EXPECT_EQ(coc_shape_of(plane), shape);
    // These are the distance and the angle that build gave the plane, so the hatch has been
    // carried over to the new construction.
    EXPECT_DOUBLE_EQ(zor_record_of<D2con_plane>(plane)->dist, 2.0);
    EXPECT_DOUBLE_EQ(zor_record_of<D2con_plane>(plane)->alfa, 0.25);
}

// An arc of a contour is rebuilt through three points of its own, its ends
// the points its neighbours start and end on.
TEST_F(D2conCutContour, AContourOfALineAndAnArcIsRebuiltOnSharedPoints)
{
    Zor_object* line = line_of(0, 0, 10, 0);
    // Counter-clockwise about (5, 0) from (10, 0) to (0, 0) is the upper half of a circle of
    // radius 5. It closes the contour above the line.
    Zor_object* arc = d2con_create_with_pars(&n_d2con_circle_arc2pointsb, nullptr, 0,
                                             {{&n_d2con_circle_arc2pointsb_counter, &n_d2con_counter_counterclock},
                                              {&n_d2con_circle_arc2pointsb_mp, point_at(5, 0)},
                                              {&n_d2con_circle_arc2pointsb_bp, point_at(10, 0)},
                                              {&n_d2con_circle_arc2pointsb_ep, point_at(0, 0)}},
                                             false, false, true);
    ASSERT_TRUE(line && arc);
    Zor_object* k = build(true, {{{0, 0, line, false}, {10, 0, arc, false}}}, {true});
    ASSERT_NE(k, nullptr);
    const std::string shape = coc_shape_of(k);
    // The text shows corners only and would be the same for the lower half. That is why the middle
    // of the arc is compared separately below.
    ASSERT_EQ(shape, "(0 0)(10 0) closed\n");
    // The half of the circle the contour runs along.
    const contourelement_rec* piece = zor_record_of<D2con_contour>(k)->first_part->first_element->nxt;
    ASSERT_NE(piece, nullptr);
    // Half way round the upper half lies (5, 5); the lower half would give (5, -5).
    const std::string middle = coc_at(zor_record_of<D2con_circle>(piece->el)->pm());
    ASSERT_TRUE(cut_all({k}));
    Zor_action* now = k->get_is_created_by();
    ASSERT_NE(now, nullptr);
    ASSERT_EQ(now->get_node(), &n_d2con_contour_onconstruc);
    EXPECT_EQ(coc_shape_of(k), shape);
    const std::vector<Zor_object*> elements = picked(now);
    ASSERT_EQ(elements.size(), 2u);
    const auto [p1, p2] = points_of(elements[0]);
    ASSERT_TRUE(p1 && p2);
    // points_of knows only lines and would give nulls for the arc, so its three points are read
    // from its own action.
    Zor_action* through = elements[1]->get_is_created_by();
    ASSERT_NE(through, nullptr);
    ASSERT_EQ(through->get_node(), &n_d2con_circle_3elements);
    Zor_object* s = through->select_obj_par(&n_d2con_circle_3elements_o1_p);
    Zor_object* m = through->select_obj_par(&n_d2con_circle_3elements_o2_p);
    Zor_object* e = through->select_obj_par(&n_d2con_circle_3elements_o3_p);
    // The arc runs from where the line starts to where it ends.
    EXPECT_EQ(s, p1);
    // The arc must hold the line's own point objects, so that moving one of them moves both
    // elements.
    EXPECT_EQ(e, p2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(coc_at(zor_record_of<D2con_point>(m)->get_point()), middle);
    // The new elements are shown; the points under them are not.
    EXPECT_FALSE(elements[0]->deleted_on());
    EXPECT_FALSE(elements[1]->deleted_on());
    EXPECT_TRUE(m->deleted_on());
    const auto* c = zor_record_of<D2con_circle>(elements[1]);
    ASSERT_NE(c, nullptr);
    // Centre and radius are no inputs of the new construction but follow from the three points:
    // (0, 0), (5, 5) and (10, 0) all lie 5 away from (5, 0).
    EXPECT_EQ(coc_at(c->center), "(5 0)");
    EXPECT_NEAR(c->radius, 5.0, 1e-9);
    // It has to stay a part of the circle; a full circle through the same points would have the
    // same centre and radius.
    EXPECT_TRUE(c->arc);
    // Its old line no longer moves it.
    Zor_key key;
    D2con_line_rec* moved = dynamic_cast<D2con_line*>(line)->access_geo(key);
    moved->start = moved->start + GDGVector(0, 1, 0);
    dynamic_cast<D2con_line*>(line)->update_geo(key, false);
    // The line is changed first and the contour then evaluated anew, so a remaining link to the
    // old line would show in the shape.
    k->uneval(false);
    ASSERT_TRUE(k->eval());
    EXPECT_EQ(coc_shape_of(k), shape);
}

// Given the points of its neighbours, an arc makes only its middle point.
TEST_F(D2conCutContour, AnArcGivenItsEndsMakesOnlyItsMiddlePoint)
{
    // Clockwise about (0, 0) from (0, 4) to (4, 0) is the quarter of radius 4 in the first
    // quadrant.
    Zor_object* arc = d2con_create_with_pars(&n_d2con_circle_arc2pointsb, nullptr, 0,
                                             {{&n_d2con_circle_arc2pointsb_counter, &n_d2con_counter_clockwise},
                                              {&n_d2con_circle_arc2pointsb_mp, point_at(0, 0)},
                                              {&n_d2con_circle_arc2pointsb_bp, point_at(0, 4)},
                                              {&n_d2con_circle_arc2pointsb_ep, point_at(4, 0)}},
                                             false, false, true);
    ASSERT_NE(arc, nullptr);
    const auto* saved = zor_record_of<D2con_circle>(arc);
    ASSERT_NE(saved, nullptr);
    // The ends are taken from the arc's record and not from the points above, so they fit the
    // start and end as the record has them, whichever way it runs.
    Zor_object* start = point_at(saved->start_point().x, saved->start_point().y);
    Zor_object* end = point_at(saved->end_point().x, saved->end_point().y);
    D2con_cir_rec value;
    // The request is given a copy of the geometry, so the arc's own record is not the one handed
    // over. The copy and both groups are locals that outlast the event.
    value.COPY(saved, 0);
    cut_request request(nullptr, d2con_get_first_world());
    Zor_group_rec made, collected;
    request.first_group = &made;
    request.collect = &collected;
    // With both ends given, the arc has no reason to make end points of its own; this is how
    // neighbours in a contour come to share a point.
    request.given_start = start;
    request.given_end = end;
    request.set_value(&value);
    request.mode = cut_mode_redefine;
    // The event goes straight to the arc, so the value, the mode and the groups all have to be in
    // the request before it is sent.
    ASSERT_TRUE(arc->handle_node_event(&n_d2con_redefine_cutall, &request));
    Zor_object* result = request.get_result();
    ASSERT_NE(result, nullptr);
    // The answer is a new arc and not the old one changed in place.
    ASSERT_NE(result, arc);
    Zor_action* through = result->get_is_created_by();
    ASSERT_NE(through, nullptr);
    // The given objects themselves must be used, not copies at the same places.
    EXPECT_EQ(through->select_obj_par(&n_d2con_circle_3elements_o1_p), start);
    EXPECT_EQ(through->select_obj_par(&n_d2con_circle_3elements_o3_p), end);
    Zor_object* m = through->select_obj_par(&n_d2con_circle_3elements_o2_p);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(coc_at(zor_record_of<D2con_point>(m)->get_point()), coc_at(saved->pm()));
    // Apart from the new construction's own effects, the middle point is
    // all the reaction made.
    std::vector<Zor_object*> own;
    // The group of made objects also holds what the new construction produced, such as the arc
    // itself. Those effects are left out, so that only the objects made as its inputs remain.
    for (int i = 0; i < made.count(); ++i) {
        const auto& effects = through->get_effects();
        if (std::find(effects.begin(), effects.end(), made.at(i)) == effects.end())
            own.push_back(made.at(i));
    }
    // An end point made in addition to the given ones would appear in this list beside the middle
    // point.
    EXPECT_EQ(own, std::vector<Zor_object*>{m});
    // The second group receives the middle point alone; the given ends are not put into it.
    ASSERT_EQ(collected.count(), 1);
    EXPECT_EQ(collected.at(0), m);
    const auto* r = zor_record_of<D2con_circle>(result);
    ASSERT_NE(r, nullptr);
    // The middle, near (2.83, 2.83), tells this quarter from the remaining three quarters of the
    // same circle, which have the same ends.
    EXPECT_EQ(coc_at(r->pm()), coc_at(saved->pm()));
}
