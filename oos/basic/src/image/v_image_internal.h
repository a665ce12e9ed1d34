#pragma once

// Shared between the image value's own files; not part of its interface.

#include "basic_image/v_image.h"

#include <string>

// Whether the last outermost read of an image record got through the whole
// record (set by read_from_file; cleared before each file is read here).
zor_boolean basic_image_record_read_ok();
void basic_image_clear_record_read_ok();

// Reads the model image of a model file, or of the model file held in
// `bytes`, into the model image (which is reset first). True when the file
// could be read, has a file-I/O version above 4 and its image record read
// back whole.
zor_boolean basic_image_read_model_image(const char* file_name, const std::string* bytes, zor_boolean uncompress);

// The latest entry of a file's history; `real` when it is one (a number
// above 0 and a date), not the placeholder of a file without history.
void basic_image_latest_entry(const char* file_name, Zor_history_entry* entry);
zor_boolean basic_image_is_real_entry(const Zor_history_entry& entry);

// The same file bytes with one record replaced by a record of the same
// length and the record's version byte set to the node version; false
// (and nothing changed) when the positions do not fit the bytes.
zor_boolean basic_image_splice_record(std::string& file, const Basic_image& image, const char* record,
                                      int record_length);

class Basic_x_errors_off {
public:
    Basic_x_errors_off();
    ~Basic_x_errors_off();
    Basic_x_errors_off(const Basic_x_errors_off&) = delete;
    Basic_x_errors_off& operator=(const Basic_x_errors_off&) = delete;

private:
    zor_boolean saved_;
};
