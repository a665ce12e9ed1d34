// The contour and plane objects in the test's process: their records on
// the module's own line objects, their length, box and fill properties.

#include "obj_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_schema/d2con_nodes_menus.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "basic_records/v_color.h"
#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_create.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Registers the module's classes before creating the object, so a test that runs alone in its
// process can use this too. The expectation records a failure but does not stop the test, so null
// can come back, and a test that goes on to use the object asserts on it first.
template <class T>
T* new_object(zor_node_rec* type)
{
    obj_register();
    auto* object = dynamic_cast<T*>(dbm_create_object(dbm_get_active_basket(), type));
    EXPECT_NE(object, nullptr) << type->name;
    return object;
}

// The four sides of the rectangle from (x, y), w wide and h high, counter-
// clockwise, as line objects of the first world.
std::vector<Zor_object*> rectangle(double x, double y, double w, double h)
{
    obj_register();
    // All corners hang on the origin of the first world, which is why a contour of these sides is
    // expected to belong to that world.
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    std::vector<Zor_object*> corners = {d2con_create_point_relative(o, x, y, false),
                                        d2con_create_point_relative(o, x + w, y, false),
                                        d2con_create_point_relative(o, x + w, y + h, false),
                                        d2con_create_point_relative(o, x, y + h, false)};
    std::vector<Zor_object*> sides;
    // The modulo closes the ring: for i = 3 the side runs from corner 3 back to corner 0. With (1,
    // 2, 10, 20) the sides run (1 2) to (11 2), (11 2) to (11 22), (11 22) to (1 22) and (1 22) to
    // (1 2).
    for (std::size_t i = 0; i < 4; ++i)
        sides.push_back(d2con_create_line_pointpoint(corners[i], corners[(i + 1) % 4], nullptr, nullptr, nullptr,
                                                     nullptr, nullptr));
    return sides;
}

// The sides as one part, in a scrambled order and with the second reversed
// by the part's flags left to the sorting.
contourpart_rec* part_of(const std::vector<Zor_object*>& sides)
{
    // The part is allocated here and handed over raw: the caller either appends it to a record or
    // releases it.
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    contourelement_rec* last = nullptr;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        auto* e = new contourelement_rec;
        e->link(part, last, sides[i], sides[i]);
        // The flags state that the first side is taken in its own direction and each later one
        // runs on from its predecessor. Nothing is checked here; the order of the vector is taken
        // as it is, and a chain with a gap is refused later by install_parts().
        e->sorted = i == 0 ? contourelement_rec::first_normal : contourelement_rec::further_forward;
        last = e;
    }
    return part;
}
}  // namespace

TEST(D2conContourObjects, ARectangleContourIsClosedAndTellsItsLengthAndBox)
{
    const std::vector<Zor_object*> sides = rectangle(1, 2, 10, 20);
    for (Zor_object* s : sides)
        ASSERT_NE(s, nullptr);
    auto* contour = new_object<D2con_contour>(&n_d2con_contour);
    ASSERT_NE(contour, nullptr);
    D2con_contour_rec& record = *contour->record();
    record.append_part(part_of(sides));
    // The part is appended unsorted and unclosed; the closed flag, world and box are read after
    // this step.
    ASSERT_TRUE(record.install_parts());
    EXPECT_EQ(record.first_part->is_closed, 1);
    EXPECT_EQ(record.first_part->first_element->elem_type(), 5);
    EXPECT_EQ(record.world, d2con_get_first_world());
    double length = 0.0;
    EXPECT_TRUE(contour->handle_node_event(&n_d23bs_iterate_setl, &length));
    // The perimeter: 10 + 20 + 10 + 20. The box below runs from (1 2) to (1 + 10, 2 + 20).
    EXPECT_DOUBLE_EQ(length, 60.0);
    boxing_rec box;
    EXPECT_TRUE(contour->handle_node_event(&n_d2con_contour_rec_box, &box));
    EXPECT_DOUBLE_EQ(box.min.x, 1.0);
    EXPECT_DOUBLE_EQ(box.min.y, 2.0);
    EXPECT_DOUBLE_EQ(box.max.x, 11.0);
    EXPECT_DOUBLE_EQ(box.max.y, 22.0);
    // The level comes with the default properties.
    contour->STATE_CHANGE(default_props_signal);
    Zor_object* level = nullptr;
    EXPECT_TRUE(contour->handle_node_event(&n_d2con_d2, &level));
    EXPECT_EQ(level, d2con_get_zero_length());
    EXPECT_TRUE(contour->IS_PROPERTY_SET(&n_d2con_contour_z));
}

TEST(D2conContourObjects, AnEmptyContourIsZeroLongAndABrokenChainIsNotInstalled)
{
    auto* contour = new_object<D2con_contour>(&n_d2con_contour);
    ASSERT_NE(contour, nullptr);
    // Starting from -1 shows that the handler itself writes the zero for a contour without parts,
    // and does not just leave the variable alone.
    double length = -1.0;
    EXPECT_TRUE(contour->handle_node_event(&n_d23bs_iterate_setl, &length));
    EXPECT_EQ(length, 0.0);
    std::vector<Zor_object*> sides = rectangle(0, 0, 10, 20);
    // Swapping the second and third sides leaves a gap: the first ends at (10 0), while the next
    // now starts at (10 20).
    std::swap(sides[1], sides[2]);
    contour->record()->append_part(part_of(sides));
    // Collecting starts only after the contour is built, so the single message counted below comes
    // from install_parts().
    obj_collect_messages();
    EXPECT_FALSE(contour->record()->install_parts());
    obj_stop_collecting();
    ASSERT_EQ(obj_reported().size(), 1u);
    EXPECT_NE(obj_reported()[0].find("Contour not created"), std::string::npos) << obj_reported()[0];
}

TEST(D2conContourObjects, APlaneKeepsItsFillColourAndStyleAsProperties)
{
    auto* plane = new_object<D2con_plane>(&n_d2con_plane);
    ASSERT_NE(plane, nullptr);
    // A new plane has its level from the default properties.
    EXPECT_TRUE(plane->IS_PROPERTY_SET(&n_d2con_plane_z));
    EXPECT_TRUE(plane->IS_PROPERTY_SET(&n_d2con_plane_fill));
    Basic_color red;
    red.data = 0x00ff0000;
    plane->SET_PROPERTY(&n_d2con_plane_fill_color, &red);
    D23bs_fillstyle_rec cross;
    cross.set_hatch(D23bs_fillstyle_rec::hatch_cross);
    cross.set_hidden(1);
    plane->SET_PROPERTY(&n_d2con_plane_fill, &cross);
    // Fresh objects receive the values, so the comparison goes through the plane's properties and
    // not through the objects that were set.
    Basic_color colour;
    D23bs_fillstyle_rec fill;
    EXPECT_TRUE(plane->GET_PROPERTY(&n_d2con_plane_fill_color, &colour));
    EXPECT_TRUE(plane->GET_PROPERTY(&n_d2con_plane_fill, &fill));
    EXPECT_EQ(colour.data, 0x00ff0000u);
    EXPECT_EQ(fill.get_hatch(), D23bs_fillstyle_rec::hatch_cross);
    EXPECT_TRUE(fill.get_hidden());
    // Changing them needs no new evaluation.
    EXPECT_TRUE(plane->handle_node_event(&n_basic_basic_multi_purpos_no_uneval, &n_d2con_plane_fill));
    // The counter-check: the same event is refused for a node that is not one of the plane's fill
    // properties.
    EXPECT_FALSE(plane->handle_node_event(&n_basic_basic_multi_purpos_no_uneval, &n_d2con_plane));
}

TEST(D2conContourObjects, APlaneOfARectangleWithAHoleNestsAndOrientsItsAreas)
{
    auto* plane = new_object<D2con_plane>(&n_d2con_plane);
    ASSERT_NE(plane, nullptr);
    D2con_plane_rec& record = *plane->record();
    // The hole comes first and both rectangles run counter-clockwise, so neither the nesting nor
    // the opposite orientation of the hole is given by the input.
    for (const auto& sides : {rectangle(2, 2, 4, 4), rectangle(0, 0, 10, 20)}) {
        contourpart_rec* chain = part_of(sides);
        planepart_rec* area = new planepart_rec;
        area->first_element = chain->first_element;
        // The area has taken over the elements. The chain must let go of them before it is
        // released, or both would refer to the same elements.
        chain->first_element = nullptr;
        contourpart_rec::release(chain);
        record.append_planepart(area);
    }
    ASSERT_TRUE(record.install_areas());
    // Two areas went in, but the one from (2 2) to (6 6) now counts as inner to the other, which
    // leaves one at the top.
    ASSERT_EQ(record.count_planeparts(), 1);
    EXPECT_EQ(record.first_planepart->count_inner(), 1);
    EXPECT_EQ(record.first_planepart->orientation, planepart_rec::left);
    EXPECT_EQ(record.first_planepart->first_inner->orientation, planepart_rec::right);
    // The point (8 10) lies in the outer rectangle and, with x beyond 6, outside the hole.
    EXPECT_TRUE(record.first_planepart->contains_point(GDGVector(8, 10, 0)));
    EXPECT_DOUBLE_EQ(record.box.max.y, 20.0);
}

namespace {

// A plane made by a circle's plane construction, and one of its fill
// property parameters holding a value.
struct Edited_plane {
    // The module's classes first: a test may run alone in its process.
    bool registered = (obj_register(), true);
    // Members are initialised in the order of their declaration, so the registration above runs
    // before the action and the plane are made. The constructor then ties the plane to the action,
    // which is how a fill parameter's POST_ACTION on the plane can reach the construction's
    // parameters.
    Zor_action* action = d23bs_create_action(&n_d2con_plane_circle, nullptr, 0, false, true);
    D2con_plane* plane = new_object<D2con_plane>(&n_d2con_plane);
    Edited_plane() { plane->set_is_created_by(action); }
};

// Makes a parameter that stands apart from any action and lets set change its value in place.
// Value is named by the caller, so a lambda without captures converts to the function pointer.
// Null comes back if no parameter could be prepared; otherwise the caller deletes it.
template <class Value>
Zor_par* property_par(zor_node_rec* node, void (*set)(Value&))
{
    Zor_par* par = dbm_prepare_par(node, false, nullptr);
    if (par == nullptr)
        return nullptr;
    Zor_key key;
    if (auto* v = dynamic_cast<Value*>(par->access_value(key)))
        set(*v);
    // Ends the access begun with the same key, also when the value was of another type and set was
    // not called.
    par->update_value(key);
    return par;
}

}  // namespace

TEST(D2conContourObjects, ChoosingAStyleWithoutHatchGivesThePlanesConstructionItsHatchOnce)
{
    Edited_plane e;
    ASSERT_NE(e.action, nullptr);
    Zor_par* fill = property_par<D23bs_fillstyle_rec>(&n_d2con_plane_fill, [](D23bs_fillstyle_rec& f) {
        f.set_hatch(D23bs_fillstyle_rec::hatch_no);
    });
    ASSERT_NE(fill, nullptr);
    // Read from a file nothing is completed.
    fill->POST_ACTION(e.plane, &dbm_pre_or_post_for_file);
    EXPECT_EQ(e.action->select_obj_par(&n_d2con_plane_circle_d), nullptr);
    // The same call for the dialog supplies both missing inputs: a hatch distance of 3.5 and an
    // angle of pi/4, that is 45 degrees.
    fill->POST_ACTION(e.plane, &dbm_pre_or_post_for_dialog);
    Zor_object* d = e.action->select_obj_par(&n_d2con_plane_circle_d);
    Zor_object* a = e.action->select_obj_par(&n_d2con_plane_circle_a);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(d2con_length_value(d), 3.5);
    const D23bs_an_rec* angle = zor_record_of<D23bs_angle>(a);
    ASSERT_NE(angle, nullptr);
    EXPECT_DOUBLE_EQ(angle->get_value(), 0.7853981633974483);
    // A second round must keep the inputs already there: the same objects are expected, not equal
    // new ones.
    fill->POST_ACTION(e.plane, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(e.action->select_obj_par(&n_d2con_plane_circle_d), d);
    EXPECT_EQ(e.action->select_obj_par(&n_d2con_plane_circle_a), a);
    delete fill;
}

TEST(D2conContourObjects, AnEditedPlanesUndefinedFillColourIsShownAsTheHidingBackgroundAndStoredBack)
{
    Edited_plane e;
    ASSERT_NE(e.action, nullptr);
    // Clears the first-execution flag, so that the plane counts as an edited one and not as one
    // being made.
    e.action->set_flag(flag_first_exec, false);
    Zor_par* colour = property_par<Basic_color>(&n_d2con_plane_fill_color, [](Basic_color& c) {
        c.data = plane_rec::undefined_color;
    });
    ASSERT_NE(colour, nullptr);
    // PRE_ACTION replaces the undefined colour in the parameter and in the plane's record alike,
    // and POST_ACTION has to turn both back.
    colour->PRE_ACTION(e.plane, &dbm_pre_or_post_for_dialog);
    const uint32_t background = d2con_hiding_background_color();
    EXPECT_EQ(dynamic_cast<Basic_color*>(colour->get_value())->data, background);
    EXPECT_EQ(e.plane->record()->fill_color, background);
    colour->POST_ACTION(e.plane, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(dynamic_cast<Basic_color*>(colour->get_value())->data, plane_rec::undefined_color);
    EXPECT_EQ(e.plane->record()->fill_color, plane_rec::undefined_color);
    // A real colour stays.
    Zor_key key;
    // Only the background stands for undefined on the way back, so red must come through
    // POST_ACTION unchanged.
    dynamic_cast<Basic_color*>(colour->access_value(key))->data = 0x00ff0000;
    colour->update_value(key);
    colour->POST_ACTION(e.plane, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(dynamic_cast<Basic_color*>(colour->get_value())->data, 0x00ff0000u);
    delete colour;
}
