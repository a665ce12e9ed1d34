#include "d2con_values/v_bitmap_opt.h"

#include "d2con_values/v_bitmap_rec.h"
#include "s_record_io.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(D2con_bitmap_opt, "bitmap_opt")

D2con_bitmap_opt::D2con_bitmap_opt()
{
    reset(true);
}

D2con_bitmap_opt::~D2con_bitmap_opt() = default;

D2con_bitmap_opt& D2con_bitmap_opt::operator=(const D2con_bitmap_opt& other)
{
    if (this == &other)
        return *this;
    height_positive = other.height_positive;
    owner = other.owner;
    mirror_x = other.mirror_x;
    mirror_y = other.mirror_y;
    intern = other.intern;
    inverse = other.inverse;
    set_monochrome(other.monochrome);
    draw_background = other.draw_background;
    quality = other.quality;
    lightness = other.lightness;
    greyscale = other.greyscale;
    base_pixels = other.base_pixels;
    base_size = other.base_size;
    base_colormap = other.base_colormap;
    changed_colormap = other.changed_colormap;
    return *this;
}

void D2con_bitmap_opt::COPY(const Zor_value* source, int)
{
    if (source == this)
        return;
    const auto* other = dynamic_cast<const D2con_bitmap_opt*>(source);
    if (other == nullptr) {
        mes_print("ERROR: D2con_bitmap_opt::copy - source value is null.\n");
        return;
    }
    *this = *other;
}

void D2con_bitmap_opt::reset(bool with_owner)
{
    height_positive = true;
    mirror_x = false;
    mirror_y = false;
    intern = false;
    inverse = false;
    monochrome = false;
    draw_background = true;
    quality = 1;
    lightness = 0.5;
    greyscale = false;
    clear_changed_colors();
    if (with_owner) {
        owner = nullptr;
        base_pixels.clear();
        base_size = 0;
    }
}

void D2con_bitmap_opt::clear_changed_colors()
{
    for (Basic_color_change& pair : changed_colormap) {
        image_clear_color_entry(&pair.old_color);
        image_clear_color_entry(&pair.new_color);
    }
}

void D2con_bitmap_opt::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (owner != nullptr)
        function(&owner, data);
}

D2CON_NODE_OF(D2con_bitmap_opt, d2con_node_index::bitmap_opt)

D2CON_COMPARISON(D2con_bitmap_opt,
                 height_positive == o.height_positive && owner == o.owner && mirror_x == o.mirror_x &&
                     mirror_y == o.mirror_y && intern == o.intern && inverse == o.inverse &&
                     monochrome == o.monochrome && draw_background == o.draw_background && quality == o.quality &&
                     lightness == o.lightness && greyscale == o.greyscale)

namespace {
bool is_bitmap_object(const Zor_object* object)
{
    const zor_node_rec* type = object != nullptr ? object->get_main_type() : nullptr;
    return type != nullptr && type == d2con_node_of_index(d2con_node_index::bitmap);
}

const char* type_name_of(const Zor_object* object)
{
    const zor_node_rec* type = object->get_main_type();
    return type != nullptr && type->name != nullptr ? type->name : "";
}
}  // namespace

Zor_object* D2con_bitmap_opt::get_owner() const
{
    if (owner == nullptr)
        return nullptr;
    if (!is_bitmap_object(owner)) {
        mes_printf("ERROR: D2con_bitmap_opt::get_owner - wrong object type found: '%s'\n", type_name_of(owner));
        return nullptr;
    }
    return owner;
}

D2con_bitmap_rec* D2con_bitmap_opt::get_bitmap_rec() const
{
    Zor_object* o = get_owner();
    auto* record = o != nullptr ? dynamic_cast<D2con_bitmap_rec*>(
                                      d2con_object_value(o, d2con_node_index::bitmap_geo))
                                : nullptr;
    if (record == nullptr)
        mes_print("ERROR: D2con_bitmap_opt::get_bitmap_rec - get_owner failed.\n");
    return record;
}

bool D2con_bitmap_opt::set_owner(Zor_object* object)
{
    if (object == nullptr) {
        mes_print("ERROR: D2con_bitmap_opt::set_owner - attempt to set NULL-object.\n");
        return false;
    }
    if (!is_bitmap_object(object)) {
        mes_printf("ERROR: D2con_bitmap_opt::set_owner - attempt to set object of wrong type: '%s'\n",
                   type_name_of(object));
        return false;
    }
    owner = object;
    return true;
}

bool D2con_bitmap_opt::add_changed_color(const Basic_colormap_entry* old_color,
                                         const Basic_colormap_entry* new_color)
{
    if (old_color == nullptr || new_color == nullptr) {
        mes_print("ERROR: wrong call of function D2con_bitmap_opt::add_changed_color.\n");
        return false;
    }
    const Basic_colormap_entry from = *old_color;
    const Basic_colormap_entry to = *new_color;
    if (image_colors_close(from, to))
        return true;
    bool found = false;
    for (Basic_color_change& pair : changed_colormap) {
        if (pair.old_color.pixel == -1)
            continue;
        if (image_colors_close(pair.old_color, from)) {
            if (found) {
                image_clear_color_entry(&pair.old_color);
                image_clear_color_entry(&pair.new_color);
            } else {
                pair.old_color = from;
                pair.new_color = to;
                found = true;
            }
        } else if (image_colors_close(pair.new_color, from)) {
            // A colour that an earlier change made is changed again.
            pair.new_color = to;
            found = true;
        }
    }
    if (found)
        return true;
    for (Basic_color_change& pair : changed_colormap)
        if (pair.old_color.pixel == -1) {
            pair.old_color = from;
            pair.new_color = to;
            return true;
        }
    // A full table registers nothing more.
    return true;
}

int D2con_bitmap_opt::changed_color_count() const
{
    int n = 0;
    for (const Basic_color_change& pair : changed_colormap)
        if (pair.old_color.pixel != -1 && pair.new_color.pixel != -1)
            ++n;
    return n;
}

void D2con_bitmap_opt::set_base_image(const char* pixels, int size, const Basic_colormap_entry* colormap)
{
    if (pixels != nullptr && size > 0)
        base_pixels.assign(pixels, pixels + size);
    else
        base_pixels.clear();
    base_size = static_cast<int32_t>(base_pixels.size());
    if (colormap != nullptr)
        std::memcpy(base_colormap.data(), colormap, sizeof(Basic_colormap_entry) * base_colormap.size());
}

// ---- model file ------------------------------------------------------------------------------

zor_boolean D2con_bitmap_opt::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr)
        return false;
    bool ok = out->put_char(height_positive ? 1 : 0) && d2con_put_optional_reference(out, owner) &&
              out->put_char(mirror_x) && out->put_char(mirror_y) && out->put_char(intern) &&
              out->put_char(inverse) && out->put_char(draw_background) && out->put_double(lightness) &&
              out->put_char(greyscale) && out->put_int(changed_color_count());
    for (const Basic_color_change& pair : changed_colormap) {
        if (!ok)
            break;
        if (pair.old_color.pixel == -1 || pair.new_color.pixel == -1)
            continue;
        for (const Basic_colormap_entry* e : {&pair.old_color, &pair.new_color})
            ok = ok && out->put_int(e->pixel) && out->put_int(e->red) && out->put_int(e->green) &&
                 out->put_int(e->blue);
    }
    return ok;
}

namespace {
bool get_component(Zor_mif_buffer_class* in, uint16_t* value)
{
    int32_t v = 0;
    if (!d2con_get_int(in, &v) || v < 0 || v > 0xffff)
        return false;
    *value = static_cast<uint16_t>(v);
    return true;
}

bool get_entry(Zor_mif_buffer_class* in, Basic_colormap_entry* entry)
{
    Basic_colormap_entry e;
    if (!d2con_get_int(in, &e.pixel) || !get_component(in, &e.red) || !get_component(in, &e.green) ||
        !get_component(in, &e.blue))
        return false;
    // Pixels belong to the display of the run that wrote them: a pair is
    // in use, and its colour is given by its components.
    e.pixel = (e.red >> 8) << 16 | (e.green >> 8) << 8 | (e.blue >> 8);
    *entry = e;
    return true;
}
}  // namespace

zor_boolean D2con_bitmap_opt::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return read_body(d2con_in(input), d2con_record_version(input));
}

bool D2con_bitmap_opt::read_body(Zor_mif_buffer_class* in, int version)
{
    if (version != 0) {
        // A version this program does not know cannot be skipped: its
        // length is unknown, so the bitmap around it fails its read.
        mes_printf("ERROR: D2con_bitmap_opt - unknown record version %d.\n", version);
        return false;
    }
    D2con_bitmap_opt read;
    read.owner = owner;
    read.monochrome = monochrome;
    read.quality = quality;
    uint8_t b[7] = {};
    int32_t k = 0;
    bool up = false;
    if (!d2con_get_flag_byte(in, &up) || !d2con_get_optional_reference(in, &owner) || !d2con_get_byte(in, &b[0]) ||
        !d2con_get_byte(in, &b[1]) || !d2con_get_byte(in, &b[2]) || !d2con_get_byte(in, &b[3]) ||
        !d2con_get_byte(in, &b[4]) || !d2con_get_double(in, &read.lightness) || !d2con_get_byte(in, &b[5]) ||
        !d2con_get_int(in, &k))
        return false;
    if (k < 0 || k > basic_colormap_size) {
        mes_printf("ERROR: D2con_bitmap_opt - %d colour changes, at most %d are held.\n", k, basic_colormap_size);
        return false;
    }
    for (int32_t i = 0; i < k; ++i)
        if (!get_entry(in, &read.changed_colormap[static_cast<std::size_t>(i)].old_color) ||
            !get_entry(in, &read.changed_colormap[static_cast<std::size_t>(i)].new_color)) {
            mes_printf("ERROR: D2con_bitmap_opt - colour change %d cannot be read.\n", i + 1);
            return false;
        }
    height_positive = up;
    mirror_x = b[0] != 0;
    mirror_y = b[1] != 0;
    intern = b[2] != 0;
    inverse = b[3] != 0;
    draw_background = b[4] != 0;
    lightness = read.lightness;
    greyscale = b[5] != 0;
    changed_colormap = read.changed_colormap;
    return true;
}
