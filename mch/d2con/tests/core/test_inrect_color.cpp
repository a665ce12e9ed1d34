// Colour in a rectangle: the rectangle selection of the dialog collects
// only the colourable types, the chosen group takes the colour, and the
// colour table's first colour stands for the special colour 0.

#include "obj_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "basic_core/o_user.h"
#include "basic_core/v_user_rec.h"
#include "basic_records/v_color.h"
#include "basic_records/v_group_rec.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "runtime/zor_rgb_list.h"
#include "basic_schema/basic_nodes_objects.h"

#include <gtest/gtest.h>

namespace {

// The point lands in whatever basket is active at the call, so a test that wants it inside a user
// object switches the active basket first.
Zor_object* point_at(double x, double y)
{
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

// One object for each of the four record types whose stored colour the first test reads back.
struct Model {
    Zor_object* point;
    Zor_object* line;
    Zor_object* circle;
    Zor_object* vector;
};

// The types are registered before the first object is made. The points that the line, circle and
// vector are built on are not handed out, so colouring the members never names them directly.
Model small_model()
{
    obj_register();
    Model m{};
    m.point = point_at(5, 5);
    m.line = d2con_create_with_2par(&n_d2con_line_pointpoint, nullptr, 0, &n_d2con_line_pointpoint_p1, point_at(0, 1),
                                    &n_d2con_line_pointpoint_p2, point_at(2, 1), false, false, true);
    m.circle = d2con_create_with_2par(&n_d2con_circle_centerradiu, nullptr, 0, &n_d2con_circle_centerradiu_p,
                                      point_at(1, 1), &n_d2con_circle_centerradiu_r, obj_length(2), false, false, true);
    m.vector = d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
                                      point_at(0, 0), &n_d2con_vector_pointpoint_p2, point_at(3, 4), false, false, true);
    return m;
}

// Colours the objects with the colour word; the action's success.
bool colour(std::initializer_list<Zor_object*> objects, uint32_t word)
{
    // Builds the two parameter values on the spot and runs the action once, without a dialog.
    Basic_color c;
    c.data = word;
    Basic_group_rec group;
    for (Zor_object* o : objects)
        group.store_object(o);
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_inrect_color, {{&n_d2con_inrect_color_color, &c}, {&n_d2con_inrect_color_elem_list, &group}}, {});
    // An action that cannot be created counts as a failure, just like a run that fails.
    if (a == nullptr)
        return false;
    // It starts as true, so the answer is false only if the run itself cleared it.
    zor_boolean ok = true;
    a->EXECUTE(ok);
    return ok;
}

// Both cases run on the same objects, the plain colour first. The second case therefore has to
// overwrite a different stored word, and a run that changed nothing would show.
TEST(D2conInrectColor, TheGroupTakesTheColourWhereItsObjectsAnswerAndTheFirstTableColourIsSpecialColourZero)
{
    const Model m = small_model();
    ASSERT_NE(m.line, nullptr);
    ASSERT_NE(m.circle, nullptr);
    ASSERT_NE(m.vector, nullptr);
    uint32_t first = 0;
    ASSERT_TRUE(col_get_color_by_number(0, &first));
    // Masking clears the top byte, and the exclusive or flips bits in each of the three lower
    // ones, so this word differs from the first table colour whatever that is: 0x000000 gives
    // 0x102030, 0xFFFFFF gives 0xEFDFCF.
    const uint32_t other = (first & 0x00FFFFFFu) ^ 0x00102030u;
    struct Case {
        uint32_t given;
        uint32_t stored;
    };
    // An ordinary colour is stored as given. The table's first colour is stored as 0x01000000
    // instead: the top byte is 1 and the lower 24 bits hold the number 0.
    for (const Case& c : {Case{other, other}, Case{first & 0x00FFFFFFu, 0x01000000u}}) {
        ASSERT_TRUE(colour({m.point, m.line, m.circle, m.vector}, c.given));
        EXPECT_EQ(zor_record_of<D2con_point>(m.point)->color, c.stored);
        EXPECT_EQ(zor_record_of<D2con_line>(m.line)->color, c.stored);
        EXPECT_EQ(zor_record_of<D2con_circle>(m.circle)->color, c.stored);
        EXPECT_EQ(zor_record_of<D2con_vector>(m.vector)->color, c.stored);
    }
}

// Points and lines answer the colour request both ways: asked for their
// colour, they give the one they took.
TEST(D2conInrectColor, PointsAndLinesGiveBackTheColourTheyTook)
{
    const Model m = small_model();
    ASSERT_NE(m.line, nullptr);
    for (Zor_object* o : {m.point, m.line}) {
        // The action's node carries the request to set, the node of its colour parameter the
        // request to read. The second event starts at 0, so the value compared below must have
        // come from the object.
        D2con_color_event set{0x00123456u};
        EXPECT_TRUE(o->handle_node_event(&n_d2con_inrect_color, &set));
        D2con_color_event read{0};
        EXPECT_TRUE(o->handle_node_event(&n_d2con_inrect_color_color, &read));
        EXPECT_EQ(read.color, 0x00123456u);
    }
}

// An instance of a user-defined type takes the colour, and so do the user
// objects nested in it, however deep; other objects of its content are
// left to their own colour.
TEST(D2conInrectColor, AUserInstanceTakesTheColourWithTheUserObjectsNestedInIt)
{
    obj_register();
    // Each further user object is created in the content basket of the one before, which gives
    // three levels: outer, inner, deepest.
    auto* outer = static_cast<Basic_user*>(dbm_create_object(dbm_get_active_basket(), &n_basic_user));
    ASSERT_NE(outer, nullptr);
    outer->close(false, true);
    auto* inner = static_cast<Basic_user*>(dbm_create_object(outer->content(), &n_basic_user));
    ASSERT_NE(inner, nullptr);
    inner->close(false, true);
    auto* deepest = static_cast<Basic_user*>(dbm_create_object(inner->content(), &n_basic_user));
    ASSERT_NE(deepest, nullptr);
    deepest->close(false, true);
    // A neighbour of the outer object in the same basket, left out of the group to show that the
    // colour does not spread sideways.
    auto* beside = static_cast<Basic_user*>(dbm_create_object(dbm_get_active_basket(), &n_basic_user));
    beside->close(false, true);
    Zor_basket_rec* active = dbm_get_active_basket();
    // Switched only while the point is made, so that it becomes content of the outer object, then
    // put back.
    dbm_set_active_basket(outer->content());
    Zor_object* point = point_at(1, 1);
    dbm_set_active_basket(active);
    ASSERT_EQ(point->get_basket(), outer->content());
    // Read before the run, so that the check at the end needs no assumption about a new point's
    // colour.
    const uint32_t point_before = zor_record_of<D2con_point>(point)->color;
    // Only the outer object is in the group; the inner ones can get the colour only through it.
    ASSERT_TRUE(colour({outer}, 0x00405060u));
    EXPECT_EQ(outer->content()->colour, 0x00405060u);
    EXPECT_EQ(inner->content()->colour, 0x00405060u);
    EXPECT_EQ(deepest->content()->colour, 0x00405060u);
    EXPECT_EQ(beside->content()->colour, Basic_user_rec::undefined_colour);
    EXPECT_EQ(zor_record_of<D2con_point>(point)->color, point_before);
}

// The same parameter is prepared twice, first for no reason and then for the dialog, so the list
// of types is seen to come from the dialog's call alone.
TEST(D2conInrectColor, TheDialogsRectangleCollectsOnlyTheColourableTypes)
{
    obj_register();
    Zor_action* a = d2con_create_action_with_branches(&n_d2con_inrect_color, {}, {});
    ASSERT_NE(a, nullptr);
    Zor_par* list = a->find_par(&n_d2con_inrect_color_elem_list);
    ASSERT_NE(list, nullptr);
    // Outside the dialog the types stay as they are.
    list->PRE_ACTION(a, &dbm_no_reason);
    zor_boolean found = false;
    // A missing value and a value of another type both end as null here, which the assertion below
    // catches, so the flag needs no check.
    auto* group = dynamic_cast<Basic_group_rec*>(a->select_value_par(&n_d2con_inrect_color_elem_list, found));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->get_allowed_types(), nullptr);
    list->PRE_ACTION(a, &dbm_pre_or_post_for_dialog);
    // Fetched again, so that the checks do not depend on the call having kept the same group
    // record.
    group = dynamic_cast<Basic_group_rec*>(a->select_value_par(&n_d2con_inrect_color_elem_list, found));
    ASSERT_NE(group, nullptr);
    for (zor_node_rec* type : d2con_colourable_types())
        EXPECT_TRUE(dbm_node_in_nodelist(type, group->get_allowed_types(), false)) << type->name;
    // A point does take the colour when it is put in the group directly, as the first test shows;
    // it is only the dialog's rectangle that leaves it out.
    EXPECT_FALSE(dbm_node_in_nodelist(&n_d2con_point, group->get_allowed_types(), false));
}

}  // namespace
