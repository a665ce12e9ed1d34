// The place of the file of a model made of a selection.

#include "services/copies/s_dupl_new_model.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"

#include <memory>

std::string dupl3_new_model_file_name(const std::string& model_name)
{
    std::string file_name = model_name;
    if (!file_name.ends_with(".mod"))
        file_name += ".mod";
    return file_name;
}

bool dupl3_register_new_model_location(Zor_object* model_object, const std::string& model_name)
{
    Zor_basket_rec* basket = model_object != nullptr ? model_object->get_user_rec() : nullptr;
    if (basket == nullptr)
        return false;
    // Writable, with no file yet: the first save creates one, and asks
    // before it writes over a file that is there.
    basket->read_only = false;
    basket->file_name = "";
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_value* made = nullptr;
    if (!loc_string_to_symb_name(&made, dupl3_new_model_file_name(model_name).c_str(), kind) || made == nullptr)
        return false;
    // The location service keeps a copy.
    const std::unique_ptr<Zor_value> location(made);
    loc_set_symb_name(location.get(), kind, model_object);
    return true;
}

void dupl3_forget_new_model_location(Zor_object* model_object)
{
    if (model_object != nullptr)
        loc_set_symb_name(nullptr, dbm_blob_kind("model"), model_object);
}
