#pragma once

// The state of program areas and of running programs. Private to the
// interpreter.

#include "evaluation/kex_globals.h"
#include "kex/kex_host.h"
#include "kex/kex_program.h"
#include "builtins/kex_replace.h"
#include "parsing/kex_tree.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <unordered_set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// One active function call. `link` is the frame of the function that
// declares the called one (its static link); `serial` tells frames apart
// over time, so a procedure value can test that its frame still lives. A
// call's frame gets its serial only when a procedure value first takes it
// as its link (0 until then, which no procedure value holds): most calls
// never pay for one.
struct Kex_frame {
    Kex_symbol_rec* base = nullptr;
    Kex_frame* link = nullptr;
    Kex_frame* caller = nullptr;
    Kex_function* function = nullptr;
    uint64_t serial = 0;
    // Where a return puts the value: the caller's cell for a call whose
    // result goes straight there, slot 0 of the frame when null.
    Kex_symbol_rec* result = nullptr;
};

// The interpreter's side of a program area: the compiled program, its
// globals and the frame of its main part, which persist between calls.
struct Kex_program_data : std::enable_shared_from_this<Kex_program_data> {
    std::string file_name;
    std::shared_ptr<Kex_unit> unit;                        // the program (an empty root without one)
    std::vector<std::shared_ptr<Kex_unit>> expressions;    // precompiled expressions
    // The cells stay where they are as the table grows: the tree refers to them.
    Kex_global_table globals;
    std::vector<Kex_symbol_rec> root_cells;
    Kex_frame root_frame;
    std::vector<std::string> args;
    // The objects among the arguments of a run given a list, at their
    // places in args (an unset cell elsewhere); empty for texts alone.
    std::vector<Kex_symbol_rec> arg_objects;
    std::vector<std::unique_ptr<char[]>> memory;           // kex_mynew
    std::vector<int> descriptors;                          // binary files still open
    Kex_replacements replacing;                            // those of them that replace their file
    double precision = 0;
    // Statements and loop turns a run may take (0: no bound); a run that
    // goes beyond is ended with an error. For running untrusted text.
    uint64_t step_limit = 0;
    bool restricted = false;
    std::vector<const Kex_symbol_source*> allowed_sources;
    std::unordered_map<std::string, Kex_symbol_rec> defined_names;
    std::unordered_set<std::string> allowed_functions;
    int load_status = 0;
    bool error_flag = false;
    bool loaded = false;
    Kex_program_area* area = nullptr;
    int holds = 0; // Kex_area_hold: what outlives the run and calls back into it

    ~Kex_program_data();
    Kex_symbol_rec* find_global(std::string_view name);
    Kex_symbol_rec* make_global(std::string_view name);
    // Sizes the main frame to the root function (after a parse).
    void size_root_frame();
};

struct Kex_data_file {
    std::string path;
    std::string text;
    std::size_t pos = 0;
    std::vector<std::size_t> lines; // starts of the lines found so far
};

// A position in a source: for error lines.
struct Kex_position {
    const Kex_unit* unit = nullptr;
    const Kex_source* source = nullptr;
    uint32_t pos = 0;
    uint32_t line = 0; // the line of pos, found when the tree was built
};

// The state of one run (a program, a call from C++, an evaluation). Runs
// nest: a program that runs another, or a call back into a program from
// a built-in, makes a new run inside the current one.
struct Kex_run {
    Kex_run* outer = nullptr;
    std::shared_ptr<Kex_program_data> program;
    int status = 0;
    Kex_frame* frame = nullptr;
    const Kex_node* stmt = nullptr;          // the running statement
    uint32_t packed_pos = 0;                 // of a block: the offset of the one of its statements
    const Kex_unit* unit = nullptr;          // its unit
    const Kex_symbol_rec* current_element = nullptr;
    Kex_text_output out_file;
    Kex_text_output err_file;
    bool aborted = false;                    // ended early: replacing files keep their old content
    std::vector<std::string> redirected;
    std::vector<std::unique_ptr<Kex_data_file>> data_files;
    Kex_data_file* data = nullptr;
    std::set<std::pair<const void*, uint32_t>> reported;
    // The last error, for errmes.
    std::string last_text;
    int last_number = 0;
    Kex_position last_position;
    bool last_new = false;
    int last_line_asked = 0;                 // bits: line, file read since the error
    int last_line = 0;
    std::string last_file;
    bool stop_on_error = false;              // error_response "stop"
    bool stop_pending = false;
    bool unwind_pending = false;
    int try_depth = 0;
    bool report_errors = true;
    const char* stack_floor = nullptr; // kex_machine_stack_floor(), for a quick test
    uint64_t step_limit = 0; // from the program; 0: no bound
    uint64_t steps = 0;
    // Loop turns since the run began; past the first thousand the run is an
    // interruptible operation (stop_begun) and polls the STOP button.
    uint32_t loop_turns = 0;
    bool stop_begun = false;
    bool restricted = false;
    const char* eval_text = nullptr;         // the caller's text of an evaluation
    std::string translation[256];
    bool debug_break = false;                // set through set_debug_break
    // A step bound or the debug break: the statement loop tests this one
    // flag before each statement.
    bool statement_hooks = false;
    void set_debug_break(bool on)
    {
        debug_break = on;
        statement_hooks = on || step_limit != 0;
    }
    bool returned_from_top = false;
    Kex_program_area* area = nullptr;
    int stack_mark = 0;                      // value stack top at the start
};

extern Kex_run* kex_current_run;

// Thrown inside the evaluator only (never across a module boundary):
// an error in a try block, and the end of a run.
struct Kex_unwind {};
// The reason of a long-running program for the STOP button.
inline constexpr const char* kex_stop_reason = "stop_kex_event";
struct Kex_abort {};

// ---- Error reports -------------------------------------------------------
// Kinds of errors and the status they set.
enum class Kex_error_kind { script = 1, runtime = -1, syntax = -2, unreadable = -3 };

// Reports an error of the running program at its current statement (or at
// `where`): caught by an enclosing try block, or written once per position.
void kex_report(Kex_error_kind kind, const char* message, const char* detail, int number = 0,
                int mes_class = 1, const Kex_position* where = nullptr);
void kex_report_runtime_error(const char* message, const char* detail);
void kex_report_script_error(const char* message);
// A type error: the message, then the kinds of the operands.
void kex_report_type_error(const char* message, const Kex_symbol_rec* first, const Kex_symbol_rec* second);
// Throws what a pending error or stop asks for; called after every call
// out of the evaluator.
void kex_take_pending();
// Ends the run after the current statement: reports "kex quit or fault"
// there (written only when that position reported nothing yet).
[[noreturn]] void kex_abort_run();
inline void kex_check_pending()
{
    if (kex_current_run && kex_current_run->unwind_pending)
        kex_take_pending();
}
// Sets the run's status by the rules (a lower error status wins).
void kex_set_status(Kex_run* run, int status);

// File name and line of a position.
// True when the thread's machine stack is nearly used up; the parser and
// the evaluator stop recursing then.
bool kex_machine_stack_low();
const char* kex_machine_stack_floor();
// The main thread's stack (its lowest address and its size) as
// pthread_getattr_np gives it; false on another thread, or where the maps
// do not show it.
bool kex_main_thread_stack(const char** low, std::size_t* size);
// Where the machine stack is now, for the depth tests that every call
// makes: the stack pointer itself, read without making the function keep a
// frame pointer (which __builtin_frame_address does, and which costs the
// evaluator a register). Never a local's address: with fake stacks
// (sanitizers) locals may live on the heap.
[[gnu::always_inline]] inline const char* kex_stack_position()
{
#if defined(__x86_64__)
    const char* sp;
    asm("mov %%rsp, %0" : "=r"(sp));
    return sp;
#elif defined(__aarch64__)
    const char* sp;
    asm("mov %0, sp" : "=r"(sp));
    return sp;
#else
    return static_cast<const char*>(__builtin_frame_address(0));
#endif
}
std::pair<std::string, int> kex_where(const Kex_position& where);
Kex_position kex_statement_position(const Kex_run* run);

// The name of a value's kind, as error texts print it.
const char* kex_kind_name(const Kex_symbol_rec& value);

// Shows the prompt and, with an answer buffer of kex_read_buffer_size
// bytes, reads the answer through the host.
void kex_prompt(const char* prompt, char* answer);

// The prompt format of the debug break ("%f line %n : %l --- break > "
// without one) and the prompt itself, run before a statement while the
// run's debug-break flag is set.
void kex_set_break_format(const char* format);
void kex_debug_prompt();

// ---- Runs ----------------------------------------------------------------
// Makes a run current for its lifetime and restores the outer one.
class Kex_run_scope {
public:
    Kex_run_scope(std::shared_ptr<Kex_program_data> program, Kex_program_area* area);
    ~Kex_run_scope();
    Kex_run_scope(const Kex_run_scope&) = delete;
    Kex_run_scope& operator=(const Kex_run_scope&) = delete;
    Kex_run& run() { return run_; }

private:
    Kex_run run_;
};

// Loads a program file (or text) into a program's main unit; the status.
int kex_load_program(Kex_program_data& program, const char* path, const char* text);
// Runs the program's main part in the current run; the status.
int kex_run_main(Kex_program_data& program);
// Calls a function of the program in the current run.
int kex_call_procedure(Kex_program_data& program, const Kex_symbol_rec* procedure, const char* name,
                       Kex_symbol_rec* result, int argc, Kex_symbol_rec** args);
// Evaluates a compiled expression unit in the program's context.
int kex_evaluate_unit(Kex_program_data& program, const std::shared_ptr<Kex_unit>& unit, Kex_symbol_rec* result);

std::shared_ptr<Kex_program_data> kex_new_program_data();

// Ends the run's redirections: replacing files reach their targets unless
// the run was aborted (the error file always does); a failed write is reported.
void kex_finish_output(Kex_run& run);
// After an aborted run: the program's replacing binary files are dropped.
void kex_drop_replacements(Kex_program_data& program);
