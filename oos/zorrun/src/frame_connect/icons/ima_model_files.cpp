// The icon caches' side of the model files: icon records in model files,
// the user icons read with the models, and writing every application's cache.

#include "frame/ima_icon_cache.h"
#include "frame_connect/ima_model_files.h"

#include "dbm/zor_application.h"
#include "file_io/fil_icons.h"
#include "runtime/mes_print.h"

namespace {

// Hands the icon records of model files to the static functions of Zor_icon_cache, and writes the
// cache of each application in the global array on request.
class Model_file_icons final : public Fil_icon_interface {
public:
    zor_boolean write_icon(Zor_mif_buffer_class* buffer, int16_t bitmap_index, int16_t applic_index) override
    {
        // The interface passes the bitmap first, the cache takes the application first; both are
        // int16_t, so a swap would compile unnoticed.
        return Zor_icon_cache::write_icon_to_file(buffer, applic_index, bitmap_index);
    }

    zor_boolean read_icon(Zor_mif_buffer_class* buffer, int16_t* bitmap_index, int16_t* applic_index,
                          zor_boolean skip) override
    {
        return Zor_icon_cache::read_icon_from_file(buffer, applic_index, bitmap_index, skip);
    }

    void init_user_icons() override { Zor_icon_cache::init_icons_from_file(); }
};

}  // namespace

zor_boolean ima_write_all_icons()
{
    mes_print("\n");
    bool all = true;
    Zor_applic_array& applications = glob_applic_array();
    for (int16_t i = 0; i < applications.count(); ++i) {
        Zor_application* application = applications[i];
        if (application == nullptr)
            continue;
        // A failed write only clears the result: the loop goes on, so the applications after it
        // still get their caches written.
        if (!Zor_icon_cache::write_to_file(application->get_number(), application->get_name(), false, false))
            all = false;
    }
    mes_print("\n");
    return all;
}

void ima_install_model_files()
{
    ima_register_icon_functions();
    // Static, so that the object whose address is handed over outlives this call.
    static Model_file_icons files;
    fil_install_icons(&files, "frame");
}
