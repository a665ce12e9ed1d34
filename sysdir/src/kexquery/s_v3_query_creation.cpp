// Creation and command functions: "point_point_xy(1, 2)" names a primitive
// (or command) and one of its definitions; calling it matches the
// arguments against the definition's parameter rules, fills a new element
// and attaches it, or runs the command. "edit" gives an element new
// arguments through the same matching.

#include "s_v3_query_internal.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const V3_source_version version("sysdir/src/kexquery/s_v3_query_creation.cpp", __DATE__, __TIME__);

V3_query_types& types() { return v3_query_types(); }

V3_special_script_types special_types[v3_max_applications];

// Gives null for a null node or an application number outside the table, so callers test the
// pointer first. An application that has registered nothing still yields an entry, with null
// members that need a test of their own.
const V3_special_script_types* special_of(const v3_rule_node* node)
{
    return node && node->application >= 0 && node->application < v3_max_applications
               ? &special_types[node->application]
               : nullptr;
}

// Set when an argument is "$": that parameter is left for the dialog.
bool interactive_parameters = false;

// Gives one call its own "$" flag and restores the caller's on every way out. Calls nest, because
// matching an argument can create another element: if the outer call has already seen "$" in its
// first parameter, the inner creation starts with a cleared flag and the outer one finds it set
// again. The member initializer saves the old value before the constructor body clears it.
struct Flag_scope {
    bool saved = interactive_parameters;
    Flag_scope() { interactive_parameters = false; }
    ~Flag_scope() { interactive_parameters = saved; }
};

bool special(const v3_rule_node* node) { return v3_flag(node, v3_node_flags::nac); }
bool is_invalid(const v3_kex_symbol* a) { return !a || a->kind == v3_kex_invalid; }

// A primitive's value type (the sub of its value description's next).
v3_rule_node* value_type(const v3_rule_node* primitive)
{
    const v3_rule_node* x = primitive && primitive->sub2 ? primitive->sub2->sub2 : nullptr;
    return x && x->next2 ? x->next2->sub2 : nullptr;
}

// Returns the first definition that carries the ter flag, or null. Through it, reference() can
// make an element from a plain argument.
v3_rule_node* terminal_definition(v3_rule_node* primitive)
{
    for (v3_rule_node* d = v3_first_child(primitive); d; d = d->next2)
        if (v3_flag(d, v3_node_flags::ter))
            return d;
    return nullptr;
}

// Matches script arguments against parameter rules and writes them into value slots. Each method
// returns null when the arguments fit, otherwise the rule node that the error message is to name.
// Slots are written as matching proceeds and are not rolled back, so a failure at the third
// argument leaves the first two in place.
struct Matcher {
    v3_element* element; // the element being built or changed

    v3_rule_node* parameter(v3_rule_node* rule, v3_value_slot* slot, v3_kex_symbol* args, int count);
    v3_rule_node* definition(v3_rule_node* definition, v3_value_slot* slots, v3_kex_symbol* args, int count);
    v3_rule_node* members(v3_rule_node* rule, v3_value_slot* slot, v3_kex_symbol* group);
    v3_rule_node* reference(v3_rule_node* rule, v3_value_slot* slot, v3_kex_symbol* args, int count);
};

v3_element* create(v3_rule_node* primitive, v3_rule_node* definition, v3_kex_symbol* args, int count,
                   v3_rule_node** failing);

v3_rule_node* Matcher::members(v3_rule_node* rule, v3_value_slot* slot, v3_kex_symbol* group)
{
    v3_kex_group_link* link = group->group.first;
    if (rule->kind == v3_kind_sequence) {
        // A sequence that already has a list keeps it, so single members can be changed; otherwise
        // a fresh list is made from the child rules.
        if (!slot->content) {
            v3_value_slot* list = nullptr;
            v3_copy_value_list(v3_first_child(rule), &list);
            slot->content = list;
        }
        v3_value_slot* s = slot->sub();
        // Rules, slots and group members advance together and the shortest ends the loop: a group
        // of two for three child rules sets the first two slots and leaves the third as it was.
        for (v3_rule_node* c = v3_first_child(rule); c && s && link; c = c->next2, s = s->next, link = link->next) {
            v3_kex_symbol* m = link->element;
            // An invalid member means "keep what is there", which works only if the slot already
            // has content.
            if (is_invalid(m)) {
                if (!s->content)
                    return c;
                continue;
            }
            // The count is 1 because a member stands alone; the members after it are not further
            // arguments for it.
            if (v3_rule_node* f = parameter(c, s, m, 1))
                return f;
        }
        return nullptr;
    }
    // A repetition: every member a new entry of the child rule's kind.
    v3_rule_node* c = v3_first_child(rule);
    if (!c)
        return rule;
    // Unlike a sequence, a repetition is rebuilt from nothing, so an empty group gives an empty
    // list.
    slot->content = nullptr;
    // Points at the link to fill next: the slot's content first, then the next field of each
    // entry. That keeps the group's order without a special case for the first entry.
    v3_value_slot** at = reinterpret_cast<v3_value_slot**>(&slot->content);
    for (; link; link = link->next) {
        v3_value_slot* entry = nullptr;
        // Size and kind follow the child rule: a typed value takes the count of its type, or 4
        // without a type, and an enumeration takes 2 for its int16_t.
        if (c->kind == v3_kind_typed_value)
            entry = v3_new_slot(v3_slot_value, c->sub2 ? c->sub2->count : 4);
        else if (c->kind == v3_kind_enumeration)
            entry = v3_new_slot(v3_slot_value, 2);
        else if (c->kind == v3_kind_sequence || c->kind == v3_kind_repetition)
            entry = v3_new_slot(v3_slot_list);
        else
            entry = v3_new_slot(v3_slot_element);
        *at = entry;
        // The entry is linked before its member is matched, so after a failure the list ends with
        // the entry that did not fit.
        at = &entry->next;
        if (v3_rule_node* f = parameter(c, entry, link->element, 1))
            return f;
    }
    return nullptr;
}

v3_rule_node* Matcher::reference(v3_rule_node* rule, v3_value_slot* slot, v3_kex_symbol* args, int count)
{
    v3_rule_node* expected = rule->sub2;
    if (v3_element* e = v3_cell_element(args)) {
        // A reference that names no primitive takes any element.
        if (expected && e->primitive != expected)
            return rule;
        // Keeps the dependencies free of circles. If a line depends on a point, editing the point
        // to refer to that line would make the point depend on itself.
        if (element && (e == element || v3_depends_on(e, element))) {
            v3_kex_script_error("element should become dependend on itself");
            return rule;
        }
        // Works on the element the slot still holds, so it has to run before the assignment below.
        if (slot->kind == v3_slot_element && slot->content && element)
            v3_remove_from_list(element, slot->element());
        slot->content = e;
        slot->kind = v3_slot_element;
        return nullptr;
    }
    // The argument is no element, so one is made from it through the expected primitive's ter
    // definition. "$" is turned away here so that parameter() can leave it to the dialog, and
    // other objects are not taken as plain values.
    v3_rule_node* terminal = expected ? terminal_definition(expected) : nullptr;
    if (!terminal || v3_kex_is_dollar(args) || args->kind == v3_kex_object)
        return rule;
    v3_rule_node* failing = nullptr;
    v3_element* made = create(expected, terminal, args, count, &failing);
    // The inner failing node is dropped; the message names the outer parameter, which is the one
    // the script's author wrote.
    if (!made)
        return rule;
    slot->content = made;
    slot->kind = v3_slot_element;
    return nullptr;
}

v3_rule_node* Matcher::parameter(v3_rule_node* rule, v3_value_slot* slot, v3_kex_symbol* args, int count)
{
    // Failure is the starting assumption, so a rule kind that the switch does not handle refuses
    // its argument.
    v3_rule_node* failing = rule;
    switch (rule->kind) {
    case v3_kind_sequence:
    case v3_kind_repetition:
        failing = args->kind == v3_kex_group ? members(rule, slot, args) : rule;
        break;
    case v3_kind_alternative:
        // The first child that fits wins, so the order of the alternatives decides for an argument
        // that would fit several.
        for (v3_rule_node* c = v3_first_child(rule); c; c = c->next2) {
            // Each branch works on a copy with the slot kind of its child rule, so a rejected
            // branch leaves the real slot unchanged.
            v3_value_slot trial = *slot;
            trial.kind = c->kind == v3_kind_typed_value || c->kind == v3_kind_enumeration ? v3_slot_value
                         : c->kind == v3_kind_sequence || c->kind == v3_kind_repetition ? v3_slot_list
                                                                                          : v3_slot_element;
            trial.content = nullptr;
            failing = parameter(c, &trial, args, count);
            if (!failing) {
                // The assignment below copies the whole trial, link included; the slot's own link
                // is kept and put back so that the list stays intact.
                v3_value_slot* next = slot->next;
                *slot = trial;
                slot->next = next;
                break;
            }
        }
        break;
    case v3_kind_primitive_ref:
        failing = reference(rule, slot, args, count);
        break;
    case v3_kind_typed_value: {
        v3_rule_node* type = rule->sub2;
        void* record = type ? v3_new_typed_value(type) : nullptr;
        // The value is converted into a new record, and the slot is changed only on success. A
        // rule without a type has no record and fails.
        if (record && appl_value_from_kex(type, args, record)) {
            slot->content = record;
            slot->size = type->count;
            slot->kind = v3_slot_value;
            failing = nullptr;
        }
        break;
    }
    case v3_kind_enumeration: {
        auto* value = static_cast<int16_t*>(v3_new_value(2));
        int32_t integer = 0;
        // An integer is stored as the number itself. A value of another kind goes to the
        // conversion below, even if v3_kex_get_integer accepts it.
        if (v3_kex_get_integer(args, &integer) && args->kind == v3_kex_integer)
            *value = static_cast<int16_t>(integer);
        else if (!appl_value_from_kex(rule->sub2 ? rule->sub2 : rule, args, value))
            break;
        slot->content = value;
        slot->size = 2;
        slot->kind = v3_slot_value;
        failing = nullptr;
        break;
    }
    default:
        break;
    }
    // Tested after the match, so "$" turns a failure into success and sets the flag that makes the
    // creator ask the dialog. Under an alternative the first child already accepts it, so the slot
    // takes that child's kind.
    if (failing && v3_kex_is_dollar(args)) {
        interactive_parameters = true;
        return nullptr;
    }
    return failing;
}

v3_rule_node* Matcher::definition(v3_rule_node* def, v3_value_slot* slots, v3_kex_symbol* args, int count)
{
    v3_rule_node* rule = v3_first_child(def);
    // A definition without rules fits any call unless it has the ter flag. With the flag, the
    // first argument is converted straight into the element's own value, which needs an argument,
    // a value type and storage for the value.
    if (!rule) {
        if (!v3_flag(def, v3_node_flags::ter))
            return nullptr;
        v3_rule_node* type = element ? value_type(element->primitive) : nullptr;
        return count > 0 && type && element->value && appl_value_from_kex(type, args, element->value) ? nullptr : def;
    }
    v3_value_slot* slot = slots;
    for (int i = 0; rule && slot; rule = rule->next2, slot = slot->next, ++i) {
        // Too few arguments return the definition itself: with three rules and two arguments this
        // happens at i = 2. Surplus arguments are not looked at, as the loop ends with the rules.
        if (i >= count)
            return def;
        v3_kex_symbol* a = &args[i];
        // An invalid argument leaves its parameter as it is, provided it has content. In edit this
        // allows the second parameter to be changed while the first is skipped.
        if (is_invalid(a)) {
            if (!slot->content)
                return rule;
            continue;
        }
        if (special(rule))
            return rule; // the application's own check is not offered here
        // Passes the number of arguments from this one on, 3 for the third of five, so that an
        // element made from plain values can see those that follow.
        if (v3_rule_node* f = parameter(rule, slot, a, count - i))
            return f;
    }
    return nullptr;
}

v3_element* create(v3_rule_node* primitive, v3_rule_node* definition, v3_kex_symbol* args, int count,
                   v3_rule_node** failing)
{
    Flag_scope scope;
    v3_element* e = nullptr;
    // If no element can be made, the function returns before the application has been told
    // anything, so state changes 14 and 15 are sent either both or not at all.
    v3_new_element(&e, primitive, definition, false, nullptr);
    if (!e) {
        *failing = primitive;
        return nullptr;
    }
    appl_state_change(e, 14);
    // Defaults go in before the arguments, so an invalid argument can fall back on them.
    v3_default_parameters(e, e->parameters, definition);
    Matcher m{e};
    *failing = m.definition(definition, e->parameters, args, count);
    // The dialog is asked only once every given argument has fitted. Its refusal is reported
    // against the primitive, as a failure of the whole call.
    if (!*failing && interactive_parameters && !v3_dialog().ask_parameters(e))
        *failing = primitive;
    // The current layer is preferred and the top layer is the fallback; with neither, the creation
    // fails. Attaching comes after matching and the dialog, so a refused element never enters a
    // layer.
    v3_element* layer = v3_current_layer ? v3_current_layer : v3_top_layer;
    if (!*failing && (!layer || !v3_element_attach_checked(layer, e, true)))
        *failing = primitive;
    if (!*failing) {
        uint8_t status = 0;
        // The status is not read afterwards: the outcome of the evaluation does not decide whether
        // the creation succeeded.
        appl_evaluate(e, &status);
    }
    // The application hears the end of every creation, a failed one too.
    appl_state_change(e, 15);
    return *failing ? nullptr : e;
}

// "function <name>: ..." for the failing node.
void report(const char* name, v3_rule_node* failing, bool command)
{
    char text[320];
    // For these kinds sub2 is the expected type or primitive, whose text can be named in the
    // message. Other nodes are reported by their own text alone.
    const bool typed = failing->sub2 && (failing->kind == v3_kind_primitive_ref ||
                                         failing->kind == v3_kind_typed_value || failing->kind == v3_kind_enumeration);
    if (failing->kind == v3_kind_primitive)
        std::snprintf(text, sizeof text, command ? "function %s: cannot execute command "
                                                 : "function %s: cannot create primitive ",
                      name);
    else if (typed)
        std::snprintf(text, sizeof text, "function %s: argument error : %s : %s expected", name, failing->text,
                      failing->sub2->text);
    else
        std::snprintf(text, sizeof text, "function %s: argument error : %s ", name, failing->text);
    v3_kex_script_error(text);
}

// The callee carries the node and definition that resolve() stored in it, so both functions must
// agree on the two fields. On failure the result is not set; the script error is the only answer.
void creation_dispatch(v3_kex_symbol* callee, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    auto* primitive = static_cast<v3_rule_node*>(callee->object.auxiliary);
    auto* definition = static_cast<v3_rule_node*>(callee->object.data);
    v3_rule_node* failing = nullptr;
    if (v3_element* e = create(primitive, definition, args, count, &failing))
        v3_set_element(result, e);
    else
        report(primitive->text, failing, false);
}

void command_dispatch(v3_kex_symbol* callee, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    auto* command = static_cast<v3_rule_node*>(callee->object.auxiliary);
    auto* definition = static_cast<v3_rule_node*>(callee->object.data);
    Flag_scope scope;
    v3_element* e = nullptr;
    v3_new_element(&e, command, definition, false, nullptr);
    // Starts as the command itself, so an element that could not be made is reported as a command
    // that cannot be executed.
    v3_rule_node* failing = command;
    if (e) {
        v3_default_parameters(e, e->parameters, definition);
        Matcher m{e};
        failing = m.definition(definition, e->parameters, args, count);
        if (!failing && interactive_parameters && !v3_dialog().ask_parameters(e))
            failing = command;
        // The application is told either way; it may refuse a fitting call.
        uint8_t ok = failing ? 0 : 1;
        appl_execute_command(e, definition, definition->number, &ok);
        // The application can turn a fitting call into a failure by clearing ok, but setting it
        // does not rescue a call whose arguments did not match.
        if (!ok && !failing)
            failing = command;
    }
    if (failing)
        report(command->text, failing, true);
    // Set on failure as well, so the script gets a boolean in addition to the error message.
    v3_kex_set_boolean(result, failing ? 0 : v3_kex_true);
}

// ---- The resolver ---------------------------------------------------------------

v3_rule_node* named(v3_rule_node* header, const char* name, std::size_t length)
{
    // The header is only the anchor of the list, so the walk starts behind it. The name is not
    // terminated at the given length, hence the comparison of lengths too: "line" must not match
    // "lines".
    for (v3_rule_node* n = header ? header->next2 : nullptr; n; n = n->next2)
        if (std::strlen(n->text) == length && std::strncmp(n->text, name, length) == 0)
            return n;
    return nullptr;
}

v3_rule_node* definition_named(v3_rule_node* node, const char* name)
{
    for (v3_rule_node* d = v3_first_child(node); d; d = d->next2)
        if (std::strcmp(d->text, name) == 0)
            return d;
    return nullptr;
}

void resolve(const char* name, v3_kex_symbol* result)
{
    V3_tables& t = v3_tables();
    v3_rule_node* root = t.application[0] ? v3_query_global_root() : nullptr;
    if (!root || !root->sub2)
        return;
    // Names may contain underscores themselves, so every split is tried from the left:
    // "point_point_xy" is read as "point" with "point_xy", then as "point_point" with "xy". The
    // first split with both a node and a definition wins. If none fits, the result is left unset.
    for (const char* split = std::strchr(name, '_'); split; split = std::strchr(split + 1, '_')) {
        const std::size_t head = static_cast<std::size_t>(split - name);
        bool command = false;
        v3_rule_node* node = named(root->sub2, name, head);
        if (!node) {
            // Commands are searched only when no primitive has the name, so a primitive hides a
            // command of the same name.
            node = named(root->sub2->sub2, name, head);
            command = node != nullptr;
        }
        v3_rule_node* def = node ? definition_named(node, split + 1) : nullptr;
        if (!def)
            continue;
        const v3_kex_object_type* type = command ? &types().command : &types().creation;
        // The flag on either the node or the definition is enough. Without a registered type the
        // identifier stays unresolved, and the search still ends here instead of trying a later
        // split.
        if (special(node) || special(def)) {
            const V3_special_script_types* own = special_of(node);
            type = own ? (command ? own->command : own->creation) : nullptr;
        }
        if (type)
            v3_kex_set_object(result, node, type, def);
        return;
    }
}

// ---- edit -----------------------------------------------------------------------

void edit(v3_kex_symbol* function, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    v3_element* e = count > 0 ? v3_cell_element(&args[0]) : nullptr;
    if (!e || !e->definition) {
        v3_kex_script_error("invalid argument to edit");
        return;
    }
    if (special(e->primitive) || special(e->definition)) {
        const V3_special_script_types* own = special_of(e->primitive);
        // The application's function receives the full argument list, the element included.
        if (own && own->edit)
            own->edit(function, args, count, result);
        else
            v3_kex_script_error("this primitive can not be changed via kex");
        return;
    }
    appl_state_change(e, 10);
    // The old parameters are unhooked before matching replaces them, while they can still be found
    // in the slots.
    v3_unhook_parameters(e, e->parameters);
    Flag_scope scope;
    Matcher m{e};
    // The element itself is no parameter: in edit(e, 1, 2) the values 1 and 2 meet the first two
    // rules.
    v3_rule_node* failing = m.definition(e->definition, e->parameters, args + 1, count - 1);
    // Runs before the failure test on purpose: a failed match may have replaced some parameters,
    // and the dependencies must follow what the slots hold now.
    v3_register_dependencies(e, e->parameters);
    if (failing) {
        char text[320];
        // A definition node comes back when arguments are missing; it is printed by its own text,
        // without an expected type.
        if (failing->sub2 && failing->kind != v3_kind_definition)
            std::snprintf(text, sizeof text, "argument error : %s : %s expected ", failing->text, failing->sub2->text);
        else
            std::snprintf(text, sizeof text, "argument error : %s ", failing->text);
        v3_kex_script_error(text);
        return;
    }
    // Dependants are invalidated along with the element, since their values rest on its old
    // parameters. The element keeps its identity and is returned as the result.
    v3_invalidate_with_dependants(e);
    uint8_t status = 0;
    appl_evaluate(e, &status);
    appl_state_change(e, 11);
    v3_set_element(result, e);
}

const v3_kex_func_rec glob_functions[] = {{"edit", edit, 0}, {nullptr, nullptr, 0}};

} // namespace

void v3_kex_register_special_script_types(int application, const V3_special_script_types& types)
{
    // An application number outside the table is ignored. The set is copied, and a second
    // registration replaces the first.
    if (application >= 0 && application < v3_max_applications)
        special_types[application] = types;
}

void v3_register_creation()
{
    V3_query_types& t = types();
    // Has to be constructed before the creation interpreter, which takes its address. The command
    // interpreter gets no source of its own because this resolver already yields both kinds of
    // object.
    static v3_kex_symbol_source resolver("tarsel creation and command functions", resolve);
    static v3_kex_interpreter creation("creation interpreter", creation_dispatch, &resolver, &t.creation);
    static v3_kex_interpreter command("commando interpreter", command_dispatch, nullptr, &t.command);
    static v3_kex_function_table table("glob functions", glob_functions);
}
