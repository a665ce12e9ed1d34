// Attributes of rule nodes (node_type) and of the narrower views a node is
// also seen as: applications, primitive and command descriptions,
// definitions and enumeration types.

#include "s_v3_query_internal.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_tables.h"

#include <cstring>
#include <string>

namespace {

V3_query_types& types() { return v3_query_types(); }
v3_rule_node* node_of(v3_kex_symbol* object) { return v3_cell_node(object); }

const char* const kind_words[] = {"sequentie", "alternatief", "ster",       "primi",
                                  "primdesc",  "defdesc",     "pardesc",    "ttype",
                                  "applikatie", "group",      "enumeration"};

void content(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { v3_kex_set_string_copy(r, node_of(o)->text); }
void appl_numb(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { v3_kex_set_integer(r, node_of(o)->application); }
void number(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { v3_kex_set_integer(r, node_of(o)->number); }

void typ(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    const unsigned kind = node_of(o)->kind;
    // A kind no descriptor file defines gets an empty word.
    v3_kex_set_string_copy(r, kind < std::size(kind_words) ? kind_words[kind] : "");
}

void list_below(v3_rule_node* node, v3_kex_symbol* r)
{
    v3_kex_set_empty_group(r);
    v3_for_each_below(node, [&](v3_rule_node* n) { v3_kex_group_append_object(r, nullptr, &types().node, n); });
}

void list_par(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_rule_node* n = node_of(o);
    if (n->kind <= v3_kind_repetition || n->kind == v3_kind_definition)
        list_below(n, r);
}

void sub(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    if (v3_rule_node* n = node_of(o)->sub2)
        v3_set_node(r, n);
}

void next(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    if (v3_rule_node* n = node_of(o)->next2)
        v3_set_node(r, n);
}

struct Flag {
    const char* name;
    int byte;
    int bit;
};
constexpr Flag flags[] = {{"eso", 65, 6}, {"pop", 65, 7}, {"cur", 66, 0}, {"ext", 66, 1}, {"acd", 66, 2},
                          {"act", 66, 3}, {"ioa", 66, 4}, {"tty", 66, 7}, {"dfa", 67, 2}, {"opt", 67, 3},
                          {"dra", 67, 4}, {"wzo", 67, 7}, {"tzo", 68, 0}, {"ter", 68, 1}, {"ite", 68, 2},
                          {"sho", 68, 3}, {"enu", 68, 4}, {"sor", 68, 5}, {"sel", 68, 6}, {"imp", 69, 0},
                          {"epp", 70, 2}, {"nac", 70, 3}, {"nna", 70, 4}, {"spt", 70, 5}};

void att(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r)
{
    for (const Flag& f : flags)
        if (std::strcmp(f.name, rest) == 0) {
            v3_kex_set_boolean(r, v3_flag(node_of(o), f.byte, f.bit) ? v3_kex_true : 0);
            return;
        }
}

// ---- Icons ------------------------------------------------------------------

enum class Icon_form { hex, inverse, ascii };

// The 48 rows of 6 bytes of icon `index` (from 1) of a bitmap 80 icons
// wide; null when the bitmap does not hold it.
const uint8_t* icon_rows(v3_rule_node* node, int index, int* stride)
{
    if (node->icon) {
        *stride = 6;
        return index == 1 ? node->icon : nullptr;
    }
    const V3_application_entry* entry = v3_entry_of(node);
    if (!entry || !entry->icon_bits || index < 1 || entry->icon_width < 8)
        return nullptr;
    *stride = entry->icon_width / 8;
    const int column = (index - 1) % 80;
    const int row = (index - 1) / 80;
    if ((column + 1) * 6 > *stride || (row + 1) * 48 > entry->icon_height)
        return nullptr;
    return entry->icon_bits + static_cast<std::size_t>(row) * 48 * static_cast<std::size_t>(*stride) + column * 6;
}

char nibble_digit(unsigned bits)
{
    // The nibble's lowest bit is the most significant (leftmost pixel first).
    const unsigned v = ((bits & 1) << 3) | ((bits & 2) << 1) | ((bits & 4) >> 1) | ((bits & 8) >> 3);
    return "0123456789ABCDEF"[v];
}

void icon_group(v3_rule_node* node, int index, Icon_form form, v3_kex_symbol* r)
{
    v3_kex_set_empty_group(r);
    int stride = 0;
    const uint8_t* bits = icon_rows(node, index, &stride);
    if (!bits)
        return;
    for (int y = 0; y < 48; ++y) {
        const uint8_t* row = bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        std::string line;
        for (int b = 0; b < 6; ++b) {
            const unsigned byte = form == Icon_form::inverse ? static_cast<uint8_t>(~row[b]) : row[b];
            if (form == Icon_form::ascii) {
                for (int bit = 0; bit < 8; ++bit)
                    line += (byte >> bit) & 1 ? '1' : ' ';
            } else {
                line += nibble_digit(byte & 0xf);
                line += nibble_digit(byte >> 4);
            }
        }
        v3_kex_symbol text;
        v3_kex_set_string_copy(&text, line.c_str());
        v3_kex_group_append_copy(r, &text);
    }
}

int own_icon_index(v3_rule_node* node, int offset) { return node->icon ? 1 : node->icon_number + offset; }

void icon(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    icon_group(node_of(o), own_icon_index(node_of(o), 0), Icon_form::hex, r);
}
void inverseicon(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    icon_group(node_of(o), own_icon_index(node_of(o), 0), Icon_form::inverse, r);
}
void asciiicon(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    icon_group(node_of(o), own_icon_index(node_of(o), 0), Icon_form::ascii, r);
}

// ---- Shortcuts to the narrower views ------------------------------------------

void as_appl(v3_kex_symbol* o, v3_kex_symbol* r)
{
    if (node_of(o) && node_of(o)->number == 0)
        v3_kex_set_object(r, nullptr, &types().appl, node_of(o));
}
void as_pri_com(v3_kex_symbol* o, v3_kex_symbol* r)
{
    if (node_of(o) && node_of(o)->kind == v3_kind_primitive)
        v3_kex_set_object(r, nullptr, &types().pri_com, node_of(o));
}
void as_def(v3_kex_symbol* o, v3_kex_symbol* r)
{
    if (node_of(o) && node_of(o)->kind == v3_kind_definition)
        v3_kex_set_object(r, nullptr, &types().def, node_of(o));
}
void as_enum(v3_kex_symbol* o, v3_kex_symbol* r)
{
    v3_rule_node* n = node_of(o);
    if (n && n->kind == v3_kind_typed_value && v3_flag(n, v3_node_flags::enu))
        v3_kex_set_object(r, nullptr, &types().enumeration, n);
}

// ---- Applications -------------------------------------------------------------

bool is_global(v3_rule_node* n) { return n == v3_query_global_root(); }

void list_appl(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    v3_kex_set_empty_group(r);
    V3_tables& t = v3_tables();
    for (int a = 0; a <= t.last_application; ++a)
        if (t.application[a])
            v3_kex_group_append_object(r, nullptr, &types().node, t.application[a]);
}

void list_prim(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { list_below(node_of(o), r); }

void list_com(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_rule_node* header = node_of(o)->sub2;
    if (header)
        list_below(header, r);
}

// Every application's type nodes in number order.
template <class F>
void for_each_type_node(F f)
{
    V3_tables& t = v3_tables();
    for (int a = 0; a <= t.last_application; ++a) {
        v3_rule_node* root = t.application[a];
        v3_rule_node* h1 = root && root->sub2 ? root->sub2->sub2 : nullptr;
        if (h1)
            v3_for_each_below(h1, f);
    }
}

bool used_as_parameter_type(v3_rule_node* type)
{
    v3_rule_node* root = v3_query_global_root();
    auto search = [&](v3_rule_node* header) {
        for (v3_rule_node* p = header ? header->next2 : nullptr; p; p = p->next2)
            for (v3_rule_node* d = v3_first_child(p); d; d = d->next2)
                for (v3_rule_node* q = v3_first_child(d); q; q = q->next2)
                    if (q->sub2 == type)
                        return true;
        return false;
    };
    return root && (search(root->sub2) || search(root->sub2 ? root->sub2->sub2 : nullptr));
}

void type_list(v3_kex_symbol* o, v3_kex_symbol* r, bool enumerations, bool used_only)
{
    if (!is_global(node_of(o)))
        return;
    v3_kex_set_empty_group(r);
    for_each_type_node([&](v3_rule_node* n) {
        if (v3_flag(n, v3_node_flags::enu) == enumerations && (!used_only || used_as_parameter_type(n)))
            v3_kex_group_append_object(r, nullptr, &types().node, n);
    });
}

void list_ttype(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { type_list(o, r, false, false); }
void list_parttype(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { type_list(o, r, false, true); }
void list_enum(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { type_list(o, r, true, false); }

// ---- Descriptions, definitions, enumerations ------------------------------------

void named_below(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r)
{
    v3_rule_node* found = nullptr;
    v3_for_each_below(node_of(o), [&](v3_rule_node* n) {
        if (!found && std::strcmp(n->text, rest) == 0)
            found = n;
    });
    if (found)
        v3_set_node(r, found);
}

void values(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_rule_node* n = node_of(o);
    v3_kex_set_empty_group(r);
    // The enumeration's last index is kept in the field the applications own.
    for (int i = 0; i <= n->field58; ++i) {
        const int16_t index = static_cast<int16_t>(i);
        std::string text;
        appl_value_text(text, n, &index);
        if (!text.empty()) {
            v3_kex_symbol s;
            v3_kex_set_string_copy(&s, text.c_str());
            v3_kex_group_append_copy(r, &s);
        }
    }
}

int enum_index(v3_rule_node* n, const char* name)
{
    v3_kex_symbol cell;
    v3_kex_set_string(&cell, name);
    int16_t index = -1;
    if (!appl_value_from_kex(n, &cell, &index))
        return -1;
    return index;
}

void enum_icon(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r, Icon_form form)
{
    v3_rule_node* n = node_of(o);
    const int index = enum_index(n, rest);
    icon_group(n, n->icon ? 1 : (index < 0 ? 0 : n->icon_number + 1 + index), form, r);
}
void icon_value(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r) { enum_icon(o, rest, r, Icon_form::hex); }
void inverseicon_value(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r)
{
    enum_icon(o, rest, r, Icon_form::inverse);
}
void asciiicon_value(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r)
{
    enum_icon(o, rest, r, Icon_form::ascii);
}

} // namespace

void v3_register_node_queries()
{
    V3_query_types& t = types();
    static v3_kex_shortcut shortcuts[] = {
        {&t.node, as_appl}, {&t.node, as_pri_com}, {&t.node, as_def}, {&t.node, as_enum}};
    static v3_kex_attribute attributes[] = {
        {"content", &t.node, content},
        {"appl_numb", &t.node, appl_numb},
        {"number", &t.node, number},
        {"typ", &t.node, typ},
        {"list_par", &t.node, list_par},
        {"sub", &t.node, sub},
        {"next", &t.node, next},
        {"att_*", &t.node, att},
        {"icon", &t.node, icon},
        {"inverseicon", &t.node, inverseicon},
        {"asciiicon", &t.node, asciiicon},
        {"list_appl", &t.appl, list_appl},
        {"list_prim", &t.appl, list_prim},
        {"list_com", &t.appl, list_com},
        {"list_ttype", &t.appl, list_ttype},
        {"list_parttype", &t.appl, list_parttype},
        {"list_enum", &t.appl, list_enum},
        {"list_def", &t.pri_com, list_prim},
        {"def_*", &t.pri_com, named_below},
        {"par_*", &t.def, named_below},
        {"values", &t.enumeration, values},
        {"icon_*", &t.enumeration, icon_value},
        {"inverseicon_*", &t.enumeration, inverseicon_value},
        {"asciiicon_*", &t.enumeration, asciiicon_value},
    };
    (void)shortcuts;
    (void)attributes;
}
