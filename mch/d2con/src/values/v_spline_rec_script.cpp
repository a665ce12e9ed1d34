// The script attributes of the spline record: degree, control points,
// knots, the interpolation flag, the form, the world and the style; and the
// node vector's script type, which has none.

#include "d2con_values/s_geometry_attributes.h"
#include "d2con_values/v_spline_rec.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

namespace {
using S = D2con_spline_rec;

void get_spline_degree(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // The degree goes out as a real number, which matches the d2con_check_real entry in
    // register_class.
    if (S* s = basic_value_of<S>(object))
        kex_return_real(result, s->degree);
}

// Appends one number to an open group, using a cell of its own for it. Control points and knots
// are both built with it.
void store_real(Kex_symbol_rec* group, double v)
{
    Kex_symbol_rec c;
    c.set_real(v);
    kex_store_group_symbol(group, &c);
}

void get_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    S* s = basic_value_of<S>(object);
    if (s == nullptr)
        return;
    kex_init_group_return(result);
    // Each control point becomes a group of its own with four reals in the order x, y, z, w. The
    // components are passed on as they are stored, without a division by w. A spline without
    // control points gives an empty group.
    for (const GDGHomVector& p : s->control_points()) {
        Kex_symbol_rec point;
        kex_init_group_return(&point);
        for (double v : {p.x, p.y, p.z, p.w})
            store_real(&point, v);
        kex_store_group_symbol(result, &point);
    }
}

void get_nodes(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    S* s = basic_value_of<S>(object);
    if (s == nullptr)
        return;
    kex_init_group_return(result);
    // Each knot becomes a pair of its value as a real and its multiplicity as an integer. A knot
    // at 0.0 with multiplicity 3 therefore appears once as (0.0, 3) and not three times, so the
    // length of the group is not the length of the full knot vector.
    for (const GDGKnot& k : s->knots()) {
        // Both cells are new in each pass, so every pair starts from an empty group and carries
        // nothing over from the previous knot.
        Kex_symbol_rec knot, multiplicity;
        kex_init_group_return(&knot);
        store_real(&knot, k.value);
        kex_return_integer(&multiplicity, k.multiplicity);
        kex_store_group_symbol(&knot, &multiplicity);
        kex_store_group_symbol(result, &knot);
    }
}

void get_interpol(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // The script name "interpol" stands for the chordal flag of the curve.
    if (S* s = basic_value_of<S>(object))
        kex_return_boolean(result, s->chordal ? 1 : 0);
}

void get_form(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (S* s = basic_value_of<S>(object))
        kex_return_static_string(result, s->form_name());
}
}  // namespace

void D2con_spline_rec::register_class()
{
    basic_record_pool<D2con_spline_rec>("spline_rec");
    // The getters written in this file serve what belongs to the curve itself. World, z level and
    // the style entries use the shared templates, instantiated for the spline record.
    basic_register_script_type("D2con_spline_rec", {{"d", get_spline_degree, d2con_check_real},
                                                    {"z", d2con_get_z_level<S>, d2con_check_real},
                                                    {"list", get_list, d2con_check_group},
                                                    {"nodes", get_nodes, d2con_check_group},
                                                    {"interpol", get_interpol, d2con_check_boolean},
                                                    {"form", get_form, d2con_check_string},
                                                    {"world", d2con_get_world<S>, d2con_check_object},
                                                    {"style", d2con_get_style_kind<S>, d2con_check_integer},
                                                    {"thickness", d2con_get_thickness<S>, d2con_check_real},
                                                    {"spec", d2con_get_style_spec<S>, d2con_check_group}});
    // Being static, the stamp is constructed once, even if register_class runs again.
    static const Zor_version stamp("mch/d2con/src/v_spline_rec", __DATE__, __TIME__);
}

void D2con_node_vec::register_class()
{
    basic_record_pool<D2con_node_vec>("node_vec");
    // The type is registered although its attribute list is empty, so the node vector is known to
    // scripts by name but offers nothing to read by attribute.
    basic_register_script_type("D2con_node_vec", {});
}
