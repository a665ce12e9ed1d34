// Program runs: the run state, reading and parsing program files, running
// files and texts, nested evaluations, signals and the error report.

#include "s_v3_kex_internal.h"
#include "s_v3_kex_tree.h"

#include "kex/kex_cipher.h"
#include "kex/kex_host.h"

#include "v3_model/v3_signals.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace {
// Programs from files or memory, and single evaluated texts, each run in a state of their own that
// is put in force for the run and then taken away again. A run sets up pools, state and signal
// handlers in that order, parses into a root function and executes it only if parsing left the
// status at 0. A nested evaluation borrows the value pools of the run around it but keeps its own
// statement tree and globals. Errors find their file and line from the address in the source text
// and lower the status: 1 for a script error, -1 at run time, -2 for syntax, -3 for a file that
// cannot be used.
V3_kex_state default_state;
} // namespace

// An address constant: in force before any static constructor runs.
V3_kex_state* v3_kex_current_state = &default_state;

namespace {

// The state in force (v3_kex_current_state outside this unit).
V3_kex_state*& current = v3_kex_current_state;
// Runs and evaluations in progress (an evaluation inside one shares its
// pools), and program runs among them.
int running = 0;
int program_runs = 0;

// Belongs to the innermost program run; v3_kex_run_file and v3_kex_run_text save it, replace it
// and put it back.
std::vector<std::string> program_arguments;

// The current interpreter's console: the prompt printed, a line read.
void console_prompt(const char* prompt, char* answer)
{
    Kex_host_interface console;
    std::string text = prompt ? prompt : "";
    console.read(text.data(), answer);
}

v3_kex_prompt_function prompt_function = console_prompt;
v3_kex_error_display_function error_display = nullptr;
bool verbose_flag = false;

// Pools of a run or of a nested evaluation without a program.
struct Pools {
    v3_chunk_pool tree{};
    v3_chunk_pool memory{};
    v3_record_pool groups{};
    v3_record_pool cells{};
    // False when the value pools are borrowed from an outer run. The three pools here are then not
    // initialised, so the destructor must not release them.
    bool own_memory = false;
    Pools(int tree_block, bool with_memory, const char* memory_name)
    {
        v3_chunk_pool_init(&tree, tree_block, "kex statement tree");
        own_memory = with_memory;
        if (with_memory) {
            v3_chunk_pool_init(&memory, 5000, memory_name);
            v3_record_pool_init(&groups, sizeof(v3_kex_group_link), 100, "kex group space");
            v3_record_pool_init(&cells, sizeof(v3_kex_symbol), 100, "kex symbol space");
        }
    }
    ~Pools()
    {
        v3_chunk_pool_release(&tree);
        if (own_memory) {
            v3_chunk_pool_release(&memory);
            v3_record_pool_release(&groups);
            v3_record_pool_release(&cells);
        }
    }
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;
};

// With a running state its value pools are used, so that values made by a nested evaluation are
// still there after it. The statement tree is separate in both cases and goes away with its Pools.
void fresh_state(V3_kex_state& s, Pools& pools, const V3_kex_state* running_state, std::size_t frame_cells)
{
    s.tree = &pools.tree;
    if (running_state) {
        s.symbol_memory = running_state->symbol_memory;
        s.group_space = running_state->group_space;
        s.symbol_space = running_state->symbol_space;
    } else {
        s.symbol_memory = &pools.memory;
        s.group_space = &pools.groups;
        s.symbol_space = &pools.cells;
    }
    s.frame_stack = std::make_unique<v3_kex_symbol[]>(frame_cells);
    s.frame_cells = frame_cells;
    s.frame_top = s.frame_stack.get();
    s.top_frame = V3_kex_frame{};
    s.top_frame.base = s.frame_stack.get();
    // This points into the state itself, as top_frame.base and frame_top point into its stack, so
    // a state set up here must not be copied or moved.
    s.frame = &s.top_frame;
}

// Saves the current state and puts a fresh one in force for its life.
struct State_scope {
    V3_kex_state state;
    V3_kex_state* saved;
    State_scope()
    {
        saved = current;
        current = &state;
    }
    ~State_scope()
    {
        // A null stream stands for the default output and needs no closing; the others belong to
        // this state and end with it.
        for (std::FILE* f : {state.output, state.error_output})
            if (f)
                std::fclose(f);
        current = saved;
    }
    State_scope(const State_scope&) = delete;
    State_scope& operator=(const State_scope&) = delete;
};

// Written by the handlers and read between statements: 1 is an interrupt, 2 an arithmetic fault, 0
// nothing waiting.
volatile std::sig_atomic_t signal_seen = 0;

// Uses write because stdio calls are not allowed in a signal handler.
void say_in_handler(const char* text) { [[maybe_unused]] const auto n = ::write(1, text, std::strlen(text)); }

void on_interrupt(int)
{
    // A second interrupt before the run has stopped goes to the V3 system.
    if (current->interrupt) {
        say_in_handler("interrupted kex program - please quit\n");
        v3_on_signal(SIGINT);
        return;
    }
    signal_seen = 1;
    current->interrupt = 1;
    // Installed again because some systems reset a handler to the default when the signal is
    // delivered.
    std::signal(SIGINT, on_interrupt);
}

void on_fault(int)
{
    if (current->interrupt) {
        say_in_handler("floating point or integer operand error - please quit\n");
        v3_on_signal(SIGFPE);
        return;
    }
    signal_seen = 2;
    current->interrupt = 2;
    std::signal(SIGFPE, on_fault);
}

// Scopes nest: an inner one saves the outer one's handlers and puts them back, and the outermost
// restores what the process had before the run.
struct Signal_scope {
    void (*old_int)(int);
    void (*old_fpe)(int);
    Signal_scope()
    {
        old_int = std::signal(SIGINT, on_interrupt);
        old_fpe = std::signal(SIGFPE, on_fault);
    }
    ~Signal_scope()
    {
        std::signal(SIGINT, old_int);
        std::signal(SIGFPE, old_fpe);
    }
};

// A leading '!' means beside the current file: with "lib/a" in force, "!b" becomes "lib/b". If the
// current file has no directory part the result is just "b"; other names pass unchanged.
std::string resolve_name(const char* name)
{
    if (name[0] != '!')
        return name;
    const std::string& cur = current->current_file;
    const std::size_t cut = cur.find_last_of("/\\");
    if (cur.empty() || cut == std::string::npos)
        return name + 1;
    return cur.substr(0, cut + 1) + (name + 1);
}

// Addresses are compared as integers because ordering pointers into different objects is
// unspecified. The end is included, so an error at the terminating zero still belongs to its text.
bool in_text(const char* position, const std::string& text)
{
    const auto p = reinterpret_cast<std::uintptr_t>(position);
    const auto b = reinterpret_cast<std::uintptr_t>(text.data());
    return p >= b && p <= b + text.size();
}

int line_of(const char* begin, const char* position)
{
    int line = 1;
    for (const char* p = begin; p < position && *p; ++p)
        if (*p == '\n')
            ++line;
    if (*position == '\n')
        ++line;
    return line;
}

void print_context(const char* position)
{
    const std::string* text = nullptr;
    for (const V3_kex_source_text& f : current->files)
        if (in_text(position, *f.text))
            text = f.text.get();
    if (!text)
        return;
    const char* begin = text->data();
    const char* start = position;
    int breaks = 0;
    // Going back over two line breaks makes the excerpt start one line before the line of the
    // error.
    while (start > begin && breaks < 2) {
        --start;
        if (*start == '\n')
            ++breaks;
    }
    if (*start == '\n')
        ++start;
    const char* at = position;
    // The mark replaces the last non-blank character before the position, since the parser notices
    // an error only after passing it. In "a = ;" with the position at ';' the output is "a @ ;".
    while (at > begin && static_cast<unsigned char>(at[-1]) <= 32)
        --at;
    if (at > begin)
        --at;
    std::string out = "\n\n > ";
    int lines = 0;
    for (const char* p = start; *p && out.size() < 999; ++p) {
        if (*p == '\n') {
            // The excerpt stops after five lines, or earlier once it reaches about a thousand
            // characters.
            if (++lines >= 5)
                break;
            out += "\n > ";
            continue;
        }
        out += p == at ? '@' : *p;
    }
    out += "\n\n";
    mes_print(out.c_str());
}

} // namespace


// The run-time error of a signal, reported between statements (not in the
// handler, which only sets the flags).
void v3_kex_take_signal()
{
    if (!signal_seen)
        return;
    const int which = signal_seen;
    // Cleared before the error is raised, so one signal gives one report. The state's interrupt
    // flag stays set.
    signal_seen = 0;
    if (which == 1)
        v3_kex_runtime_error("kex program interrupted - please finish current command");
    else
        v3_kex_runtime_error("floating_point or integer operand error");
}

bool v3_kex_run_hidden();
bool v3_kex_is_running() { return program_runs > 0 && !v3_kex_run_hidden(); }

void v3_kex_console_prompt(const char* prompt, char* answer) { console_prompt(prompt, answer); }

void v3_kex_source_position(const char* position, std::string* file, int* line)
{
    V3_kex_state& s = *current;
    if (position) {
        for (const V3_kex_source_text& f : s.files)
            if (in_text(position, *f.text)) {
                *file = f.name;
                *line = line_of(f.text->data(), position);
                return;
            }
        for (const auto& d : s.data_files)
            if (in_text(position, d->text)) {
                *file = d->path;
                *line = line_of(d->text.data(), position);
                return;
            }
    }
    *file = "memory";
    *line = 1;
    if (s.evaluated_text && position) {
        const auto p = reinterpret_cast<std::uintptr_t>(position);
        const auto b = reinterpret_cast<std::uintptr_t>(s.evaluated_text);
        if (p >= b && p <= b + std::strlen(s.evaluated_text))
            *line = line_of(s.evaluated_text, position);
    }
}

bool v3_kex_report(const char* position, const char* message, const char* argument)
{
    V3_kex_state& s = *current;
    std::string file;
    int line = 0;
    v3_kex_source_position(position, &file, &line);
    // The record that errmes reads is filled in even for a repeated position, which is otherwise
    // not displayed again.
    s.error_new = true;
    s.error_position = position;
    s.error_text = std::string(message) + " " + (argument ? argument : "");
    s.error_has_line = true;
    s.error_line = line;
    s.error_file = file;
    // Keyed by address, so a statement failing in a loop is displayed once per state. Null is a
    // key too: errors without a position share a single display.
    if (!s.reported.insert(position).second)
        return true;
    // An error file opened by the program takes precedence over an installed display function; the
    // message output is the last resort.
    if (!s.error_output && error_display)
        error_display(file.c_str(), line, message, argument ? argument : "");
    else if (s.error_output)
        std::fprintf(s.error_output, "*** %s --- line %d : %s %s\n", file.c_str(), line, message, argument ? argument : "");
    else
        mes_printf("*** %s --- line %d : %s %s\n", file.c_str(), line, message, argument ? argument : "");
    return false;
}

int v3_kex_script_error(const char* text)
{
    V3_kex_state& s = *current;
    v3_kex_report(s.position, text, nullptr);
    // Only a status of 0 is raised to 1, so an earlier, graver negative status survives.
    if (s.status == 0)
        s.status = 1;
    // In response mode 1 an error also stops the run. The value 255 differs from the 1 and 2 that
    // the signal handlers store.
    if (s.error_response == 1)
        s.interrupt = 255;
    return s.error_response;
}

void v3_kex_runtime_error(const char* message, const char* argument)
{
    V3_kex_state& s = *current;
    v3_kex_report(s.position, message, argument);
    if (s.status >= 0)
        s.status = -1;
    if (s.error_response == 1)
        s.interrupt = 255;
}

void v3_kex_type_error(const char* text, const v3_kex_symbol* first, const v3_kex_symbol* second)
{
    std::string all = std::string(text) + ":  " + v3_kex_kind_name(first->kind);
    if (second)
        all += std::string(" and ") + v3_kex_kind_name(second->kind) + " ";
    v3_kex_runtime_error(all.c_str());
}

void v3_kex_syntax_error(const char* position, const char* message)
{
    V3_kex_state& s = *current;
    // Must be asked before v3_kex_report, which adds the position to the set; afterwards every
    // position would look old and no excerpt would be printed.
    const bool first = !s.reported.count(position);
    v3_kex_report(position, message, nullptr);
    if (first && !s.evaluated_text)
        print_context(position);
    if (s.status > -2)
        s.status = -2;
}

// The slot of the name, or of the free slot where it would go.
std::size_t V3_kex_globals::slot_of(const char* name) const
{
    // The mask works because the size is a power of two, and the probe ends because at least half
    // the slots are free. The index must not be empty, which find checks and add ensures.
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = std::hash<std::string_view>{}(name) & mask;
    while (slots_[i] && slots_[i]->name != name)
        i = (i + 1) & mask;
    return i;
}

V3_kex_global* V3_kex_globals::find(const char* name) const
{
    return slots_.empty() ? nullptr : slots_[slot_of(name)];
}

// Does not look for an existing entry, so the caller must first know that the name is absent, as
// v3_kex_global does.
V3_kex_global* V3_kex_globals::add(const char* name)
{
    // Keeps the index at most half full: the first name makes 64 slots, the 32nd still fits, and
    // the 33rd (66 > 64) doubles them to 128. Only pointers are placed anew; the globals
    // themselves stay where they are.
    if (2 * (store_.size() + 1) > slots_.size()) {
        slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), nullptr);
        for (V3_kex_global& g : store_)
            slots_[slot_of(g.name.c_str())] = &g;
    }
    V3_kex_global& g = store_.emplace_back();
    g.name = name;
    slots_[slot_of(name)] = &g;
    return &g;
}

V3_kex_global* v3_kex_global(const char* name, bool create)
{
    V3_kex_state& s = *current;
    if (V3_kex_global* hit = s.globals.find(name))
        return hit;
    return create ? s.globals.add(name) : nullptr;
}

void v3_kex_write_output(const char* text, std::size_t length)
{
    if (current->output)
        std::fwrite(text, 1, length, current->output);
    else
        mes_write(text, length);
}

int v3_kex_read_and_parse(const char* name, v3_kex_stmt** head, v3_kex_func* scope)
{
    V3_kex_state& s = *current;
    const std::string path = resolve_name(name);
    // Files are kept until the state ends because positions point into them, so the limit counts
    // all files read so far, not the depth of includes.
    if (static_cast<int>(s.files.size()) >= v3_kex_max_files) {
        mes_printf("kex --- too many include files\n");
        return -3;
    }
    // Held by pointer so that the characters stay put when the files vector grows; a short string
    // stored directly in it would move and leave positions dangling.
    auto text = std::make_unique<std::string>();
    if (!v3_kex_read_whole(path, text.get()))
        return -3;
    if (verbose_flag)
        mes_printf("---- reading from %s\n", path.c_str());
    // Text starting with "key" is taken as enciphered, and if it cannot be deciphered it is
    // refused rather than parsed as source.
    if (text->compare(0, 3, "key") == 0) {
        if (!kex_is_enciphered(*text) || !kex_decipher(*text)) {
            v3_kex_report(nullptr, "cannot decrypt this KEX program; invalid format", nullptr);
            return -3;
        }
    }
    const int saved_status = s.status;
    const std::string saved_file = s.current_file;
    s.current_file = path;
    // Starting from 0 makes the returned status speak for this file alone. If the state was at -1
    // and the file parses well, 0 is returned while the state goes back to -1.
    s.status = 0;
    s.files.push_back({path, std::move(text)});
    char* cursor = s.files.back().text->data();
    *head = v3_kex_parse_program(&cursor, scope);
    *cursor = 0;
    const int status = s.status;
    s.status = std::min(saved_status, status);
    s.current_file = saved_file;
    return status;
}

// ---- Entry points -----------------------------------------------------------------

namespace {

void finish_run(V3_kex_state& s)
{
    if (s.interrupt) {
        // The signal's own message comes first. The general one after it has the same position, so
        // it is recorded for errmes but not displayed a second time.
        v3_kex_take_signal();
        v3_kex_runtime_error("kex quit or fault");
    }
    if (s.output)
        std::fflush(s.output);
    mes_flush();
}

int run_parsed(const char* file, const char* text, bool restricted)
{
    // Declared before the scope and the signal handlers because destruction runs backwards: the
    // handlers are restored, then the state goes, and last the pools it points into.
    Pools pools(20000, true, "kex symbol memory");
    State_scope scope;
    V3_kex_state& s = scope.state;
    // 100000 / 16 gives 6250 cells; a root function that needs more is refused before it starts.
    fresh_state(s, pools, nullptr, v3_kex_frame_stack_bytes / 16);
    v3_kex_link_registrations();
    s.program_globals = true;
    s.restricted = restricted;
    s.root = v3_kex_new_root();
    s.scope = s.root;
    Signal_scope signals;
    ++running;
    ++program_runs;
    v3_kex_mark_running(true);
    v3_kex_stmt* head = nullptr;
    if (file) {
        // The status line: the language's "reading" text and the name.
        v3_dialog().show_status_text(std::string(v3_prompt_text(138)) + file);
        // A file that cannot be read returns -3 without touching the state's status, so it is
        // stored here to keep the empty program from running.
        if (v3_kex_read_and_parse(file, &head, s.root) == -3)
            s.status = -3;
        if (s.status == 0)
            v3_dialog().show_status_text(std::string(v3_prompt_text(139)) + file);
        // Reading has put the former, empty name back. It is set again so that '!' names met
        // during execution resolve beside the program.
        s.current_file = resolve_name(file);
    } else {
        // The state keeps its own copy because the parser needs writable text and positions must
        // stay valid during the run.
        s.evaluated_text_owner = text;
        s.evaluated_text = s.evaluated_text_owner.c_str();
        char* cursor = s.evaluated_text_owner.data();
        head = v3_kex_parse_program(&cursor, s.root);
        *cursor = 0;
    }
    s.root->body = head;
    if (s.status == 0) {
        if (s.root->frame_size > static_cast<int>(s.frame_cells))
            v3_kex_runtime_error("kex stack overflow");
        else
            v3_kex_run_function(s.root);
        finish_run(s);
    }
    const int status = s.status;
    --running;
    --program_runs;
    // Taken from the count, since a program started by another one must leave the flag on when it
    // ends.
    v3_kex_mark_running(program_runs > 0);
    if (verbose_flag) {
        if (file)
            mes_printf("---- kex exit %s - return code = %d\n", resolve_name(file).c_str(), status);
        else
            mes_printf("---- kex exit - return code = %d\n", status);
    }
    return status;
}

} // namespace

int v3_kex_run_file(const char* file, int argc, const char* const* argv)
{
    // A read-only start-up runs no program; saying so keeps callers from
    // taking it for a success.
    if (!file || v3_flags().read_only)
        return -3;
    std::vector<std::string> saved = program_arguments;
    program_arguments.clear();
    for (int i = 0; i < argc; ++i)
        program_arguments.emplace_back(argv[i] ? argv[i] : "");
    const int status = run_parsed(file, nullptr, false);
    program_arguments = saved;
    return status;
}

int v3_kex_run_text(const char* text, bool restricted)
{
    std::vector<std::string> saved = program_arguments;
    program_arguments.clear();
    const int status = run_parsed(nullptr, text ? text : "", restricted);
    program_arguments = saved;
    return status;
}

const std::vector<std::string>& v3_kex_program_arguments() { return program_arguments; }

namespace {

void evaluate(const char* text, v3_kex_symbol* result, v3_chunk_pool* pool, bool restricted, bool literal_first)
{
    v3_kex_set_invalid(result);
    // With nothing in progress the current state is the process default, which has no pools to
    // borrow.
    V3_kex_state* outer = running > 0 ? current : nullptr;
    Pools pools(10000, outer == nullptr, "kex memory");
    State_scope scope;
    V3_kex_state& s = scope.state;
    // An expression declares no functions: its frame is the top one alone.
    fresh_state(s, pools, outer, 4);
    v3_kex_link_registrations();
    // A restriction is inherited: an evaluation inside a restricted one cannot lift it.
    s.restricted = restricted || (outer && outer->restricted);
    s.root = v3_kex_new_root();
    s.scope = s.root;
    s.evaluated_text_owner = text ? text : "";
    s.evaluated_text = s.evaluated_text_owner.c_str();
    Signal_scope signals;
    ++running;
    v3_kex_symbol local;
    v3_kex_evaluate_input_text(s.evaluated_text, &local, literal_first);
    if (outer) {
        // The run's own pools hold the value.
        *result = local;
    } else if (pool) {
        // The local pools are released on return, so the value has to be copied into the caller's
        // pool. Without a pool the result stays invalid.
        v3_kex_copy_value_out(&local, result, pool);
    }
    --running;
}

} // namespace

int v3_kex_evaluate_text(const char* text, v3_kex_symbol* result, v3_chunk_pool* pool, bool restricted)
{
    evaluate(text, result, pool, restricted, false);
    return 0;
}

int v3_kex_evaluate_input(const char* text, v3_kex_symbol* result, v3_chunk_pool* pool)
{
    evaluate(text, result, pool, false, true);
    return 0;
}

v3_kex_prompt_function v3_kex_set_prompt_function(v3_kex_prompt_function function)
{
    v3_kex_prompt_function old = prompt_function;
    // Null brings the console prompt back, so prompt_function can be called without a test.
    prompt_function = function ? function : console_prompt;
    return old;
}

v3_kex_error_display_function v3_kex_set_error_display_function(v3_kex_error_display_function function)
{
    v3_kex_error_display_function old = error_display;
    error_display = function;
    return old;
}

void v3_kex_prompt(const char* prompt, char* answer) { prompt_function(prompt, answer); }

long v3_kex_statement_limit = 0;
void v3_kex_set_statement_limit(long count) { v3_kex_statement_limit = count; }

int v3_kex_status() { return current->status; }
void v3_kex_set_status(int status) { current->status = status; }
void v3_kex_set_error_response(int mode) { current->error_response = mode; }
bool& v3_kex_verbose() { return verbose_flag; }
unsigned char* v3_kex_translation_table() { return current->translation; }
const char* v3_kex_current_file() { return current->current_file.c_str(); }

void v3_kex_set_debug_break(const char* format)
{
    current->debug_break = true;
    if (format && *format)
        current->break_format = format;
}

void v3_kex_debug_prompt()
{
    V3_kex_state& s = *current;
    for (;;) {
        std::string prompt;
        std::string file;
        int line = 0;
        v3_kex_source_position(s.position, &file, &line);
        const std::string& f = s.break_format;
        for (std::size_t i = 0; i < f.size(); ++i) {
            // %f, %n and %l become the file, the line number and the source text up to the next
            // control character. Another character after % stands for itself, so "%%" gives "%",
            // and a % at the very end is kept.
            if (f[i] != '%' || i + 1 == f.size()) {
                prompt += f[i];
                continue;
            }
            const char c = f[++i];
            if (c == 'f')
                prompt += file;
            else if (c == 'n')
                prompt += std::to_string(line);
            else if (c == 'l')
                for (const char* p = s.position; p && static_cast<unsigned char>(*p) >= 32; ++p)
                    prompt += *p;
            else
                prompt += c;
        }
        // Zeroed, so a prompt function that writes nothing counts as a blank answer. That leaves
        // the prompt with breaking still on, while an answer starting with 'g' switches it off.
        char answer[1001] = {};
        prompt_function(prompt.c_str(), answer);
        const char* a = answer;
        while (*a == ' ' || *a == '\t')
            ++a;
        if (!*a)
            return;
        if (*a == 'g') {
            s.debug_break = false;
            return;
        }
        if (*a == '[' && std::strchr(a, ']')) {
            // The expression ends at the first ']', so it cannot contain one itself. It is
            // evaluated in the current state, where the program's variables are.
            std::string inner(a + 1, std::strchr(a, ']'));
            v3_kex_symbol value;
            v3_kex_evaluate_input_text(inner.c_str(), &value, false);
            char text[1001];
            if (v3_kex_format_value(&value, text, 0, 0, 0, sizeof text) < 0)
                text[0] = 0;
            // The null answer means that no reply is wanted; an installed prompt function has to
            // accept it.
            prompt_function((std::string(text) + " > ").c_str(), nullptr);
            continue;
        }
        prompt_function("unrecognised debug option > ", nullptr);
    }
}
