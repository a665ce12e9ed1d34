#pragma once

#include "v3_tables/v3_element.h"
#include "v3_tables/v3_rule_node.h"

#include <memory>

// Keeps the nodes of a loaded descriptor file until the tables are reset.
void v3_keep_image(std::unique_ptr<v3_rule_node[]> nodes);

// Calls f for every element that a value list refers to, lists entered.
template <class F>
void each_reference(v3_value_slot* list, F f)
{
    for (v3_value_slot* s = list; s; s = s->next) {
        if (s->kind == v3_slot_element && s->content)
            f(s->element());
        else if (s->kind == v3_slot_list)
            each_reference(s->sub(), f);
    }
}
