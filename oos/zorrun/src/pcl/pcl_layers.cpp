// Layers from scripts: colours, read-only and write access of external
// layers, and the predicates on the layer tree.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>

namespace {
// Lets scripts read and set a layer's own colour, switches an external layer between read-only and
// write access, and answers two questions about how layers nest. A colour travels as one number
// with its three parts in bits 16 to 23, 8 to 15 and 0 to 7; 16777216 lies one past the largest
// such number, 0xffffff, and so can mark a layer without a colour of its own. Nesting is followed
// through baskets: upwards from an object's basket to that basket's owner, downwards from a
// layer's own basket to the objects in it.
constexpr uint32_t no_own_color = 16777216;

// An object directly in the global basket is a model, which is where the upward walk ends.
bool is_model(const Zor_object* object)
{
    return object->get_basket() == dbm_global_basket();
}

// Null covers both an unreadable cell and an object without flag_user_type; the colour functions
// then return without a message.
Zor_object* user_object(const Kex_symbol_rec* cell)
{
    Zor_object* object = nullptr;
    if (!kex_read_object(cell, &object, &kex_zor_object_type) || !object->get_flag(flag_user_type))
        return nullptr;
    return object;
}
}  // namespace

// Climbs from the inner object, owner by owner. Each owner is compared before the loop tests
// whether it is a model, so for an object in layer L of model M both L and M count as outer. An
// object is not inside itself.
zor_boolean pcl_layer_is_inside(Zor_object* outer, Zor_object* inner)
{
    if (outer == nullptr || inner == nullptr || outer == inner)
        return false;
    for (Zor_object* o = inner; o != nullptr && !is_model(o);) {
        Zor_basket_rec* basket = o->get_basket();
        Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
        if (owner == outer)
            return true;
        o = owner;
    }
    return false;
}

// Looks one level down only: true for the layer's own basket or that of an object directly in it,
// but false when the active basket lies two levels below.
zor_boolean pcl_contains_active_layer(Zor_object* layer)
{
    Zor_basket_rec* own = layer != nullptr ? layer->get_user_rec() : nullptr;
    Zor_basket_rec* active = dbm_get_active_basket();
    if (own == nullptr || active == nullptr)
        return false;
    if (own == active)
        return true;
    for (Zor_object* o = own->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->get_flag(flag_user_type) && o->get_user_rec() == active)
            return true;
    return false;
}

void pcl_layer_get_color(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Zor_object* layer = arg_count >= 1 ? user_object(&args[0]) : nullptr;
    if (layer == nullptr)
        return;
    uint32_t color = no_own_color;
    if (!pcl_basic().user_color(layer, &color))
        color = no_own_color;
    // The group is started before the test, so a layer without its own colour returns an empty
    // group, while a wrong argument leaves the result untouched.
    kex_init_group_return(result);
    if (color >= no_own_color)
        return;
    Kex_symbol_rec part;
    // High part first: 0xff8000 gives 255, 128, 0.
    for (int shift : {16, 8, 0}) {
        part.set_integer(int32_t((color >> shift) & 0xff));
        kex_store_group_symbol(result, &part);
    }
}

// Takes a Basic_color value or a group of three integers. Every argument check comes before the
// layer is changed or the journal written, so a rejected call leaves no trace in either.
void pcl_layer_set_color(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Zor_object* layer = arg_count == 2 ? user_object(&args[0]) : nullptr;
    if (layer == nullptr)
        return;
    uint32_t color = 0;
    const Kex_symbol_rec* value = args[1].deref();
    Kex_object_type* type = value->type() == symbol_object ? value->get_object_type() : nullptr;
    // What the journal's statement gives the function again: the group as
    // given, or the colour's own parts for a colour value (whose handle
    // names nothing in a replay).
    Kex_symbol_rec parts;
    const Kex_symbol_rec* journalled = value;
    if (type != nullptr && type->name != nullptr && std::strcmp(type->name, "Basic_color") == 0) {
        if (!pcl_basic().color_of_value(&args[1], &color))
            return;
        kex_init_group_return(&parts);
        Kex_symbol_rec part;
        for (int shift : {16, 8, 0}) {
            part.set_integer(int32_t((color >> shift) & 0xff));
            kex_store_group_symbol(&parts, &part);
        }
        journalled = &parts;
    } else {
        // The exact length also keeps the index into rgb within its three places in the loop
        // below.
        if (kex_group_length(value) != 3)
            return;
        int rgb[3];
        int i = 0;
        element_pointer at = nullptr;
        for (bool more = kex_group_get_first(value, &at); more; more = kex_group_next(&at)) {
            if (!kex_read_integer(at, rgb[i]) || rgb[i] < 0 || rgb[i] > 255)
                return;
            ++i;
        }
        color = pcl_frame().make_color(rgb[0], rgb[1], rgb[2]);
    }
    // The colour of colour number 0 is no colour of the layer's own.
    uint32_t first = 0;
    // Only the low 24 bits of colour number 0 are compared. The journalled parts stay as given
    // even when the layer ends up without its own colour.
    if (pcl_frame().color_by_number(0, &first) && (first & 0xffffff) == color)
        color = no_own_color;
    pcl_basic().set_user_color(layer, color);
    // No action carries the change: the call is its own statement.
    dbm_protocol_call("layer_set_color", layer, journalled);
}

// Toggles the access, with no argument for the wanted state. The refusals and the file checkout
// come first, then the flag is flipped, and the redraw, title and active basket follow from the
// new state.
void pcl_layer_change_access(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Zor_object* layer = nullptr;
    if (arg_count != 1 || !kex_read_object(&args[0], &layer, &kex_zor_object_type) || !layer->is_layer()) {
        pcl_wrong_arguments(self, "layer");
        return;
    }
    Zor_basket_rec* record = layer->get_user_rec();
    if (!record->external) {
        mes_report_error(nullptr, 243, MES_ERROR, "This layer attribute cannot be changed for internal layers");
        return;
    }
    bool model = is_model(layer);
    const char* file = record->file_name.content();
    bool has_file = file != nullptr && *file != 0;
    if (!model && !has_file) {
        mes_report_error(nullptr, 239, MES_ERROR, "Please load external layer '%s' first",
                         layer->get_name() != nullptr ? layer->get_name() : "<no_name>");
        return;
    }
    // Taken before the flip: a layer that is read-only now is on its way to write access. Later
    // steps use this value for the checkout and the label.
    bool to_write = record->read_only;
    if (to_write && has_file && !fut_test_access_rights(file, 'w')) {
        mes_report_error(nullptr, 1, MES_ERROR, "File  %s  cannot be opened for write access", file);
        return;
    }
    // Must precede the flip, so that a refused checkout leaves the layer's access as it was.
    if (has_file)
        if (!pcl_basic().checkout_layer_file(layer, to_write))
            return;
    record->read_only = !record->read_only;

    std::string label = layer->get_name() != nullptr ? layer->get_name() : "";
    // Drops the state text of an earlier switch, so that it does not pile up: "Part [Read_only]"
    // becomes "Part", then "Part [Write access]".
    std::size_t bracket = label.rfind(" [");
    if (bracket != std::string::npos)
        label.erase(bracket);
    label += " [";
    label += to_write ? mes_translate_message(nullptr, 169, MES_LABEL, "Write access")
                      : mes_translate_message(nullptr, 136, MES_LABEL, "Read_only");
    label += "]";

    Pcl_frame_interface& frame = pcl_frame();
    if (frame.draws() && !layer->deleted_on())
        frame.reeval_object_if_drawable_and_not_deleted(layer);
    bool now_read_only = record->read_only;
    Zor_basket_rec* model_basket = layer->get_model();
    if (record == dbm_get_active_basket()) {
        std::string title = frame.program_title();
        title += mes_translate_message(nullptr, 158, MES_LABEL, "    Model : ");
        title += label + "  ";
        frame.set_main_title(title.c_str());
        // A layer that has just become read-only does not stay active; its model takes over. A
        // model keeps its place even when read-only.
        if (now_read_only && !model)
            dbm_set_active_basket(model_basket);
    } else if (now_read_only && !model) {
        for (Zor_object* o = record->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->get_flag(flag_user_type) && o->get_user_rec() == dbm_get_active_basket())
                dbm_set_active_basket(model_basket);
    }
}
