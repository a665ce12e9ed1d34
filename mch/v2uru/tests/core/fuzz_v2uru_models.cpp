// libFuzzer target of the model reader with the drawing module registered:
// every input is a model file, read into a new model whose applications
// made their objects first, as the program reads one. What the reader took
// is written again and must read back. The seeds are the models that
// v2uru_core_tests writes into $V2URU_MODEL_SEED_DIR: one holding every
// object and record of the module, its cuts and its changed bytes. An
// input of a model and its edits (model_edits.h) is held to the model's
// counts instead.

#include "model_edits.h"
#include "v2c_setup.h"

#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace {

zor_node_rec* model_kind() { return &n_basic_zor_blob_type_enum_model; }

Zor_object* read_model(const std::string& image)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_object* model = dbm_new_model("fuzz", "", true, false, nullptr, model_kind());
    if (model == nullptr)
        return nullptr;
    bool ok = false;
    {
        Zor_fil_model_input_class reader(model_kind(), model->get_user_rec(), "fuzz", false,
                                         Zor_fil_model_input_class::source_image, image.data(), true,
                                         static_cast<int32_t>(image.size()));
        if (reader.ok())
            reader.read(true, false);
        ok = reader.ok();
    }
    dbm_set_active_basket(active);
    if (!ok) {
        dbm_free_object(model, 1);
        return nullptr;
    }
    return model;
}

std::string write_model(Zor_object* model)
{
    Zor_fil_model_output_class writer(model_kind(), model->get_user_rec(), model->get_unique_nr(), "fuzz", 1, 0,
                                      Zor_fil_model_output_class::mode_memory, 1);
    writer.write_contents();
    writer.finish();
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    std::string bytes = block != nullptr && length > 0 ? std::string(block, static_cast<std::size_t>(length)) : "";
    mem_free(block);
    return bytes;
}

Zor_model_read counted(const std::string& image)
{
    Zor_model_read counts;
    Mes_print_capture printed;
    if (Zor_object* model = read_model(image)) {
        counts.read = true;
        counts.objects = model->get_user_rec()->object_count();
        counts.actions = model->get_user_rec()->action_count();
        dbm_free_object(model, 1);
    }
    counts.printed = printed.text();
    return counts;
}

}  // namespace

// A HOME of its own under TMPDIR, gone at exit: a model names the files of
// its definitions relative to it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string scratch = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/fuzz_v2uru_models.XXXXXX";
    if (::mkdtemp(scratch.data()) == nullptr || ::setenv("HOME", scratch.c_str(), 1) != 0) {
        std::perror("scratch HOME");
        std::abort();
    }
    struct Removed_at_exit {
        std::string folder;
        ~Removed_at_exit()
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static Removed_at_exit removed{scratch};
    Mes_print_capture quiet;
    v2c_register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    std::string whole, edited;
    if (zor_split_model_edits(data, size, whole, edited)) {
        const std::string failed = zor_check_model_edits(whole, edited, counted);
        if (!failed.empty()) {
            std::fprintf(stderr, "fuzz_v2uru_models: %s\n", failed.c_str());
            std::abort();
        }
        return 0;
    }
    Mes_print_capture quiet;
    Zor_object* model = read_model(std::string(reinterpret_cast<const char*>(data), size));
    if (model == nullptr)
        return 0;
    const std::string written = write_model(model);
    dbm_free_object(model, 1);
    Zor_object* again = read_model(written);
    if (again == nullptr) {
        std::fprintf(stderr, "fuzz_v2uru_models: a model written from what was read does not read back\n");
        std::abort();
    }
    dbm_free_object(again, 1);
    return 0;
}
