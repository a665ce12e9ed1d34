// The script side of the bitmap options: their group form, the colour
// changes as groups of colours and the attribute table.

#include "d2con_values/v_bitmap_opt.h"

#include "d2con_values/v_bitmap_rec.h"
#include "s_record_io.h"

#include "basic_records/v_color.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

namespace {
// A colour as the entry of a change table: 16-bit components and, as its
// pixel, the colour word's red, green and blue.
Basic_colormap_entry entry_of(const Basic_color& color)
{
    int r = 0, g = 0, b = 0;
    color.get_rgb(&r, &g, &b);
    Basic_colormap_entry e;
    e.pixel = (r & 0xff) << 16 | (g & 0xff) << 8 | (b & 0xff);
    e.red = static_cast<uint16_t>((r & 0xff) << 8);
    e.green = static_cast<uint16_t>((g & 0xff) << 8);
    e.blue = static_cast<uint16_t>((b & 0xff) << 8);
    return e;
}

void store_color(Kex_symbol_rec* group, const Basic_colormap_entry& e)
{
    Kex_symbol_rec colour;
    kex_init_group_return(&colour);
    for (int c : {e.red >> 8, e.green >> 8, e.blue >> 8})
        basic_store_integer(&colour, c);
    kex_store_group_symbol(group, &colour);
}
}  // namespace

bool d2con_read_color_entry(Kex_symbol_rec* cell, Basic_colormap_entry* entry)
{
    Basic_color color;
    if (cell == nullptr || !color.READ_FROM_SYMBOL(cell, nullptr))
        return false;
    *entry = entry_of(color);
    return true;
}

void D2con_bitmap_opt::changed_colors_to_symbol(Kex_symbol_rec* result) const
{
    kex_init_group_return(result);
    for (const Basic_color_change& pair : changed_colormap) {
        if (pair.old_color.pixel == -1)
            continue;
        Kex_symbol_rec two;
        kex_init_group_return(&two);
        store_color(&two, pair.old_color);
        store_color(&two, pair.new_color);
        kex_store_group_symbol(result, &two);
    }
}

bool D2con_bitmap_opt::changed_colors_from_symbol(Kex_symbol_rec* value)
{
    clear_changed_colors();
    D2con_group_items items(value);
    std::size_t next = 0;
    while (items.is_group && items.more()) {
        D2con_group_items pair(items.next());
        Basic_colormap_entry from, to;
        if (!pair.is_group || pair.items.size() != 2 || !d2con_read_color_entry(pair.items[0], &from) ||
            !d2con_read_color_entry(pair.items[1], &to)) {
            mes_printf("ERROR: D2con_bitmap_opt - colour change %d is no pair of colours.\n",
                       static_cast<int>(items.at));
            return false;
        }
        if (next == changed_colormap.size()) {
            mes_printf("ERROR: D2con_bitmap_opt - more than %d colour changes.\n", basic_colormap_size);
            return false;
        }
        changed_colormap[next++] = {from, to};
    }
    D2con_bitmap_rec* r = owner != nullptr ? get_bitmap_rec() : nullptr;
    if (r != nullptr && &r->options != this)
        r->options.changed_colormap = changed_colormap;
    return true;
}

void D2con_bitmap_opt::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_boolean(cell, height_positive);
    basic_store_object(cell, get_owner());
    for (bool flag : {mirror_x, mirror_y, intern, inverse, monochrome, draw_background})
        basic_store_boolean(cell, flag);
    basic_store_real(cell, lightness);
    basic_store_boolean(cell, greyscale);
    Kex_symbol_rec changes;
    changed_colors_to_symbol(&changes);
    kex_store_group_symbol(cell, &changes);
}

zor_boolean D2con_bitmap_opt::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group || !items.more())
        return true;
    D2con_bitmap_rec* r = owner != nullptr ? get_bitmap_rec() : nullptr;
    if (r != nullptr)
        r->restore_base_image();
    bool* flags[] = {&mirror_x, &mirror_y, &intern, &inverse, &monochrome, &draw_background};
    // Members read before a failing element keep their new values.
    [&] {
        if (!d2con_read_boolean(items.next(), &height_positive))
            return;
        Zor_object* o = nullptr;
        if (!d2con_read_object_or_null(items.next(), &o))
            return;
        owner = o;
        for (bool* flag : flags)
            if (!d2con_read_boolean(items.next(), flag))
                return;
        if (!d2con_read_real(items.next(), &lightness) || !d2con_read_boolean(items.next(), &greyscale))
            return;
        if (items.more())
            changed_colors_from_symbol(items.next());
    }();
    if (r != nullptr && &r->options == this)
        r->apply_options();
    return true;
}

void D2con_bitmap_opt::reset_and_apply()
{
    D2con_bitmap_rec* r = owner != nullptr ? get_bitmap_rec() : nullptr;
    reset(false);
    if (r == nullptr)
        return;
    r->options = *this;
    r->restore_base_image();
    lightness = r->options.lightness = d2con_image_lightness(*r);
    r->apply_options();
    *this = r->options;
}

bool D2con_bitmap_opt::apply_to_owner()
{
    D2con_bitmap_rec* r = get_bitmap_rec();
    if (r == nullptr)
        return false;
    r->restore_base_image();
    changed_colormap = r->options.changed_colormap;
    r->options = *this;
    r->apply_options();
    *this = r->options;
    return true;
}

// ---- attributes --------------------------------------------------------------------------------

namespace {
using O = D2con_bitmap_opt;

O* opt_of(Kex_symbol_rec* object) { return basic_value_of<O>(object); }

void attr_get_owner(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (O* o = opt_of(object))
        if (Zor_object* owner = o->get_owner())
            basic_return_object(result, owner);
}

// A text of the owning record, or the message that it cannot be had.
template <class Text>
void get_record_text(Kex_symbol_rec* object, Kex_symbol_rec* result, const char* missing, Text text)
{
    O* o = opt_of(object);
    D2con_bitmap_rec* r = o != nullptr && o->owner != nullptr ? o->get_bitmap_rec() : nullptr;
    if (r == nullptr) {
        mes_printf("%s\n", missing);
        return;
    }
    kex_return_string(result, text(*r).content());
}

void attr_get_type(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    get_record_text(object, result, "ERROR: couldn't evaluate KEX attribute D2con_bitmap_opt.type.",
                    [](D2con_bitmap_rec& r) { return r.type; });
}

void attr_get_filename(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    get_record_text(object, result, "ERROR: couldn't evaluate KEX attribute D2con_bitmap_opt.filename.",
                    [](D2con_bitmap_rec& r) { return r.filename; });
}

void attr_get_description(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    get_record_text(object, result,
                    "ERROR: KEX attribute D2con_bitmap_opt.description not valid - owning bitmap_rec not found.",
                    [](D2con_bitmap_rec& r) { return d2con_bitmap_description(r); });
}

void attr_get_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    O* o = opt_of(object);
    Zor_object* owner = o != nullptr ? o->get_owner() : nullptr;
    if (owner == nullptr) {
        mes_print("ERROR: couldn't evaluate KEX attribute D2con_bitmap_opt.name.\n");
        return;
    }
    if (const char* name = owner->get_name())
        kex_return_string(result, name);
}

// A setter of a read-only text: the message when a string was offered.
template <const char* const* message>
zor_boolean read_only_text(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    Zor_dynstring text;
    if (value != nullptr && kex_read_string(value->deref(), &text))
        mes_printf("%s\n", *message);
    return true;
}
constexpr const char* type_ro = "ERROR: KEX attribute D2con_bitmap_opt.type is read_only.";
constexpr const char* name_ro = "ERROR: KEX attribute D2con_bitmap_opt.name is read_only.";
constexpr const char* filename_ro = "ERROR: KEX attribute D2con_bitmap_opt.filename is read_only.";
constexpr const char* description_ro = "ERROR: KEX attribute D2con_bitmap_opt.description is read_only.";

void attr_get_empty_group(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_init_group_return(result); }
void attr_get_zero(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_integer(result, 0); }
void attr_get_false(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_boolean(result, 0); }

void attr_get_monochrome(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (O* o = opt_of(object))
        kex_return_boolean(result, o->get_monochrome());
}
zor_boolean attr_set_monochrome(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    if (O* o = opt_of(object); o != nullptr && d2con_read_boolean(value, &flag))
        o->set_monochrome(flag);
    return true;
}

void attr_get_changed(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (O* o = opt_of(object))
        o->changed_colors_to_symbol(result);
}
zor_boolean attr_set_changed(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (O* o = opt_of(object))
        o->changed_colors_from_symbol(value);
    return true;
}

template <const char* const* name>
void write_only(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    mes_printf("ERROR: KEX attribute bitmap_opt.%s is write_only.\n", *name);
    kex_return_boolean(result, 0);
}
constexpr const char* draw_name = "draw";
constexpr const char* reset_name = "reset";

zor_boolean attr_set_draw(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    if (O* o = opt_of(object); o != nullptr && d2con_read_boolean(value, &flag))
        o->apply_to_owner();
    return true;
}
zor_boolean attr_set_reset(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    if (O* o = opt_of(object); o != nullptr && d2con_read_boolean(value, &flag))
        o->reset_and_apply();
    return true;
}
}  // namespace

void D2con_bitmap_opt::register_class()
{
    basic_record_pool<D2con_bitmap_opt>("bitmap_opt");
    basic_register_script_type(
        "D2con_bitmap_opt",
        {{"owner", attr_get_owner, d2con_check_object},
         {"type", attr_get_type, read_only_text<&type_ro>},
         {"name", attr_get_name, read_only_text<&name_ro>},
         {"filename", attr_get_filename, read_only_text<&filename_ro>},
         {"description", attr_get_description, read_only_text<&description_ro>},
         {"real_colormap", attr_get_empty_group, d2con_check_group},
         {"real_nr_of_colors", attr_get_zero, d2con_check_integer},
         {"height_positive", basic_get_flag<O, &O::height_positive>, basic_set_flag<O, &O::height_positive>},
         {"mirror_x", basic_get_flag<O, &O::mirror_x>, basic_set_flag<O, &O::mirror_x>},
         {"mirror_y", basic_get_flag<O, &O::mirror_y>, basic_set_flag<O, &O::mirror_y>},
         {"intern", basic_get_flag<O, &O::intern>, basic_set_flag<O, &O::intern>},
         {"inverse", basic_get_flag<O, &O::inverse>, basic_set_flag<O, &O::inverse>},
         {"monochrome", attr_get_monochrome, attr_set_monochrome},
         {"greyscale", basic_get_flag<O, &O::greyscale>, basic_set_flag<O, &O::greyscale>},
         {"draw_background", basic_get_flag<O, &O::draw_background>, basic_set_flag<O, &O::draw_background>},
         {"detect_edges", attr_get_false, d2con_check_boolean},
         {"lightness", basic_get_real<O, &O::lightness>, basic_set_real<O, &O::lightness>},
         {"changed_colors", attr_get_changed, attr_set_changed},
         {"draw", write_only<&draw_name>, attr_set_draw},
         {"reset", write_only<&reset_name>, attr_set_reset}});
    static const Zor_version stamp("mch/d2con/src/v_bitmap_opt", __DATE__, __TIME__);
}
