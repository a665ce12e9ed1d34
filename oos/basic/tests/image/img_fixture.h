#pragma once

// The model file tests' schema and fixture (the basic module, whose
// "image" node makes Basic_image values and whose file side reads and
// writes the model image), with a small file name value that answers the
// image's file name interface in place of the module's: the tests set a
// name's parts (its version, the backups to keep or drop) directly.

#include "fio_fixture.h"

#include "basic_image/v_image.h"
#include "basic_image/v_image_filename.h"
#include "dbm/zor_node.h"

#include <memory>
#include <string>
#include <vector>

// A file name value: its parts and nothing else.
class Img_filename : public Basic_value {
public:
    Basic_filename_parts parts;
    zor_node_rec* get_node() const override;
};

class Img_test : public Fio_test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file name value for a path ("model.mod@@3" keeps its "@@3" on the
    // name: model@@3 and mod).
    Img_filename* name_of(const std::string& file, zor_boolean store_backup = true, const char* remove = "");
    // The model image given a small preview, as a save takes it: width x 2
    // pixels of value `shade` compressed, colours 0 and 1.
    static void give_preview(int width, int shade);
    // A save as the save commands make it: the backup of the file on disk
    // first (with the options of `name`), then the preview, then the file
    // with its new history entry.
    bool save_version(const std::string& file, Img_filename* name, int preview_width);

private:
    std::vector<std::unique_ptr<Img_filename>> names_;
    Basic_filename_interface* filenames_before_ = nullptr;
};

// An image value with every part of its record filled: history entry,
// note, version bytes, two stored versions, header, three colours (at
// entries 3, 7 and 200, pixel values 9, 8, 7) and compressed pixels.
Basic_image* img_full_value();
// The record bytes of a value, written without the reset of a write.
std::string img_record(Basic_image& image);
