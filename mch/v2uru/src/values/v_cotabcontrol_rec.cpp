/*
 * Keeps the settings of a coordinate table: three numbers and six switches. Two tables of names
 * and member pointers drive the script list, and the switch table drives the model file too, so
 * the readers and writers share one order. In a script list the numbers stand as pairs and a
 * switch is on when its name is present. Each setting can also be read and set as a script
 * attribute of its own.
 */
#include "v2uru_values/v_cotabcontrol_rec.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(V2uru_cotabcontrol_rec, "cotabcontrol_rec")

V2uru_cotabcontrol_rec::V2uru_cotabcontrol_rec() = default;
V2uru_cotabcontrol_rec::~V2uru_cotabcontrol_rec() = default;

V2uru_cotabcontrol_rec& V2uru_cotabcontrol_rec::operator=(const V2uru_cotabcontrol_rec&) = default;

BASIC_MEMBER_COPY(V2uru_cotabcontrol_rec)

V2URU_NODE_OF(V2uru_cotabcontrol_rec, v2uru_node_index::cotabcontrol_rec)

D2CON_COMPARISON(V2uru_cotabcontrol_rec, width == o.width && comment_width == o.comment_width && digits == o.digits &&
                                             show_zeros == o.show_zeros && carth == o.carth && polar == o.polar &&
                                             diam == o.diam && tol == o.tol && comment == o.comment)

zor_boolean V2uru_cotabcontrol_rec::handle_node_event(zor_node_rec*, void*)
{
    return false;
}

namespace {
using C = V2uru_cotabcontrol_rec;

// The switches in their order.
struct Switch {
    const char* name;
    bool C::*member;
};
// This order is also the order of the switch bytes in the model file. Moving or inserting an entry
// changes the payload, and files already written would be read into the wrong members.
constexpr Switch switches[] = {{"show_zeros", &C::show_zeros}, {"carth", &C::carth}, {"polar", &C::polar},
                               {"diam", &C::diam},             {"tol", &C::tol},     {"comment", &C::comment}};

struct Number {
    const char* name;
    int32_t C::*member;
};
// Used for the script list alone. The model file has its own order: width, comment_width, digits.
constexpr Number numbers[] = {{"digits", &C::digits}, {"width", &C::width}, {"comment_width", &C::comment_width}};
}  // namespace

zor_boolean V2uru_cotabcontrol_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    // Each number takes 16 bits in the file, so values from -32768 to 32767 come back unchanged.
    for (int32_t n : {width, comment_width, digits})
        if (!out->write_short(static_cast<int16_t>(n)))
            return false;
    for (const Switch& s : switches)
        if (!out->put_char(this->*s.member ? 1 : 0))
            return false;
    return true;
}

zor_boolean V2uru_cotabcontrol_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const int16_t w = in.i16();
    const int16_t cw = in.i16();
    const int16_t d = in.i16();
    // Sized from the switch table, so as many bytes are read as WRITE_TO_FILE puts out. Any byte
    // other than 0 means on.
    bool flags[std::size(switches)];
    for (bool& f : flags)
        f = in.byte() != 0;
    if (!in.ok())
        return false;
    // Reached when the whole payload was readable; until here the record has its old settings.
    width = w;
    comment_width = cw;
    digits = d;
    for (std::size_t i = 0; i < std::size(switches); ++i)
        this->*switches[i].member = flags[i];
    return true;
}

void V2uru_cotabcontrol_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    // The numbers are always written, the switches by name when they are on. With digits 2, width
    // 10, comment_width 20 and polar on, the list is (("digits", 2), ("width", 10),
    // ("comment_width", 20), "polar").
    for (const Number& n : numbers) {
        Kex_symbol_rec value;
        kex_return_integer(&value, this->*n.member);
        v2uru_store_pair(cell, n.name, value);
    }
    for (const Switch& s : switches)
        if (this->*s.member)
            v2uru_store_string(cell, s.name);
}

zor_boolean V2uru_cotabcontrol_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    V2uru_list items(cell);
    if (!items.is_list)
        return false;
    // An empty list keeps all settings, the switches included. This test must come before the
    // reset below, which would turn them off.
    if (items.size() == 0)
        return true;
    // A missing name means off, so all switches are cleared first. Numbers that are not named keep
    // their values: (("digits", 3), "tol") sets digits to 3 and leaves tol as the one switch on,
    // with both widths unchanged.
    for (const Switch& s : switches)
        this->*s.member = false;
    while (Kex_symbol_rec* item = items.next()) {
        const char* name = nullptr;
        // A plain string is a switch name, anything else must be a pair of name and integer. The
        // two kinds may be mixed in any order, and if a number is given twice the last one counts.
        if (kex_read_string(item, &name)) {
            const Switch* found = nullptr;
            for (const Switch& s : switches)
                if (std::strcmp(s.name, name) == 0)
                    found = &s;
            // An unknown name ends the reading. The switches were already cleared, and the items
            // before this one have taken effect.
            if (found == nullptr)
                return false;
            this->*found->member = true;
            continue;
        }
        V2uru_list pair(item);
        int32_t value = 0;
        if (!pair.is_list || pair.size() != 2 || !kex_read_string(pair.items[0], &name) ||
            !kex_read_integer(pair.items[1], value))
            return false;
        const Number* found = nullptr;
        for (const Number& n : numbers)
            if (std::strcmp(n.name, name) == 0)
                found = &n;
        if (found == nullptr)
            return false;
        this->*found->member = value;
    }
    return true;
}

namespace {
// One getter serves all three numbers: the member is a template argument, so each use becomes a
// plain function that fits the registration table.
template <int32_t C::*member>
void get_number(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (C* c = basic_value_of<C>(object))
        kex_return_integer(result, c->*member);
}

// Stores the value when it is an integer; another value is refused.
template <int32_t C::*member>
zor_boolean set_number(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    int32_t n = 0;
    C* c = basic_value_of<C>(object);
    // The value is dereferenced first, so a script variable is read by its content.
    if (c == nullptr || !kex_read_integer(value->deref(), n))
        return false;
    c->*member = n;
    return true;
}

template <bool C::*member>
void get_switch(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (C* c = basic_value_of<C>(object))
        kex_return_boolean(result, c->*member);
}

// Takes a boolean and nothing else; on refusal the switch keeps its state.
template <bool C::*member>
zor_boolean set_switch(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    C* c = basic_value_of<C>(object);
    if (c == nullptr || !kex_read_boolean(value->deref(), &flag))
        return false;
    c->*member = flag;
    return true;
}
}  // namespace

void V2uru_cotabcontrol_rec::register_class()
{
    basic_record_pool<V2uru_cotabcontrol_rec>("cotabcontrol_rec");
    // The names are written out here apart from the two tables above. A new setting needs an entry
    // in both places, or it is missing from either the attributes or the list.
    basic_register_script_type(class_name, {{"digits", get_number<&C::digits>, set_number<&C::digits>},
                                            {"width", get_number<&C::width>, set_number<&C::width>},
                                            {"comment_width", get_number<&C::comment_width>,
                                             set_number<&C::comment_width>},
                                            {"show_zeros", get_switch<&C::show_zeros>, set_switch<&C::show_zeros>},
                                            {"carth", get_switch<&C::carth>, set_switch<&C::carth>},
                                            {"polar", get_switch<&C::polar>, set_switch<&C::polar>},
                                            {"diam", get_switch<&C::diam>, set_switch<&C::diam>},
                                            {"tol", get_switch<&C::tol>, set_switch<&C::tol>},
                                            {"comment", get_switch<&C::comment>, set_switch<&C::comment>}});
    static const Zor_version stamp("mch/v2uru/src/v_cotabcontr", __DATE__, __TIME__);
}
