/*
 * Connects applications to the function tables that serve them. Entries are first registered by
 * pointer; loading an application then reads its rule tree, finds the entry whose name equals the
 * root text and stores it under the application number in the shared v3_tables(). From then on the
 * appl_ functions look the entry up, from an element, a node or a number, and forward to its hook,
 * with a neutral result when the entry or the hook is absent. Registration must therefore come
 * before loading, and loading before an application's hooks can run. User elements and one
 * parameter node have separate hooks that take precedence for some events.
 */
#include "v3_tables/v3_appl_file.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <cstring>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_binding", __DATE__, __TIME__);
} // namespace

bool v3_batch_drawing = false;
bool v3_drawing_on = true;

namespace {

// The list is built on first use, so a registration made while other files are still running their
// static constructors finds it ready. It holds plain pointers, so an entry must outlive its place
// in the list.
std::vector<const V3_application_entry*>& registered()
{
    static std::vector<const V3_application_entry*> list;
    return list;
}

// Forgets an application that was linked but cannot be bound: its nodes
// leave the type table, so nothing reaches an entry it does not have.
void unregister_last_application()
{
    // This takes back the highest application number, so it fits only directly after a load, while
    // the rejected application is still the last one. With last_application 3 it clears the type
    // cells of application 3 and leaves 2 as the last.
    V3_tables& t = v3_tables();
    const int a = t.last_application;
    if (a < 0)
        return;
    for (int c = 0; c < v3_codes_per_application; ++c)
        t.type[v3_type_code(a, c)] = nullptr;
    t.application[a] = nullptr;
    t.entry[a] = nullptr;
    --t.last_application;
}

} // namespace

// Operations shared by the elements whose primitive has number 49. The parameter functions below
// consult these instead of an application entry, and each pointer is tested for null before use.
V3_user_element_operations& v3_user_element_operations()
{
    static V3_user_element_operations operations;
    return operations;
}

// One function tied to one parameter node. appl_param_event tries it before anything else, and it
// applies only while its function is set and its node is the very node passed in.
V3_param_event_hook& v3_param_event_hook()
{
    static V3_param_event_hook hook;
    return hook;
}

// Null is ignored. Nothing checks for repeats: with two entries of one name the earlier one wins,
// because the search goes from the front.
void v3_register_semantics(const V3_application_entry* entry)
{
    if (entry)
        registered().push_back(entry);
}

// Kept apart from the registered list so that it survives v3_binding_init, which empties the
// registered list and then adds these entries again.
std::vector<const V3_application_entry*>& v3_drawing_application_entries()
{
    static std::vector<const V3_application_entry*> list;
    return list;
}

void v3_register_drawing_applications()
{
    for (const V3_application_entry* e : v3_drawing_application_entries())
        v3_register_semantics(e);
}

// The span views the list itself, so a later registration or a new v3_binding_init can leave it
// dangling. Use it at once or copy it.
std::span<const V3_application_entry* const> v3_registered_entries() { return registered(); }

// Starts the registration afresh, so a second call does not leave the earlier entries in the list.
// The argument must not be the span from v3_registered_entries(), as that list is cleared before
// the argument is read.
void v3_binding_init(std::span<const V3_application_entry* const> entries)
{
    registered().clear();
    V3_tables& t = v3_tables();
    for (auto& e : t.entry)
        e = nullptr;
    for (const V3_application_entry* e : entries)
        v3_register_semantics(e);
    // The drawing applications come last, so an entry passed in by the caller is found before a
    // drawing entry of the same name.
    v3_register_drawing_applications();
}

void v3_load_registered_applications()
{
    // A copy is walked, because loading runs hooks of the entries, and a registration made there
    // could move the storage of the shared list.
    const std::vector<const V3_application_entry*> list = registered();
    for (const V3_application_entry* e : list)
        v3_load_application(e->name);
}

// Binds by name: the root text of the loaded tree must equal the entry's name exactly. On failure
// the table cell keeps what it held.
bool v3_find_registered_semantics(int application)
{
    V3_tables& t = v3_tables();
    const v3_rule_node* root = application >= 0 && application < v3_max_applications ? t.application[application] : nullptr;
    if (!root)
        return false;
    // Both marks are compared before the name is read, so an entry laid out differently from what
    // this program expects is passed over and its name pointer is not followed.
    for (const V3_application_entry* e : registered())
        if (e->head_mark == v3_entry_head_mark && e->end_mark == v3_entry_end_mark && std::strcmp(e->name, root->text) == 0) {
            t.entry[application] = e;
            return true;
        }
    return false;
}

void v3_bind_semantics(int application, bool* ok)
{
    *ok = v3_find_registered_semantics(application);
    if (!*ok)
        return; // the loadable module "<root text>.sema" is not loaded: there is none
    // The entry was stored by the search just above, so it is not null here. bind_values receives
    // the root of the rule tree, not the application number.
    const V3_application_entry* e = v3_entry(application);
    if (e->bind_values)
        e->bind_values(v3_tables().application[application]);
}

// Returns true only for a new application that is both read and bound. False also covers one that
// is already loaded, so a caller cannot take false as a sign that the application is absent.
bool v3_load_application(const std::string& name)
{
    V3_tables& t = v3_tables();
    for (int a = 0; a <= t.last_application; ++a)
        if (t.application[a] && name == t.application[a]->text)
            return false;
    // A name that is not yet a logical path is looked up under "#/": "abc" is resolved as "#/abc".
    const std::string path = v3_is_logical_path(name.c_str()) ? v3_resolve_filename(name) : v3_resolve_filename("#/" + name);
    v3_rule_node* root = nullptr;
    if (v3_appl_load(&root, path) != 0) {
        mes_printf("application %s is not loaded\n", name.c_str());
        return false;
    }
    const int a = root->application;
    bool ok = false;
    // Binding needs the tree in the tables, so it follows v3_appl_load. When it fails, the tree's
    // registration has to be undone, or its nodes would stay reachable without an entry.
    v3_bind_semantics(a, &ok);
    if (!ok) {
        mes_printf("application %s has no semantic table: it is not loaded\n", root->text);
        unregister_last_application();
        return false;
    }
    // The record sizes are brought up to date before after_load, so the hook runs with the
    // application bound and its sizes already set.
    v3_update_record_sizes(root);
    if (const V3_application_entry* e = v3_entry(a); e->after_load)
        e->after_load(a);
    return true;
}

const V3_application_entry* v3_entry(int application)
{
    return application >= 0 && application <= v3_max_applications ? v3_tables().entry[application] : nullptr;
}

const V3_application_entry* v3_entry_of(const v3_rule_node* node) { return node ? v3_entry(node->application) : nullptr; }

const V3_application_entry* v3_entry_of(const v3_element* element)
{
    return element ? v3_entry_of(element->primitive) : nullptr;
}

// Calls the function stored as the handler of the element's definition, not a hook of the entry.
// Without an element, definition or handler the status becomes 0 and value is left untouched;
// status may be null in that case.
void v3_call_element_value(v3_element* element, void** value, uint8_t* status)
{
    const auto function = element && element->definition
                              ? reinterpret_cast<v3_value_function>(element->definition->handler)
                              : nullptr;
    if (!function) {
        if (status)
            *status = 0;
        return;
    }
    function(element, value, status);
}

// Drawing is skipped in batch mode unless v3_batch_drawing is set, and whenever v3_drawing_on is
// false. Otherwise the application's hook runs first and the dialog draws after it, even when
// there is no hook. The result is 0 on every path.
int v3_draw_element(v3_element* element)
{
    if ((v3_flags().batch && !v3_batch_drawing) || !v3_drawing_on)
        return 0;
    const V3_application_entry* e = v3_entry_of(element);
    if (e && e->draw)
        e->draw(element);
    v3_dialog().draw(element);
    return 0;
}

void v3_free_element(v3_element* element)
{
    if (!element)
        return;
    // The hook comes first, while the value, parameters, attributes and name are all still there
    // for it to use.
    if (const V3_application_entry* e = v3_entry_of(element); e && e->free_element)
        e->free_element(element);
    V3_runtime_pools& p = v3_pools();
    // The pool of the value is found through the primitive's rule tree: two steps down by sub2,
    // then the next node and its sub2. Each link may be missing, so each is tested. This has to
    // happen before the element's record goes back to its pool.
    const v3_rule_node* x = element->primitive && element->primitive->sub2 ? element->primitive->sub2->sub2 : nullptr;
    const v3_rule_node* description = x && x->next2 ? x->next2->sub2 : nullptr;
    if (element->value && v3_node_pool(description)) {
        void* value = element->value;
        pool_free_record(v3_node_pool(description), &value);
    }
    for (v3_dependency_link* l = element->dependants; l;) {
        void* record = l;
        // The next pointer is read before the record is given back, since a freed record may no
        // longer be read. The two loops below keep the same order.
        l = l->next;
        pool_free_record(p.dependency, &record);
    }
    for (v3_value_slot* s = element->parameters; s;) {
        void* record = s;
        s = s->next;
        pool_free_record(p.value_slot, &record);
    }
    for (v3_attribute* a = element->attributes; a;) {
        void* record = a;
        a = a->next;
        pool_free_record(p.attribute, &record);
    }
    void* name = element->name;
    pool_free_record(p.name, &name);
    // The element's own record goes last, because the lists and the name above are reached through
    // it.
    void* record = element;
    pool_free_record(p.element, &record);
}

bool v3_element_tzo_type(const v3_element* element)
{
    const v3_rule_node* p = element ? element->primitive : nullptr;
    // Number 49, the primitive of user elements, is excluded whatever its flags say. For the
    // others tzo must be set and wzo clear.
    return p && p->number != 49 && v3_flag(p, v3_node_flags::tzo) && !v3_flag(p, v3_node_flags::wzo);
}

namespace {

bool is_user_element(const v3_element* e) { return e && e->primitive && e->primitive->number == 49; }

} // namespace

// The first match decides: the hook of the one node, then the user element operations, then the
// application's entry. A user element without an operation yields 0 and does not fall through to
// the entry.
int appl_param_event(int code, v3_rule_node* parameter, v3_element* element, v3_value_slot* slot)
{
    const V3_param_event_hook& hook = v3_param_event_hook();
    if (hook.function && parameter && parameter == hook.node)
        return hook.function(code, parameter, element, slot);
    if (is_user_element(element)) {
        const auto f = v3_user_element_operations().param_event;
        return f ? f(code, parameter, element, slot) : 0;
    }
    const V3_application_entry* e = v3_entry_of(element);
    return e && e->param_event ? e->param_event(code, parameter, element, slot) : 0;
}

int appl_state_change(v3_element* element, int32_t code)
{
    const V3_application_entry* e = element ? v3_entry_of(element) : nullptr;
    return e && e->state_change ? e->state_change(nullptr, element->primitive, element, nullptr, code) : 0;
}

// User elements take their own operation here too. A null result is also what comes back when
// there is no handler, so it does not prove that one ran.
v3_rule_node* appl_param_changed(v3_element* element, v3_value_slot* slot, int32_t mask)
{
    if (is_user_element(element)) {
        const auto f = v3_user_element_operations().param_changed;
        return f ? f(element, slot, mask) : nullptr;
    }
    const V3_application_entry* e = v3_entry_of(element);
    return e && e->param_changed ? e->param_changed(element, slot, mask) : nullptr;
}

int appl_param_input(v3_rule_node* node, v3_rule_node* second, int32_t number, v3_element* element)
{
    // A second node with a negative application number belongs to no loaded application, so
    // neither kind of handler is asked.
    if (second && second->application < 0)
        return 0;
    if (is_user_element(element)) {
        const auto f = v3_user_element_operations().param_input;
        return f ? f(node, second, number, element) : 0;
    }
    const V3_application_entry* e = v3_entry_of(element);
    return e && e->param_input ? e->param_input(node, second, number, element) : 0;
}

int appl_param_select(v3_element* element, v3_element* other, v3_rule_node* primitive, v3_rule_node* a,
                      v3_rule_node* b, int32_t x, int32_t y, bool* flag)
{
    if (is_user_element(element)) {
        const auto f = v3_user_element_operations().param_select;
        return f ? f(element, other, primitive, a, b, x, y, flag) : 0;
    }
    const V3_application_entry* e = v3_entry_of(element);
    return e && e->param_select ? e->param_select(element, other, primitive, a, b, x, y, flag) : 0;
}

int appl_init_element(v3_element* element, int32_t number, const char* name, int32_t depth, bool* flag, int32_t origin)
{
    const V3_application_entry* e = v3_entry_of(element);
    return e && e->init_element ? e->init_element(element, number, name, depth, flag, origin) : 0;
}

// Without an evaluate hook the status is set to 0, so a caller does not read a value left over
// from earlier. With a hook, setting it is the hook's task.
void appl_evaluate(v3_element* element, uint8_t* status)
{
    const V3_application_entry* e = v3_entry_of(element);
    if (e && e->evaluate)
        e->evaluate(element, status);
    else if (status)
        *status = 0;
}

int appl_request(int application, v3_element* model, int32_t code)
{
    const V3_application_entry* e = v3_entry(application);
    return e && e->request ? e->request(application, model, code) : 0;
}

// The text is emptied before the lookup, so a type without a value_text hook gives an empty string
// and not the caller's old content.
void appl_value_text(std::string& text, v3_rule_node* type, const void* value)
{
    text.clear();
    const V3_application_entry* e = v3_entry_of(type);
    if (e && e->value_text)
        e->value_text(text, type, value);
}

// The entry is chosen by the type node, as no element exists at this point. False also means that
// there is no hook, and then destination has not been written.
bool appl_value_from_kex(v3_rule_node* type, const v3_kex_symbol* cell, void* destination)
{
    const V3_application_entry* e = v3_entry_of(type);
    return e && e->value_from_kex && e->value_from_kex(type, cell, destination);
}

bool appl_read_value(v3_rule_node* type, int32_t length, int32_t memory_size, void* destination)
{
    const V3_application_entry* e = v3_entry_of(type);
    return e && e->read_value && e->read_value(type, length, memory_size, destination);
}

void appl_write_value(v3_rule_node* type, int32_t length, const void* source)
{
    const V3_application_entry* e = v3_entry_of(type);
    if (e && e->write_value)
        e->write_value(type, length, source);
}

// These last functions are given an application number rather than an element, so they work before
// a model has elements. The hook takes the application twice, and both arguments get the same
// number.
int appl_convert_version(int application, int32_t file_version, int32_t phase, int32_t saved_state,
                         const char* file_name, int32_t* state)
{
    const V3_application_entry* e = v3_entry(application);
    return e && e->convert_version
               ? e->convert_version(application, application, file_version, phase, saved_state, file_name, state)
               : 0;
}

void appl_upgrade_model(int application, v3_element* model)
{
    const V3_application_entry* e = v3_entry(application);
    if (e && e->upgrade_model)
        e->upgrade_model(application, application, model);
}

int appl_new_model(int application)
{
    const V3_application_entry* e = v3_entry(application);
    return e && e->new_model ? e->new_model(application) : 0;
}

int appl_start(int application)
{
    const V3_application_entry* e = v3_entry(application);
    return e && e->start ? e->start(application) : 0;
}

void appl_journal_extras(int part, v3_element* element)
{
    const V3_application_entry* e = v3_entry_of(element);
    if (e && e->journal_extras)
        e->journal_extras(part, element);
}

int appl_execute_command(v3_element* element, v3_rule_node* definition, int32_t number, uint8_t* status)
{
    const V3_application_entry* e = v3_entry_of(element);
    return e && e->execute_command ? e->execute_command(element, definition, number, status) : 0;
}
