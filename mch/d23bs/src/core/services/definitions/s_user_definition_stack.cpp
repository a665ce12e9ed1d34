// The stack of definitions lent to the action "user_outofstring".

#include "d23bs_core/s_user_definition_stack.h"

#include "basic_schema/basic_nodes_objects.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"

#include <vector>

namespace {

std::vector<const zor_node_rec*>& stack()
{
    static std::vector<const zor_node_rec*> entries;
    return entries;
}

// The node's own first parameter (the text) is followed by the lent
// parameter nodes; its result node refers to the lent result type.
void bind(zor_node_rec* action_node, const zor_node_rec* definition)
{
    zor_node_rec* text = cdl_get_pars_of_action(action_node);
    zor_node_rec* result = cdl_get_ref_result_of_action(action_node);
    if (text != nullptr)
        text->right = d23bs_definition_parameters(definition);
    if (result != nullptr) {
        zor_node_rec* type = d23bs_definition_result_type(definition);
        result->down = type != nullptr ? type : &n_basic_user;
    }
}

}  // namespace

zor_node_rec* d23bs_definition_parameters(const zor_node_rec* definition)
{
    if (definition == nullptr || definition->typ != appl_actions_of_application)
        return nullptr;
    return cdl_get_pars_of_action(definition);
}

zor_node_rec* d23bs_definition_result_type(const zor_node_rec* definition)
{
    if (definition == nullptr)
        return nullptr;
    if (definition->typ == appl_actions_of_application)
        return cdl_get_result_object_node(definition);
    return const_cast<zor_node_rec*>(definition);
}

void d23bs_push_user_definition(zor_node_rec* action_node, const zor_node_rec* definition)
{
    stack().push_back(definition);
    bind(action_node, definition);
}

void d23bs_pop_user_definition(zor_node_rec* action_node)
{
    if (!stack().empty())
        stack().pop_back();
    bind(action_node, d23bs_top_user_definition());
}

const zor_node_rec* d23bs_top_user_definition() { return stack().empty() ? nullptr : stack().back(); }

int d23bs_user_definition_depth() { return static_cast<int>(stack().size()); }
