// Small readers for the built-ins: names and numbers as the parser reads
// them, and the first terminal child of a rule node.

#include "v3_kex/v3_kex.h"

#include "v3_tables/v3_rule_node.h"

#include "kex/psr.h"

bool v3_kex_parse_name(const char** cursor, char* name, int size) { return psr_parse_name(cursor, name, size); }

int v3_kex_parse_number(const char** cursor, int32_t* integer, double* real)
{
    int value = 0;
    const int kind = psr_parse_number(cursor, &value, real);
    if (kind == psr_integer)
        *integer = value;
    return kind;
}

v3_rule_node* v3_rule_first_ter_child(const v3_rule_node* node)
{
    for (v3_rule_node* child = v3_first_child(node); child; child = child->next2)
        if (v3_flag(child, v3_node_flags::ter))
            return child;
    return nullptr;
}
