// The small operations on the image value's colour map and pixel bytes
// that the image value, the 2D module's bitmap record and its commands
// share: sorting, comparing and copying colour entries, reversing the bits
// of LSBFirst bytes and turning colour indices into pixels.

#include "basic_image/v_image.h"

#include "dbm/dbm_models.h"

#include <array>
#include <cstdlib>

namespace {

// Entry v is v with its eight bits in reverse order.
constexpr std::array<unsigned char, 256> reversed_bytes = [] {
    std::array<unsigned char, 256> table{};
    for (int v = 0; v < 256; ++v) {
        int r = 0;
        for (int bit = 0; bit < 8; ++bit)
            if ((v >> bit) & 1)
                r |= 1 << (7 - bit);
        table[static_cast<std::size_t>(v)] = static_cast<unsigned char>(r);
    }
    return table;
}();

bool in_use(const Basic_colormap_entry& e) { return e.pixel != -1; }

}  // namespace

zor_boolean Basic_image::same_header(const Basic_image* other) const
{
    if (other == nullptr)
        return false;
    return width == other->width && height == other->height && xoffset == other->xoffset && format == other->format &&
           byte_order == other->byte_order && bitmap_unit == other->bitmap_unit &&
           bitmap_bit_order == other->bitmap_bit_order && bitmap_pad == other->bitmap_pad && depth == other->depth &&
           bytes_per_line == other->bytes_per_line && bits_per_pixel == other->bits_per_pixel &&
           cdata_size == other->cdata_size;
}

Basic_image* Basic_image::clear_record_position()
{
    value_offset = 0;
    tmp_value_len = 0;
    length_word_offset = 0;
    stored_version = 0;
    version_byte_offset = 0;
    return this;
}

void Basic_image::sort_colormap()
{
    std::array<Basic_colormap_entry, basic_colormap_size> read{};
    image_copy_colormap_entries(colormap, read.data());
    empty_colormap();
    // An entry goes to the place of its pixel; one whose pixel has no place
    // in the table is left out.
    for (const Basic_colormap_entry& e : read)
        if (in_use(e) && e.pixel >= 0 && e.pixel < basic_colormap_size)
            colormap[e.pixel] = e;
}

zor_boolean Basic_image::is_grey_colormap() const
{
    for (const Basic_colormap_entry& e : colormap)
        if (in_use(e) && (std::abs(e.red - e.green) >= 10 || std::abs(e.red - e.blue) >= 10))
            return false;
    return true;
}

zor_boolean Basic_image::valid() const { return data != nullptr && width > 0 && height > 0; }

void Basic_image::swap_bits(char* bytes, int n) const
{
    if (bitmap_bit_order != 0 || bytes == nullptr)
        return;
    for (int i = n - 1; i >= 0; --i)
        bytes[i] = static_cast<char>(reversed_bytes[static_cast<unsigned char>(bytes[i])]);
}

int Basic_image::colour_index_of(unsigned char byte) const
{
    // The bit order speaks of bits within a byte: a ZPixmap byte of depth 8
    // is one whole pixel whatever the server's bit order (LSBFirst on most
    // servers), so only the other formats are reversed.
    if (bitmap_bit_order != 0 || format == 2)
        return byte;
    return reversed_bytes[byte];
}

void Basic_image::pixels_to_colormap()
{
    if (depth != 8 || data == nullptr)
        return;
    // A pixel that does not fit into a byte (a free entry, a TrueColor
    // pixel) leaves the byte as it is rather than cut it to 8 bits.
    for (int i = 0; i < data_size; ++i) {
        const int32_t pixel = colormap[colour_index_of(static_cast<unsigned char>(data[i]))].pixel;
        if (pixel >= 0 && pixel < basic_colormap_size)
            image_set_byte(data, i, pixel);
    }
}

void image_copy_colormap_entries(const Basic_colormap_entry* from, Basic_colormap_entry* to)
{
    if (from == nullptr || to == nullptr || from == to)
        return;
    for (int i = 0; i < basic_colormap_size; ++i)
        to[i] = from[i];
}

void image_clear_color_entry(Basic_colormap_entry* entry)
{
    if (entry != nullptr)
        *entry = Basic_colormap_entry{};
}

zor_boolean image_colors_close(const Basic_colormap_entry& a, const Basic_colormap_entry& b)
{
    return std::abs(a.red - b.red) < 1000 && std::abs(a.green - b.green) < 1000 && std::abs(a.blue - b.blue) < 1000;
}

void image_set_byte(char* bytes, int position, int value)
{
    if (bytes != nullptr && position >= 0)
        bytes[position] = static_cast<char>(value & 0xff);
}

zor_boolean image_is_model_file_kind(const zor_node_rec* node)
{
    return node != nullptr &&
           (node == dbm_blob_kind("model") || node == dbm_blob_kind("udot") || node == dbm_blob_kind("uda"));
}
