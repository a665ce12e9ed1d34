// libFuzzer target: every input is read as a model file into a fresh model
// (the basic module with the test application beside it), and what was
// read is written again into memory.
// Inputs of odd length are read with new numbers (as a merge), the others
// with their stored numbers. An input of a model and its edits
// (model_edits.h) is held to the model's counts instead.

#include "fio_schema.h"
#include "model_edits.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_ud_table.h"
#include "file_io/fil_userdefs.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include "basic_records/v_ud_fil_tab.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void forget_the_read()
{
    fil_free_view_merge_list();
    dbm_reset_global_basket();
    dbm_optionals_clear();
    fil_global_ud_table().clear();
    glob_ud_fil_tab().clear();
    glob_ext_layer_fil_tab().clear();
}

Zor_model_read counted(const std::string& image, bool keep_numbers)
{
    Zor_model_read counts;
    Mes_print_capture printed;
    Zor_object* model = dbm_new_model("fuzz", "", false, false, nullptr, nullptr);
    if (model != nullptr) {
        Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), "fuzz", false,
                                         Zor_fil_model_input_class::source_image, image.data(), keep_numbers,
                                         static_cast<int32_t>(image.size()));
        if (reader.ok())
            reader.read(true, false);
        counts.read = reader.ok();
    }
    if (counts.read) {
        counts.objects = model->get_user_rec()->object_count();
        counts.actions = model->get_user_rec()->action_count();
    }
    forget_the_read();
    counts.printed = printed.text();
    return counts;
}

void read_and_write_back(const uint8_t* data, size_t size)
{
    Zor_object* model = dbm_new_model("fuzz", "", false, false, nullptr, nullptr);
    if (model == nullptr)
        return;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), "fuzz", false,
                                         Zor_fil_model_input_class::source_image, bytes.data(), size % 2 == 0,
                                         static_cast<int32_t>(bytes.size()));
        if (reader.ok())
            reader.read(true, false);
    }
    {
        Zor_fil_model_output_class writer(fio().kind("model"), model->get_user_rec(), model->get_unique_nr(), "fuzz",
                                          1, 0, Zor_fil_model_output_class::mode_memory, 1);
        writer.write_contents();
        writer.finish();
        int32_t length = 0;
        mem_free(writer.take_memory_block(&length));
    }
    forget_the_read();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    fut_batch = true;
    fio_build_schema();
    // Before the registries the schema is entered in go at exit.
    std::atexit([] { fio_free_schema(); });
    fio_install_basic();
    fil_connect_object_system();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::string whole, edited;
    if (zor_split_model_edits(data, size, whole, edited)) {
        const bool keep = whole.size() % 2 == 0;
        const std::string failed = zor_check_model_edits(
            whole, edited, [keep](const std::string& image) { return counted(image, keep); });
        if (!failed.empty()) {
            std::fprintf(stderr, "fuzz_model_reader: %s\n", failed.c_str());
            std::abort();
        }
        return 0;
    }
    read_and_write_back(data, size);
    return 0;
}
