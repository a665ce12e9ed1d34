// The bitmap record in the model file: the base image, the parts, the
// options and the placement (the layout is described in v_bitmap_rec.h).

#include "d2con_values/v_bitmap_rec.h"

#include "s_record_io.h"

#include "runtime/compress.h"
#include "runtime/mes_print.h"

#include <cstring>

namespace {
// The image node's version, written ahead of the image's fields.
constexpr int32_t image_fields_version = 1;

// The displayed image put aside while the base image is written.
struct Displayed_image {
    explicit Displayed_image(D2con_bitmap_rec& r) : record(r)
    {
        if (r.data != nullptr && r.data_size > 0)
            pixels.assign(r.data, r.data + r.data_size);
        std::memcpy(colours, r.colormap, sizeof(colours));
    }
    ~Displayed_image()
    {
        char* copy = nullptr;
        if (!pixels.empty()) {
            copy = new char[pixels.size()];
            std::memcpy(copy, pixels.data(), pixels.size());
        }
        record.set_owned_data(copy, static_cast<int>(pixels.size()));
        record.data_size = static_cast<int>(pixels.size());
        std::memcpy(record.colormap, colours, sizeof(colours));
        record.count_colors();
    }
    D2con_bitmap_rec& record;
    std::vector<char> pixels;
    Basic_colormap_entry colours[basic_colormap_size];
};

// The compressed form of the pixels into the image's cdata (none for no
// pixels).
void compress_pixels(Basic_image& image)
{
    char* out = nullptr;
    int32_t length = 0;
    if (image.data != nullptr && image.data_size > 0 &&
        Zor_compress_tool::compress_buffer(image.data, image.data_size, &out, &length) && length > 0) {
        auto* bytes = new char[static_cast<std::size_t>(length)];
        std::memcpy(bytes, out, static_cast<std::size_t>(length));
        image.set_owned_cdata(bytes, length);
        return;
    }
    image.set_owned_cdata(nullptr, 0);
    image.cdata = nullptr;
    image.cdata_size = 0;
}

// The image's pixels from its cdata; a record whose pixels do not fill
// its rows is refused.
bool uncompress_pixels(Basic_image& image)
{
    if (image.cdata == nullptr || image.cdata_size <= 0) {
        image.set_owned_data(nullptr, 0);
        image.data = nullptr;
        image.data_size = 0;
        return image.width == 0 || image.height == 0;
    }
    char* out = nullptr;
    int32_t length = 0;
    if (!Zor_compress_tool::uncompress_buffer(image.cdata, image.cdata_size, &out, &length) || out == nullptr ||
        static_cast<int64_t>(image.width) * image.height != length || image.depth != 8)
        return false;
    auto* bytes = new char[static_cast<std::size_t>(length)];
    std::memcpy(bytes, out, static_cast<std::size_t>(length));
    image.set_owned_data(bytes, length);
    image.data_size = length;
    return true;
}
}  // namespace

zor_boolean D2con_bitmap_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr)
        return false;
    Displayed_image displayed(*this);
    restore_base_image();
    count_colors();
    compress_pixels(*this);
    if (!out->put_int(image_fields_version))
        return false;
    write_header(out);
    write_colormap(out);
    write_cdata(out);
    write_strings(out);
    return g2d_drawable::write_to_file(output, true) && g2d_geometry::write_to_file(output) &&
           out->put_int(g2d_construction::get_version()) && g2d_construction::write_to_file(output) &&
           out->put_int(0) && options.WRITE_TO_FILE(output) && d2con_put_optional_reference(out, owner) &&
           out->put_double(wmm) && out->put_int(0) && d2con_put_vector(out, ref);
}

zor_boolean D2con_bitmap_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    if (d2con_record_version(input) != 0)
        return false;
    Zor_mif_buffer_class* in = d2con_in(input);
    // The image is read aside and the parts are put back on a failure, so
    // that a refused record leaves the value as it was. The references are
    // read into their own places: a forward reference is filled in there.
    D2con_bitmap_rec read;
    const g2d_drawable old_drawable = *this;
    const g2d_geometry old_geometry = *this;
    Zor_object* const old_owner = owner;
    D2con_bitmap_opt old_options;
    old_options = options;
    int32_t word = 0, construction_version = 0, options_version = 0, zero = 0;
    double width_mm = 0.0;
    GDGVector corner;
    bool full = false;
    bool ok = d2con_get_int(in, &word) && read.read_header(in) && read.read_colormap(in) && read.read_cdata(in) &&
              read.read_strings(in) && uncompress_pixels(read);
    ok = ok && g2d_drawable::read_from_file(input, &full) && full && g2d_geometry::read_from_file(input) &&
         d2con_get_int(in, &construction_version) && g2d_construction::read_from_file(input);
    ok = ok && d2con_get_int(in, &options_version) && options.read_body(in, options_version);
    ok = ok && d2con_get_optional_reference(in, &owner) && d2con_get_double(in, &width_mm) &&
         d2con_get_int(in, &zero) && d2con_get_vector(in, &corner);
    if (!ok) {
        static_cast<g2d_drawable&>(*this) = old_drawable;
        static_cast<g2d_geometry&>(*this) = old_geometry;
        owner = old_owner;
        options = old_options;
        return false;
    }
    // The pixels are held as colour indices: an entry's pixel is its index.
    read.sort_colormap();
    copy_pixeldata(&read);
    char* pixels = nullptr;
    if (read.data != nullptr && read.data_size > 0) {
        pixels = new char[static_cast<std::size_t>(read.data_size)];
        std::memcpy(pixels, read.data, static_cast<std::size_t>(read.data_size));
    }
    set_owned_data(pixels, read.data_size);
    data_size = pixels != nullptr ? read.data_size : 0;
    set_owned_cdata(nullptr, 0);
    cdata = nullptr;
    cdata_size = 0;
    type = read.type;
    filename = read.filename;
    description = read.description;
    options.set_base_image(data, data_size, colormap);
    wmm = width_mm;
    ref = corner;
    apply_options();
    return true;
}
