// The basic application's rule tree.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_records.h"
#include "v3_base/v3_versions.h"

namespace {
// Builds the tree that describes the basic application: its value types, primitives and commands,
// with their definitions and parameters. The builder makes each node, and later nodes take earlier
// ones as arguments, so value types come first, then primitives, then commands, and the last call
// gathers them all into one application node. One reference cannot follow that order, because an
// instance can refer to another instance; it is filled in after both nodes exist. The numbers
// given here are the ones other code switches on, such as the journal's cases for definitions 54,
// 56, 61 and 68.
const V3_source_version version("s_v3_basic_tree", __DATE__, __TIME__);
} // namespace

// Commands, definitions and parameters take their numbers from one series, and none is used twice
// here. A new entry needs a number of its own, and changing an existing one breaks the code that
// compares with it.
v3_rule_node* v3_basic_tree(V3_rule_builder& b)
{
    using namespace v3_basic;
    // Value types, with their sizes on file.
    v3_rule_node* v_integer = b.value_type(integer, "integer", 4);
    v3_rule_node* v_icon = b.value_type(icon_name, "icon_name", 2);
    v3_rule_node* v_layer = b.value_type(layer_record, "layer_record", 716);
    v3_rule_node* v_50 = b.value_type(raw_50, "word", 4);
    v3_rule_node* v_79 = b.value_type(raw_79, "double_word", 8);
    v3_rule_node* v_row = b.value_type(row_index, "row_index", 408);
    v3_rule_node* v_name = b.value_type(namestr, "namestr", 32);
    v3_rule_node* v_width = b.value_type(column_width, "column_width", 2);
    v3_rule_node* v_pointer = b.value_type(univ_ptr, "univ_ptr", 4);
    v3_rule_node* v_kind = b.value_type(column_kind, "column_kind", 2);
    v3_rule_node* v_column = b.value_type(column_index, "column_index", 32);
    v3_rule_node* v_text = b.value_type(text, "text", 14);
    v3_rule_node* v_index = b.value_type(index16, "index", 2);
    v3_rule_node* v_bool = b.value_type(boolc, "boolc_t", 1);
    v3_rule_node* v_file = b.value_type(filename, "filename", 256);
    v3_rule_node* v_list = b.value_type(element_list, "element_list", 4);
    v3_rule_node* v_action = b.value_type(list_action, "list_action", 4);

    // Makes a parameter that holds a plain value; the type node must already exist, because its
    // pointer is passed on at once.
    auto typed = [&](int16_t number, const char* name, v3_rule_node* type) {
        return b.parameter(v3_kind_typed_value, number, name, type);
    };
    // All four definitions have empty parameter lists, so the tree says nothing of a user
    // element's parameters; the journal writes those of definition 54 through
    // v3_user_journal_parameters.
    v3_rule_node* p_user = b.primitive(user, "user",
                                       {b.definition(54, "user", {}), b.definition(103, "user_value", {}),
                                        b.definition(104, "user_copy", {}), b.definition(105, "user_link", {})},
                                       v_layer);
    v3_rule_node* member = b.parameter(v3_kind_primitive_ref, 53, "member");
    // The members are a repetition (52) around one element reference (53), so a group of three
    // elements has one list with three references in it. group_create_element fills the list by
    // the number 52 and group_members reads it back, so the number must match
    // group_members_parameter.
    v3_rule_node* p_group =
        b.primitive(group, "group",
                    {b.definition(56, "group", {b.parameter(v3_kind_repetition, 52, "members", b.header({member}))})});
    // A layer has no parameters: its name, state and lock are in its 716-byte record, which the
    // journal writes as text.
    v3_rule_node* p_layer = b.primitive(layer, "layer", {b.definition(61, "layer", {})}, v_layer);
    v3_rule_node* p_nil = b.primitive(nil, "nil",
                                      {b.definition(58, "nil", {}), b.definition(59, "nil_parameter", {}),
                                       b.definition(60, "nil_value", {})},
                                      v_integer, false);
    // A table names its file and lists its columns (entries 71: name,
    // kind, width); an instance picks a row of a table (151) or of the
    // sub-table behind another instance's tab column (106).
    v3_rule_node* column_entry = b.parameter(
        v3_kind_sequence, 71, "column",
        b.header({typed(72, "column_name", v_name), typed(73, "column_kind", v_kind), typed(74, "column_width", v_width)}));
    v3_rule_node* p_table =
        b.primitive(table, "tab",
                    {b.definition(68, "tab", {typed(155, "file", v_file), typed(69, "name", v_name),
                                              b.parameter(v3_kind_repetition, 70, "columns", b.header({column_entry})),
                                              typed(75, "edit", v_bool)})});
    // Made without a primitive to refer to, because the instance primitive is only built in the
    // next statement, which itself needs this node.
    v3_rule_node* source = b.parameter(v3_kind_primitive_ref, 107, "source");
    v3_rule_node* p_instance = b.primitive(
        table_instance, "tab_instance",
        {b.definition(65, "tab_instance_old", {}),
         b.definition(106, "tab_instance_column", {source, typed(108, "column", v_column)}),
         b.definition(151, "tab_instance",
                      {b.parameter(v3_kind_primitive_ref, 153, "table", p_table), typed(152, "name", v_name),
                       typed(154, "row", v_row), b.parameter(v3_kind_primitive_ref, 158, "reference", p_nil)})},
        v_row);
    // Closes the circle from the instance through definition 106 and its source back to the
    // instance. This must come after p_instance is made; without it the source parameter would
    // name no primitive.
    source->sub = source->sub2 = p_instance;
    // Commands, with the parameters their inputs ask for; their operations
    // come with the basic application's commands.
    auto command = [&](int16_t number, const char* name, std::initializer_list<v3_rule_node*> defs) {
        return b.command(number, name, std::vector<v3_rule_node*>(defs));
    };
    v3_rule_node* p_element = b.parameter(v3_kind_primitive_ref, 145, "element", p_user);
    // Definitions 122, 130, 131, 132 and 150 are also the cases of not_replayed, whose journal
    // lines are put in a comment; renumbering one here means changing it there too.
    std::vector<v3_rule_node*> commands{
        command(119, "settings",
                {b.definition(120, "language", {typed(121, "language", v_name)}),
                 b.definition(122, "display", {typed(123, "colour", v_integer), typed(124, "edit_colour", v_bool)})}),
        command(125, "colour",
                {b.definition(126, "colour_selection", {typed(127, "colour", v_integer), typed(128, "selection", v_list)})}),
        command(129, "script",
                {b.definition(130, "model_tree", {}), b.definition(131, "user_parameters", {}),
                 b.definition(132, "parameter_icons", {})}),
        command(133, "save", {b.definition(134, "model_save", {typed(135, "file", v_file)})}),
        command(138, "model",
                {b.definition(139, "model_open", {typed(140, "answer", v_bool), typed(141, "file", v_file)}),
                 b.definition(142, "model_insert", {typed(143, "file", v_file), typed(157, "mode", v_integer)}),
                 b.definition(144, "user_dissolve", {p_element})}),
        command(160, "information",
                {b.definition(150, "switch_parameters", {}), b.definition(161, "script_run", {typed(162, "file", v_file)})}),
    };
    return b.application("basic_2.1", 21, {p_user, p_group, p_layer, p_nil, p_instance, p_table}, commands,
                         {v_integer, v_icon, v_layer, v_50, v_79, v_row, v_name, v_width, v_pointer, v_kind, v_column,
                          v_text, v_index, v_bool, v_file, v_list, v_action});
}
