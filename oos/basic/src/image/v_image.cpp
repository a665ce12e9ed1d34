// The image value's data model: construction, reset, its record pool, the
// header and colour-map helpers and the pixel copies.

#include "basic_image/v_image.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "file_io/his_entry.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <new>

int basic_display_colors = basic_colormap_size;

namespace {
mem_fixed_rec_pool& image_pool()
{
    static mem_fixed_rec_pool pool("image", sizeof(Basic_image), 100, alignof(Basic_image));
    return pool;
}

char* copy_bytes(const char* bytes, int size)
{
    if (bytes == nullptr || size <= 0)
        return nullptr;
    auto* result = new char[static_cast<std::size_t>(size)];
    std::memcpy(result, bytes, static_cast<std::size_t>(size));
    return result;
}
}  // namespace

void* Basic_image::operator new(std::size_t size)
{
    if (size == sizeof(Basic_image))
        return image_pool().mem_new();
    return Zor_value::operator new(size);
}

void Basic_image::operator delete(void* record, std::size_t size) noexcept
{
    if (record == nullptr)
        return;
    if (size == sizeof(Basic_image))
        image_pool().mem_free(record);
    else
        Zor_value::operator delete(record, size);
}

Basic_image::Basic_image()
{
    reset();
}

Basic_image::~Basic_image()
{
    free_old_versions(true, true, true);
    release_owned_pixels();
    delete history_entry;
    history_entry = nullptr;
}

void Basic_image::reset()
{
    basic_display_colors = basic_colormap_size;
    is_image_dummy = false;
    no_uncompress = false;
    free_old_versions(true, true, true);
    len_version = 0;
    version = nullptr;
    if (history_entry != nullptr)
        history_entry->reset();
    else
        history_entry = new Zor_history_entry;
    note = "";
    clear_after_read = true;
    pixel_reset();
    type = "";
    filename = "";
    description = "";
    background = Basic_colormap_entry{};
}

void Basic_image::pixel_reset()
{
    reset_header();
    // Buffers that other values lent us stay theirs; what this value made
    // itself goes with it.
    release_owned_pixels();
    data_size = 0;
    cdata_size = 0;
    data = nullptr;
    cdata = nullptr;
    ximage = nullptr;
    no_static_data = false;
    empty_colormap();
}

zor_node_rec* Basic_image::get_node() const
{
    return dbm_find_node(appl_values_of_application, "image");
}

// ---- owned pixel buffers ----------------------------------------------------------------

void Basic_image::set_owned_cdata(char* bytes, int size)
{
    if (owned_cdata_ != nullptr && owned_cdata_ != bytes)
        delete[] owned_cdata_;
    owned_cdata_ = bytes;
    cdata = bytes;
    cdata_size = bytes != nullptr ? size : 0;
}

void Basic_image::set_owned_data(char* bytes, int size)
{
    if (owned_data_ != nullptr && owned_data_ != bytes)
        delete[] owned_data_;
    owned_data_ = bytes;
    data = bytes;
    data_size = bytes != nullptr ? size : 0;
}

void Basic_image::release_owned_pixels()
{
    if (owned_data_ != nullptr) {
        if (data == owned_data_)
            data = nullptr;
        delete[] owned_data_;
        owned_data_ = nullptr;
    }
    if (owned_cdata_ != nullptr) {
        if (cdata == owned_cdata_)
            cdata = nullptr;
        delete[] owned_cdata_;
        owned_cdata_ = nullptr;
    }
}

// ---- header and colour map ---------------------------------------------------------------

void Basic_image::reset_header()
{
    width = 0;
    height = 0;
    xoffset = 0;
    format = 2;
    byte_order = 1;
    bitmap_unit = 32;
    bitmap_bit_order = 1;
    bitmap_pad = 32;
    depth = 8;
    bytes_per_line = 0;
    bits_per_pixel = 1;
}

void Basic_image::empty_colormap()
{
    for (Basic_colormap_entry& entry : colormap)
        entry = Basic_colormap_entry{};
    nr_of_colors = 0;
}

int Basic_image::count_colors()
{
    const int limit = basic_display_colors < 0                       ? 0
                      : basic_display_colors > basic_colormap_size ? basic_colormap_size
                                                                   : basic_display_colors;
    int count = 0;
    for (int i = 0; i < limit; ++i)
        if (colormap[i].pixel != -1)
            ++count;
    nr_of_colors = count;
    return count;
}

void Basic_image::copy_colormap(const Basic_image* src)
{
    if (src == nullptr || src == this)
        return;
    int used = 0;
    for (const Basic_colormap_entry& entry : src->colormap)
        if (entry.pixel != -1)
            ++used;
    nr_of_colors = used;
    if (used != 0)
        std::memcpy(colormap, src->colormap, sizeof colormap);
}

zor_boolean Basic_image::has_8bit_pixels() const
{
    return depth == 8 && data != nullptr;
}

// ---- pixel copies ---------------------------------------------------------------------------

void Basic_image::copy_pixeldata(const Basic_image* src)
{
    if (src == nullptr || src == this) {
        mes_printf("ERROR: Basic_image::copy_pixeldata - wrong usage: src:%lx this:%lx\n",
                   reinterpret_cast<unsigned long>(src), reinterpret_cast<unsigned long>(this));
        mes_flush();
        return;
    }
    take_header(*src);
    data_size = src->data_size;
    data = src->data;
    ximage = src->ximage;
    if (no_static_data)
        Basic_image_copy_cdata(src);
    else {
        cdata_size = src->cdata_size;
        cdata = src->cdata;
    }
    copy_colormap(src);
}

void Basic_image::Basic_image_copy_cdata(const Basic_image* src)
{
    if (src == nullptr || src == this) {
        mes_printf("ERROR: Basic_image_copy_cdata - wrong usage: src:%lx this:%lx\n",
                   reinterpret_cast<unsigned long>(src), reinterpret_cast<unsigned long>(this));
        mes_flush();
        return;
    }
    const int size = src->cdata != nullptr && src->cdata_size > 0 ? src->cdata_size : 0;
    set_owned_cdata(copy_bytes(src->cdata, size), size);
    cdata_size = src->cdata_size > 0 ? src->cdata_size : 0;
    if (cdata == nullptr)
        cdata_size = 0;
}

// ---- the model image -----------------------------------------------------------------------

Basic_image* basic_model_image()
{
    // Not from the record pool: the pool goes at exit, and the model image is
    // still asked for by what ends after it.
    static Basic_image* image = ::new Basic_image;
    return image;
}
