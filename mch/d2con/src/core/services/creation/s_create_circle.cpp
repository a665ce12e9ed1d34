// A circle object holding a geometry-library arc as it stands.

#include "d2con_core/o_circle.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

// Builds a D2con_circle in the active basket and fills its geometry record from the given arc,
// world, z object and style. The key from access_geo goes back to update_geo, and only then is the
// object closed and named. A null or empty name leaves it unnamed, and null is returned when no
// circle could be made.
Zor_object* d2con_create_circle_of_arc(const GDGArc& arc, Zor_object* world, Zor_object* z, Zor_value* style,
                                       const char* name)
{
    auto* circle = dynamic_cast<D2con_circle*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_circle));
    if (circle == nullptr) {
        mes_printf("ERROR: create_from_gdg_object - dbm_create_pseudo_interactive_object failed for object type "
                   "'%s'.\n",
                   n_d2con_circle.name != nullptr ? n_d2con_circle.name : "NO NAME");
        return nullptr;
    }
    Zor_key key;
    D2con_cir_rec* record = circle->access_geo(key);
    // Only the GDGArc part of the record is assigned here, so the fields beyond it are set one by
    // one below.
    static_cast<GDGArc&>(*record) = arc;
    record->inverted = false;
    record->update_arc_flag();
    record->world = world;
    record->z_object = z;
    if (auto* given = dynamic_cast<D23bs_styletype_rec*>(style))
        record->style.COPY(given, 0);
    circle->update_geo(key, false);
    circle->close(true, true);
    if (name != nullptr && *name != 0)
        circle->set_name(name);
    return circle;
}
