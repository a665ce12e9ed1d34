// The registry of the applications' hook tables and the checked wrappers.

#include "v3_dialog/v3_dialog_hooks.h"

#include "runtime/mes_print.h"
#include "v3_tables/v3_element.h"
#include "v3_tables/v3_rule_node.h"

#include <cstring>

namespace {

struct Registry {
    const V3_hook_table* registered[v3_hook_table_slots] = {};
    int last = -1;
    const V3_hook_table* bound[v3_hook_table_slots] = {};
};

Registry& registry()
{
    static Registry r;
    return r;
}

int application_of(const v3_rule_node* node)
{
    return node ? node->application : -1;
}

int application_of(const v3_element* element)
{
    return element && element->primitive ? element->primitive->application : -1;
}

// The hook of a bound application, or null after saying why.
template <class Hook>
Hook checked(int application, Hook V3_hook_table::*field, const char* what)
{
    const V3_hook_table* table = dialog_bound_table(application);
    if (!table) {
        mes_printf("application %d has no hook table (%s)\n", application, what);
        return nullptr;
    }
    Hook hook = table->*field;
    if (!hook)
        mes_printf("application %d (%s) has no %s hook\n", application, table->name, what);
    return hook;
}

} // namespace

void dialog_reset_application_tables()
{
    registry() = Registry{};
}

bool dialog_register_application_table(const V3_hook_table* table)
{
    Registry& r = registry();
    if (!table || table->marker != v3_hook_table_marker || r.last + 1 >= v3_hook_table_slots)
        return false;
    r.registered[++r.last] = table;
    return true;
}

bool dialog_bind_application_table(int number, const char* name)
{
    Registry& r = registry();
    if (number < 0 || number >= v3_hook_table_slots || !name)
        return false;
    r.bound[number] = nullptr;
    for (int i = 0; i <= r.last; ++i)
        if (std::strncmp(r.registered[i]->name, name, sizeof r.registered[i]->name) == 0) {
            r.bound[number] = r.registered[i];
            return true;
        }
    return false;
}

const V3_hook_table* dialog_bound_table(int number)
{
    if (number < 0 || number >= v3_hook_table_slots)
        return nullptr;
    return registry().bound[number];
}

V3_selection_flags& dialog_selection_flags()
{
    static V3_selection_flags flags;
    return flags;
}

V3_icon_tile dialog_icon_tile(int icon)
{
    const int n = icon > 0 ? icon - 1 : 0;
    return {n % 80, n / 80};
}

bool dialog_hook_element_distance(v3_rule_node* type, int x, int y, v3_element* element, double best, uint8_t* found,
                           double* distance)
{
    auto hook = checked(application_of(type), &V3_hook_table::distance, "distance");
    if (!hook)
        return false;
    *distance = hook(type, x, y, element, best, found);
    return true;
}

bool dialog_hook_create_at_position(v3_element* element, v3_rule_node* node, int x, int y, uint8_t* done)
{
    auto hook = checked(application_of(element), &V3_hook_table::position, "position");
    if (hook)
        hook(element, node, x, y, done);
    return hook != nullptr;
}

bool dialog_hook_value_to_text(std::string& text, v3_rule_node* node, const void* value)
{
    text.clear();
    auto hook = checked(application_of(node), &V3_hook_table::value_text, "value text");
    if (hook)
        hook(text, node, value);
    return hook != nullptr;
}

bool dialog_hook_default_value(v3_element* element, void* value, v3_rule_node* type, v3_rule_node* definition,
                        v3_rule_node* parameter, uint8_t* done)
{
    auto hook = checked(application_of(definition), &V3_hook_table::default_value, "default value");
    if (hook)
        hook(element, value, type, definition, parameter, done);
    return hook != nullptr;
}

bool dialog_hook_execute(v3_rule_node* type, v3_rule_node* definition, v3_element* element, uint8_t* done)
{
    auto hook = checked(application_of(definition), &V3_hook_table::execute, "execute");
    if (hook)
        hook(type, definition, element, done);
    return hook != nullptr;
}

bool dialog_hook_notify(v3_rule_node* type, v3_rule_node* definition, v3_element* element, uint8_t flags, int code)
{
    auto hook = checked(application_of(definition), &V3_hook_table::notify, "notify");
    if (hook)
        hook(type, definition, element, flags, code);
    return hook != nullptr;
}

bool dialog_hook_journal(int phase, v3_rule_node* definition, v3_element* element)
{
    auto hook = checked(application_of(definition), &V3_hook_table::journal, "journal");
    if (hook)
        hook(phase, element);
    return hook != nullptr;
}

bool dialog_call_appl_hook(v3_element* element, void* pointer, int* result)
{
    auto hook = checked(application_of(element), &V3_hook_table::element_pointer, "element pointer");
    if (!hook)
        return false;
    const int r = hook(element, pointer);
    if (result)
        *result = r;
    return true;
}

bool dialog_hook_redraw(int application)
{
    // A redraw without a hook is no fault: the application draws nothing.
    const V3_hook_table* table = dialog_bound_table(application);
    if (!table || !table->redraw)
        return false;
    table->redraw(application);
    return true;
}

#define V3_INDEX_WRAPPER(wrapper, field, what)                                   \
    bool wrapper(int application)                                                \
    {                                                                            \
        auto hook = checked(application, &V3_hook_table::field, what);           \
        if (hook)                                                                \
            hook(application);                                                   \
        return hook != nullptr;                                                  \
    }
V3_INDEX_WRAPPER(dialog_hook_loaded, loaded, "loaded")
V3_INDEX_WRAPPER(dialog_hook_data_manager, data_manager, "data-manager")
V3_INDEX_WRAPPER(dialog_hook_start, start, "start")
V3_INDEX_WRAPPER(dialog_hook_idle, idle, "idle")
#undef V3_INDEX_WRAPPER

bool dialog_hook_model_event(int application, v3_element* model, int code)
{
    auto hook = checked(application, &V3_hook_table::model_event, "model event");
    if (hook)
        hook(application, model, code);
    return hook != nullptr;
}

bool dialog_hook_select(int application, v3_rule_node* type, v3_rule_node* definition)
{
    auto hook = checked(application, &V3_hook_table::select, "selection");
    if (hook)
        hook(application, type, definition);
    return hook != nullptr;
}
