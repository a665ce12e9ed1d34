#pragma once

// A model clip's new model through a model file: saved into a fresh
// temporary folder and read back into a model of its own.

#include "model_files.h"

#include "basic_schema/basic_nodes_enums.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// The model read back; none when saving or reading failed.
inline Zor_basket_rec* clip_saved_and_read(Zor_basket_rec* model)
{
    fil_connect_object_system();
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp != nullptr ? tmp : "/tmp") + "/d2clipXXXXXX";
    if (::mkdtemp(dir.data()) == nullptr)
        return nullptr;
    const std::string file = dir + "/clipped.mod";
    Zor_object* loaded = nullptr;
    bool ok = false;
    if (zor_test_save_model(&n_basic_zor_blob_type_enum_model, model, file))
        loaded = zor_test_load_model(&n_basic_zor_blob_type_enum_model, file, true, &ok);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return ok && loaded != nullptr ? loaded->get_user_rec() : nullptr;
}
