// The name source "top": the current model, the application's rule tree,
// the program object, primitive and command descriptions by name, and the
// model's elements by name.

#include "s_v3_query_internal.h"

#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include <cstring>

namespace {

// Resolves a name to a cell for the interpreter's "top" source. lookup tries the fixed names
// first, then the "pri_" and "com_" descriptions in the rule tree, and last the elements of the
// current model, so an element named "program" cannot be reached by name. A name that is not found
// leaves the result untouched. The element searches share the global v3_walk_stop, which must be
// false again before the next walk.
v3_element* current_model() { return v3_current_model ? v3_current_model : v3_top_layer; }

v3_rule_node* description(v3_rule_node* header, const char* name)
{
    // The search starts behind the header, so the header's own text is never matched; a null
    // header finds nothing.
    for (v3_rule_node* n = header ? header->next2 : nullptr; n; n = n->next2)
        if (std::strcmp(n->text, name) == 0)
            return n;
    return nullptr;
}

bool is_named(const v3_element* e, const char* name)
{
    // An element with a name is judged by that alone; the layer name counts only for an unnamed
    // layer element.
    if (e->name)
        return std::strcmp(e->name->text, name) == 0;
    const v3_rule_node* layer = v3_special().layer;
    if (layer && e->primitive == layer && e->value)
        return std::strncmp(v3_layer_of(e)->name, name, v3_layer_name_size) == 0;
    return false;
}

v3_element* find_named(v3_element* model, const char* name)
{
    v3_element* found = nullptr;
    if (!model || !v3_tables().all_types)
        return nullptr;
    v3_traverse(model, v3_tables().all_types, nullptr, 2, 0, true, [&](v3_element* e) {
        // The test of found keeps the first match even if the walk calls back again after the stop
        // is set.
        if (!found && is_named(e, name)) {
            found = e;
            v3_walk_stop = true;
        }
    });
    v3_walk_stop = false;
    return found;
}

v3_element* find_in_user_elements(v3_element* model, const char* name)
{
    const v3_rule_node* user = v3_special().user;
    if (!model || !user)
        return nullptr;
    std::vector<v3_element*> users;
    // The user elements are collected first and searched afterwards, because find_named runs a
    // walk of its own and resets the shared stop flag. Each one is searched together with its
    // nested user elements before the next.
    v3_traverse(model, nullptr, user, 2, 0, true, [&](v3_element* e) { users.push_back(e); });
    v3_walk_stop = false;
    for (v3_element* u : users) {
        if (v3_element* e = find_named(u, name))
            return e;
        if (v3_element* e = find_in_user_elements(u, name))
            return e;
    }
    return nullptr;
}

void lookup(const char* name, v3_kex_symbol* result)
{
    V3_tables& t = v3_tables();
    v3_rule_node* root = v3_query_global_root();
    if (std::strcmp(name, "top") == 0) {
        if (v3_element* m = current_model())
            v3_set_element(result, m);
        return;
    }
    if (std::strcmp(name, "application") == 0) {
        if (root)
            v3_set_node(result, root);
        return;
    }
    if (std::strcmp(name, "program") == 0) {
        v3_kex_set_object(result, nullptr, &v3_query_types().program, current_model());
        return;
    }
    // For "pri_line" the text "line" is looked up. With a root present a miss ends the lookup;
    // without one the full name goes on to the element search.
    if (root && std::strncmp(name, "pri_", 4) == 0) {
        if (v3_rule_node* n = description(root->sub2, name + 4))
            v3_set_node(result, n);
        return;
    }
    if (root && std::strncmp(name, "com_", 4) == 0) {
        if (v3_rule_node* n = description(root->sub2 ? root->sub2->sub2 : nullptr, name + 4))
            v3_set_node(result, n);
        return;
    }
    v3_element* e = find_named(current_model(), name);
    // Only "this_user" gets the deeper search through user elements, and only after the model
    // itself has no match.
    if (!e && std::strcmp(name, "this_user") == 0)
        e = find_in_user_elements(current_model(), name);
    if (e)
        v3_set_element(result, e);
}

} // namespace

void v3_register_top_source()
{
    static v3_kex_symbol_source top("top", lookup);
}
