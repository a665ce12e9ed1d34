#pragma once

// Running user-defined actions: the context that an action's EXECUTE, the
// dialog routines of its parameters and the procedures of its KEX program
// share, the calls into that program, and the transfers of values between
// the action's parameters and its definition model.
//
// Invariants:
// - Every entry that changes an item of the context saves the item and puts
//   it back on every way out, so that executions and calls nest.
// - A record's program area belongs to the record (`Basic_uda_rec::program`):
//   the first procedure call that needs it loads it, and it stays, with its
//   global KEX variables, until basic_uda_release_program.
// - The cursor drawing context has a display only while a move or drag
//   procedure runs; the traversal callback is set only while a
//   "traverse_values_par_" procedure runs. Outside, the functions of
//   "uda_functions" refuse.
// - `saved_values` and `marker` live from the first transfer of an
//   outermost execution to its end.

#include "basic_core/s_udot_prop.h"

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

class Basic_uda_rec;
class Basic_user_rec;
struct prop_or_par_info_rec;
struct zor_pick_coord;

// One definition parameter value set during an outermost execution: the
// value of the outermost action that set it wins. It belongs to the
// instance whose property evaluation and to the action whose execution
// made it; `done` once that execution has ended.
struct Basic_uda_saved_entry {
    uint32_t action_number = 0;
    prop_or_par_info_rec* info = nullptr;
    std::unique_ptr<Zor_value> value;
    zor_node_rec* field = nullptr;
    int depth = 0;
    Zor_object* object = nullptr;
    Zor_action* action = nullptr;
    bool done = false;
};

struct Basic_uda_context {
    Zor_action* script_action = nullptr;     // the action of the procedure call in progress
    Zor_action* closing_action = nullptr;    // the action the dialog or the bindings close
    Zor_action* executing_action = nullptr;  // the innermost EXECUTE or parameter routine
    Zor_basket_rec* definition_model = nullptr;
    int depth = 0;  // basic_uda_execution_depth
    std::vector<Basic_uda_saved_entry> saved_values;  // newest last
    int marker = dbm_invalid_marker;
    // The candidate routine of the running TRAVERSE_VALUES_PAR.
    void (*traversal)(Zor_value*, void*) = nullptr;
    void* traversal_data = nullptr;
    // The cursor drawing context of the running move or drag procedure.
    void* display = nullptr;
    void* window = nullptr;
    void* gc = nullptr;
    // The parameter whose cursor routines were installed last.
    Zor_action* cursor_action = nullptr;
    Basic_uda_rec* cursor_record = nullptr;
    Zor_par* cursor_par = nullptr;
    void* cursor_viewport = nullptr;
};
// True while saved values are kept (the marker is allocated), an instance's
// property evaluation or an action's execution is current, and every saved
// entry of that instance and of that action is done.
bool basic_uda_dummy_entries_done();
// The end of an action's execution: its entries are done.
void basic_uda_saved_values_done(const Zor_action* action);
Basic_uda_context& basic_uda_context();

// Saves one item of the context and puts it back at the end of the scope.
template <class T>
class Basic_uda_keep {
public:
    explicit Basic_uda_keep(T& item) : item_(item), saved_(item) {}
    Basic_uda_keep(T& item, T value) : item_(item), saved_(item) { item_ = value; }
    ~Basic_uda_keep() { item_ = saved_; }
    Basic_uda_keep(const Basic_uda_keep&) = delete;
    Basic_uda_keep& operator=(const Basic_uda_keep&) = delete;

private:
    T& item_;
    T saved_;
};

// Raises the nesting depth for the scope.
class Basic_uda_depth {
public:
    Basic_uda_depth() : keep_(basic_uda_context().depth) { ++basic_uda_context().depth; }

private:
    Basic_uda_keep<int> keep_;
};

// What a procedure call hands to the procedure besides the action; which
// of them are given chooses the argument list.
struct Basic_uda_call_args {
    Zor_par* par = nullptr;
    Zor_value* value = nullptr;
    void* viewport = nullptr;
    double x = 0;
    double y = 0;
    bool on = false;
    const void* reason = nullptr;
    Zor_object* object = nullptr;
    zor_node_rec* property = nullptr;
};

// The record of the user-defined action an action is of (none for another
// action); the action node of a parameter node of a user-defined action.
Basic_uda_rec* basic_uda_record_of(const Zor_action* action);
zor_node_rec* basic_uda_node_of_par_node(const zor_node_rec* par_node);

// Calls the procedure prefix + suffix of the record's program (loading it
// first when it is not loaded); answers its boolean result: false when no
// program could be loaded or the result is no boolean, true when the
// procedure does not exist (which is reported, message 83).
bool basic_uda_call_procedure(Zor_action* action, Basic_uda_rec* record, const char* prefix, const char* suffix,
                              const Basic_uda_call_args& args = {});
// Destroys the program area of the action's record, when it holds one.
void basic_uda_release_program(Zor_action* action);
// Whether the action is of a user-defined action and the flag is set or
// its record has a program.
bool basic_uda_has_program(Zor_action* action, bool flag);
bool basic_uda_node_has_program(Zor_action* action);

// The parameter of the definition action that a description of an action
// parameter names (none for another description).
Zor_par* basic_uda_target_par(const prop_or_par_info_rec* info);
// The transfers between a parameter of the action and what its description
// stands for in the definition model.
void basic_uda_transfer_par_value(prop_or_par_info_rec* info, Zor_par* par, bool uneval);
void basic_uda_fetch_par_value(prop_or_par_info_rec* info, Zor_par* par);
void basic_uda_put_property(Zor_object* object, Zor_par* par);
// Hands every parameter of the chain that holds something over to what its
// description stands for, all but `skip`; with `definition` only those of
// that definition's nodes. One without description is reported with
// `missing` (a severe error) and left out.
void basic_ud_transfer_set_pars(Zor_par* first, const Zor_par* skip, const zor_node_rec* definition,
                                const char* missing);
// The active basket for the scope; the one before comes back at its end.
class Basic_active_basket_keep {
public:
    explicit Basic_active_basket_keep(Zor_basket_rec* basket);
    ~Basic_active_basket_keep();
    Basic_active_basket_keep(const Basic_active_basket_keep&) = delete;
    Basic_active_basket_keep& operator=(const Basic_active_basket_keep&) = delete;

private:
    Zor_basket_rec* before_;
};
// The properties of `from` set on `into`, by the kind of each one's type:
// in, an object property takes the same object; out (into an object of the
// user's model), the object of the same number in that model, copied there
// with what it depends on when the model lacks it.
void basic_uda_copy_properties_in(Zor_object* from, Zor_object* into);
void basic_uda_copy_properties_out(Zor_object* from, Zor_object* into);
// After an instance's content was copied from the definition's object: an
// object of the content whose counterpart in the definition has an
// identifying record is identified like it, each reference taken to the
// instance's counterpart of a definition object, else to the model's
// counterpart or the object of the action's parameter that stands for it;
// an object one of whose references cannot be taken loses its record.
void basic_uda_relink_instance(Zor_object* definition, Zor_object* instance, Zor_action* action,
                               Zor_basket_rec* definition_model);
// After a copy through a file: the user objects of the instance's content
// are identified as above, and an empty object parameter of an action of
// the content takes the object of the action's parameter that stands for
// what its counterpart in the definition held (or that object's
// counterpart inside the parameter's user object); one that finds none is
// reported.
void basic_uda_relink_actions(Zor_object* definition, Zor_object* instance, Zor_action* action,
                              Zor_basket_rec* definition_model);
// The victims of an execution (the objects of parameters whose nodes are
// victims): a user object whose definition object is of another type and
// holds objects only reloads its user actions first; a definition object
// of an object parameter is replayed from its first manipulator (its maker
// counts as done), and afterwards evaluated and taken back into the
// parameter's object, a content copied again through a file at the first
// execution as for a result.
void basic_uda_reload_victims(Zor_action* action);
void basic_uda_prepare_victims(Zor_action* action);
void basic_uda_fetch_victims(Zor_action* action, Zor_basket_rec* definition_model);
// The target's object values copy the source's (nothing when one is none).
void basic_uda_copy_objvals(Zor_object* source, Zor_object* target, int context);
// Whether an instance made for the first time copies the content of its
// definition's object a second time, through a file: both are user objects
// and the definition's content is extended (its actions reach outside it).
bool basic_uda_copies_by_file(Zor_object* definition, Zor_object* instance, bool first);
// For its scope the instance's content copies through a file, extended and
// without overwriting; afterwards it copies in memory again.
class Basic_uda_file_copy {
public:
    explicit Basic_uda_file_copy(Zor_object* instance);
    ~Basic_uda_file_copy();
    Basic_uda_file_copy(const Basic_uda_file_copy&) = delete;
    Basic_uda_file_copy& operator=(const Basic_uda_file_copy&) = delete;

private:
    Basic_user_rec* content_;
};
// The instance's content relinked against the definition's; after a copy
// through a file also its user objects and actions.
void basic_uda_relink_copy(Zor_object* definition, Zor_object* instance, Zor_action* action,
                           Zor_basket_rec* definition_model, bool by_file);
// Whether a reference value of the object holds an object of the
// definition; such references moved to their copies in the content.
bool basic_uda_refers_to_definition(Zor_object* object, Zor_basket_rec* definition);
void basic_uda_relink_references(Zor_object* object, Zor_basket_rec* definition, Zor_basket_rec* content);
// A result that refers to the definition gets a copy of the definition of
// its own (a hidden, deleted user object of the action's model, found
// again at the next execution) and refers into it.
void basic_uda_copy_definition_for(Zor_action* action, Zor_object* result, Zor_basket_rec* definition);
// The end of an outermost execution: the marker and the saved values go.
void basic_uda_release_saved_values();

// The factories of the node specs of user-defined actions and of their
// parameter nodes (an alternative stays the framework's).
Zor_action* basic_make_dummy_uda(Zor_basket_rec* basket, uint32_t unique_nr, Zor_id* id, zor_boolean make_result,
                                 zor_node_rec* node);
Zor_par* basic_make_user_dummy_par(zor_node_rec* node);
Zor_par* basic_make_user_dummy_seq_par(zor_node_rec* node);
Zor_par* basic_make_user_dummy_star_par(zor_node_rec* node);

// The cursor routines a parameter served by the program installs (of the
// type Basic_prop_cursor_routine): they open the scope of the cursor
// functions (the drawing context, the window as its X number), call the
// move or drag procedure of the cursor target's parameter, and close it.
void basic_uda_move_cursor(_XDisplay* display, unsigned long window, _XGC* gc, double x, double y, void* client);
void basic_uda_drag_cursor(_XDisplay* display, unsigned long window, _XGC* gc, double x, double y, void* client);

// The script source "UDA" (this_action, this_user) and the function table
// "uda_functions"; one call at the module's registration.
void basic_register_uda_run();

// What the cursor functions of a program draw with: the display side
// draws into the window of the running cursor procedure. The batch
// default has no display and draws nothing. The dialog's pick positions
// of parameters come through it too.
class Basic_uda_cursor_interface {
public:
    static constexpr const char* interface_name = "basic uda cursor";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_uda_cursor_interface() = default;

    virtual void draw_line(void* /*display*/, void* /*window*/, void* /*gc*/, int /*x1*/, int /*y1*/, int /*x2*/,
                           int /*y2*/)
    {
    }
    virtual void draw_rectangle(void* /*display*/, void* /*window*/, void* /*gc*/, int /*x*/, int /*y*/,
                                int /*width*/, int /*height*/)
    {
    }
    // The button press the cursor controller recorded for the display:
    // false when none is recorded.
    virtual bool press(void* /*display*/, double* /*x*/, double* /*y*/, void** /*window*/) { return false; }
    virtual bool window_size(void* /*window*/, int* /*width*/, int* /*height*/) { return false; }
    // The viewport window that a window of the dialog's cursor is; none
    // for another window (and in batch).
    virtual Zor_viewport_window* viewport_of(Zor_window* /*window*/) { return nullptr; }
    // The pick position the dialog recorded for a parameter (false when
    // none), and one handed on to another parameter, for a selection that
    // a definition action's parameter makes.
    virtual bool par_pick_position(Zor_par* /*par*/, zor_pick_coord* /*coord*/) { return false; }
    virtual void push_par_pick_position(Zor_par* /*par*/, const zor_pick_coord& /*coord*/) {}
};
Basic_uda_cursor_interface& basic_uda_cursor();
// Null puts the batch default back; answers the one installed before.
Basic_uda_cursor_interface* basic_install_uda_cursor(Basic_uda_cursor_interface* cursor, const char* owner);
