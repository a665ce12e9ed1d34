// The basic application's hook table: the dialog reaches the basic
// application through its table entry, so each hook hands its call on to
// the entry operation of the same place.

#include "v3_start/v3_start.h"

#include "v3_basic/v3_basic.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_rule_node.h"

#include <cstdio>

namespace {

// The entry answers a nearer element of its own and whether the element
// lies within reach; the dialog wants only the distance and the flag.
double distance(v3_rule_node*, int x, int y, v3_element* element, double best, uint8_t* found)
{
    const V3_application_entry* entry = v3_basic_entry();
    if (!entry->distance)
        return best;
    v3_element* nearest = nullptr;
    bool within = false;
    const double d = entry->distance(element, x, y, &nearest, best, &within);
    if (found && within)
        *found = 1;
    return d;
}

void idle(int application)
{
    if (v3_basic_entry()->operation39)
        v3_basic_entry()->operation39(application);
}

// The entry's start runs when the model is opened, after the dialog's
// start-up: nothing is left to do here.
void start(int) {}

// The basic application refuses no selection and never asks to stop.
void select(int application, v3_rule_node* type, v3_rule_node* definition)
{
    if (v3_basic_entry()->operation40)
        v3_basic_entry()->operation40(application, type, definition);
}

V3_hook_table make_table()
{
    V3_hook_table t;
    std::snprintf(t.name, sizeof t.name, "%s", v3_basic_entry()->name);
    t.distance = distance;
    t.icon_strip = v3_basic_entry()->icon_bits;
    t.icon_width = v3_basic_entry()->icon_width;
    t.icon_height = v3_basic_entry()->icon_height;
    t.value_text = v3_basic_entry()->value_text;
    t.idle = idle;
    t.select = select;
    t.start = start;
    return t;
}

} // namespace

const V3_hook_table* dialog_basic_hook_table()
{
    static const V3_hook_table table = make_table();
    return &table;
}
