/*
 * Sets the test process up for batch work and copies model files through the object system.
 * udef_register_batch_modules has to run first, since reading a model needs the registered
 * modules. udef_read_and_write then reads a file into a temporary model and writes that model out
 * again, while the file hooks pass their calls straight on to the core.
 */
#include "udef_support.h"

#include "basic_core/basic_register.h"
#include "d23bs_core/d23bs_register.h"
#include "d2con_core/d2con_register.h"
#include "v2uru_core/v2uru_register.h"
#include "lavis_core/lavis_register.h"

#include "basic_core/s_ud_files.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"

#include <filesystem>

void udef_register_batch_modules()
{
    // The initialiser of a local static runs on the first call only, so the current directory of
    // that call fixes where "site" and "user" are created; later calls do nothing.
    static const bool registered = [] {
        // The reservations this process makes go to the case's directory.
        for (const char* d : {"site", "user"})
            std::filesystem::create_directories(d);
        fut_config_dir = (std::filesystem::current_path() / "site").c_str();
        fut_config_dir_user = (std::filesystem::current_path() / "user").c_str();
        // The modules the engine registers, in its order: the models it
        // writes hold their objects, and reading one needs all of them.
        basic_module_register();
        d23bs_module_register();
        lavis_module_register();
        d2con_module_register();
        v2uru_module_register();
        dbm_init_applications();
        fut_batch = true;
        fil_connect_object_system();
        return true;
    }();
    (void)registered;
}

zor_boolean Udef_definition_files::read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket,
                                                          zor_boolean reload, void* existing, uint32_t number)
{
    return basic_ud_read_definition_record(kind, basket, reload, existing, number);
}

const char* Udef_definition_files::definition_file(zor_node_rec* node) { return basic_ud_definition_file(node); }

bool udef_read_and_write(const std::string& from, const std::string& to)
{
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_object* model = dbm_new_model("copy", from.c_str(), false, false, nullptr, kind);
    bool ok = false;
    {
        // The block ends the reader's life before the writer starts on the same model.
        Zor_fil_model_input_class reader(kind, model->get_user_rec(), from.c_str(), true,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        if (reader.ok())
            reader.read(true, false);
        // Asked after the read, so it covers opening and reading alike.
        ok = reader.ok();
    }
    if (ok) {
        Zor_fil_model_output_class writer(kind, model->get_user_rec(), model->get_unique_nr(), to.c_str(), 1, 0,
                                          Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        ok = writer.finish();
    }
    // Reached on failure too, so the temporary model does not stay behind.
    dbm_free_object(model, 1);
    return ok;
}
