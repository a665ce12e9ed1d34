// The basic application's per-primitive dispatch, its value functions and
// the protocol every value function follows.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_records.h"
#include "v3_basic/v3_user.h"
#include "v3_basic/v3_table_units.h"
#include "v3_basic/v3_basic_units.h"

#include "v3_model/v3_signals.h"

#include "v3_tables/v3_program_state.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_startup_flags.h"

#include <array>
#include <csetjmp>
#include <cstring>
#include <initializer_list>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
// Routes what happens to the basic application's elements, from values and drawing to parameter
// events and commands, by the number of their primitive or definition. Value functions are bound
// to definitions as handlers; those of groups, layers and the nil element run inside
// v3_basic_value_frame, which keeps the computed and valid bits. User elements and tables are
// passed on to their own units. Parameter events and commands are looked up in fixed case tables
// whose function slots start empty, so v3_basic_set_param_unit and v3_basic_set_command must fill
// them before an event or a command has any effect.
const V3_source_version version("s_v3_basic_dispatch", __DATE__, __TIME__);
} // namespace

namespace {

using namespace v3_basic;

int primitive_of(const v3_element* e) { return e && e->primitive ? e->primitive->number : -1; }

// The group's, the layer's and the nil element's values are always valid.
void always_valid(v3_element*, uint8_t*) {}

} // namespace

// Computes an element at most once until its computed bit is cleared again. The status is 255 for
// a valid value and 0 for an invalid one, and a later call answers from the two state bits without
// running compute.
void v3_basic_value_frame(v3_element* element, void** value, uint8_t* status, V3_basic_computation compute)
{
    if (!element) {
        *status = 0;
        return;
    }
    // The model is brought up to date first, but its own status is dropped: an invalid model does
    // not stop this element. An element that is its own model is left out, or it would evaluate
    // itself again before its computed bit is set.
    if (element->model && element->model != element && !(element->model->state & v3_state_computed)) {
        uint8_t ignored = 0;
        v3_basic_evaluate(element->model, &ignored);
    }
    // Handed out before the outcome is known, so the caller gets the pointer even when the status
    // turns out to be 0.
    if (value)
        *value = element->value;
    if (element->state & v3_state_computed) {
        *status = (element->state & v3_state_valid) ? 255 : 0;
        return;
    }
    // The jump buffer lives in this stack frame, so the outer recovery point has to be back in
    // place on every way out once this one is installed. Nested evaluations thus form a chain,
    // each returning to the frame that called it.
    sigjmp_buf recovery;
    sigjmp_buf* outer = v3_recovery_point;
    if (v3_flags().cleanup) {
        // A second return from sigsetjmp means that compute was abandoned by a jump. The element
        // then counts as computed and invalid, so it is not tried again at the next evaluation.
        // The argument 1 also restores the signal mask, which matters when the jump leaves a
        // signal handler.
        if (sigsetjmp(recovery, 1) != 0) {
            v3_recovery_point = outer;
            v3_mark_deleted_with_dependants(element);
            element->state = static_cast<uint8_t>((element->state & ~v3_state_valid) | v3_state_computed);
            *status = 0;
            return;
        }
        v3_recovery_point = &recovery;
    }
    *status = 255;
    // Set before compute runs, so that an evaluation that comes back to this element returns above
    // instead of recursing without end.
    element->state |= v3_state_computed;
    compute(element, status);
    // Only 255 counts as success; any other value that compute leaves behind makes the element
    // invalid.
    if (*status == 255) {
        element->state |= v3_state_valid;
    } else {
        element->state &= static_cast<uint8_t>(~v3_state_valid);
        v3_dialog().finish_command(element);
    }
    v3_recovery_point = outer;
    // The check happens once, as both bits are cleared here. An element that fails it gets the
    // deleted display bit, while one that fails a later evaluation keeps its display as it is.
    if (element->state & v3_state_check) {
        element->state &= static_cast<uint8_t>(~(v3_state_new | v3_state_check));
        if (*status != 255)
            element->display |= v3_display_deleted;
    }
}

namespace {

void group_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, always_valid); }
void layer_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, always_valid); }
void nil_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, always_valid); }

} // namespace

void v3_basic_bind_values(v3_rule_node*)
{
    struct Binding {
        int definition;
        v3_value_function function;
    };
    // A definition that the type tree lacks is skipped. The handler field is untyped, so the
    // functions listed here must keep the v3_value_function signature with which they are called.
    for (const Binding& b : {Binding{56, group_value}, Binding{61, layer_value}, Binding{58, nil_value},
                             Binding{54, v3_user_value},
                             Binding{103, v3_user_value_of_first}})
        if (v3_rule_node* d = v3_type_node(0, b.definition))
            d->handler = reinterpret_cast<void*>(b.function);
    v3_user_install_operations();
    v3_table_bind_values();
}

// Evaluates through the element's bound value function and discards the value pointer. A null
// status is allowed and is replaced by a local one.
void v3_basic_evaluate(v3_element* element, uint8_t* status)
{
    void* scratch = nullptr;
    uint8_t own = 0;
    v3_call_element_value(element, &scratch, status ? status : &own);
}

int v3_basic_draw(v3_element* element)
{
    switch (primitive_of(element)) {
    // A group has nothing to compute for drawing, so it is only marked as computed; layers and nil
    // elements go through a full evaluation instead.
    case group: element->state |= v3_state_computed; return 0;
    case user: return v3_user_draw(element);
    case layer:
    case nil: {
        uint8_t status = 0;
        v3_basic_evaluate(element, &status);
        return 0;
    }
    case table_instance: return v3_table_draw(element);
    case table: return v3_table_draw(element);
    default: return 0;
    }
}

void v3_basic_free_element(v3_element* element)
{
    // User elements release their data in their own unit. Of the rest only a layer needs work
    // here, because it has contents.
    if (primitive_of(element) == user)
        return v3_user_free(element);
    if (primitive_of(element) != layer)
        return;
    // The layer's contents go first; collected, since freeing unlinks nothing.
    std::vector<v3_element*> contents;
    // The traversal must be finished before the first element is freed, since it walks the same
    // elements.
    v3_traverse(element, v3_tables().all_types, nullptr, 2, 0, true, [&](v3_element* e) { contents.push_back(e); });
    for (v3_element* e : contents)
        v3_free_element(e);
}

v3_rule_node* v3_basic_param_changed(v3_element* element, v3_value_slot* slot, int32_t mask)
{
    if (!element)
        return nullptr;
    // Highlighted is set and erased is cleared in one step; the other display bits survive.
    element->display = static_cast<uint8_t>((element->display | v3_display_highlighted) & ~v3_display_erased);
    // The mask is added to the flags already set, never replacing them, and only its low 16 bits
    // count.
    v3_set_flag_word(element, static_cast<uint16_t>(v3_flag_word(element) | static_cast<uint16_t>(mask)));
    return run_select_pardesc(element, slot);
}

namespace {

// Indexed by target. An empty slot is legal and makes the event answer 0.
std::array<V3_basic_param_unit, static_cast<std::size_t>(V3_basic_param_target::count)> param_units{};

// The parameter events' targets: one case a line, by primitive and the
// parameter nodes that lead there.
struct Param_case {
    int primitive;
    std::initializer_list<int> parameters;
    V3_basic_param_target target;
};
// Parameter 143 of an element with primitive 138, for example, leads to model_input; the same
// parameter on an element with primitive 133 matches no case.
const Param_case param_cases[] = {
    {119, {121, 123, 124}, V3_basic_param_target::display_settings},
    {125, {127, 128}, V3_basic_param_target::colour_selection},
    {133, {135}, V3_basic_param_target::model_file_name},
    {138, {140, 141, 143, 145, 157}, V3_basic_param_target::model_input},
    {160, {162}, V3_basic_param_target::script_file_name},
};

// What each command takes of the element's first two top-level parameters.
enum class Take { none, value, element };
// The two Take fields decide what the command receives for parameters 1 and 2: the parameter's
// value, the element behind it, or null.
struct Command_case {
    int definition;
    Take first;
    Take second;
};
const Command_case command_cases[] = {
    {120, Take::value, Take::none},    // set language: the language name
    {122, Take::value, Take::value},   // display settings
    {126, Take::value, Take::value},   // colour a selection: the colour, the selection
    {130, Take::none, Take::none},     // model file tree
    {131, Take::none, Take::none},     // parameters of the user definition
    {132, Take::none, Take::none},     // parameter icons
    {134, Take::value, Take::none},    // save the model: the file name
    {139, Take::value, Take::value},   // open another model: the answer, the file name
    {142, Take::value, Take::value},   // open or insert a model: the file name, the mode
    {144, Take::element, Take::none},  // dissolve a user element
    {150, Take::none, Take::none},     // switch parameters
    {161, Take::value, Take::none},    // run a script: the file name
};
// Runs parallel to command_cases: the index found there selects the function here, so both keep
// the same order and length.
std::array<V3_basic_command, std::size(command_cases)> commands{};

// The index is written only when a case is found; with a null result it keeps the caller's value.
const Command_case* command_case(int definition, std::size_t* index)
{
    for (std::size_t k = 0; k < std::size(command_cases); ++k)
        if (command_cases[k].definition == definition) {
            *index = k;
            return &command_cases[k];
        }
    return nullptr;
}

void* take(v3_element* element, int n, Take what)
{
    switch (what) {
    case Take::value: return v3_nth_par_value(element, n);
    case Take::element: return v3_nth_par_element(element, n);
    case Take::none: return nullptr;
    }
    return nullptr;
}

} // namespace

void v3_basic_set_param_unit(V3_basic_param_target target, V3_basic_param_unit unit)
{
    if (target < V3_basic_param_target::count)
        param_units[static_cast<std::size_t>(target)] = unit;
}

int v3_basic_param_event(int code, v3_rule_node* parameter, v3_element* element, v3_value_slot* slot)
{
    // The definition has to belong to the same application as the primitive, because the numbers
    // compared below have a meaning only within one application.
    if (!parameter || !element || !element->primitive || !element->definition ||
        element->definition->application != element->primitive->application)
        return 0;
    const int primitive = element->primitive->number;
    // The primitive units of user elements, table instances and tables.
    switch (primitive) {
    case user: return v3_user_param_event(code, parameter, element, slot);
    case table_instance:
    case table: return v3_table_param_event(code, parameter, element, slot);
    default: break;
    }
    for (const Param_case& c : param_cases) {
        if (c.primitive != primitive)
            continue;
        for (int p : c.parameters)
            if (p == parameter->number) {
                // The first matching case decides, even when its slot is empty.
                const V3_basic_param_unit unit = param_units[static_cast<std::size_t>(c.target)];
                return unit ? unit(code, parameter, element, slot) : 0;
            }
    }
    return 0;
}

int v3_basic_state_change(void*, v3_rule_node*, v3_element* element, const char*, int32_t kind)
{
    if (!element || !element->definition)
        return 0;
    // Chosen by the definition's number, unlike drawing and parameter events, which go by the
    // primitive's.
    switch (element->definition->number) {
    case 54: return v3_user_state_change(element, kind);
    case 65:
    case 151:
    case 68: return v3_table_state_change(element, kind);
    default: return 0;
    }
}

// Answers false for a definition without a case. Setting a command again replaces the earlier
// function, and a null one switches the command off.
bool v3_basic_set_command(int definition, V3_basic_command command)
{
    std::size_t index = 0;
    if (!command_case(definition, &index))
        return false;
    commands[index] = command;
    return true;
}

int v3_basic_execute_command(v3_element* element, v3_rule_node* definition, int32_t, uint8_t* status)
{
    // The status is read as well as written: 0 on entry means that the command must not run. The
    // return value is 0 in every case, so callers learn the outcome from the status alone.
    if (!status || *status == 0)
        return 0;
    std::size_t index = 0;
    const Command_case* c = definition ? command_case(definition->number, &index) : nullptr;
    if (!c || !commands[index]) {
        *status = 0;
        return 0;
    }
    const V3_basic_command_arguments arguments{take(element, 1, c->first), take(element, 2, c->second)};
    // Lives until the function returns and so spans the whole command.
    const V3_executing_command executing(definition);
    commands[index](element, arguments, status);
    return 0;
}

int v3_basic_value_check(v3_element*, void* number, void* status)
{
    double scratch = 0;
    // A null number is replaced by a scratch variable, so the question is still asked and only the
    // entered value is lost.
    const int answer = v3_dialog().ask_number({}, number ? static_cast<double*>(number) : &scratch);
    if (status)
        *static_cast<uint8_t*>(status) = answer == 1 ? 255 : 0;
    return answer;
}

bool v3_basic_set_value(v3_element* element, const void* source, int32_t size, bool journal)
{
    // The records keep their reference sizes as names; in memory they are
    // as large as their types make them.
    int32_t bytes = 0;
    // 4 and 8 are byte counts, but 408 and 716 act as names for two record types whose actual size
    // is looked up. Any other size is refused.
    switch (size) {
    case 4:
    case 8: bytes = size; break;
    case 408: bytes = v3_basic_value_size(v3_basic::row_index); break;
    case 716: bytes = v3_basic_value_size(v3_basic::layer_record); break;
    default: return false;
    }
    // Never more than the element's value record holds.
    const v3_rule_node* p = element ? element->primitive : nullptr;
    // Follows the primitive's rule nodes to the type of its value, whose count is the room in
    // bytes. A break at any link leaves the type null and the call fails before anything is
    // copied.
    const v3_rule_node* x = p && p->sub2 ? p->sub2->sub2 : nullptr;
    const v3_rule_node* type = x && x->next2 ? x->next2->sub2 : nullptr;
    if (!element || !element->value || !source || !type || type->count < bytes)
        return false;
    std::memcpy(element->value, source, static_cast<std::size_t>(bytes));
    element->state |= v3_state_valid | v3_state_computed;
    // Journalled after the copy, so the element already holds its new value and state.
    if (journal && v3_journal_on())
        v3_journal_element(element, element->number, true, false);
    return true;
}
