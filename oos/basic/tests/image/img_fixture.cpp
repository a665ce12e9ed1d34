/*
 * Gives the image tests file names, previews, saved versions and ready-made image values. Each
 * test runs with a filename interface of its own installed and with the shared model image reset
 * before and after, so no state passes from one test to the next. A test makes a name, then saves
 * with it: the backup is taken first, then a new preview goes into the model image, then the model
 * is written. The free functions at the end work without the fixture, on values that do not touch
 * the shared image.
 */
#include "img_fixture.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_save.h"
#include "file_io/his_entry.h"
#include "file_io/his_history.h"
#include "runtime/compress.h"

#include <cstring>

namespace {
// Knows only Img_filename values. Any other value gives null or false, or is left alone.
class Img_filenames : public Basic_filename_interface {
public:
    zor_node_rec* filename_node() override { return fio().v_filename; }
    Zor_value* extract_from_symbolic_name(Zor_value* value) override
    {
        return dynamic_cast<Img_filename*>(value);
    }
    zor_boolean get_parts(const Zor_value* value, Basic_filename_parts* parts) override
    {
        const auto* name = dynamic_cast<const Img_filename*>(value);
        if (name == nullptr || parts == nullptr)
            return false;
        *parts = name->parts;
        return true;
    }
    void set_parts(Zor_value* value, const Basic_filename_parts& parts) override
    {
        if (auto* name = dynamic_cast<Img_filename*>(value))
            name->parts = parts;
    }
};
// The interface is installed by address, so the object has static storage and outlives each test.
Img_filenames img_filenames;

// Returns a new[] array without a closing zero, so the length has to be handed on separately.
char* copy_of(const std::string& bytes)
{
    auto* result = new char[bytes.size()];
    std::memcpy(result, bytes.data(), bytes.size());
    return result;
}
}  // namespace

zor_node_rec* Img_filename::get_node() const
{
    return fio().v_filename;
}

void Img_test::SetUp()
{
    Fio_test::SetUp();
    ASSERT_EQ(fio().v_image->version_nr, basic_image_node_version);
    // The interface found here is kept so that TearDown can put it back.
    filenames_before_ = basic_install_filename(&img_filenames, "image tests");
    basic_model_image()->reset();
}

void Img_test::TearDown()
{
    basic_model_image()->reset();
    // The test's interface goes out before the names it served are freed.
    basic_install_filename(filenames_before_, "basic records");
    names_.clear();
    Fio_test::TearDown();
}

// The fixture owns the name, and the pointer holds until TearDown; later calls may grow the list
// but do not move the name itself.
Img_filename* Img_test::name_of(const std::string& file, zor_boolean store_backup, const char* remove)
{
    names_.push_back(std::make_unique<Img_filename>());
    Img_filename* name = names_.back().get();
    name->parts.set_path(file.c_str());
    name->parts.store_backup = store_backup;
    name->parts.remove_backup = remove;
    return name;
}

void Img_test::give_preview(int width, int shade)
{
    Basic_image* m = basic_model_image();
    // Two rows of width bytes, all of the same shade, matching the height of 2 and the 8 bits per
    // pixel set below.
    const std::string pixels(static_cast<std::size_t>(width) * 2, static_cast<char>(shade));
    char* packed = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(Zor_compress_tool::compress_buffer(pixels.data(), static_cast<int32_t>(pixels.size()), &packed, &length));
    m->width = width;
    m->height = 2;
    m->bytes_per_line = width;
    m->bits_per_pixel = 8;
    m->set_owned_cdata(copy_of(std::string(packed, static_cast<std::size_t>(length))), length);
    m->colormap[0] = {0, 0, 0, 0};
    // Multiplying by 257 spreads an 8-bit shade over 16 bits: 255 becomes 65535 and 5 becomes
    // 1285.
    m->colormap[1] = {1, static_cast<uint16_t>(shade * 257), 65535, 0};
    m->nr_of_colors = 2;
}

bool Img_test::save_version(const std::string& file, Img_filename* name, int preview_width)
{
    Zor_dynstring target(file.c_str());
    // The backup has to come before the save, which writes to the same path.
    Basic_image::store_backup(target, name);
    // The width serves as the shade too, so versions saved with different widths differ in their
    // pixels as well.
    give_preview(preview_width, preview_width);
    Zor_basket_rec* b = basket();
    Fil_save_request request;
    request.kind = fio().kind("model");
    request.comment = "a save";
    request.update_stored_history = true;
    if (fil_save_model(b->get_owner(), file.c_str(), request) != Fil_save_result::saved)
        return false;
    // Only a successful save gives the basket its file name.
    b->file_name = file.c_str();
    return true;
}

// Builds a value with its optional parts filled, for the caller to delete. The current version is
// number 4, and the two older ones are 3 and 2, from 3 - i.
Basic_image* img_full_value()
{
    auto* image = new Basic_image;
    image->no_static_data = true;
    image->clear_after_read = false;
    image->history_entry->set(4, "", "/m/a.mod", Zor_dynstring("kept\n"), true, "anna", "Mon Mar  1 10:00:00 2010",
                              "ws3", "P-LINUX");
    image->note = "a note";
    image->version = copy_of("VERSIONBYTES");
    image->len_version = 12;
    image->nr_image_versions = 2;
    image->image_versions = new Basic_image*[2];
    for (int i = 0; i < 2; ++i) {
        auto* v = new Basic_image;
        v->no_static_data = true;
        v->history_entry->set(3 - i, "", "", Zor_dynstring("older\n"), false, "ben", "Tue Mar  2 10:00:00 2010",
                              "ws4", "P-LINUX");
        v->version = copy_of(std::string("OLD") + static_cast<char>('0' + i));
        v->len_version = 4;
        v->width = 1 + i;
        v->height = 1;
        v->set_owned_cdata(copy_of("c"), 1);
        v->colormap[0] = {0, 1, 2, 3};
        v->nr_of_colors = 1;
        image->image_versions[i] = v;
    }
    image->width = 5;
    image->height = 3;
    image->bytes_per_line = 5;
    image->bits_per_pixel = 8;
    // The used colours lie apart, at 3, 7 and 200, so nr_of_colors is a count and not the last
    // index plus one.
    image->colormap[3] = {9, 100, 200, 300};
    image->colormap[7] = {8, 65535, 0, 1};
    image->colormap[200] = {7, 5, 6, 7};
    image->nr_of_colors = 3;
    image->set_owned_cdata(copy_of("PIXELSPIXELS"), 12);
    return image;
}

// Returns the written form of the value, or an empty string when writing fails. The length is
// passed on explicitly, so zero bytes inside the record are kept.
std::string img_record(Basic_image& image)
{
    char* bytes = nullptr;
    int length = 0;
    if (!image.value_to_buffer(&bytes, &length))
        return {};
    std::string record(bytes, static_cast<std::size_t>(length));
    delete[] bytes;
    return record;
}
