#pragma once

// The run state of the V3 interpreter, shared by its units.

#include "v3_kex/v3_kex.h"

#include "v3_base/v3_memory.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct v3_kex_stmt;
struct v3_kex_expr;
struct v3_kex_func;

// The frame stack's size in bytes; a cell is one slot.
constexpr std::size_t v3_kex_frame_stack_bytes = 100000;
constexpr int v3_kex_max_files = 100;

struct V3_kex_frame {
    V3_kex_frame* static_link = nullptr;
    V3_kex_frame* dynamic_link = nullptr;
    v3_kex_symbol* base = nullptr;
};

struct V3_kex_global {
    std::string name;
    v3_kex_symbol value;
    v3_kex_expr* reference = nullptr; // the parsed plain reference to it, shared by its uses
};

// The globals of a run by name. A journal makes one for every element it
// names, so they sit packed in a deque (stable addresses) under an open
// index of pointers rather than one allocation a name and a node a name.
class V3_kex_globals {
public:
    V3_kex_globals() = default;
    V3_kex_globals(const V3_kex_globals&) = delete; // the index points into the store
    V3_kex_globals& operator=(const V3_kex_globals&) = delete;
    V3_kex_global* find(const char* name) const;
    V3_kex_global* add(const char* name);

private:
    std::size_t slot_of(const char* name) const;
    std::deque<V3_kex_global> store_;
    std::vector<V3_kex_global*> slots_; // a power of two, at most half full
};

struct V3_kex_source_text {
    std::string name;
    std::unique_ptr<std::string> text;
};

struct V3_kex_state {
    // Pools of the run.
    v3_chunk_pool* tree = nullptr;
    v3_chunk_pool* symbol_memory = nullptr;
    v3_record_pool* group_space = nullptr;
    v3_record_pool* symbol_space = nullptr;
    std::vector<std::unique_ptr<char[]>> long_texts;
    // The text that "s = s + ..." extends in place. Only the variable
    // assigned holds it until a read copies the cell (shared); busy while
    // such an assignment evaluates its operands.
    std::unique_ptr<char[]> grow;
    std::size_t grow_length = 0;
    std::size_t grow_capacity = 0;
    bool grow_shared = false;
    bool grow_busy = false;

    std::vector<V3_kex_source_text> files;
    int status = 0;
    std::string evaluated_text_owner;
    const char* evaluated_text = nullptr;
    char escape = '`';

    std::unique_ptr<v3_kex_symbol[]> frame_stack;
    std::size_t frame_cells = 0;
    v3_kex_symbol* frame_top = nullptr;
    V3_kex_frame top_frame;
    V3_kex_frame* frame = nullptr;
    v3_kex_func* scope = nullptr;
    const char* position = nullptr;
    v3_kex_symbol* element = nullptr;
    v3_kex_symbol scratch;

    std::FILE* output = nullptr; // null: standard output
    std::FILE* error_output = nullptr;
    std::vector<std::string> named_outputs;
    std::vector<std::unique_ptr<v3_kex_data_file>> data_files;
    v3_kex_data_file* data_file = nullptr;

    std::string current_file;
    std::unordered_set<const char*> reported;
    int error_response = 0;
    V3_kex_globals globals;
    bool program_globals = false; // false in a nested evaluation: no globals seen
    bool debug_break = false;
    std::string break_format = "%f line %n : %l --- break > ";
    volatile int interrupt = 0;
    unsigned char translation[256] = {};
    v3_kex_func* root = nullptr;
    bool restricted = false;
    int depth = 0; // nested calls, to bound recursion on the machine stack
    long statements = 0;

    // The last error, for "errmes".
    bool error_new = false;
    const char* error_position = nullptr;
    std::string error_text;
    bool error_located = false;
    bool error_has_line = false;
    int error_line = 0;
    std::string error_file;
};

// The state of the run in progress; a process default when none runs.
extern V3_kex_state* v3_kex_current_state;
inline V3_kex_state& v3_kex_state() { return *v3_kex_current_state; }
extern long v3_kex_statement_limit;

// File and line of a source position.
void v3_kex_source_position(const char* position, std::string* file, int* line);
// The error report: true when the position had been reported before.
bool v3_kex_report(const char* position, const char* message, const char* argument);
void v3_kex_mark_running(bool on);
// A whole file's bytes; false when it cannot be read.
bool v3_kex_read_whole(const std::string& path, std::string* text);
