// The user records behind the script bindings' layer and type functions.

#include "s_connect_pcl_users.h"

#include "basic_core/v_user_rec.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"

#include <memory>

namespace {

// Reads and changes the records behind user objects and layers for the script bindings. The colour
// and lock functions share one lookup, which yields null for a null object, for one without the
// user-type flag and for a record of another class; they then return false or do nothing. Their
// changes also mark the object's model as modified. The file reservation does not use this lookup
// and works on whatever record the layer has.
Basic_user_rec* record_of(Zor_object* object)
{
    if (object == nullptr || !object->get_flag(flag_user_type))
        return nullptr;
    return dynamic_cast<Basic_user_rec*>(object->get_user_rec());
}

// The model a change of a user object's record makes unsaved.
void mark_changed(Zor_object* object)
{
    // An object that belongs to no model has nothing to mark.
    Zor_basket_rec* model = object->get_model();
    if (model != nullptr)
        model->modified = true;
}

}  // namespace

zor_boolean basic_pcl_user_color(Zor_object* object, uint32_t* color)
{
    Basic_user_rec* record = record_of(object);
    if (record == nullptr || color == nullptr)
        return false;
    *color = record->colour;
    return true;
}

void basic_pcl_set_user_color(Zor_object* object, uint32_t color)
{
    Basic_user_rec* record = record_of(object);
    // Setting the colour the record already has stops here, so it does not make the model count as
    // modified; the lock below has no such shortcut.
    if (record == nullptr || record->colour == color)
        return;
    record->colour = color;
    mark_changed(object);
}

void basic_pcl_set_user_locked(Zor_object* object, zor_boolean locked)
{
    Basic_user_rec* record = record_of(object);
    if (record == nullptr)
        return;
    // The bindings may have set the basket's flag already; the model is
    // changed all the same.
    record->locked = locked;
    mark_changed(object);
}

// True means that the switch may go on, which includes a layer without a record or file name,
// where there is nothing to reserve.
zor_boolean basic_pcl_checkout_layer_file(Zor_object* layer, zor_boolean to_write)
{
    Zor_basket_rec* record = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (record == nullptr || record->file_name.is_empty())
        return true;
    // Membership in the global basket decides the kind: an object held there is a model, one held
    // in any other basket an external layer.
    const bool model = layer->get_basket() == dbm_global_basket();
    zor_node_rec* type = dbm_blob_kind(model ? "model" : "external_layer");
    Zor_value* made = nullptr;
    if (type == nullptr || !loc_string_to_symb_name(&made, record->file_name, type) || made == nullptr)
        return true;  // no name to reserve under: the switch goes on without
    // Takes ownership, so that the name is freed on each of the returns below; the calls only
    // borrow it.
    std::unique_ptr<Zor_value> name(made);
    if (!to_write)
        return loc_uncheckout_zor_blob(record->file_name, name.get(), type);
    // The histories are compared before the reservation is made, so a file that could not be saved
    // again is never reserved. Giving a reservation back, above, needs no such test.
    if (!glob_zor_history.compare_histories(record, record->file_name,
                                            "\nOpening this file for write access would make no sense\n"
                                            "because no saving will be possible.\n"))
        return false;
    Zor_dynstring path;
    return loc_checkout_zor_blob(true, name.get(), static_cast<int32_t>(layer->get_unique_nr()), &path, type);
}

Zor_basket_rec* basic_pcl_model_active_layer(Zor_object* model)
{
    return model != nullptr ? model->get_remembered_active_layer() : nullptr;
}
