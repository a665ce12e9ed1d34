// The number an external layer's file is looked up by when the file no
// longer carries the layer's own number: a model read into another
// renumbers its layers, and a layer written after that gives its file the
// new number, which the model it came from does not know. A failed load
// takes back what its lookup taught the memory that decides this.

#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"

#include "dbm/dbm_models.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"

#include <string>

namespace {

Zor_dynstring normalized(const char* path)
{
    Zor_dynstring name(path);
    fut_extend_filename(name);
    Zor_dynstring normal;
    return fut_normalize_dirname(name, &normal, false) ? normal : name;
}

// The location table's memory knows `path` as a file of `number`.
bool remembered_at(int32_t number, const char* path)
{
    Zor_dynstring paths;
    if (glob_type_locator().search_entry_in_ht(number, &paths) == nullptr)
        return false;
    const Zor_dynstring wanted = normalized(path);
    const std::string all = paths.content() != nullptr ? paths.content() : "";
    for (std::size_t at = 0; at <= all.size();) {
        std::size_t end = all.find('|', at);
        if (end == std::string::npos)
            end = all.size();
        const std::string one = all.substr(at, end - at);
        if (!one.empty() && (normalized(one.c_str()) == wanted))
            return true;
        at = end + 1;
    }
    return false;
}

// The file remembered for the layer looked up by `number`, and the words
// of the external layer it holds; false when it holds none.
bool remembered_layer_file(int32_t number, const Zor_value* file_name, Zor_dynstring& path, int32_t words[4])
{
    const Zor_dynstring hint = loc_symbolic_name_text(file_name);
    path = loc_get_remembered_filename(number, hint);
    if (path.is_empty())
        return false;
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    return glob_type_locator().is_zor_model(path, words, &identification, &type, false) &&
           type == dbm_blob_kind("external_layer");
}

}  // namespace

int32_t loc_external_layer_number_of_file(int32_t own, const Zor_value* file_name)
{
    Zor_dynstring path;
    int32_t words[4];
    if (!remembered_layer_file(own, file_name, path, words))
        return own;
    if (glob_id_manager.number_matches(own, words))
        return own;
    const int32_t carried = glob_id_manager.make_object_number(words[0], words[1], words[2], words[3]);
    // Only a number the location table pairs with this very file: a file
    // of another layer put in its place is not taken for this one.
    if (carried == 0 || carried == own || !remembered_at(carried, path))
        return own;
    return carried;
}

Loc_external_layer_lookup::Loc_external_layer_lookup(int32_t number, const Zor_value* file_name)
{
    if (!remembered_layer_file(number, file_name, path_, words_) || glob_id_manager.number_matches(number, words_))
        return;
    const int32_t carried = glob_id_manager.make_object_number(words_[0], words_[1], words_[2], words_[3]);
    unpaired_ = carried != 0 && !remembered_at(carried, path_);
}

Loc_external_layer_lookup::~Loc_external_layer_lookup()
{
    if (unpaired_ && !kept_)
        glob_type_locator().forget_path(path_, Zor_ht_key{words_[0], words_[1], words_[2], words_[3]});
}
