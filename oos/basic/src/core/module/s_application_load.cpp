// What the module does after a file was read: the views of a file older
// than file-I/O version 4 get their layer lists rebuilt against the layers
// of the model they show, each layer keeping the display settings the old
// list had.

#include "basic_core/s_application.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"

namespace {

void refresh_layers(Zor_object* object, void* owner)
{
    auto* view = dynamic_cast<Basic_view*>(object);
    Basic_view_rec* record = view != nullptr ? view->record() : nullptr;
    if (record != nullptr)
        basic_layer_ring_refresh(&record->layer_spec, static_cast<Zor_object*>(owner));
}

} // namespace

void Basic_application::LOAD_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char*, int phase, uint8_t)
{
    if (phase != 4 || basket == nullptr || kind == &n_basic_zor_blob_type_enum_tmp || fil_io_version() > 3)
        return;
    if (Zor_object* owner = basket->get_owner())
        basket->traverse_by_type(&n_basic_view, nullptr, false, false, false, true, refresh_layers, owner);
}
