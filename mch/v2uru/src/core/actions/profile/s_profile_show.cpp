// The dimensions of a profile made from the show items of its constructions
// (see v2uru_core/s_profile_adjust.h). While a run lasts, the show
// module's standard operations are this file's three routines: the show
// control routine of a construction's parameter then makes a dimension of
// the value instead of drawing its helper lines.

#include "v2uru_core/s_profile_adjust.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_command_records.h"
#include "v2uru_values/v_control_rec.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_show_find.h"
#include "d2con_core/s_show_info.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The side distance of a distance dimension's position.
constexpr double side = 3.5;

enum class Kind { distance, angle, radius };

}  // namespace

// What the three show routines share while a run lasts. V2uru_profile_run owns it from its
// constructor to its destructor; font_used may point into the object itself, so it must not be
// copied.
struct V2uru_profile_run::State {
    Zor_action* action = nullptr;
    Zor_viewport_window* viewport = nullptr;
    V2uru_obj_par_obj_rec* created = nullptr;
    // Cleared by finish_dimension when a dimension cannot be closed; an item that gives no
    // dimension for another reason leaves it as it is.
    bool all_created = true;
    // The parameter being shown.
    Zor_object* object = nullptr;
    Zor_action* construction = nullptr;
    Zor_par* par = nullptr;
    // The objects every dimension of the run shares, made on the first.
    bool shared_made = false;
    Zor_object* pre = nullptr;
    Zor_object* post = nullptr;
    Zor_object* comment = nullptr;
    Zor_object* italic = nullptr;
    Zor_object* mode = nullptr;
    Zor_object* h = nullptr;
    Zor_object* dm = nullptr;
    D23bs_font_rec font;
    D23bs_font_rec* font_used = &font;
    // One record serves all dimensions of the run, so start_dimension sets both arrows again for
    // each.
    V2uru_control_rec control;
    std::array<show_info_op, 4> saved_ops{};
    // The element the item being shown added, if any.
    obj_par_el_rec* added = nullptr;
};

namespace {

// The routines in show_info_default_ops get no argument for the run, so they find it here. One run
// at a time is supported: a constructor overwrites the pointer and a destructor clears it.
V2uru_profile_run* current_run = nullptr;
// The constructions made for the item being shown.
std::vector<Zor_object*>* helpers_made = nullptr;

// Lists the object under the item being shown and hands it back. With helpers_made null, as in
// make_shared, it is not listed.
Zor_object* helper(Zor_object* made)
{
    if (made != nullptr && helpers_made != nullptr)
        helpers_made->push_back(made);
    return made;
}

Zor_object* free_length(double v) { return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, v, false, true); }
// The angle is in radians. Numbers made here and by free_length bypass helper and so are not
// listed for the item.
Zor_object* free_angle(double v) { return d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, v, false, true); }

// A construction of the node with its parameters, made and closed.
Zor_object* make(zor_node_rec* node, std::initializer_list<d2con_par_pair> pairs)
{
    return helper(d2con_create_with_pars(node, nullptr, 0, pairs, false, false, true));
}

Zor_object* model_default(zor_node_rec* node, Zor_basket_rec* model)
{
    Dbm_optional_found found;
    return dbm_optional_set_for_model(node, model, &found) ? found.object : nullptr;
}

void make_shared(V2uru_profile_run::State& s)
{
    if (s.shared_made)
        return;
    s.shared_made = true;
    // Shared by every dimension of the run: no item's own helpers.
    std::vector<Zor_object*>* const item_helpers = helpers_made;
    // make would otherwise list the post-text as a helper of the first item, and if that item gave
    // no dimension, it would be marked deleted while later dimensions still use it.
    helpers_made = nullptr;
    Zor_basket_rec* model = s.action->get_basket();
    // A string of its own (the property takes strings only): only its
    // identity marks the dimensions whose sign the construction keeps.
    v2uru_profile_blank_pre() = d23bs_create_blstring_object(&n_d23bs_string, nullptr, 0, "", false, false, true);
    s.pre = model_default(&n_v2uru_measure_pre, model);
    if (s.pre == nullptr)
        s.pre = d23bs_create_blstring_object(&n_d23bs_string, nullptr, 0, "", false, false, true);
    s.post = model_default(&n_v2uru_measure_post, model);
    if (s.post == nullptr)
        s.post = make(&n_v2uru_posttext_pnul, {});
    s.comment = model_default(&n_v2uru_measure_comment, model);
    // Has to come after s.pre is settled, since that is its fallback.
    if (s.comment == nullptr)
        s.comment = s.pre;
    s.italic = model_default(&n_v2uru_measure_italic, model);
    if (s.italic == nullptr)
        s.italic = free_angle(0.0);
    s.mode = model_default(&n_v2uru_measure_mode, model);
    if (s.mode == nullptr)
        s.mode = d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, 1.0, false, true);
    s.dm = model_default(&n_v2uru_measure_plc1plc2_dm, model);
    if (s.dm == nullptr)
        s.dm = d23bs_create_object(&n_d23bs_wcoord, nullptr, 0, 0.0, 0.0, 0.0, false, false, true);
    Dbm_optional_found found;
    if (dbm_optional_set_for_model(&n_v2uru_measure_font, model, &found))
        if (auto* f = dynamic_cast<D23bs_font_rec*>(found.value))
            s.font_used = f;
    s.h = free_length(v2uru_profile_dialog().world_length_of_pixels(s.viewport, 10.0));
    helpers_made = item_helpers;
}

// The dimension's action with the run's control data and shared objects.
Zor_action* start_dimension(V2uru_profile_run::State& s, zor_node_rec* node)
{
    make_shared(s);
    Zor_action* a = dbm_create_pseudo_interactive_action(s.action->get_basket(), node);
    if (a == nullptr)
        return nullptr;
    control_rec& c = s.control.data();
    if (node == &n_v2uru_measure_radiusofse) {
        c.first_arrow = 0;
        c.second_arrow = 4;
    } else if (node == &n_v2uru_measure_angle3poin) {
        c.first_arrow = 2;
        c.second_arrow = 0;
    } else {
        c.first_arrow = 0;
        c.second_arrow = 2;
    }
    Zor_object* result = a->select_result();
    // The action is returned even without a result object; finish_dimension asks for it again
    // after closing.
    if (result != nullptr) {
        result->SET_PROPERTY(&n_v2uru_measure_control, &s.control);
        result->set_object_property(s.pre, &n_v2uru_measure_pre);
        result->set_object_property(s.post, &n_v2uru_measure_post);
        result->set_object_property(s.comment, &n_v2uru_measure_comment);
        result->SET_PROPERTY(&n_v2uru_measure_font, s.font_used);
        result->set_object_property(s.italic, &n_v2uru_measure_italic);
        result->set_object_property(s.mode, &n_v2uru_measure_mode);
        result->set_object_property(s.h, &n_v2uru_measure_h);
    }
    return a;
}

// On success the new element is kept in s.added, where show_item attaches the helpers to it. On
// failure the action is freed and all_created drops to false.
void finish_dimension(V2uru_profile_run::State& s, Zor_action* a)
{
    if (v2uru_profile_dialog().close_action(a) && a->select_result() != nullptr) {
        s.added = s.created->add(s.object, s.construction, s.par, a->select_result(), true);
        return;
    }
    s.all_created = false;
    dbm_free_action(a, true, true);
}

// Leaves p untouched on failure, so callers must test the result first.
bool point_at(Zor_object* o, GDGVector* p)
{
    auto* point = dynamic_cast<D2con_point*>(o);
    if (point == nullptr || !point->eval() || point->record() == nullptr)
        return false;
    *p = point->record()->get_point();
    return true;
}

// An alternative is resolved to the branch before the object is set; a parameter that is not an
// alternative takes the object directly.
void choose(Zor_action* a, zor_node_rec* alternative, zor_node_rec* branch, Zor_object* object)
{
    if (Zor_par* alt = a->find_par(alternative))
        if (Zor_par* chosen = alt->is_altpar() ? alt->resolve(branch, a) : alt)
            chosen->set_object(object);
}

Zor_object* angle_between(Zor_object* p1, Zor_object* p2)
{
    return make(&n_d2con_angle_pointpoint, {{&n_d2con_angle_pointpoint_p1, p1}, {&n_d2con_angle_pointpoint_p2, p2}});
}

Zor_object* origin_of(Zor_object* world) { return world != nullptr ? d2con_get_world_origin(world) : nullptr; }

// The distance codes: the projection, the two points and the side.
void show_distance(V2uru_profile_run::State& s, const show_info_rec& r)
{
    Zor_object* other = r.object1;
    Zor_object* reference = r.object2;
    const int code = r.mode;
    if (code >= 9 && code <= 12)
        return;  // no dimension of a length along an element
    // Tests the reference point the item brings. Points that codes 5 and 6 put in its place
    // further down are not tested.
    if (reference != nullptr && !v2uru_profile_dialog().point_inside(s.viewport, reference))
        return;
    const bool positive = r.value >= 0.0;
    Zor_object* projection = nullptr;
    double distance = side;
    bool blank_pre = false;
    switch (code) {
    case 0:
    case 1:
        // Code 0 projects at angle 0 and code 1 at pi / 2. The sign of the value picks the side:
        // 20 gives a distance of -3.5 and -20 gives 3.5.
        projection = free_angle(code == 0 ? 0.0 : std::numbers::pi / 2);
        distance = positive ? -side : side;
        // Marks the dimension so that write_element later fits the sign of a new length to the one
        // the parameter holds.
        blank_pre = true;
        break;
    case 2:
        projection = free_angle(r.data1 != nullptr ? *static_cast<const double*>(r.data1) : 0.0);
        break;
    case 3:
        projection = angle_between(other, reference);
        break;
    case 4:
        projection = angle_between(other, reference);
        // The side is the reverse of codes 0 and 1: a value of 20 gives 3.5 here.
        distance = positive ? side : -side;
        blank_pre = true;
        break;
    case 5:
        // Both points are replaced by the origins of the pair's objects, which must happen before
        // angle_between uses them.
        reference = origin_of(r.pair_object1);
        other = origin_of(r.pair_object2);
        projection = angle_between(other, reference);
        break;
    case 7:
        projection = make(&n_d2con_angle_ofline,
                          {{&n_d2con_angle_ofline_l, static_cast<Zor_object*>(const_cast<void*>(r.data1))}});
        break;
    case 8: {
        const auto* v = static_cast<const GDGVector*>(r.data1);
        auto* base = dynamic_cast<D2con_point*>(reference);
        if (v == nullptr || base == nullptr || !base->eval())
            return;
        // data2 shifts the point without turning the projection: with v (10, 0) and data2 (0, 5)
        // the point is made at dx 10 and dy 5, while the angle still comes from v and is 0.
        GDGVector d = *v;
        if (r.data2 != nullptr)
            d = GDGVectorAdd(d, *static_cast<const GDGVector*>(r.data2));
        other = make(&n_d2con_point_relative, {{&n_d2con_point_relative_p, reference},
                                               {&n_d2con_point_relative_dx, free_length(d.x)},
                                               {&n_d2con_point_relative_dy, free_length(d.y)}});
        projection = free_angle(std::atan2(v->y, v->x));
        break;
    }
    case 6: {
        // The points of the elements: the start (and end) of the first, the
        // start of the second.
        Zor_object* element = static_cast<Zor_object*>(const_cast<void*>(r.data1));
        Zor_object* second_element = static_cast<Zor_object*>(const_cast<void*>(r.data2));
        Zor_object* first_found = nullptr;
        Zor_object* second_found = nullptr;
        if (element == nullptr)
            return;
        // One element supplies both points and the direction; with two, each supplies its start
        // and the direction runs between these.
        if (second_element == nullptr) {
            (void)d2con_show_find_objects(element, &first_found, &second_found, false, false, true, true, nullptr);
            projection = make(&n_d2con_angle_ofline, {{&n_d2con_angle_ofline_l, element}});
        } else {
            Zor_object* unused = nullptr;
            (void)d2con_show_find_objects(element, &first_found, &unused, false, false, true, false, nullptr);
            (void)d2con_show_find_objects(second_element, &second_found, &unused, false, false, true, false, nullptr);
            projection = angle_between(first_found, second_found);
        }
        // Points the item brings take precedence; the found ones fill the gaps.
        if (other == nullptr)
            other = second_found;
        if (reference == nullptr)
            reference = first_found;
        break;
    }
    default:
        return;
    }
    // Some part could not be made. Helpers made up to here are discarded by show_item, since
    // s.added is still null.
    if (other == nullptr || reference == nullptr || projection == nullptr)
        return;
    Zor_action* a = start_dimension(s, &n_v2uru_measure_plc1plc2);
    if (a == nullptr)
        return;
    a->store_object_par(projection, &n_v2uru_measure_plc1plc2_projection);
    a->store_object_par(s.dm, &n_v2uru_measure_plc1plc2_dm);
    choose(a, &n_v2uru_measure_plc1plc2_plc1, &n_v2uru_measure_plc1plc2_plc1_p1, other);
    choose(a, &n_v2uru_measure_plc1plc2_plc2, &n_v2uru_measure_plc1plc2_plc2_p2, reference);
    // The selector counts as given: opened and written back unchanged.
    Zor_key key;
    zor_boolean found = false;
    if (a->access_value_par(&n_v2uru_measure_plc1plc2_sel, key, found) != nullptr)
        a->update_value_par(key);
    a->store_object_par(v2uru_create_posmeas_by_distance(a, distance), &n_v2uru_measure_plc1plc2_pos);
    // Comes after start_dimension, which has set the common pre-text that the marker now replaces.
    if (blank_pre)
        if (Zor_object* result = a->select_result())
            result->set_object_property(v2uru_profile_blank_pre(), &n_v2uru_measure_pre);
    finish_dimension(s, a);
}

// Offsets v by r in deltax alone; show_angle uses it as the arm at angle zero.
Zor_object* samey(Zor_object* v, double r)
{
    return make(&n_d2con_point_samey, {{&n_d2con_point_samey_p1, v}, {&n_d2con_point_samey_deltax, free_length(r)}});
}

Zor_object* pool(Zor_object* v, double angle, double r)
{
    return make(&n_d2con_point_pool,
                {{&n_d2con_point_pool_p1, v}, {&n_d2con_point_pool_an, free_angle(angle)}, {&n_d2con_point_pool_le, free_length(r)}});
}

// Gives 0.0 both for points that coincide and when one of them cannot be read.
double distance_of(Zor_object* a, Zor_object* b)
{
    GDGVector p, q;
    return point_at(a, &p) && point_at(b, &q) ? GDGVectorLength(GDGVectorSub(p, q)) : 0.0;
}

// Points that cannot be read count as different unless they are the same object.
bool same_place(Zor_object* a, Zor_object* b)
{
    GDGVector p, q;
    return a == b || (point_at(a, &p) && point_at(b, &q) && GDGVectorLength(GDGVectorSub(p, q)) < 0.00001);
}

// The centre of a circle or an ellipse, as a construction of its own.
Zor_object* centre_of(Zor_object* element)
{
    zor_node_rec* branch = dynamic_cast<D2con_circle*>(element) != nullptr   ? &n_d2con_point_centrecircle_el_c
                           : dynamic_cast<D2con_ellips*>(element) != nullptr ? &n_d2con_point_centrecircle_el_e
                                                                              : nullptr;
    // Elements of another type give null, which show_angle tests for before it starts a dimension.
    if (branch == nullptr)
        return nullptr;
    Zor_action* a = d2con_create_action_with_branches(&n_d2con_point_centrecircle, {},
                                                      {{&n_d2con_point_centrecircle_el, {branch, element}}});
    return a != nullptr ? helper(d2con_execute_and_get_result(a, false, false)) : nullptr;
}

void show_angle(V2uru_profile_run::State& s, const show_info_rec& r)
{
    // The switch has to fill the vertex v, the ends a and b of the two arms and the radius at
    // which they lie; the dimension is then built in one place below.
    Zor_object* v = nullptr;
    Zor_object* a = nullptr;
    Zor_object* b = nullptr;
    double radius = 0.0;
    switch (r.mode) {
    case 13:
        v = r.object2;
        b = r.object1;
        radius = distance_of(v, b);
        // The first arm is made as long as the given one, so both ends lie at the same distance
        // from v.
        a = samey(v, radius);
        break;
    case 14: {
        auto* ellipse = dynamic_cast<D2con_ellips*>(static_cast<Zor_object*>(const_cast<void*>(r.data1)));
        if (ellipse == nullptr || !ellipse->eval() || ellipse->record() == nullptr)
            return;
        const D2con_ellips_rec& e = *ellipse->record();
        const world_2d_rec* world = d2con_world_record_of(e.world);
        // The first axis counted from the axes of the ellipse's system.
        const double axis = std::atan2(e.frame[0].y, e.frame[0].x) - (world != nullptr ? world->a : 0.0);
        v = centre_of(ellipse);
        b = r.object1;
        // With a given point the angle runs from the ellipse's axis to that point; without one it
        // is the angle of the axis itself, counted from the arm at zero.
        if (b != nullptr) {
            radius = distance_of(b, v);
            a = pool(v, axis, radius);
        } else {
            radius = e.maj_radius;
            a = samey(v, radius);
            b = pool(v, axis, radius);
        }
        break;
    }
    case 15: {
        v = centre_of(static_cast<Zor_object*>(const_cast<void*>(r.data1)));
        b = r.object1;
        radius = distance_of(b, v);
        a = samey(v, radius);
        break;
    }
    case 16: {
        v = r.object2;
        const auto* vector = static_cast<const GDGVector*>(r.data1);
        if (vector == nullptr)
            return;
        radius = GDGVectorLength(*vector);
        a = samey(v, radius);
        b = pool(v, std::atan2(vector->y, vector->x), radius);
        break;
    }
    case 17: {
        v = r.object2;
        // No given point sets a length here, so the arms take that of 100 pixels in the viewport.
        radius = v2uru_profile_dialog().world_length_of_pixels(s.viewport, 100.0);
        const bool at_origin = v != nullptr && v->get_is_created_by() != nullptr &&
                               v->get_is_created_by()->get_node() == &n_d2con_point_origin;
        // At an origin point the arms stand at -value and 0, elsewhere at 0 and value. For 30
        // degrees that is -30 to 0 or 0 to 30: the same opening, read in the same direction.
        a = at_origin ? pool(v, -r.value, radius) : samey(v, radius);
        b = at_origin ? samey(v, radius) : pool(v, r.value, radius);
        break;
    }
    default:
        return;
    }
    // An angle needs three distinct points. A value of 0 under code 17, for example, makes a and b
    // fall together and gives no dimension.
    if (v == nullptr || a == nullptr || b == nullptr || same_place(v, a) || same_place(v, b) || same_place(a, b))
        return;
    // The helper point stays a hidden construction.
    v2uru_profile_dialog().erase(a);
    Zor_action* d = start_dimension(s, &n_v2uru_measure_angle3poin);
    if (d == nullptr)
        return;
    d->store_enum_par(&n_v2uru_anglelen_enu_is_longmeasure, &n_v2uru_measure_angle3poin_short);
    d->store_object_par(v, &n_v2uru_measure_angle3poin_p1);
    d->store_object_par(a, &n_v2uru_measure_angle3poin_p2);
    d->store_object_par(b, &n_v2uru_measure_angle3poin_p3);
    d->store_object_par(s.dm, &n_v2uru_measure_angle3poin_dm);
    // The position lies just inside the arms: a radius of 50 gives 45.
    d->store_object_par(v2uru_create_posmeas_by_distance(d, 0.9 * radius), &n_v2uru_measure_angle3poin_pos);
    finish_dimension(s, d);
}

void show_radius(V2uru_profile_run::State& s, const show_info_rec& r)
{
    // single_object goes before object1; anything but a circle gives no dimension.
    auto* circle = dynamic_cast<D2con_circle*>(r.single_object != nullptr ? r.single_object : r.object1);
    if (circle == nullptr || !circle->eval() || circle->record() == nullptr)
        return;
    const D2con_cir_rec& c = *circle->record();
    const GDGVector p = c.point_at(1.0 / std::numbers::pi);
    // For a radius the position is given as an angle in degrees about the centre, not as a length:
    // a point straight above the centre gives 90.
    const double polar = std::atan2(p.y - c.center.y, p.x - c.center.x) * 180.0 / std::numbers::pi;
    Zor_action* d = start_dimension(s, &n_v2uru_measure_radiusofse);
    if (d == nullptr)
        return;
    // Stored as the angle's is: the dimension cannot be closed without it
    // where the model has no default.
    d->store_enum_par(&n_v2uru_radlen_enu_is_longradiusmeasu, &n_v2uru_measure_radiusofse_short);
    d->store_object_par(circle, &n_v2uru_measure_radiusofse_c);
    d->store_object_par(s.dm, &n_v2uru_measure_radiusofse_dm);
    d->store_object_par(v2uru_create_posmeas_by_distance(d, polar), &n_v2uru_measure_radiusofse_pos);
    finish_dimension(s, d);
}

// Fills the fourth operation, so that items sent to it show nothing during the run.
void no_show(show_info_rec*) {}

}  // namespace

V2uru_profile_run::V2uru_profile_run(Zor_action* action, Zor_viewport_window* viewport, V2uru_obj_par_obj_rec* created)
    : state_(new State)
{
    state_->action = action;
    state_->viewport = viewport;
    state_->created = created;
    // The operations are saved before they are replaced, because the destructor puts back exactly
    // these. Runs must therefore not overlap.
    state_->saved_ops = show_info_default_ops();
    show_info_default_ops() = {v2uru_profile_show_distance, v2uru_profile_show_angle, v2uru_profile_show_radius, no_show};
    current_run = this;
}

V2uru_profile_run::~V2uru_profile_run()
{
    show_info_default_ops() = state_->saved_ops;
    // From here on the three routines return at once if they are called.
    current_run = nullptr;
    delete state_;
}

bool V2uru_profile_run::all_created() const { return state_->all_created; }

void V2uru_profile_run::show(Zor_object* object, Zor_action* construction, Zor_par* par)
{
    if (state_->created->contains_parameter(construction, par))
        return;
    // Must precede show_par: the show routines called from there end in show_item, which takes the
    // object, construction and parameter from the state.
    set_shown(object, construction, par);
    v2uru_profile_dialog().show_par(par, construction, state_->viewport,
                                         static_cast<const Dbm_reason*>(dia_selection_reason));
}

// show_item does nothing until an object and a parameter are set here, and they stay in force
// until the next call.
void V2uru_profile_run::set_shown(Zor_object* object, Zor_action* construction, Zor_par* par)
{
    state_->object = object;
    state_->construction = construction;
    state_->par = par;
}

void V2uru_profile_run::show_item(const show_info_rec& item, int kind)
{
    // A value already shown by a dimension of this run gets no second one.
    if (state_->action == nullptr || state_->par == nullptr || state_->object == nullptr ||
        state_->created->contains_parameter(state_->construction, state_->par))
        return;
    // Helpers are collected in this local list, so helpers_made must be reset before the function
    // ends, or it would point to a list that is gone.
    std::vector<Zor_object*> made;
    helpers_made = &made;
    // Cleared so that an item giving no dimension cannot pass its helpers to the element of the
    // item before.
    state_->added = nullptr;
    if (kind == 0)
        show_distance(*state_, item);
    else if (kind == 1)
        show_angle(*state_, item);
    else
        show_radius(*state_, item);
    helpers_made = nullptr;
    // Helpers of an item that gave no dimension would be values of the
    // profile in the next run.
    if (state_->added != nullptr)
        state_->added->helpers = std::move(made);
    else
        v2uru_profile_discard_helpers(made);
}

void v2uru_profile_discard_helpers(const std::vector<Zor_object*>& helpers)
{
    // Runs backwards because later helpers can be built on earlier ones, as an arm end is on the
    // centre made by centre_of.
    for (auto it = helpers.rbegin(); it != helpers.rend(); ++it) {
        Zor_object* o = *it;
        if (o == nullptr || o->deleted_on())
            continue;
        v2uru_profile_dialog().erase(o);
        o->set_deleted();
    }
}

// item->kind must be 0 here and is unrelated to the kind handed to show_item, which picks
// distance, angle or radius.
void v2uru_profile_show_distance(show_info_rec* item)
{
    if (current_run != nullptr && item != nullptr && item->kind == 0)
        current_run->show_item(*item, 0);
}

void v2uru_profile_show_angle(show_info_rec* item)
{
    if (current_run != nullptr && item != nullptr && item->kind == 0)
        current_run->show_item(*item, 1);
}

void v2uru_profile_show_radius(show_info_rec* item)
{
    if (current_run != nullptr && item != nullptr && item->kind == 0)
        current_run->show_item(*item, 2);
}

// What the number means depends on the dimension: callers pass the side distance for a distance,
// 0.9 of the arm radius for an angle and degrees for a radius. Null comes back when no position
// object could be made.
Zor_object* v2uru_create_posmeas_by_distance(Zor_action* action, double distance)
{
    auto* position = dynamic_cast<V2uru_posmeas*>(dbm_create_object(action->get_basket(), &n_v2uru_posmeas));
    if (position == nullptr)
        return nullptr;
    Zor_key key;
    if (posmeas_rec* r = position->access_val(key)) {
        r->set_distance(distance);
        position->update_val(key, false);
    }
    position->close(true, true);
    return position;
}
