// libFuzzer target: every input is the body of the model image record of a
// small model file (padded to the place the record takes there, and read as
// the older node version when its length is 3 modulo 4), read back
// through the model file reader as the image value; what was read is
// written again and its versions are listed and copied. Then the whole file
// is read as a model.

#include "fio_schema.h"
#include "v_image_internal.h"

#include "basic_image/v_image.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_node.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_ud_table.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"
#include "runtime/mem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr int32_t record_room = 1 << 16;

// The model file the inputs are put into, and where its image record is.
std::string model_file;
Basic_image place;

void make_model_file()
{
    Zor_object* model = dbm_new_model("fuzz", "", false, false, nullptr, nullptr);
    Basic_image* m = basic_model_image();
    m->version = new char[record_room];
    std::memset(m->version, 'v', record_room);
    m->len_version = record_room;
    Zor_fil_model_output_class writer(fio().kind("model"), model->get_user_rec(), model->get_unique_nr(), "fuzz", 1,
                                      0, Zor_fil_model_output_class::mode_memory, 1);
    writer.write_contents();
    writer.finish();
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    model_file.assign(block, static_cast<std::size_t>(length));
    mem_free(block);
    if (!basic_image_read_model_image("fuzz", &model_file, false)) {
        std::fprintf(stderr, "fuzz_image_record: the model file cannot be read\n");
        std::abort();
    }
    place.value_offset = m->value_offset;
    place.tmp_value_len = m->tmp_value_len;
    place.version_byte_offset = m->version_byte_offset;
    m->reset();
    dbm_reset_global_basket();
}

void exercise(Basic_image* m)
{
    char* bytes = nullptr;
    int length = 0;
    if (m->value_to_buffer(&bytes, &length))
        delete[] bytes;
    int count = 0;
    int* numbers = nullptr;
    m->get_versions(&count, &numbers);
    for (int i = 0; i < count; ++i) {
        // Number 0 names the value itself.
        Basic_image* version = m->backup(numbers[i]);
        if (version != m)
            delete version;
    }
    delete[] numbers;
    auto* copy = new Basic_image;
    copy->no_static_data = true;
    copy->copy(m);
    delete copy;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    fut_batch = true;
    fio_build_schema();
    std::atexit([] { fio_free_schema(); });
    fio_install_basic();
    fil_connect_object_system();
    make_model_file();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<std::size_t>(place.tmp_value_len))
        return 0;
    std::string file = model_file;
    std::string body(reinterpret_cast<const char*>(data), size);
    body.resize(static_cast<std::size_t>(place.tmp_value_len), '\xff');
    file.replace(static_cast<std::size_t>(place.value_offset), body.size(), body);
    // One input in four claims the older node version of the record.
    file[static_cast<std::size_t>(place.version_byte_offset)] = static_cast<char>(size % 4 == 3 ? 0 : 1);
    if (basic_image_read_model_image("fuzz", &file, false))
        exercise(basic_model_image());
    basic_model_image()->reset();

    Zor_object* model = dbm_new_model("fuzz", "", false, false, nullptr, nullptr);
    if (model != nullptr) {
        Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), "fuzz", false,
                                         Zor_fil_model_input_class::source_image, file.data(), true,
                                         static_cast<int32_t>(file.size()));
        if (reader.ok())
            reader.read(true, false);
    }
    basic_model_image()->reset();
    fil_free_view_merge_list();
    dbm_reset_global_basket();
    dbm_optionals_clear();
    fil_global_ud_table().clear();
    return 0;
}
