/*
 * Joins the rule lists of the applications below one global root, so that a single walk sees the
 * primitives or commands of them all. The joined lists run through next2, while next keeps each
 * application's own list. The global root has to be made before the joining, which does nothing
 * without it.
 */
#include "v3_tables/v3_rule_lists.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include <cstring>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_rule_lists", __DATE__, __TIME__);
} // namespace

// For an empty list *last is left alone, so callers set it beforehand.
void rule_list_last(v3_rule_node* first, v3_rule_node** last)
{
    if (!first)
        return;
    v3_rule_node* n = first;
    while (n->next2)
        n = n->next2;
    *last = n;
}

// Returns the old last node, the place where the lists can be parted again. A missing source ends
// the list there.
v3_rule_node* rule_list_append(v3_rule_node* source, v3_rule_node* target)
{
    if (!target || !target->sub2)
        return nullptr;
    v3_rule_node* last = target->sub2;
    rule_list_last(target->sub2, &last);
    last->next2 = source && source->sub2 ? source->sub2->next : nullptr;
    return last;
}

// Level 1 is the primitives and level 2 the commands. The node is found through the one before it,
// which works for the first entry too because a header leads the list.
void rule_list_unlink(int level, v3_rule_node* node)
{
    v3_rule_node* list = v3_tables().global_root;
    for (int k = 0; k < level && list; ++k)
        list = list->sub2;
    for (v3_rule_node* n = list; n; n = n->next2)
        if (n->next2 == node) {
            n->next2 = node->next2;
            node->next2 = nullptr;
            return;
        }
}

void v3_make_global_root()
{
    v3_rule_node* root = v3_new_rule_node();
    std::strcpy(root->text, "de globale beschrijving");
    root->kind = v3_kind_sequence;
    v3_tables().global_root = root;
}

void v3_join_application_lists()
{
    V3_tables& t = v3_tables();
    if (!t.global_root)
        return;
    std::vector<v3_rule_node*> order;
    // Application 0 goes last: with last_application 2 the order is 1, 2, 0.
    for (int a = 1; a <= t.last_application; ++a)
        if (t.application[a])
            order.push_back(t.application[a]);
    if (t.application[0])
        order.push_back(t.application[0]);
    if (order.empty())
        return;
    // The root's sub is the primitive header of the first application in
    // the order; the lists of the others are chained behind it, level by
    // level (primitives, then commands).
    t.global_root->sub = t.global_root->sub2 = order.front()->sub2;
    v3_rule_node* target[2] = {order.front()->sub2, order.front()->sub2 ? order.front()->sub2->sub2 : nullptr};
    for (std::size_t k = 1; k < order.size(); ++k) {
        v3_rule_node* h0 = order[k]->sub2;
        v3_rule_node* source[2] = {h0, h0 ? h0->sub2 : nullptr};
        for (int level = 0; level < 2; ++level) {
            if (!target[level] || !source[level])
                continue;
            v3_rule_node* last = target[level];
            rule_list_last(target[level], &last);
            // Takes the source's next to skip its header, which must not turn up as an entry in
            // the joined list.
            last->next2 = source[level]->next;
        }
    }
}
