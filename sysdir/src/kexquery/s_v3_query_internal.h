#pragma once

// What the query units share: their object types, constructed in one
// place so that the lists keep the order the lookups depend on.

#include "v3_kexquery/v3_kexquery.h"

#include "v3_tables/v3_element.h"

#include <string>
#include <vector>

struct V3_query_types {
    // The element and node types first (the user-attribute unit's), then
    // the creation and command functions, then the query types.
    v3_kex_object_type common{"common_type"};
    v3_kex_object_type node{"node_type"};
    v3_kex_object_type creation{"creation function"};
    v3_kex_object_type command{"command function"};
    v3_kex_object_type program{"program_type"};
    v3_kex_object_type appl{"appl_type"};
    v3_kex_object_type pri_com{"pri_com_type"};
    v3_kex_object_type def{"def_type"};
    v3_kex_object_type enumeration{"enum_type"};
    v3_kex_object_type coord{"coord_type"};
    v3_kex_object_type terminal{"terminal_type"};
    v3_kex_object_type help_elem{"help_elem_type"};
    v3_kex_object_type help_line{"helpline_rec_type"};
    v3_kex_object_type help_circle{"helpcir_rec_type"};
    v3_kex_object_type help_arc{"helparc_rec_type"};
    v3_kex_object_type help_text{"helptext_rec_type"};
    v3_kex_object_type help_button{"helptbutton_rec_type"};
};
V3_query_types& v3_query_types();

// Registrations of each unit, called in this order by v3_kexquery_register.
void v3_register_creation();
void v3_register_top_source();
void v3_register_node_queries();
void v3_register_program_queries();
void v3_register_element_queries();
void v3_register_help_queries();

// The help page of a key as a group of help elements, one a record in the
// page's list order.
void v3_query_help_page(const v3_rule_node* node, const std::string& key, v3_kex_symbol* result);
// The lines of a help text: a carriage return ends a line, an at sign
// drops itself and the next character, a line stops at 799 characters and
// what follows the last carriage return is left out.
std::vector<std::string> v3_help_text_lines(const std::string& text);

// The root under which the applications' primitive and command lists are
// joined; made on first use when the start-up has not made it.
v3_rule_node* v3_query_global_root();

// Cells of the model's objects.
void v3_set_node(v3_kex_symbol* cell, v3_rule_node* node);
void v3_set_element(v3_kex_symbol* cell, v3_element* element);
v3_rule_node* v3_cell_node(const v3_kex_symbol* cell);
// The element of an element cell (null for any other cell).
v3_element* v3_cell_element(const v3_kex_symbol* cell);

// The list below a node: from its header's first child along next2.
template <class F>
void v3_for_each_below(v3_rule_node* node, F f)
{
    for (v3_rule_node* n = v3_first_child(node); n; n = n->next2)
        f(n);
}

// A text from the model (a parameter's or a terminal's value) evaluated as
// one expression in the restricted mode, with the query pool.
void v3_query_evaluate(const char* text, v3_kex_symbol* result);
// The text form of a typed value with element references written as paths.
std::string v3_query_value_text(v3_rule_node* type, const void* value);
