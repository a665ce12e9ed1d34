// The check every layer command makes before it changes a layer: the
// external layer around it must be loaded when asked, and writable.

#include "basic_core/a_layer.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/loc_blob.h"
#include "runtime/mes.h"

namespace {

// The external layer that holds a layer (the layer itself when it is one).
Zor_object* enclosing_external_layer(Zor_object* object)
{
    if (object == nullptr || !object->is_layer() || object->is_external_layer())
        return object;
    Zor_basket_rec* root = dbm_global_basket();
    for (Zor_basket_rec* basket = object->get_basket(); basket != nullptr && basket != root;) {
        Zor_object* owner = basket->get_owner();
        if (owner == nullptr)
            break;
        if (owner->is_external_layer())
            return owner;
        basket = owner->get_basket();
    }
    return object;
}

}  // namespace

zor_boolean basic_check_layer_writable(Zor_object* object, zor_boolean must_be_loaded, zor_boolean must_be_writable)
{
    Zor_object* layer = enclosing_external_layer(object);
    if (layer == nullptr || !layer->is_external_layer())
        return true;
    const char* name = layer->get_name() != nullptr ? layer->get_name() : "<no_name>";
    Zor_basket_rec* content = layer->get_user_rec();
    const bool loaded = content != nullptr && !content->file_name.is_empty();
    if (must_be_loaded && !loaded) {
        mes_report_error(dbm_find_application("basic"), 239, 1, "Please load external layer '%s' first", name);
        return false;
    }
    if (!must_be_writable || !loaded)
        return true;
    if (loc_check_file_access(content->file_name, 'w', false) && !content->read_only)
        return true;
    mes_report_error(dbm_find_application("basic"), 186, 1, "Layer '%s' is read only", name);
    return false;
}
