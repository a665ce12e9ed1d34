#pragma once

// The files of user definitions: a ".uda" or ".udo" file is a model file of
// the kind "uda" or "udot" whose body is the definition basket, followed by
// an end word and the definition's record.

#include "file_io/fil_output.h"

class Basic_ud_definition;

class uda_model_output_class : public Zor_fil_model_output_class {
public:
    // Opens the writer on the record's basket with the definition node's
    // number as the file's; `renumber` writes fresh node numbers (a save
    // under a new name).
    uda_model_output_class(Basic_ud_definition* record, const char* path, uint8_t model_flag, bool renumber);
    void write_contents() override;

protected:
    uda_model_output_class(const char* kind, Basic_ud_definition* record, const char* path, uint8_t model_flag,
                           bool renumber);

private:
    Basic_ud_definition* record_;
    bool renumber_;
};

class udot_model_output_class : public uda_model_output_class {
public:
    udot_model_output_class(Basic_ud_definition* record, const char* path, uint8_t model_flag, bool renumber);
};

// Writes the definition's file and, on success, makes it the definition
// basket's file; false when the file could not be written whole.
bool basic_ud_save_file(Basic_ud_definition* record, const char* path, bool renumber);
// The file layer's read of the record after a definition file's body
// (Fil_basic_interface::read_definition_record), and the file a definition
// node came from (Fil_basic_interface::definition_file).
zor_boolean basic_ud_read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean reload,
                                            void* existing_record, uint32_t number);
const char* basic_ud_definition_file(zor_node_rec* node);
