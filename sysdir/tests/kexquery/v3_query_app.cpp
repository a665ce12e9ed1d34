/*
 * Builds the small rule tree that the query and creation tests run against, and supplies the
 * callbacks for its values, icons, command and events. Starting fills the icon sheet, builds the
 * tree and hands it to the fixture together with the callback record. The value callbacks choose
 * what to do by the value type's number, so the numbers given in build and the cases in the
 * callbacks have to agree. Commands and events are kept as text in two process-wide lists, which
 * stopping empties along with the tables and pools.
 */
#include "v3_query_app.h"

#include "v3_fixture.h"

#include "v3_tables/v3_appl_file.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_rule_builder.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_model/v3_typio.h"

#include "v3_base/v3_buffer.h"
#include "v3_base/v3_startup_flags.h"

#include "v3_kex/v3_kex.h"

#include <cstdio>
#include <cstring>

bool v3_query_app_refuse_command = false;

std::vector<std::string>& v3_query_app_commands()
{
    // Made on the first call and kept until the process ends, so a reference a test holds stays
    // valid; stopping the application empties the list but does not replace it.
    static std::vector<std::string> lines;
    return lines;
}

namespace {

// The position is the stored value: red 0, green 1, blue 2. A further colour also needs the bounds
// of 3 in the callbacks and field58 in build changed.
const char* const colours[] = {"red", "green", "blue"};
// Counts the terminating zero, so the longest formula has 1023 characters.
constexpr int formula_size = 1024;

// Icons 80 to a row, 48 rows: icon 1 has its first row's leftmost pixel
// and the pixel after it set, icon 4 (the colour red) its whole first byte.
uint8_t icon_sheet[48 * 480];
// A row of 3840 pixels takes 480 bytes and an icon of 48 pixels takes 6 of them. The lowest bit of
// a byte is its leftmost pixel. Filling again sets the same bytes, so repeated starts do no harm.
void fill_icons()
{
    icon_sheet[0] = 0x03;
    // Icon 4 starts three icons in, at byte 3 * 6 = 18 of the first row.
    icon_sheet[3 * 6] = 0xff;
    // Row 47 starts at byte 22560; the sixth byte there is the end of icon 1, and its top bit is
    // the rightmost pixel.
    icon_sheet[47 * 480 + 5] = 0x80; // icon 1's last pixel
}

// Turns a kex cell into the stored bytes of a value type. On a false return the destination has
// not been touched; on success 8, 1024 or 2 bytes must be available there.
bool value_from_kex(v3_rule_node* type, const v3_kex_symbol* cell, void* destination)
{
    switch (type->number) {
    case 100: {
        double v = 0;
        // An integer cell is accepted for a real as well, so 3 is stored as 3.0.
        if (cell->kind == v3_kex_real)
            v = cell->real;
        else if (cell->kind == v3_kex_integer)
            v = cell->integer;
        else
            return false;
        std::memcpy(destination, &v, 8);
        return true;
    }
    case 102:
        // The kind is tested first because the text is read only for a string. The length test
        // refuses 1024 characters or more, which snprintf would otherwise cut without a word.
        if (cell->kind != v3_kex_string || std::strlen(cell->text) >= formula_size)
            return false;
        std::snprintf(static_cast<char*>(destination), formula_size, "%s", cell->text);
        return true;
    case 103:
        if (cell->kind != v3_kex_string)
            return false;
        // The counter is an int16_t because its own two bytes are copied out as the value: "blue"
        // stores 2.
        for (int16_t k = 0; k < 3; ++k)
            if (std::strcmp(cell->text, colours[k]) == 0) {
                std::memcpy(destination, &k, 2);
                return true;
            }
        return false;
    default:
        return false;
    }
}

// Appends to the text already in out; a type without a case here adds nothing.
void value_text(std::string& out, v3_rule_node* type, const void* value)
{
    char text[80];
    switch (type->number) {
    case 100: {
        double v = 0;
        std::memcpy(&v, value, 8);
        // The number gets a blank on both sides, and %g keeps six significant digits: 2.5 gives "
        // 2.5 " and 1234567 gives " 1.23457e+06 ".
        std::snprintf(text, sizeof text, " %g ", v);
        out += text;
        return;
    }
    case 102: // a formula is kept as written
        // strnlen stops at the end of the field, so a text that fills all 1024 bytes without a
        // zero is not read past.
        out += std::string(static_cast<const char*>(value), strnlen(static_cast<const char*>(value), formula_size));
        return;
    case 103: {
        int16_t k = 0;
        std::memcpy(&k, value, 2);
        // An index outside the table adds no text, which keeps the lookup within colours.
        if (k >= 0 && k < 3)
            out += std::string("\"") + colours[k] + "\"";
        return;
    }
    default:
        return;
    }
}

// The number and the length must both match before anything is taken from the buffer, so a false
// return here for another type or length leaves the read position where it was.
bool read_value(v3_rule_node* type, int32_t length, int32_t, void* destination)
{
    if (!v3_input_buffer)
        return false;
    if (type->number == 100 && length == 8) {
        const double value = v3_input_buffer->get_double();
        std::memcpy(destination, &value, 8);
        return true;
    }
    if (type->number == 102 && length == formula_size) {
        return v3_input_buffer->get_bytes(destination, formula_size);
    }
    return false;
}

// Counterpart of read_value: the same numbers and lengths have to be handled in both, or a model
// written here would not read back in step.
void write_value(v3_rule_node* type, int32_t length, const void* source)
{
    if (!v3_output_buffer)
        return;
    if (type->number == 100 && length == 8) {
        // Without a source a zero is written, so the value still takes its place in the output.
        double value = 0;
        if (source)
            std::memcpy(&value, source, 8);
        v3_output_buffer->put_double(value);
    } else if (type->number == 102 && length == formula_size) {
        // A missing formula goes out as 1024 zero bytes, the same length as a present one.
        char empty[formula_size] = {};
        v3_output_buffer->put_bytes(source ? source : empty, formula_size);
    }
}

void evaluate(v3_element* element, uint8_t* status)
{
    // Nothing is computed; the two bits are added and the other state bits stay as they are.
    element->state |= v3_state_computed | v3_state_valid;
    *status = 1;
}

int execute_command(v3_element* element, v3_rule_node* definition, int32_t, uint8_t* status)
{
    double x = 0;
    // Without stored parameters x stays 0, and the command is still recorded.
    if (element->parameters && element->parameters->content)
        std::memcpy(&x, element->parameters->content, 8);
    char text[80];
    // The status is read as it was on entry: info_show with x 2.5 and a nonzero status gives
    // "info_show 2.5 fits".
    std::snprintf(text, sizeof text, "%s %g %s", definition->text, x, *status ? "fits" : "does not fit");
    v3_query_app_commands().push_back(text);
    // Refusing comes after the text is stored, so a refused call is in the list too.
    if (v3_query_app_refuse_command)
        *status = 0;
    return 0;
}

// Element events as "<code> <definition>".
int state_change(void*, v3_rule_node*, v3_element* element, const char*, int32_t code)
{
    // An event without an element, or whose element has no definition, is recorded with "?" after
    // its code.
    v3_query_app_events().push_back(std::to_string(code) + " " +
                                    (element && element->definition ? element->definition->text : "?"));
    return 0;
}

V3_application_entry make_entry()
{
    // Begins with the fixture's entry, so members not set below keep the fixture's values.
    V3_application_entry e = v3_fixture_entry();
    e.icon_bits = icon_sheet;
    e.icon_width = 3840;
    e.icon_height = 48;
    e.value_from_kex = value_from_kex;
    e.value_text = value_text;
    e.read_value = read_value;
    e.write_value = write_value;
    e.evaluate = evaluate;
    e.execute_command = execute_command;
    e.state_change = state_change;
    return e;
}

const V3_application_entry& entry()
{
    // Static because its address is handed to the fixture at the start; one record serves repeated
    // starts in a process.
    static const V3_application_entry the_entry = make_entry();
    return the_entry;
}

// Nodes are made before the parameters that refer to them: value types first, then point, then the
// primitives built on it.
v3_rule_node* build(V3_rule_builder& b)
{
    v3_rule_node* real = b.value_type(100, "real", 8);
    v3_rule_node* layer_value = b.value_type(101, "layer_value", static_cast<int16_t>(sizeof(v3_layer_record)));
    v3_rule_node* formula = b.value_type(102, "formula", formula_size);
    v3_rule_node* colour = b.value_type(103, "colour", 2);
    v3_set_flag(colour, v3_node_flags::enu);
    colour->field58 = 2; // the last value's index
    colour->icon_number = 3;
    v3_rule_node* point = b.primitive(
        10, "point",
        {b.definition(11, "point_xy",
                      {b.parameter(v3_kind_typed_value, 12, "x", real), b.parameter(v3_kind_typed_value, 13, "y", real)})});
    point->icon_number = 1;
    // A point built on another (the base's reference needs the node itself).
    v3_rule_node* on = b.definition(14, "point_on", {b.parameter(v3_kind_primitive_ref, 15, "base", point)});
    // point_on takes point as its base, so it cannot be in the list point was made from. It is
    // appended by hand: walk next2 to the last definition, then link the new one through both next
    // and next2.
    v3_rule_node* last = point->sub2;
    while (last->next2)
        last = last->next2;
    last->next = last->next2 = on;
    // The first definition carries the count of the list; here it goes from 1 to 2.
    ++point->sub2->count;
    v3_rule_node* line = b.primitive(20, "line",
                                     {b.definition(21, "line_pp",
                                                   {b.parameter(v3_kind_primitive_ref, 22, "p1", point),
                                                    b.parameter(v3_kind_primitive_ref, 23, "p2", point)})});
    v3_rule_node* number_value = b.definition(31, "number_value", {});
    v3_set_flag(number_value, v3_node_flags::ter);
    // The real belongs to the primitive itself, as number_value has no parameter that could hold
    // it.
    v3_rule_node* number = b.primitive(30, "number", {number_value}, real);
    v3_rule_node* shape = b.primitive(
        40, "shape",
        {b.definition(41, "shape_expr", {b.parameter(v3_kind_typed_value, 42, "expr", formula),
                                         b.parameter(v3_kind_enumeration, 43, "tint", colour)})});
    v3_rule_node* circle = b.primitive(
        80, "circle",
        {b.definition(81, "circle_cr", {b.parameter(v3_kind_primitive_ref, 82, "centre", point),
                                        b.parameter(v3_kind_primitive_ref, 83, "radius", number)})});
    v3_rule_node* anchor = b.parameter(
        v3_kind_alternative, 72, "anchor",
        b.header({b.parameter(v3_kind_primitive_ref, 73, "at_point", point), b.parameter(v3_kind_typed_value, 74, "at_value", real)}));
    v3_rule_node* size = b.parameter(
        v3_kind_sequence, 76, "size",
        b.header({b.parameter(v3_kind_typed_value, 77, "w", real), b.parameter(v3_kind_typed_value, 78, "h", real)}));
    v3_rule_node* label = b.primitive(70, "label", {b.definition(71, "label_at", {anchor}), b.definition(75, "label_box", {size})});
    v3_rule_node* members = b.parameter(v3_kind_repetition, 52, "members",
                                        b.header({b.parameter(v3_kind_primitive_ref, 53, "member", point)}));
    v3_rule_node* group = b.primitive(51, "group", {b.definition(56, "group_def", {members})});
    v3_rule_node* layer_definition = b.definition(61, "layer_def", {});
    v3_set_flag(layer_definition, v3_node_flags::epp);
    v3_rule_node* layer = b.primitive(55, "layer", {layer_definition}, layer_value);
    v3_rule_node* info =
        b.command(90, "info", {b.definition(91, "info_show", {b.parameter(v3_kind_typed_value, 92, "x", real)})});
    return b.application("basic_2.1", 21, {point, line, number, shape, circle, label, group, layer}, {info},
                         {real, layer_value, formula, colour});
}

} // namespace

bool v3_query_app_start(const std::filesystem::path& directory)
{
    fill_icons();
    V3_rule_builder builder;
    return v3_fixture_start_application(directory, build(builder), &entry());
}

void v3_query_app_stop()
{
    // The tables go before the pools, and the refusal flag is cleared at the end so the next test
    // starts with commands accepted.
    v3_reset_tables();
    v3_free_runtime_pools();
    v3_store_arguments(0, nullptr);
    v3_query_app_commands().clear();
    v3_query_app_events().clear();
    v3_query_app_refuse_command = false;
}

std::vector<std::string>& v3_query_app_events()
{
    static std::vector<std::string> events;
    return events;
}
