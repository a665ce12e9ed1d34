/*
 * Builds rule trees in memory, from the bottom up: value types and parameters first, then
 * definitions, primitives and commands, and the application last. Children hang below a header
 * node, which is the parent's sub and starts the list through next. The nodes live in nodes_, so
 * the returned pointers depend on that container.
 */
#include "v3_tables/v3_rule_builder.h"

#include <cstdio>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_rule_builder", __DATE__, __TIME__);
} // namespace

namespace {

// Both links get the same child, because some walks follow sub and others sub2.
void link_sub(v3_rule_node* parent, v3_rule_node* child) { parent->sub = parent->sub2 = child; }

} // namespace

v3_rule_node* V3_rule_builder::node(uint16_t kind, int16_t number, const char* text, int16_t count)
{
    v3_rule_node& n = nodes_.emplace_back();
    n.kind = kind;
    n.number = number;
    n.count = count;
    // A longer text is cut to fit and still ends in a zero byte.
    std::snprintf(n.text, sizeof n.text, "%s", text ? text : "");
    return &n;
}

// A node has a single next link, so it can stand in only one list; putting it in a second one
// would redirect the first. An empty list gives a header without a next.
v3_rule_node* V3_rule_builder::header(const std::vector<v3_rule_node*>& children)
{
    v3_rule_node* h = node(v3_kind_sequence, -1, "", static_cast<int16_t>(children.size()));
    v3_rule_node* previous = h;
    for (v3_rule_node* c : children) {
        previous->next = previous->next2 = c;
        previous = c;
    }
    return h;
}

v3_rule_node* V3_rule_builder::value_type(int16_t number, const char* text, int16_t size)
{
    return node(v3_kind_typed_value, number, text, size);
}

v3_rule_node* V3_rule_builder::definition(int16_t number, const char* text, const std::vector<v3_rule_node*>& parameters)
{
    v3_rule_node* d = node(v3_kind_definition, number, text);
    link_sub(d, header(parameters));
    return d;
}

v3_rule_node* V3_rule_builder::parameter(uint16_t kind, int16_t number, const char* text, v3_rule_node* type)
{
    v3_rule_node* p = node(kind, number, text);
    if (type)
        link_sub(p, type);
    return p;
}

v3_rule_node* V3_rule_builder::primitive(int16_t number, const char* text, const std::vector<v3_rule_node*>& definitions,
                                         v3_rule_node* value, bool visible)
{
    v3_rule_node* p = node(v3_kind_primitive, number, text);
    if (visible)
        v3_set_flag(p, v3_node_flags::sel);
    v3_rule_node* h = header(definitions);
    link_sub(p, h);
    // The description hangs below the definitions' header, where v3_journal_parameters reads it as
    // sub2, sub2, next2, sub2 from the primitive.
    if (value) {
        // The value description: the header's sub, whose next's sub is the type.
        v3_rule_node* x = node(v3_kind_sequence, -1, "");
        v3_rule_node* y = node(v3_kind_typed_value, -1, "");
        x->next = x->next2 = y;
        link_sub(y, value);
        link_sub(h, x);
    }
    return p;
}

v3_rule_node* V3_rule_builder::command(int16_t number, const char* text, const std::vector<v3_rule_node*>& definitions)
{
    return primitive(number, text, definitions, nullptr, false);
}

v3_rule_node* V3_rule_builder::application(const char* text, int16_t version, const std::vector<v3_rule_node*>& primitives,
                                           const std::vector<v3_rule_node*>& commands,
                                           const std::vector<v3_rule_node*>& values)
{
    v3_rule_node* root = node(v3_kind_application, version, text);
    v3_rule_node* h0 = header(primitives);
    v3_rule_node* h1 = header(commands);
    v3_rule_node* h2 = header(values);
    // The three headers form a chain by sub: one step from the root gives primitives, two
    // commands, three value types. Code that walks by level counts on this order.
    link_sub(root, h0);
    link_sub(h0, h1);
    link_sub(h1, h2);
    return root;
}
