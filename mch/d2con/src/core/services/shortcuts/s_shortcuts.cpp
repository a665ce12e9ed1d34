/*
 * Builds points, placements and named values out of plain numbers and the objects a caller already
 * has. The point and world functions wrap each number in a value object through one helper and
 * hand it to a creation call as a parameter next to the given base object. The named getters share
 * one template that searches the active model first and creates, names and journals an object just
 * when the search finds none, so repeated calls with one name give the same object as long as it
 * is not deleted.
 */
#include "d2con_core/s_shortcuts.h"

#include "d2con_core/s_create.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_prop.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <cstring>

namespace {

// The node decides what the bare double becomes, so the same helper serves lengths, angles and
// plain numbers.
Zor_object* number_object(zor_node_rec* type, double value)
{
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

}  // namespace

Zor_object* d2con_create_point_samey(Zor_object* base, double distance)
{
    return d2con_create_with_2par(&n_d2con_point_samey, nullptr, 0, &n_d2con_point_samey_p1, base,
                                  &n_d2con_point_samey_deltax, number_object(&n_d23bs_length, distance), false, false,
                                  true);
}

Zor_object* d2con_create_point_samex(Zor_object* base, double distance)
{
    return d2con_create_with_2par(&n_d2con_point_samex, nullptr, 0, &n_d2con_point_samex_p1, base,
                                  &n_d2con_point_samex_deltay, number_object(&n_d23bs_length, distance), false, false,
                                  true);
}

Zor_object* d2con_create_world_firstrota(Zor_object* position, double angle, double scale)
{
    return d2con_create_with_3par(&n_d2con_world_firstrota, nullptr, 0, &n_d2con_world_firstrota_pos, position,
                                  &n_d2con_world_firstrota_an, number_object(&n_d23bs_angle, angle),
                                  &n_d2con_world_firstrota_s, number_object(&n_d23bs_number, scale), false, false,
                                  true);
}

Zor_object* d2con_create_world_firstrota_at(double x, double y, double z, double angle, double scale)
{
    Zor_object* position = d23bs_create_object(&n_d23bs_wcoord, nullptr, 0, x, y, z, false, false, true);
    // A failed position ends the call here, before number_object has made the angle and scale
    // objects that would then have no user.
    return position != nullptr ? d2con_create_world_firstrota(position, angle, scale) : nullptr;
}

Zor_object* d2con_create_world_rota_scale(Zor_object* point, double angle, double scale_x, double scale_y)
{
    return d2con_create_with_4par(&n_d2con_world_rota_scale, nullptr, 0, &n_d2con_world_rota_scale_p, point,
                                  &n_d2con_world_rota_scale_r, number_object(&n_d23bs_angle, angle),
                                  &n_d2con_world_rota_scale_sx, number_object(&n_d23bs_length, scale_x),
                                  &n_d2con_world_rota_scale_sy, number_object(&n_d23bs_length, scale_y), false, false,
                                  true);
}

namespace {

// The model's object of the type with that name, else the one `make` makes,
// named; none without a name or an active model.
template <class Make>
Zor_object* named(zor_node_rec* type, const char* name, Make make)
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    if (basket == nullptr || name == nullptr || *name == 0)
        return nullptr;
    // The first match in basket order wins. Name and main type must both agree, so a length and an
    // angle may share a name, and a deleted object does not keep its name from being made anew.
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->get_main_type() == type && !o->deleted_on() && o->get_name() != nullptr &&
            std::strcmp(o->get_name(), name) == 0)
            return o;
    Zor_object* made = make();
    if (made != nullptr) {
        made->set_name(name);
        // A replay finds it by this name again.
        dbm_protocol_name(made, false);
    }
    return made;
}

}  // namespace

Zor_object* d2con_get_named_length(const char* name)
{
    // The 3.5 is just the starting value of a newly made length; one that is found keeps the value
    // it has.
    return named(&n_d23bs_length, name, [] { return number_object(&n_d23bs_length, 3.5); });
}

Zor_object* d2con_get_named_prop(const char* name)
{
    return named(&n_d23bs_prop, name, [] { return d2con_create_with_0par(&n_d23bs_prop_one, nullptr, 0, false, false, true); });
}

Zor_object* d2con_get_named_angle(const char* name)
{
    return named(&n_d23bs_angle, name,
                 [] { return d2con_create_with_0par(&n_d23bs_angle_horizontalpl, nullptr, 0, false, false, true); });
}
