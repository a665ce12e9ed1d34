#pragma once

// Splicing the rule lists of the applications (through the second links).

#include "v3_tables/v3_rule_node.h"

// Follows the second next links from the node; out is unchanged for none.
void rule_list_last(v3_rule_node* first, v3_rule_node** last);
// Chains the list below the source's sub behind the last node of the list
// below the target's sub; answers that last node.
v3_rule_node* rule_list_append(v3_rule_node* source, v3_rule_node* target);
// Takes the node out of the list found `level` second-sub links below the
// merged tree's root; the node must be in it.
void rule_list_unlink(int level, v3_rule_node* node);

// Makes the root of the merged tree ("de globale beschrijving") from the
// rule-node pool and chains the applications' primitive and command lists
// below it: applications 1 to the last, then application 0.
void v3_make_global_root();
void v3_join_application_lists();
