/*
 * Registers the modules in the test's process and builds objects in the active model: lengths,
 * contours, planes, splines, crossings and moves in place. obj_register, which the tests run
 * first, leaves an active model behind; obj_length and obj_straight_spline call it themselves,
 * while the other builders take the active basket as they find it. Builders that compose several
 * objects stop at the first step that fails and answer null or false, and what they made before
 * that stays in the model. Messages go through one shared list and one saved visualiser, so only
 * one collection can be open at a time.
 */
#include "obj_fixture.h"

#include "d2con_core/d2con_register.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_apply_tsf.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_globals.h"
#include "d2con_values/s_plane_parts.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"

#include "d23bs_core/d23bs_register.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "basic_records/v_int.h"

#include "basic_core/basic_register.h"
#include "lavis_core/lavis_register.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_object.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "dbm/zor_application.h"
#include "runtime/mes.h"

void obj_register()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations run, so that a call arriving during them returns at once
    // instead of starting them again.
    done = true;
    basic_module_register();
    d23bs_module_register();
    lavis_module_register();
    d2con_module_register();
    // The applications are initialised after the modules have registered, and the model is made
    // last, so that it finds the module's global objects.
    dbm_init_applications();
    d2con_application()->INIT();
    dbm_first_or_new_model();
}

Zor_object* obj_length(double value)
{
    obj_register();
    return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, value, false, true);
}

Zor_object* obj_closed_contour(const std::vector<Zor_object*>& corners)
{
    auto* contour = dynamic_cast<D2con_contour*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_contour));
    if (contour == nullptr || corners.empty())
        return nullptr;
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    contourelement_rec* last = nullptr;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The index wraps at the end: corners A, B, C give the sides AB, BC and CA.
        Zor_object* side = d2con_create_line_pointpoint(corners[i], corners[(i + 1) % corners.size()], nullptr,
                                                        nullptr, nullptr, nullptr, nullptr);
        if (side == nullptr)
            return nullptr;
        auto* e = new contourelement_rec;
        e->link(part, last, side, side);
        // The first side sets the direction; the later ones run forward because each starts at the
        // corner where the one before ended.
        e->sorted = last == nullptr ? contourelement_rec::first_normal : contourelement_rec::further_forward;
        last = e;
    }
    // The part is complete before it is appended, and the contour is closed and evaluated only
    // once its parts are installed.
    contour->record()->append_part(part);
    if (!contour->record()->install_parts())
        return nullptr;
    contour->close(true, true);
    return contour->eval() ? contour : nullptr;
}

D2con_plane_rec* obj_square_plane(double x0, double y0, double side, bool hidden)
{
    auto* plane = new D2con_plane_rec;
    plane->world = d2con_get_first_world();
    plane->fill_style.set_hidden(hidden ? 1 : 0);
    plane->dist = 2;
    // The corners go round counter-clockwise for a positive side: x0 = 1, y0 = 2, side = 3 gives
    // (1, 2), (4, 2), (4, 5), (1, 5).
    const GDGVector p[4] = {{x0, y0, 0}, {x0 + side, y0, 0}, {x0 + side, y0 + side, 0}, {x0, y0 + side, 0}};
    auto* part = new planepart_rec;
    part->init();
    for (int i = 0; i < 4; ++i) {
        auto* line = dynamic_cast<D2con_line*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_line));
        Zor_key key;
        // The line's record is changed only between access_geo and update_geo, which share the
        // key.
        D2con_line_rec* r = line->access_geo(key);
        r->set_two_points(p[i], p[(i + 1) % 4]);
        r->world = d2con_get_first_world();
        r->style.set_thickness(0.7);
        line->update_geo(key, false);
        auto* e = new contourelement_rec;
        e->el = e->original = line;
        e->sorted = i == 0 ? contourelement_rec::first_normal : contourelement_rec::further_forward;
        part->append_element(e);
    }
    plane->append_planepart(part);
    // Comes after the part is appended, so that the box is worked out with the four lines in
    // place.
    plane->update_box(true);
    return plane;
}

Zor_object* obj_straight_spline(double x1, double y1, double x2, double y2)
{
    obj_register();
    auto* s = dynamic_cast<D2con_spline*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_spline));
    GDGLine l(GDGVector(x1, y1, 0), GDGVector(x2, y2, 0));
    Zor_key key;
    // The cast assigns the curve alone; whatever else the record holds stays as the new object got
    // it.
    static_cast<GDGNurbs&>(*s->access_geo(key)) = GDGNurbs::GDGNurbs_object(gdg_object_of_line(&l));
    s->update_geo(key, false);
    return s;
}

namespace {
// The visualiser to put back. There is room for one, so obj_stop_collecting must run before the
// next obj_collect_messages.
message_visualiser saved_visualiser = nullptr;

void collect(Zor_application*, int number, int, const char* text, const char*)
{
    obj_reported().push_back(std::to_string(number) + " " + text);
}
}  // namespace

std::vector<std::string>& obj_reported()
{
    // Lives to the end of the process: the messages can still be read after the collection stops,
    // until the next one empties the list.
    static std::vector<std::string> messages;
    return messages;
}

void obj_collect_messages()
{
    obj_reported().clear();
    saved_visualiser = mes_set_visualiser(collect);
}

void obj_stop_collecting() { mes_set_visualiser(saved_visualiser); }

// Works in the order the action needs: the vector with its transformation, the star's context, the
// objects, then the closing. `set` is called once, before anything is stored, and `data` is handed
// to it unchanged.
bool obj_manipulate_in_place(const std::vector<Zor_object*>& objects, void (*set)(D2con_copy_rec&, void*),
                             void* data)
{
    Zor_basket_rec* model = dbm_get_active_basket();
    auto* vector = dynamic_cast<D2con_vector*>(dbm_create_object(model, &n_d2con_vector));
    Zor_action* manipulation = dbm_create_pseudo_interactive_action(model, &n_d2con_apply_tsf);
    if (objects.empty() || vector == nullptr || manipulation == nullptr)
        return false;
    // The vector is created directly and not by an action's run, so it is marked valid by hand
    // before it becomes a parameter.
    vector->set_flag(flag_valid, true);
    set(*vector->record(), data);
    if (!manipulation->store_object_par(vector, &n_d2con_apply_tsf_vec))
        return false;
    apply_tsf_star_ctx context;
    auto* star = dynamic_cast<Zor_star*>(manipulation->find_par(&n_d2con_apply_tsf_st));
    if (star == nullptr)
        return false;
    // The context ties the action to its star and must be set up before the loop, which passes it
    // along with each object.
    apply_tsf_star_ctx_init(context, manipulation, star);
    for (Zor_object* object : objects) {
        if (object == nullptr)
            return false;
        inrect_move2_store_pars_in_manip(object, &context);
    }
    if (!manipulation->close(true, false))
        return false;
    // A successful close is not enough: one object that does not count as manipulated makes the
    // answer false.
    for (Zor_object* object : objects)
        if (!object->is_manipulated())
            return false;
    return true;
}

bool obj_turn_in_place(Zor_object* object, double x, double y, double angle)
{
    struct Turn {
        double x, y, angle;
    } turn{x, y, angle};
    // The function pointer allows no captures, so the values travel through `data`. `turn` may
    // live on the stack because the callback runs before this call returns.
    return obj_manipulate_in_place(
        {object},
        [](D2con_copy_rec& r, void* data) {
            const Turn& t = *static_cast<Turn*>(data);
            r.set_rotate(GDGVector(t.x, t.y, 0), nullptr, t.angle);
        },
        &turn);
}

Zor_object* obj_crossing(Zor_object* l1, Zor_object* l2, bool test_elements)
{
    // Static, so that the address given to the action stays valid after the return.
    static Basic_int first;  // selector 0: the first (only) crossing
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_point_intersection,
        {{&n_d2con_point_intersection_test,
          test_elements ? &n_d2con_testelements_test_elements : &n_d2con_testelements_no_test_elements},
         {&n_d2con_point_intersection_s, &first}},
        {{&n_d2con_point_intersection_el1, {&n_d2con_point_intersection_el1_l1, l1}},
         {&n_d2con_point_intersection_el2, {&n_d2con_point_intersection_el2_l2, l2}}});
    return a != nullptr ? d2con_execute_and_get_result(a, false, false) : nullptr;
}
