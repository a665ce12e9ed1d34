// The definitions of a parts list's lines and headers, loaded through the
// location service (see s_bom.h).

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_bom.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "runtime/mes.h"
#include "runtime/zor_dynstring.h"

#include <memory>

namespace {

void not_an_uda(const char* path)
{
    mes_report_error(v2uru_application(), 7, MES_ERROR, "File  %s\nis not an UDA", path);
}

}  // namespace

zor_node_rec* v2uru_load_uda_node(const std::string& path)
{
    zor_node_rec* uda = dbm_blob_kind("uda");
    Zor_value* made = nullptr;
    if (uda == nullptr || !loc_string_to_symb_name(&made, path.c_str(), uda) || made == nullptr) {
        not_an_uda(path.c_str());
        return nullptr;
    }
    const std::unique_ptr<Zor_value> name(made);
    Zor_dynstring local;
    if (!loc_preread_zor_blob(true, name.get(), 0, &local, uda)) {
        not_an_uda(path.c_str());
        return nullptr;
    }
    zor_node_rec* kind = nullptr;
    uint32_t number = 0;
    zor_node_rec* node = nullptr;
    if (!dbm_files().identify_model_file(local.content(), &kind, &number)) {
        not_an_uda(local.content());
    } else if ((node = nod_find_node(static_cast<int32_t>(number))) == nullptr) {
        // Read once a run: a second read would make a second definition
        // model of the same file.
        loc_set_access(name.get(), uda, nullptr, 0);
        node = dbm_load_uda_file(local.content(), false);
        loc_unset_access(name.get(), uda, 0);
        if (node != nullptr)
            loc_set_symb_name(name.get(), uda, node);
        else
            not_an_uda(local.content());
    }
    loc_postread_zor_blob(local.content(), name.get(), uda);
    return node;
}
