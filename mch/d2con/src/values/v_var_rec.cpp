/*
 * Keeps a variable shown as text in a 2D world: its kind letter, value, name and optional
 * expression, with the text's height and position. Copy, mirror and transformation events are
 * passed on to shared helpers, and intern_to_d3 places a copy of the record in space for the d3
 * getters. The file form has a short variant with the drawable part alone, and the symbol form
 * leaves out the expression, so the two do not carry the same data. Each reader must take its
 * entries in the order its writer puts them.
 */
#include "d2con_values/v_var_rec.h"

#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_transform_in_place.h"
#include "d2con_values/s_world_2d_rec.h"
#include "s_record_io.h"

#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_version.h"

#include <cstdint>
#include <string>

BASIC_DEFINE_POOL(D2con_var_rec, "var_rec")

D2con_var_rec::D2con_var_rec() = default;
D2con_var_rec::~D2con_var_rec() = default;

D2con_var_rec& D2con_var_rec::operator=(const D2con_var_rec&) = default;

BASIC_MEMBER_COPY(D2con_var_rec)

void D2con_var_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    g2d_drawable::find_object(function, data);
}

zor_boolean D2con_var_rec::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "variable_copyvariable") || d2con_is_event(node, "variable_mirrorvariable"))
        return d2con_take_copy_request(*this, data);
    // The variable's text moves with a transformation; its value stays.
    if (d2con_is_event(node, "apply_tsf"))
        return d2con_apply_tsf_in_place<D2con_var_rec>(data);
    // For "val" the answer is just true, with no work done; any other event not handled above gets
    // false.
    return d2con_is_event(node, "val");
}

D2CON_NODE_OF(D2con_var_rec, d2con_node_index::var_rec)

// Name, text height, position and the drawable part do not count.
D2CON_COMPARISON(D2con_var_rec, kind == o.kind && value == o.value && expression == o.expression)

std::string D2con_var_rec::value_text() const
{
    return d2con_hook_format_number(value, 7, true);
}

double D2con_var_rec::text_width() const
{
    // Glyph cells as wide as the text is high: the width of the text
    // without a display to measure it on.
    const std::string text = var_name + " = " + value_text();
    // Counts bytes, not glyphs: "b = 12.5" has 8, so at height 3 the width is 24. A name with
    // multi-byte characters comes out wider than its number of letters.
    return static_cast<double>(text.size()) * text_height;
}

// The position is the lower left corner, and the box grows along x and y only. A text 24 wide and
// 3 high at (10, 5) gives a high corner of (34, 8), with z the same in both corners.
void D2con_var_rec::box(GDGVector* low, GDGVector* high) const
{
    *low = position;
    *high = GDGVector(position.x + text_width(), position.y + text_height, position.z);
}

void D2con_var_rec::transform(const D2con_var_rec& source, const GDGMatrix& m)
{
    // Data and world are taken over first, and then the position alone goes through the matrix.
    // The text height is not scaled, so a matrix that doubles lengths moves the text but leaves
    // its letters the same size.
    static_cast<var_rec&>(*this) = source;
    copy_world(source);
    position.transform(m);
}

D2con_var_rec* D2con_var_rec::intern_to_d3(D2con_var_rec* work) const
{
    // The caller may pass the record itself as work; then there is nothing to copy, and the record
    // is changed in place.
    if (work != this)
        work->COPY(this, 0);
    const world_2d_rec* w = d2con_world_record_of(world);
    // Without a world there is nothing to place the text in, so work goes back with the position
    // it has in the plane.
    if (w == nullptr)
        return work;
    // In a special world the position is first replaced by the world's relative point; this has to
    // happen before the placement below, which is handed work with that position.
    if (d2con_world_is_special(*w))
        work->position = w->relative_point_of(position);
    d2con_place_in_3d(*this, work, *w, "D2con_var_rec");
    return work;
}

zor_boolean D2con_var_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (!g2d_drawable::write_to_file(output))
        return false;
    // The short form ends after the drawable part. The reader learns which form it has from the
    // full flag that g2d_drawable::read_from_file sets.
    if (!d2con_write_full_form())
        return true;
    return g2d_construction::write_to_file(output) && out->put_char(kind) && out->put_double(value) &&
           out->put_string(var_name.c_str()) && out->put_double(text_height) &&
           out->write_short(expression ? 1 : 0) && (!expression || out->put_string(expression->c_str())) &&
           d2con_put_vector(out, position);
}

zor_boolean D2con_var_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    // A short record is a success too: the variable's own members keep the values they had before.
    if (!full)
        return true;
    uint8_t k = 0;
    double v = 0.0, height = 0.0;
    int16_t formula = 0;
    Zor_dynstring name, text;
    GDGVector p;
    if (!g2d_construction::read_from_file(input) || !d2con_get_byte(in, &k) || !d2con_get_double(in, &v) ||
        !in->get_string(name) || !d2con_get_double(in, &height) || !d2con_get_short(in, &formula))
        return false;
    // Only the low byte of the formula word counts.
    const bool present = (formula & 0xff) != 0;
    // The text is in the file only when the word says so, and reading it wrongly or skipping it
    // would shift the position behind it. A word of 1 means a text follows; 256 has a low byte of
    // 0 and means none.
    if ((present && !in->get_string(text)) || !d2con_get_vector(in, &p))
        return false;
    // The variable's own members are assigned only from here on, after all their entries were
    // read.
    kind = static_cast<char>(k);
    value = v;
    var_name = name.content();
    text_height = height;
    if (present)
        expression = std::string(text.content());
    else
        expression.reset();
    // An expression from before the read was dropped above if the file has none, so the record
    // does not keep an old formula beside a new value.
    position = p;
    return true;
}

void D2con_var_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // Entry order: drawable part, text height, kind letter, value, position, name. The expression
    // is not written, and READ_FROM_SYMBOL leaves the one of the target untouched.
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    Kex_symbol_rec item;
    item.set_real(text_height);
    kex_store_group_symbol(cell, &item);
    // The second element ends the string, as set_string needs text and kind is a single character.
    const char letter[2] = {kind, 0};
    item.set_string(letter);
    kex_store_group_symbol(cell, &item);
    item.set_real(value);
    kex_store_group_symbol(cell, &item);
    d2con_store_point(cell, position);
    item.set_string(var_name.c_str());
    kex_store_group_symbol(cell, &item);
}

// A kind letter other than r, l, a, s is refused before anything is stored.
zor_boolean D2con_var_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group || !g2d_drawable::read_from_symbol(items))
        return false;
    double height = 0.0, v = 0.0;
    const char* letter = nullptr;
    const char* name = nullptr;
    GDGVector p;
    Kex_symbol_rec* kind_cell = nullptr;
    Kex_symbol_rec* name_cell = nullptr;
    // The cells of kind and name are tested for null before deref is called on them, which a group
    // that ends early would otherwise break. An entry left over after the name makes the read fail
    // as well.
    if (!d2con_read_real(items.next(), &height) || (kind_cell = items.next()) == nullptr ||
        !kex_read_string(kind_cell->deref(), &letter) || !d2con_read_real(items.next(), &v) ||
        !d2con_read_point(items.next(), &p) || (name_cell = items.next()) == nullptr ||
        !kex_read_string(name_cell->deref(), &name) || items.more())
        return false;
    if (letter == nullptr || !valid_kind(letter[0]))
        return false;
    kind = letter[0];
    text_height = height;
    value = v;
    var_name = name != nullptr ? name : "";
    position = p;
    return true;
}

namespace {
using V = D2con_var_rec;

// The member pointer is a template argument, so each axis gets a plain function of its own that
// fits the getter table. The result is left alone when the object holds no variable record.
template <double GDGVector::*axis>
void get_axis(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (V* v = basic_value_of<V>(object))
        kex_return_real(result, v->position.*axis);
}

template <double GDGVector::*axis>
void get_d3_axis(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (V* v = basic_value_of<V>(object)) {
        // The placement runs on a local copy, so asking for d3_x does not move the variable. Each
        // of the three d3 members repeats the whole placement.
        D2con_var_rec work;
        v->intern_to_d3(&work);
        kex_return_real(result, work.position.*axis);
    }
}

void get_value(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (V* v = basic_value_of<V>(object))
        kex_return_real(result, v->value);
}

void get_height(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (V* v = basic_value_of<V>(object))
        kex_return_real(result, v->text_height);
}

void get_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (V* v = basic_value_of<V>(object))
        result->set_string(v->var_name.c_str());
}
}  // namespace

void D2con_var_rec::register_class()
{
    basic_record_pool<D2con_var_rec>("var_rec");
    basic_register_script_type("D2con_var_rec", {{"world", d2con_get_world<D2con_var_rec>, d2con_check_object},
                                                 {"value", get_value, d2con_check_real},
                                                 {"var_name", get_name, d2con_check_string},
                                                 {"x", get_axis<&GDGVector::x>, d2con_check_real},
                                                 {"y", get_axis<&GDGVector::y>, d2con_check_real},
                                                 {"th", get_height, d2con_check_real},
                                                 {"d3_x", get_d3_axis<&GDGVector::x>, d2con_check_real},
                                                 {"d3_y", get_d3_axis<&GDGVector::y>, d2con_check_real},
                                                 {"d3_z", get_d3_axis<&GDGVector::z>, d2con_check_real}});
    static const Zor_version stamp("mch/d2con/src/v_var_rec", __DATE__, __TIME__);
}
