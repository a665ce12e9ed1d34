// The module's own user definitions: the layer-editing action and the
// view that the popup entry "edit_layer" starts, installed below the
// module's folder. A definition already loaded (the same identity) is not
// read again.

#include "lavis_core/s_application.h"

#include "basic_core/s_ud_load.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"

#include <memory>

zor_node_rec* lavis_uda_node = nullptr;
zor_node_rec* lavis_edit_layer_udv_node = nullptr;

namespace {

zor_node_rec* load(const char* path, zor_node_rec* type, Basic_ud_kind kind)
{
    Zor_value* symbolic = nullptr;
    if (!loc_string_to_symb_name(&symbolic, path, type) || symbolic == nullptr) {
        delete symbolic;
        return nullptr;
    }
    const std::unique_ptr<Zor_value> name(symbolic);
    return basic_ud_load_file(kind, name.get());
}

}  // namespace

void lavis_load_user_files(bool popup_variant)
{
    if (lavis_uda_node != nullptr)
        return;
    zor_node_rec* view = load("#/lavis/udx/edit_layer.udv", &n_basic_zor_blob_type_enum_udv, Basic_ud_kind::udv);
    zor_node_rec* action = load("#/lavis/udx/lavis.uda", &n_basic_zor_blob_type_enum_uda, Basic_ud_kind::uda);
    if (view != nullptr || popup_variant)
        lavis_edit_layer_udv_node = view;
    if (action != nullptr || popup_variant)
        lavis_uda_node = action;
}
