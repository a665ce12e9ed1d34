// The nodes of user-defined value types: making one, the definition hung
// on it, one node taking over another, and the ".udv" files.

#include "basic_records/v_udv_def.h"

#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/cdl_schema.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "runtime/id_manager.h"

#include <utility>

namespace {
int16_t definition_key()
{
    static const int16_t key = dbm_new_info_key();
    return key;
}

constexpr uint32_t udv_attributes =
    att_value_combinable_form | att_value_kex_defined_form | att_value_ref_object | att_value_user;

zor_node_rec* first_value_node()
{
    return cdl_get_values_of_application(&n_basic);
}
}  // namespace

zor_node_rec* basic_udv_create_node(const char* name, int32_t number)
{
    zor_node_rec* after = first_value_node();
    if (after == nullptr)
        return nullptr;
    zor_node_rec* node = dbm_new_node();
    return dbm_link_node(node, name, 0, udv_attributes, after, nullptr, appl_values_of_application,
                         number != 0 ? number : glob_id_manager.new_marked_id(), n_basic_udv_rec.applic_index, 0,
                         n_basic_udv_rec.special);
}

Basic_udv_def* basic_udv_definition(const zor_node_rec* node)
{
    return node != nullptr ? static_cast<Basic_udv_def*>(dbm_get_info_from_node(node, definition_key())) : nullptr;
}

void basic_udv_attach(zor_node_rec* node, Basic_udv_def* definition)
{
    if (node == nullptr)
        return;
    Basic_udv_def* before = basic_udv_definition(node);
    if (before == definition)
        return;
    if (before != nullptr)
        dbm_remove_info_from_node(node, definition_key());
    delete before;
    if (definition != nullptr) {
        definition->node = node;
        dbm_add_info_to_node(node, definition_key(), definition);
    }
}

void Basic_udv_def::take_over_node(zor_node_rec* old_node)
{
    zor_node_rec* fresh = node;
    if (fresh == nullptr || old_node == nullptr || fresh == old_node)
        return;
    // Out of the module's value nodes and the cache.
    for (zor_node_rec* n = first_value_node(); n != nullptr; n = n->right)
        if (n->right == fresh) {
            n->right = fresh->right;
            break;
        }
    fresh->remove_from_cache();
    old_node->remove_from_cache();
    // The old definition goes with the old data; the old record keeps its
    // place in the list.
    basic_udv_attach(old_node, nullptr);
    if (old_node->owns_name != 0)
        delete[] old_node->name;
    old_node->name = fresh->name;
    old_node->owns_name = fresh->owns_name;
    fresh->name = nullptr;
    fresh->owns_name = 0;
    old_node->codeset = fresh->codeset;
    old_node->typ = fresh->typ;
    old_node->number = fresh->number;
    old_node->version_nr = fresh->version_nr;
    old_node->info_list = std::exchange(fresh->info_list, nullptr);
    old_node->special = fresh->special;
    old_node->insert_into_cache();
    node = old_node;
    fresh->right = nullptr;
    dbm_free_node(fresh);
}

// ---- the files -------------------------------------------------------------------------------

udv_model_output_class::udv_model_output_class(Basic_udv_def* definition, const char* path)
    : Zor_fil_model_output_class(&n_basic_zor_blob_type_enum_udv, nullptr,
                                 definition != nullptr && definition->node != nullptr
                                     ? static_cast<uint32_t>(definition->node->number)
                                     : 0u,
                                 path, 1, 0, mode_file, 1),
      definition_(definition)
{
}

void udv_model_output_class::write_contents()
{
    if (!ok_ || definition_ == nullptr)
        return;
    fil_write_file_value(definition_);
    definition_->file_name = file_name();
}

zor_node_rec* basic_udv_read_body(const char* path)
{
    Zor_value* read = nullptr;
    const bool ok = fil_read_next_value(&n_basic_udv_def, read);
    auto* definition = dynamic_cast<Basic_udv_def*>(read);
    if (!ok || definition == nullptr || definition->node == nullptr) {
        delete read;
        return nullptr;
    }
    definition->file_name = path != nullptr ? path : "";
    zor_node_rec* node = definition->node;
    basic_udv_attach(node, definition);
    return node;
}
