// The view record in model files (class version 2; versions 0 to 2 read):
// the additional data, the window word with its definition, the geometry,
// the viewport type, the layer entries and the type entries.

#include "basic_core/s_view_windows.h"
#include "basic_core/v_view_rec.h"

#include "basic_schema/basic_nodes_enums.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <memory>

namespace {
constexpr uint32_t no_window = 0x20000000u;
constexpr uint32_t window_mark = 0x10000000u;
constexpr uint32_t relative_x = 1, relative_y = 2, relative_width = 4, relative_height = 8, movable = 0x10;
constexpr uint32_t layer_mark = 0x10000000u;
constexpr uint32_t layer_selectable = 1, layer_visible = 2, layer_owner = 4;
constexpr uint32_t path_code = 0x8;

uint32_t window_word(const Basic_window_definition& d)
{
    return window_mark | (d.relative_x ? relative_x : 0) | (d.relative_y ? relative_y : 0) |
           (d.relative_width ? relative_width : 0) | (d.relative_height ? relative_height : 0) |
           (d.movable ? movable : 0);
}

bool is_config_file(const zor_node_rec* kind)
{
    return kind == &n_basic_zor_blob_type_enum_user_config || kind == &n_basic_zor_blob_type_enum_system_config;
}

Zor_object* owner_of(Zor_basket_rec* basket)
{
    return basket != nullptr ? basket->get_owner() : nullptr;
}

// Whether the object lies in the basket, or in a layer or user object
// inside it: only those can be referred to from the file.
bool inside(const Zor_basket_rec* basket, const Zor_object* object)
{
    for (Zor_basket_rec* b = object != nullptr ? object->get_basket() : nullptr; b != nullptr && basket != nullptr;) {
        if (b == basket)
            return true;
        Zor_object* owner = b->get_owner();
        b = owner != nullptr ? owner->get_basket() : nullptr;
    }
    return false;
}

// A node reference read; false when the word read is no node reference.
bool read_node_reference(zor_node_rec** node, int32_t* number)
{
    *node = basic_read_node_reference(number);
    return (fil_current_word() >> 28) == path_code;
}
}  // namespace

zor_boolean Basic_view_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    out->put_char(add_data != nullptr ? 1 : 0);
    if (add_data != nullptr) {
        basic_write_node_reference(add_data->get_node());
        fil_write_node_version(add_data->get_node());
        add_data->WRITE_TO_FILE(output);
    }
    Basic_view_window_interface& windows = basic_view_windows();
    Basic_window_definition definition;
    const bool defined = windows.has_pending_definitions()
                             ? windows.pending_definition(view, &definition)
                             : window != nullptr && windows.window_definition(window, &definition);
    out->put_int(static_cast<int32_t>(defined ? window_word(definition) : no_window));
    if (defined)
        for (float v : {definition.x, definition.y, definition.width, definition.height})
            out->put_float(v);
    for (const double* corner : {dir, left_bottom, right_bottom, left_top})
        for (int i = 0; i < 3; ++i)
            out->put_double(corner[i]);
    basic_write_node_reference(vp_type);
    Zor_basket_rec* basket = fil_get_basket();
    Zor_object* owner = owner_of(basket);
    if (owner != nullptr && !is_config_file(fil_get_blob_kind()))
        basic_layer_ring_refresh(&layer_spec, owner);
    // Entries of objects outside the file (a record that is no view of the
    // model being written) cannot be referred to and are left out.
    bool written = false;
    basic_layer_ring_each(layer_spec, [&](layer_view_entry* e) {
        const bool own = e->layer == owner;
        if (!own && !inside(basket, e->layer))
            return;
        out->put_int(static_cast<int32_t>(layer_mark | (own ? layer_owner : 0) |
                                          (e->selectable ? layer_selectable : 0) | (e->visible ? layer_visible : 0)));
        if (!own)
            fil_write_reference(e->layer, 0);
        written = true;
    });
    if (!written)
        out->put_int(static_cast<int32_t>(layer_mark | layer_owner | layer_selectable | layer_visible));
    out->put_int(0);
    for (const obj_view_entry* e = vis_meth_spec; e != nullptr; e = e->next) {
        basic_write_node_reference(e->type);
        basic_write_node_reference(e->vis_method);
    }
    out->put_int(0);
    return true;
}

zor_boolean Basic_view_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    const int version = basic_record_version(input);
    Zor_mif_buffer_class* in = basic_in(input);
    if (in == nullptr || version < 0 || version > 2)
        return false;
    std::unique_ptr<Zor_value> read_data;
    if (version >= 1 && in->get_char() != 0) {
        int32_t number = 0;
        zor_node_rec* data_class = nullptr;
        // The data of a class this schema does not know has no length to
        // pass over: the record cannot be read on (the reader passes over
        // the whole record instead of taking its data for what follows).
        if (!read_node_reference(&data_class, &number) || data_class == nullptr ||
            data_class->typ != appl_values_of_application)
            return false;
        read_data.reset(dbm_new_value(data_class));
        const uint8_t data_version = static_cast<uint8_t>(fil_read_node_version());
        if (!read_data || !fil_read_inner_value(input, read_data.get(), data_version))
            return false;
    }
    const uint32_t word = static_cast<uint32_t>(in->get_int());
    if (word != no_window) {
        Basic_window_definition d;
        d.relative_x = (word & relative_x) != 0;
        d.relative_y = (word & relative_y) != 0;
        d.relative_width = (word & relative_width) != 0;
        d.relative_height = (word & relative_height) != 0;
        d.movable = version == 2 && (word & movable) != 0;
        d.x = static_cast<float>(in->get_float());
        d.y = static_cast<float>(in->get_float());
        d.width = static_cast<float>(in->get_float());
        d.height = static_cast<float>(in->get_float());
        if (in->read_error())
            return false;
        basic_note_read_view_window(view, d);
    }
    for (double* corner : {dir, left_bottom, right_bottom, left_top})
        for (int i = 0; i < 3; ++i)
            corner[i] = in->get_double();
    // The view shows the model the basket belongs to: a file added to a
    // layer brings views of the model that layer is part of.
    Zor_basket_rec* reading = fil_get_current_basket();
    Zor_object* owner = owner_of(reading);
    model = reading != nullptr ? owner_of(reading->get_model()) : nullptr;
    int32_t number = 0;
    zor_node_rec* type = nullptr;
    if (in->read_error() || !read_node_reference(&type, &number) || number == 0 || type == nullptr)
        return false;
    vp_type = type;
    basic_layer_ring_free(&layer_spec);
    basic_vis_spec_free(&vis_meth_spec);
    delete add_data;
    add_data = nullptr;
    if (zor_node_rec* data_class = cdl_get_ref_value_of_viewporttype(vp_type))
        add_data = read_data && read_data->get_node() == data_class ? read_data.release() : dbm_new_value(data_class);
    // The entries are linked as they are read: a reference that is resolved
    // later points into the entry.
    for (uint32_t w = static_cast<uint32_t>(in->get_int()); w != 0 && !in->read_error();
         w = static_cast<uint32_t>(in->get_int())) {
        layer_view_entry* e =
            basic_layer_ring_append(&layer_spec, nullptr, (w & layer_selectable) != 0, (w & layer_visible) != 0);
        if ((w & layer_owner) != 0)
            e->layer = owner;
        else
            fil_read_reference(&e->layer, false);
    }
    if (layer_spec == nullptr || in->read_error())
        return false;
    for (;;) {
        zor_node_rec* object_type = nullptr;
        int32_t type_number = 0;
        if (!read_node_reference(&object_type, &type_number))
            break;
        if (object_type == nullptr && type_number != 0)
            object_type = dbm_find_and_load_udot(static_cast<uint32_t>(type_number));
        zor_node_rec* method = nullptr;
        int32_t method_number = 0;
        const bool method_read = read_node_reference(&method, &method_number);
        if (object_type == nullptr) {
            mes_printf("Unable to find or load object\n");
            mes_flush();
        } else if (method_read)
            basic_vis_spec_set(vp_type, &vis_meth_spec, object_type, method_number != 0 ? method : nullptr);
        if (!method_read || in->read_error())
            return false;
    }
    return !in->read_error();
}
