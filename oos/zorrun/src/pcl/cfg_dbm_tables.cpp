// The names of node kinds and of the node attribute bits of each kind, in
// listing order. The same bit means different things in different kinds.

#include "pcl/cfg_dbm.h"
#include "cfg_dbm_tables.h"

namespace {

// Holds constant tables that give node kinds their names and attribute names their bits.
// cfg_attribute_table sends all parameter kinds to one shared table and switches on the rest,
// while cfg_kind_name searches a separate list, so a kind can have a name without attributes, as
// kind 0 does. The data is constant and lives as long as the program, so callers may keep the
// pointers they get.
constexpr Cfg_attribute object_bits[] = {
    {"implicit", 0x1}, {"selectable", 0x2}, {"pick_complex", 0x4}, {"show", 0x20},
    {"visual_ref_object", 0x20000}, {"state_change", 0x40}, {"overload", 0x80}, {"drawable", 0x100},
    {"special_values", 0x200}, {"expand", 0x400}, {"user", 0x800}, {"locked", 0x2000},
    {"force_form", 0x4000}, {"abs_not_allowed", 0x8000}, {"edit_not_allowed", 0x10000},
};
// Entries stand in the order in which they are listed, not by bit value: 0x100 comes second here.
constexpr Cfg_attribute value_bits[] = {
    {"form", 0x1}, {"combinable_form", 0x100}, {"kex_defined_form", 0x800}, {"text_window", 0x2},
    {"working_window", 0x4}, {"show", 0x10}, {"ref_object", 0x20}, {"overload", 0x8},
    {"ref_action", 0x200}, {"implicit", 0x400}, {"user", 0x1000},
};
// Each name has a bit of its own, so they combine freely: 0x2004 reads as "implicit_recursive" and
// "void".
constexpr Cfg_attribute action_bits[] = {
    {"implicit", 0x1}, {"implicit_recursive", 0x2000}, {"own_eval", 0x8}, {"temporary", 0x20},
    {"drop", 0x40}, {"suppress_props", 0x100}, {"overload", 0x10}, {"manipulator", 0x2},
    {"void", 0x4}, {"user", 0x80}, {"locked", 0x200}, {"pre_action", 0x400},
    {"post_action", 0x800}, {"not_kex", 0x1000}, {"edit_not_allowed", 0x4000}, {"own_protocol", 0x8000},
    {"force_name_by_action", 0x10000}, {"has_effects", 0x20000}, {"own_pcl", 0x40000},
};
constexpr Cfg_attribute actiongroup_bits[] = {{"user", 0x1}, {"implicit", 0x2}, {"system", 0x4}};
// Close to the table above but not interchangeable: 0x4 is "user" here and "system" for kind 4.
constexpr Cfg_attribute menu_bits[] = {{"implicit", 0x1}, {"temporary", 0x2}, {"user", 0x4}, {"system", 0x8}};
constexpr Cfg_attribute objval_bits[] = {{"state_change", 0x1}, {"overload", 0x2}, {"temporary", 0x4}, {"abstract", 0x8}};
// Shared by all kinds that cfg_is_parameter_kind accepts. Bit 0x20 has no name here, so a listing
// by name passes over it.
constexpr Cfg_attribute parameter_bits[] = {
    {"implicit", 0x1}, {"local_evaluation", 0x200}, {"victim", 0x2}, {"selector", 0x4},
    {"expl_selector", 0x400000}, {"draft", 0x8}, {"cursor", 0x10}, {"execcursor", 0x400},
    {"force_execcursor", 0x200000}, {"optional_not_allowed", 0x10000000}, {"hatch_optional", 0x100000},
    {"master_optional", 0x800}, {"user_cfg_optional", 0x1000000}, {"system_cfg_optional", 0x2000000},
    {"model_optional", 0x4000000}, {"kex_optional", 0x8000000}, {"pre_action", 0x80}, {"post_action", 0x100},
    {"expand", 0x40}, {"force_form", 0x1000}, {"force_by_name", 0x2000}, {"skip", 0x4000},
    {"combine", 0x8000}, {"init", 0x10000}, {"alt_extendible", 0x20000}, {"order", 0x800000},
    {"check", 0x40000}, {"own_prompt", 0x80000},
};
constexpr Cfg_attribute enum_field_bits[] = {{"implicit", 0x1}};
constexpr Cfg_attribute enum_bits[] = {{"form", 0x1}, {"extendible", 0x2}};
constexpr Cfg_attribute viewporttype_bits[] = {{"implicit", 0x1}, {"direct", 0x2}, {"indirect", 0x4}};
constexpr Cfg_attribute vis_method_bits[] = {{"direct", 0x1}, {"indirect", 0x2}};
// With all three bits set (0x7) the listing is "passive", "protocol", "overload".
constexpr Cfg_attribute event_bits[] = {{"passive", 0x2}, {"protocol", 0x4}, {"overload", 0x1}};
constexpr Cfg_attribute objectgroup_bits[] = {{"implicit", 0x1}, {"user", 0x2}, {"system", 0x4}};

// Taking the array by reference lets the compiler deduce its length, so a new entry needs no count
// to be updated; value_bits gives a count of 11.
template <std::size_t N>
constexpr Cfg_attribute_table table(const Cfg_attribute (&bits)[N])
{
    return {bits, int(N)};
}

// The mapping goes one way, from number to name, because several kinds share a name.
struct Kind_name {
    int kind;
    const char* name;
};

// The list is searched from the front and need not be sorted, but each number should stand in it
// once, since the first match wins.
constexpr Kind_name kind_names[] = {
    {0, "application"}, {1, "object"}, {2, "value"}, {3, "action"}, {4, "actiongroup"}, {5, "menu"},
    {6, "objval"}, {7, "ref_object"}, {11, "ref_object"}, {43, "ref_object"}, {46, "ref_object"},
    {48, "ref_object"}, {8, "par"}, {17, "par"}, {18, "par"}, {19, "par"}, {23, "par"},
    {9, "ref_action"}, {36, "ref_action"}, {44, "ref_action"}, {10, "ref_actiongroup"},
    {12, "ref_value"}, {20, "ref_value"}, {30, "ref_value"}, {31, "ref_value"}, {57, "ref_value"},
    {13, "ref_enum"}, {14, "sequence"}, {15, "star"}, {16, "alt"}, {21, "enum_field"}, {22, "enum"},
    {26, "viewporttype"}, {27, "vis_method"}, {29, "event"}, {32, "popup_menu"}, {33, "popup_element"},
    {38, "popup_element"}, {34, "ref_event"}, {35, "pulldown"}, {37, "any"}, {39, "ref_popup_menu"},
    {41, "user_action"}, {42, "subclass"}, {45, "objectgroup"}, {47, "ref_viewporttype"},
    {49, "kex_attribute"}, {50, "kex_any"}, {51, "kex_any"}, {52, "kex_any"}, {53, "kex_any"},
    {54, "kex_any"}, {55, "kex_any"}, {56, "kex_any"}, {58, "kex_any"},
};

}  // namespace

bool cfg_is_parameter_kind(int kind)
{
    // The name does not decide membership: kinds 12 and 20 are both "ref_value", yet only 12 is in
    // the range and has parameter attributes.
    return kind == 8 || (kind >= 11 && kind <= 19) || kind == 23 || kind == 37;
}

Cfg_attribute_table cfg_attribute_table(int kind)
{
    // No parameter kind appears in the switch below, so this test takes no kind away from it.
    if (cfg_is_parameter_kind(kind))
        return table(parameter_bits);
    switch (kind) {
    case 1: return table(object_bits);
    case 2: return table(value_bits);
    case 3: return table(action_bits);
    case 4: return table(actiongroup_bits);
    case 5: return table(menu_bits);
    case 6: return table(objval_bits);
    case 21: return table(enum_field_bits);
    case 22: return table(enum_bits);
    case 26: return table(viewporttype_bits);
    case 27: return table(vis_method_bits);
    case 29: return table(event_bits);
    case 45: return table(objectgroup_bits);
    // Count 0 goes with the null pointer, so a loop bounded by the count never touches it.
    default: return {nullptr, 0};
    }
}

const char* cfg_kind_name(int kind)
{
    for (const Kind_name& k : kind_names)
        if (k.kind == kind)
            return k.name;
    // Reached for numbers the list lacks, such as 24, 25, 28 and 40; callers have to expect null.
    return nullptr;
}
