#pragma once

// Script programs: compiling, loading and running them.

#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

#include <memory>

// Programs and runs.
//
// A program area holds one loaded KEX program: its compiled text, its global
// variables and the variables of its main part. They persist between calls
// from C++, so a form's handlers see what the main part set up. Texts that
// are not files carry the file name "_memory_" in error lines.
//
// Run statuses: 0 success; 1 a built-in reported an error; -1 a run-time
// error; -2 a syntax error (nothing ran); -3 the file cannot be read. A
// program's `return (n)` at the top level ends it with n.

class Kex_expression;          // a precompiled expression, owned by its area
struct Kex_program_data;       // the interpreter's side of an area

// Called with the kind "new" once a program was loaded and "delete" before
// its area goes away.
using Kex_user_data_function = void (*)(Kex_program_area* area, const char* kind);
// Called for every plain identifier of a precompiled expression that names
// no variable; the answer is up to the caller.
using Kex_identifier_function = int (*)(const char* name);

// Modes of kex_precompile_expression.
enum : int {
    kex_precompile_evaluate = 0, // compile for evaluation
    kex_precompile_collect = 1,  // compile and report identifiers to the callback
    kex_precompile_decimal_comma = 2,
};

// The largest number of arguments of Kex_program_area::call.
constexpr int kex_max_call_arguments = 10;

class Kex_program_area {
public:
    // Loads the program of the file ("#/" paths are relative to the
    // installation) and calls the user-data routine with "new"; without a
    // file the area is empty (for evaluating expressions).
    explicit Kex_program_area(const char* file = nullptr, Kex_user_data_function user_data = nullptr);
    ~Kex_program_area();
    Kex_program_area(const Kex_program_area&) = delete;
    Kex_program_area& operator=(const Kex_program_area&) = delete;

    // Loads a program held in memory (file name "_memory_") into an empty area.
    int load_text(const char* text);

    // Runs the main part with the arguments (the first is the program's
    // name); answers the run's status.
    int execute(int argc = 0, const char* const* argv = nullptr);
    // Runs the main part with one argument, the value (for example a group).
    int execute(const Kex_symbol_rec* argument);
    // Calls a function of the program, or the procedure of a procedure
    // value, with at most ten argument cells ended by a null pointer. The
    // arguments are passed by reference: var parameters write back into
    // them. 0 when the function ran; non-zero when there is no such function
    // (nothing ran then) or the call failed.
    int call(const char* name, Kex_symbol_rec* result, ...);
    int call(const Kex_symbol_rec* procedure, Kex_symbol_rec* result, ...);
    int call_with(const char* name, Kex_symbol_rec* result, int argc, Kex_symbol_rec** args);
    int call_with(const Kex_symbol_rec* procedure, Kex_symbol_rec* result, int argc, Kex_symbol_rec** args);
    // The arguments that kex_argument_list and kex_arg_N give.
    void set_arguments(int argc, const char* const* argv);

    // Makes this area the active program (for kex_mynew memory and
    // kex_get_active_program_area) and answers the one before, which is
    // given back with reset_temporary_memory.
    Kex_program_area* set_temporary_memory();
    void reset_temporary_memory(Kex_program_area* previous);

    // Evaluates an expression, or a statement list, in the area's context
    // into the cell; 0 on success, else the status. With the decimal comma,
    // a ',' not followed by a blank separates the decimals of a number.
    // Errors are reported unless `report_errors` is 0; `restricted`
    // evaluates as a restricted area does.
    int kex_evaluate_expression(const char* text, Kex_symbol_rec* result, int decimal_comma = 0,
                                int report_errors = 1, int restricted = 0);
    // Compiles one expression without running it; null on a syntax error
    // (the error flag is then set). In collect mode the callback gets every
    // plain identifier that names no variable. The area owns the result.
    Kex_expression* kex_precompile_expression(const char* text, int mode = kex_precompile_evaluate,
                                              Kex_identifier_function unknown = nullptr,
                                              int report_errors = 1);
    int kex_evaluate_expression(Kex_expression* expression, Kex_symbol_rec* result, int flags = 0);
    // The relative precision of real comparisons (0: exact); answers the previous one.
    double set_precision(double precision);
    double get_precision() const;
    // Set by a failed compilation or run, cleared when the next one starts.
    zor_boolean error_flag() const;

    // A restricted area evaluates only arithmetic, comparisons, the
    // mathematical built-ins and the names it was given; nothing else is
    // called. For text stored in models.
    void set_restricted(zor_boolean restricted);
    zor_boolean is_restricted() const;
    // Names that a restricted area may use: a symbol source, or a value.
    void allow_symbol_source(const Kex_symbol_source* source);
    void define_name(const char* name, const Kex_symbol_rec& value);
    // A built-in function that a restricted area may call besides the
    // mathematical ones.
    void allow_function(const char* name);

    zor_boolean is_loaded() const; // a program was loaded without error
    int load_status() const;       // status of loading (0, -2 or -3)
    const char* file_name() const;

    void* user_data = nullptr;

    Kex_program_data* data() const noexcept { return data_.get(); }

private:
    std::shared_ptr<Kex_program_data> data_;
    Kex_user_data_function user_data_function_ = nullptr;
};

// What a program leaves on the screen may outlive its run: a modeless form
// whose handlers run in the program holds the program's area. An area whose
// run ends through kex_end_program_area while it is held is kept until its
// last hold goes and no call runs in it; an area that its owner destroys
// goes whatever holds it (a hold of a gone area then does nothing, and the
// handlers find the program gone).
class Kex_area_hold {
public:
    explicit Kex_area_hold(Kex_program_area* area);
    ~Kex_area_hold();
    Kex_area_hold(const Kex_area_hold&) = delete;
    Kex_area_hold& operator=(const Kex_area_hold&) = delete;

private:
    std::weak_ptr<Kex_program_data> program_;
};
// The end of a run's area: kept while held, destroyed now otherwise.
void kex_end_program_area(std::unique_ptr<Kex_program_area> area);
// Destroys the kept areas that nothing holds and no call runs in (a hold
// released during a call of its own program leaves the area until then).
void kex_free_released_areas();
// The areas kept for their holders now.
int kex_kept_area_count();

// Calls a function of a program area, as Kex_program_area::call.
int kex_call_function(Kex_program_area* area, const char* name, Kex_symbol_rec* result, ...);

// The constants of the rules that models hold: "pi" and "e" in any letter
// case into the cell; false, and the cell left alone, for another name.
bool kex_rule_constant(const char* name, Kex_symbol_rec* result);

// Evaluates an expression in a fresh context; 0 on success.
int kex_evaluate_expression(const char* text, Kex_symbol_rec* result, int decimal_comma = 0,
                            int report_errors = 1, int restricted = 0);

// Loads and runs a program file with the arguments as a group of strings
// (the first is the program's name) through the host's run_program_file
// (kex_host.h); answers the status, -3 when the file cannot
// be read.
int kex_kex(const char* path, int argc, const char* const* argv);
// The same with the arguments given as a group of values.
int kex_kex(const char* path, const Kex_symbol_rec* arguments);
// The function through which a running program starts another program file
// (kex_kex without a host of its own, the built-in "kex"); the interpreter's
// own kex_run_program_file until a program sets another. Null puts that one
// back; answers the one set before.
using Kex_file_runner = int (*)(const char* path, int argc, const char* const* argv);
Kex_file_runner kex_set_kex_kex_function(Kex_file_runner runner);
// Runs a program file directly; the status.
int kex_run_program_file(const char* path, int argc, const char* const* argv);
// Runs a program held in memory; the status.
int kex_run_program_text(const char* text, int argc = 0, const char* const* argv = nullptr);
// Runs a program file in an area made with the callback; the status.
int kex_execute_file(const char* path, int argc, const char* const* argv, Kex_user_data_function callback);

// The area of the program that is running, or none.
Kex_program_area* kex_get_active_program_area();

// ---- Mode flags ----------------------------------------------------------
// A program is running.
zor_boolean kex_active();
// Writes what the running program printed and the print service holds
// (before a started program writes to the same output).
void kex_flush_program_output();
// A user's program is running: one that is not a system program.
zor_boolean kex_user_kex_active();
// System mode: programs of the installation run with system rights.
zor_boolean kex_system_kex_active();
void kex_set_system_kex_active(zor_boolean active);
// The running program switched messages off.
zor_boolean kex_disable_messages_called();
void kex_set_disable_messages_called(zor_boolean called);
// Debug mode of programs (the built-in "verbose"): progress lines "---- ".
extern zor_boolean kex_verbose_bool;

// Journal lines of the shapes the system writes are read by a reader of
// their own that gives what the general parse gives; switched off, the
// general parse reads them too (a runner's way to compare the two). On at
// the start.
void kex_set_direct_lines(bool on);
