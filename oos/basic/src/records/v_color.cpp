#include "basic_records/v_color.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>

const Basic_named_color basic_named_colors[11] = {
    {"red", 255, 0, 0},       {"green", 0, 255, 0},       {"blue", 0, 0, 255},    {"yellow", 255, 255, 0},
    {"cyan", 0, 255, 255},    {"magenta", 255, 0, 255},   {"white", 255, 255, 255}, {"black", 0, 0, 0},
    {"orange", 204, 50, 50},  {"brown", 165, 42, 42},     {"grey", 192, 192, 192},
};

BASIC_DEFINE_POOL(Basic_color, "color")

Basic_color::Basic_color() = default;
Basic_color::~Basic_color() = default;

Basic_color& Basic_color::operator=(const Basic_color&) = default;

BASIC_MEMBER_COPY(Basic_color)

void Basic_color::get_rgb(int* red, int* green, int* blue) const
{
    *red = static_cast<int>((data >> 16) & 0xff);
    *green = static_cast<int>((data >> 8) & 0xff);
    *blue = static_cast<int>(data & 0xff);
}

const char* Basic_color::name() const
{
    for (const Basic_named_color& c : basic_named_colors)
        if (basic_value_display().color_word(c.red, c.green, c.blue) == data)
            return c.name;
    return nullptr;
}

zor_boolean Basic_color::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* c = cell->deref();
    if (c->type() == symbol_string) {
        const char* text = c->get_string_value();
        if (text[0] == 0)
            return true;
        for (const Basic_named_color& named : basic_named_colors)
            if (std::strcmp(named.name, text) == 0) {
                data = basic_value_display().color_word(named.red, named.green, named.blue);
                return true;
            }
        return false;
    }
    int32_t number = 0;
    if (kex_read_integer(c, number)) {
        if (number >= basic_value_display().color_count())
            return false;
        if (number <= 0)
            return true;
        uint32_t word = 0;
        if (!basic_value_display().color_by_number(number, &word))
            return false;
        data = word;
        return true;
    }
    if (kex_group_length(c) != 3)
        return false;
    int rgb[3] = {};
    element_pointer at = nullptr;
    kex_group_get_first(c, &at);
    for (int i = 0; i < 3; ++i, kex_group_next(&at))
        if (!kex_read_integer(at, rgb[i]) || rgb[i] >= 256)
            return false;
    data = basic_value_display().color_word(rgb[0], rgb[1], rgb[2]);
    return true;
}

void Basic_color::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    int red = 0, green = 0, blue = 0;
    get_rgb(&red, &green, &blue);
    kex_init_group_return(cell);
    basic_store_integer(cell, red);
    basic_store_integer(cell, green);
    basic_store_integer(cell, blue);
}

zor_boolean Basic_color::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    if (in == nullptr)
        return false;
    const int32_t word = in->get_int();
    if (in->read_error())
        return false;
    data = static_cast<uint32_t>(word);
    return true;
}

zor_boolean Basic_color::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_int(static_cast<int32_t>(data));
}

zor_boolean Basic_color::handle_node_event(zor_node_rec*, void*) { return false; }

BASIC_NODE_OF(Basic_color, n_basic_color)

BASIC_COMPARISON(Basic_color, o.data == data)

namespace {
template <int shift>
void get_component(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_color* v = basic_value_of<Basic_color>(object))
        kex_return_integer(result, static_cast<int32_t>((v->data >> shift) & 0xff));
}

void get_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_color* v = basic_value_of<Basic_color>(object))
        if (const char* name = v->name())
            kex_return_string(result, name);
}

void get_backgrounds(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_color>(object) == nullptr)
        return;
    kex_init_group_return(result);
    for (const auto& rgb : basic_value_display().viewport_backgrounds()) {
        Kex_symbol_rec one;
        kex_init_group_return(&one);
        for (int component : rgb)
            basic_store_integer(&one, component);
        kex_store_group_symbol(result, &one);
    }
}
}  // namespace

void Basic_color::register_class()
{
    basic_record_pool<Basic_color>("color");
    basic_register_script_type("Basic_color", {{"red", get_component<16>, basic_read_only},
                                               {"green", get_component<8>, basic_read_only},
                                               {"blue", get_component<0>, basic_read_only},
                                               {"name", get_name, basic_read_only},
                                               {"vp_backgrounds", get_backgrounds, basic_read_only}});
    static const Zor_version stamp("oos/basic/src/v_color", __DATE__, __TIME__);
}
