#include "commands/s_model_close_layers.h"

#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_ud_table.h"
#include "file_io/loc_blob.h"

#include <set>

namespace {

zor_node_rec* layer_kind() { return dbm_blob_kind("external_layer"); }

bool external(const Zor_object* object)
{
    const Zor_basket_rec* content = object->is_layer() ? object->get_user_rec() : nullptr;
    return content != nullptr && content->external;
}

// The numbers by which the external layers of a basket find their files:
// their own and the one their file was written with.
void collect_numbers(Zor_object* object, void* data)
{
    if (!external(object))
        return;
    auto* numbers = static_cast<std::set<uint32_t>*>(data);
    numbers->insert(object->get_unique_nr());
    numbers->insert(fil_external_layer_file_number(object));
}

void collect_model(Zor_object* model, void* data)
{
    Zor_basket_rec* basket = model->deleted_on() ? nullptr : model->get_user_rec();
    if (basket != nullptr)
        basket->traverse_by_type(&n_basic_user, nullptr, true, false, false, true, collect_numbers, data);
}

void forget_layer(Zor_object* object, void* data)
{
    if (!external(object))
        return;
    const auto& in_use = *static_cast<const std::set<uint32_t>*>(data);
    const uint32_t number = object->get_unique_nr();
    Fil_ud_file_table& table = fil_global_ud_table();
    const Fil_ud_file_table::Entry* entry = in_use.count(number) != 0 ? table.find(number) : nullptr;
    if (entry == nullptr) {
        // Takes the name off the object and the number's entry with it.
        loc_set_symb_name(nullptr, layer_kind(), object);
        return;
    }
    // Another open layer finds its file by this number: only the name hung
    // on the freed object goes.
    const Fil_ud_file_table::Entry kept = *entry;
    loc_set_symb_name(nullptr, layer_kind(), object);
    table.store(number, kept.kind, kept.name.c_str());
    if (kept.written)
        table.mark_written(number);
}

}  // namespace

void basic_close_forget_external_layers(Zor_basket_rec* closed)
{
    if (closed == nullptr)
        return;
    // The numbers the external layers of the open models find their files by.
    std::set<uint32_t> in_use;
    dbm_global_basket()->traverse_by_type(&n_basic_user, nullptr, false, false, false, true, collect_model, &in_use);
    closed->traverse_by_type(&n_basic_user, nullptr, true, false, false, true, forget_layer, &in_use);
}
