#pragma once

// What the locator and the file history need of the model-file reader and
// writer. Both sit below the model-file part: it installs its access when
// it is connected to the object system (fil_connect_object_system). Until
// then no file is recognised as a model and no writer or reader is at work.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstdint>

class Zor_mif_buffer_class;

// "01 Zor Model\n" and its NUL: the first 14 bytes of every model file.
inline constexpr char fil_magic[] = "01 Zor Model\n";
inline constexpr int fil_magic_bytes = 14;
// Bytes of the pre-read behind the header: enough for the identification.
inline constexpr int fil_identification_bytes = 41;

class Loc_model_file_access {
public:
    virtual ~Loc_model_file_access() = default;
    // The identification of a model file held in memory (the header and what
    // follows it): kind, the three session words and the number, the raw word.
    virtual zor_boolean identify_bytes(const char* bytes, int32_t size, zor_node_rec** kind, int32_t words[4],
                                       int32_t* raw);
    // The application names (free them with loc_free_names), the program version
    // of the build line and the file version from a model file's header.
    virtual zor_boolean identify_file(const char* file_name, int32_t* header_length, int* count,
                                      char*** applications, Zor_dynstring* program_version,
                                      int32_t* file_version);
    // The buffer of the writer or the reader at work; none outside them.
    virtual Zor_mif_buffer_class* output_buffer();
    virtual Zor_mif_buffer_class* input_buffer();
};

// Frees the application names that identify_file handed out.
void loc_free_names(char** names, int count);

// The installed access, or one that recognises nothing.
Loc_model_file_access& loc_model_file_access();
// The installer keeps the object alive; null puts the default back.
void loc_install_model_file_access(Loc_model_file_access* access);
