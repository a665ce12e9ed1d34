// The record of a view object: its making, copy, comparison, the objects
// it refers to and its registration.

#include "basic_core/v_view_rec.h"

#include "basic_records/s_value_display.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <iterator>

namespace {
Zor_object* active_model()
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    Zor_basket_rec* model = basket != nullptr ? basket->get_model() : nullptr;
    return model != nullptr ? model->get_owner() : nullptr;
}

void set3(double* to, double x, double y, double z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}
}  // namespace

zor_node_rec* basic_default_view_vptype()
{
    if (zor_node_rec* set = glob_system_globals().get_default_vptype())
        return set;
    // The last type that is not implicit, among those that can make their
    // windows when any can: a module whose display side is not installed
    // yet declares its viewport type without a window factory. A module may
    // make every type of the list implicit (its own types replace them):
    // until its types can be used a view keeps the last type of the list
    // rather than none.
    zor_node_rec* chosen[4] = {};  // explicit with windows, explicit, with windows, any
    // The types of every module, the top module's last.
    for (zor_node_rec* t : cdl_configuration_list(cdl_viewporttypes_list)) {
        const bool explicit_type = !dbm_node_has_attribute(t, att_viewporttype_implicit);
        const bool windows = basic_viewport_type_makes_windows(t);
        if (explicit_type && windows)
            chosen[0] = t;
        if (explicit_type)
            chosen[1] = t;
        if (windows)
            chosen[2] = t;
        chosen[3] = t;
    }
    for (zor_node_rec* t : chosen)
        if (t != nullptr)
            return t;
    return nullptr;
}

bool basic_viewport_type_makes_windows(const zor_node_rec* type)
{
    const Zor_viewporttype_node_spec* spec = dbm_viewporttype_spec(type);
    return spec != nullptr && spec->make_inst != nullptr;
}

BASIC_DEFINE_POOL(Basic_view_rec, "view_rec")

Basic_view_rec::Basic_view_rec() : model(active_model()), vp_type(basic_default_view_vptype())
{
    layer_spec = basic_layer_ring_build(model);
    set_type_defaults();
}

Basic_view_rec::Basic_view_rec(const Basic_view_rec& other) : Basic_value() { *this = other; }

Basic_view_rec::~Basic_view_rec()
{
    basic_layer_ring_free(&layer_spec);
    basic_vis_spec_free(&vis_meth_spec);
    delete add_data;
}

void Basic_view_rec::set_type_defaults()
{
    basic_vis_spec_free(&vis_meth_spec);
    delete add_data;
    add_data = nullptr;
    if (vp_type == nullptr)
        return;
    vis_meth_spec = basic_vis_spec_default(vp_type);
    if (zor_node_rec* data_class = cdl_get_ref_value_of_viewporttype(vp_type))
        add_data = dbm_new_value(data_class);
}

void Basic_view_rec::init(Zor_object* shown_model, zor_node_rec* type, Zor_object* view_object)
{
    model = shown_model != nullptr ? shown_model : active_model();
    vp_type = type != nullptr ? type : basic_default_view_vptype();
    basic_layer_ring_free(&layer_spec);
    layer_spec = basic_layer_ring_build(model);
    view = view_object;
    set_type_defaults();
    window = nullptr;
    set3(dir, 0, 0, 1);
    set3(left_bottom, -100, -100, 0);
    set3(right_bottom, 20, -100, 0);
    set3(left_top, -100, 20, 0);
}

// The copy: the lists and the additional data as copies of their own, the
// window only when the source has one; never the view object.
Basic_view_rec& Basic_view_rec::operator=(const Basic_view_rec& other)
{
    if (&other == this)
        return *this;
    model = other.model;
    basic_layer_ring_free(&layer_spec);
    layer_spec = basic_layer_ring_copy(other.layer_spec);
    basic_vis_spec_free(&vis_meth_spec);
    vis_meth_spec = basic_vis_spec_copy(other.vis_meth_spec);
    vp_type = other.vp_type;
    std::copy(std::begin(other.dir), std::end(other.dir), dir);
    std::copy(std::begin(other.left_bottom), std::end(other.left_bottom), left_bottom);
    std::copy(std::begin(other.right_bottom), std::end(other.right_bottom), right_bottom);
    std::copy(std::begin(other.left_top), std::end(other.left_top), left_top);
    delete add_data;
    add_data = nullptr;
    if (other.add_data != nullptr)
        if ((add_data = dbm_new_value(other.add_data->get_node())) != nullptr)
            add_data->COPY(other.add_data, 0);
    if (other.window != nullptr)
        window = other.window;
    return *this;
}

BASIC_MEMBER_COPY(Basic_view_rec)
BASIC_NODE_OF(Basic_view_rec, n_basic_view_rec)
BASIC_STUB_COMPARISON(Basic_view_rec)

void Basic_view_rec::FORM(void* form)
{
    basic_value_display().form(this, form);
}

void Basic_view_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    function(&model, data);
    function(&view, data);
    basic_layer_ring_each(layer_spec, [&](layer_view_entry* e) { function(&e->layer, data); });
    if (add_data != nullptr && dbm_node_has_attribute(add_data->get_node(), att_value_ref_object))
        add_data->FIND_OBJECT(function, data);
}

void Basic_view_rec::register_class()
{
    basic_record_pool<Basic_view_rec>("view_rec");
    basic_register_view_rec_scripting(basic_register_script_type("Basic_view_rec", {}));
    static const Zor_version stamp("oos/basic/src/v_view_rec", __DATE__, __TIME__);
}

void basic_register_view_records()
{
    Basic_view_rec::register_class();
    basic_register_view_rec_functions();
}
