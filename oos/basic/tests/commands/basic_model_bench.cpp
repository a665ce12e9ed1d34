// The bare model-file reader and writer on a model of the basic module, the
// yardstick of the model commands' figures (which `engine -batch` gives on
// the same file):
//   basic_model_bench --write N FILE   a model of N named scalars, saved
//   basic_model_bench --load FILE      read into a new model
//   basic_model_bench --save FILE OUT  read, then written again to OUT
// Each prints the objects and the seconds of its read or write.

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_save.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Zor_object* new_model(const char* name)
{
    Zor_object* model = dbm_new_model(name, "", false, false, nullptr, dbm_blob_kind("model"));
    model->get_user_rec()->read_only = false;
    return model;
}

bool save(Zor_object* model, const char* path)
{
    Fil_save_request request;
    request.kind = dbm_blob_kind("model");
    request.comment = "bench";
    request.save_evaluated = 1;
    const auto start = std::chrono::steady_clock::now();
    const bool saved = fil_save_model(model, path, request) == Fil_save_result::saved;
    mes_printf("write %u objects %.3f s\n", model->get_user_rec()->object_count(), seconds_since(start));
    return saved;
}

Zor_object* load(const char* path)
{
    Zor_object* model = new_model("loaded");
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    {
        Zor_fil_model_input_class reader(dbm_blob_kind("model"), model->get_user_rec(), path, false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        if (reader.ok())
            reader.read(false, false);
        ok = reader.ok();
    }
    mes_printf("read %u objects %.3f s%s\n", model->get_user_rec()->object_count(), seconds_since(start),
               ok ? "" : " (failed)");
    return ok ? model : nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    basic_module_register();
    dbm_init_applications();
    fut_batch = true;
    fil_connect_object_system();
    int status = 2;
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        const long count = std::strtol(argv[2], nullptr, 10);
        Zor_object* model = new_model("million");
        Zor_basket_rec* basket = model->get_user_rec();
        dbm_set_active_basket(basket);
        for (long i = 0; i < count; ++i) {
            Zor_object* scalar = dbm_create_object(basket, &n_basic_scalar);
            scalar->set_name(("n" + std::to_string(i)).c_str(), false);
            scalar->close(false, true);
        }
        status = save(model, argv[3]) ? 0 : 1;
    } else if (argc == 3 && std::strcmp(argv[1], "--load") == 0) {
        status = load(argv[2]) != nullptr ? 0 : 1;
    } else if (argc == 4 && std::strcmp(argv[1], "--save") == 0) {
        Zor_object* model = load(argv[2]);
        status = model != nullptr && save(model, argv[3]) ? 0 : 1;
    } else {
        mes_printf("usage: basic_model_bench --write N FILE | --load FILE | --save FILE OUT\n");
    }
    mes_flush();
    // The process ends here: the models go with it.
    std::_Exit(status);
}
