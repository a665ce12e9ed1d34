// The model-file part's side of what the locator and the file history ask
// of it (locator/loc_model_access.h).

#include "model_file/fil_access.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "locator/loc_model_access.h"

namespace {

// Each override forwards to one fil_ function and returns its result unchanged. The object holds
// no state of its own, so a single instance is enough.
class Fil_model_file_access final : public Loc_model_file_access {
public:
    zor_boolean identify_bytes(const char* bytes, int32_t size, zor_node_rec** kind, int32_t words[4],
                               int32_t* raw) override
    {
        return fil_identify_bytes(bytes, size, kind, words, raw);
    }
    zor_boolean identify_file(const char* file_name, int32_t* header_length, int* count, char*** applications,
                              Zor_dynstring* program_version, int32_t* file_version) override
    {
        return fil_identify_file(file_name, header_length, count, applications, program_version, file_version);
    }
    Zor_mif_buffer_class* output_buffer() override { return fil_output_buffer(); }
    Zor_mif_buffer_class* input_buffer() override { return fil_input_buffer(); }
};

}  // namespace

void fil_install_model_file_access()
{
    // Static because the locator is handed its address: the object is built on the first call and
    // outlives this function, and a repeated call passes the same pointer again.
    static Fil_model_file_access access;
    loc_install_model_file_access(&access);
}
