// The view record as a KEX value, and its script attributes.

#include "basic_core/s_view_windows.h"
#include "basic_core/v_view_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <memory>

namespace {
void store_corner(Kex_symbol_rec* group, const double* corner)
{
    Kex_symbol_rec xyz;
    kex_init_group_return(&xyz);
    for (int i = 0; i < 3; ++i)
        basic_store_real(&xyz, corner[i]);
    kex_store_group_symbol(group, &xyz);
}

// The three numbers go into a local array first and are copied only when all have been read, so a
// cell that fails halfway leaves the caller's corner as it was. A group of any other length than 3
// is refused before its elements are looked at.
bool read_corner(const Kex_symbol_rec* cell, double* corner)
{
    if (kex_group_length(cell) != 3)
        return false;
    element_pointer at = nullptr;
    kex_group_get_first(cell, &at);
    double read[3];
    for (double& v : read) {
        if (!kex_read_real(at, &v))
            return false;
        kex_group_next(&at);
    }
    std::memcpy(corner, read, sizeof read);
    return true;
}

void layer_triples(const Basic_view_rec& v, Kex_symbol_rec* result)
{
    // The order inside a triple is selectable, visible, layer. READ_FROM_SYMBOL takes the elements
    // by position, so both sides must change together.
    kex_init_group_return(result);
    basic_layer_ring_each(v.layer_spec, [&](layer_view_entry* e) {
        Kex_symbol_rec triple;
        kex_init_group_return(&triple);
        basic_store_boolean(&triple, e->selectable);
        basic_store_boolean(&triple, e->visible);
        basic_store_object(&triple, e->layer);
        kex_store_group_symbol(result, &triple);
    });
}

// An entry without a method stands for a hidden type. The script attribute leaves such entries
// out, while WRITE_TO_SYMBOL asks for them and gets the text "hidden" in the method's place, which
// READ_FROM_SYMBOL turns back into a null method.
void type_pairs(const Basic_view_rec& v, Kex_symbol_rec* result, bool with_hidden)
{
    kex_init_group_return(result);
    for (const obj_view_entry* e = v.vis_meth_spec; e != nullptr; e = e->next) {
        if (e->vis_method == nullptr && !with_hidden)
            continue;
        Kex_symbol_rec pair;
        kex_init_group_return(&pair);
        basic_store_node(&pair, e->type);
        if (e->vis_method != nullptr)
            basic_store_node(&pair, e->vis_method);
        else
            basic_store_string(&pair, "hidden");
        kex_store_group_symbol(result, &pair);
    }
}

// ---- attributes
template <int which>
void get_coordinates(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_view_rec* v = basic_value_of<Basic_view_rec>(object);
    if (v == nullptr)
        return;
    // The template argument is an index into this list, so its order must fit the registration
    // table: 0 is dir, 1 left_bottom, 2 right_bottom, 3 left_top.
    double* corners[] = {v->dir, v->left_bottom, v->right_bottom, v->left_top};
    kex_return_object(result, &kex_world_coord_type, corners[which]);
}

// Accepted, without effect: the answer is whether the value is a model
// object (a boolean for "active").
zor_boolean set_as_object(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    Zor_object* object = nullptr;
    return basic_read_object(value, &object);
}

zor_boolean set_as_boolean(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    return kex_read_boolean(value, &flag);
}

// Takes a value of any kind without looking at it; the view's lists stay as they are.
zor_boolean no_effect(Kex_symbol_rec*, const char*, Kex_symbol_rec*)
{
    return true;
}

void get_model(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_view_rec* v = basic_value_of<Basic_view_rec>(object))
        basic_return_object(result, v->model);
}

void get_vp_type(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_view_rec* v = basic_value_of<Basic_view_rec>(object))
        basic_return_node(result, v->vp_type);
}

void get_active(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // No flag is stored for this: a view counts as active as long as its window pointer is set.
    if (Basic_view_rec* v = basic_value_of<Basic_view_rec>(object))
        kex_return_boolean(result, v->window != nullptr);
}

void get_layer_spec(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_view_rec* v = basic_value_of<Basic_view_rec>(object))
        layer_triples(*v, result);
}

void get_vis_meth_spec(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_view_rec* v = basic_value_of<Basic_view_rec>(object))
        type_pairs(*v, result, false);
}

void get_add_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // A view without additional data leaves the result unset instead of returning an empty value.
    if (Basic_view_rec* v = basic_value_of<Basic_view_rec>(object); v != nullptr && v->add_data != nullptr)
        basic_return_value(result, v->add_data);
}

void get_zoom_factor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_view_rec* v = basic_value_of<Basic_view_rec>(object);
    if (v == nullptr)
        return;
    double zoom = 0.0;
    // The window is tested first, so the zoom is asked only for a view that has one. On failure
    // the error is raised and the result stays unset.
    if (v->window == nullptr || !basic_view_windows().zoom_factor(v->window, &zoom)) {
        pcl_runtime_error(basic_application(), 191, 6, "cannot get attribute zoom_factor of a view without active viewport");
        return;
    }
    kex_return_real(result, zoom);
}

// The record is never touched. A value that reads as a real number gets the printed message, any
// other passes silently, and both are answered with true.
zor_boolean set_zoom_factor(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    double zoom = 0.0;
    if (kex_read_real(value->deref(), &zoom)) {
        mes_printf("ERROR: KEX-attribute Basic_view_rec.zoom_factor is read_only.\n");
        mes_flush();
    }
    return true;
}
}  // namespace

// Writes a list whose meaning lies in its positions: four corner groups, the viewport type, the
// model, the layer group and the type group. That makes 8 elements, or 10 when additional data
// follows as its class node and a group of its contents. READ_FROM_SYMBOL walks the same sequence.
void Basic_view_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    kex_init_group_return(cell);
    for (const double* corner : {dir, left_bottom, right_bottom, left_top})
        store_corner(cell, corner);
    basic_store_node(cell, vp_type);
    basic_store_object(cell, model);
    Kex_symbol_rec layers, types;
    layer_triples(*this, &layers);
    kex_store_group_symbol(cell, &layers);
    type_pairs(*this, &types, true);
    kex_store_group_symbol(cell, &types);
    if (add_data != nullptr) {
        basic_store_node(cell, add_data->get_node());
        Kex_symbol_rec data;
        add_data->WRITE_TO_SYMBOL(&data, reason);
        kex_store_group_symbol(cell, &data);
    }
}

// Fields are assigned while the list is walked, so false does not mean that the record is
// unchanged. If the third corner cannot be read, for example, dir and left_bottom already hold the
// new values.
zor_boolean Basic_view_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    const Kex_symbol_rec* list = cell->deref();
    if (!kex_init_group_read(list))
        return false;
    element_pointer at = nullptr;
    kex_group_get_first(list, &at);
    for (double* corner : {dir, left_bottom, right_bottom, left_top}) {
        if (at == nullptr || !read_corner(at->deref(), corner))
            return false;
        kex_group_next(&at);
    }
    zor_node_rec* type = nullptr;
    if (!basic_read_node(at, &type))
        return false;
    // Must be set before the type pairs and the additional data are read, since both steps below
    // use the new viewport type.
    vp_type = type;
    kex_group_next(&at);
    Zor_object* shown = nullptr;
    if (!basic_read_object(at, &shown))
        return false;
    model = shown;
    kex_group_next(&at);
    // The old lists are emptied because the loops below add to them. The add_data pointer is
    // cleared along with the delete, so that an early return or a list without additional data
    // leaves no pointer to the deleted value.
    basic_layer_ring_free(&layer_spec);
    basic_vis_spec_free(&vis_meth_spec);
    delete add_data;
    add_data = nullptr;
    const Kex_symbol_rec* layers = at != nullptr ? at->deref() : nullptr;
    // At least one layer is required, and below at least one type pair; an empty group ends the
    // read with false.
    if (kex_group_length(layers) < 1)
        return false;
    element_pointer e = nullptr;
    for (kex_group_get_first(layers, &e); e != nullptr; kex_group_next(&e)) {
        const Kex_symbol_rec* triple = e->deref();
        if (kex_group_length(triple) != 3)
            return false;
        element_pointer t = nullptr;
        kex_group_get_first(triple, &t);
        bool selectable = false, visible = false;
        Zor_object* layer = nullptr;
        if (!kex_read_boolean(t, &selectable) || !kex_group_next(&t) || !kex_read_boolean(t, &visible) ||
            !kex_group_next(&t) || !basic_read_object(t, &layer))
            return false;
        basic_layer_ring_append(&layer_spec, layer, selectable, visible);
    }
    kex_group_next(&at);
    const Kex_symbol_rec* types = at != nullptr ? at->deref() : nullptr;
    if (kex_group_length(types) < 1)
        return false;
    for (kex_group_get_first(types, &e); e != nullptr; kex_group_next(&e)) {
        const Kex_symbol_rec* pair = e->deref();
        if (kex_group_length(pair) != 2)
            return false;
        element_pointer p = nullptr;
        kex_group_get_first(pair, &p);
        zor_node_rec* object_type = nullptr;
        if (!basic_read_node(p, &object_type))
            return false;
        kex_group_next(&p);
        zor_node_rec* method = nullptr;
        // The text "hidden" is recognised before a node is tried and leaves the method null.
        // Anything else must read as a node.
        const char* text = kex_get_string_readonly(p);
        if (!(text != nullptr && std::strcmp(text, "hidden") == 0) && !basic_read_node(p, &method))
            return false;
        basic_vis_spec_set(vp_type, &vis_meth_spec, object_type, method);
    }
    // A list that ends after the type pairs is complete; add_data is already null from above.
    if (kex_last_element(at))
        return true;
    kex_group_next(&at);
    zor_node_rec* data_class = nullptr;
    // The class node must have a value behind it, so a list that ends with the class is refused.
    if (!basic_read_node(at, &data_class) || kex_last_element(at))
        return false;
    kex_group_next(&at);
    if (data_class->typ == appl_values_of_application) {
        // The new value belongs to the smart pointer until it has been read and its class is found
        // to be the one that the viewport type refers to. Only then does the record take it over;
        // on failure it is deleted on return.
        std::unique_ptr<Zor_value> data(dbm_new_value(data_class));
        if (data && data->READ_FROM_SYMBOL(at, reason) && data_class == cdl_get_ref_value_of_viewporttype(vp_type))
            add_data = data.release();
        else
            return false;
    }
    // Nothing may follow the additional data. A class of another kind also gets here, with its
    // value skipped and add_data left null.
    return kex_last_element(at);
}

void basic_register_view_rec_scripting(Kex_object_type* type)
{
    // None of the setters in this table changes the record: they only decide whether an assignment
    // is accepted. The coordinate index in each row must match the list in get_coordinates.
    const Basic_property properties[] = {
        {"dir", get_coordinates<0>, set_as_object},
        {"left_bottom", get_coordinates<1>, set_as_object},
        {"right_bottom", get_coordinates<2>, set_as_object},
        {"left_top", get_coordinates<3>, set_as_object},
        {"model", get_model, set_as_object},
        {"vp_type", get_vp_type, set_as_object},
        {"active", get_active, set_as_boolean},
        {"layer_spec", get_layer_spec, no_effect},
        {"vis_meth_spec", get_vis_meth_spec, no_effect},
        {"add_data", get_add_data, set_as_object},
        {"zoom_factor", get_zoom_factor, set_zoom_factor},
    };
    for (const Basic_property& p : properties)
        new Kex_attrib_decl(p.name, type, p.get, p.set);
}
