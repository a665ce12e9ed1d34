#pragma once

// The statement tree of a parsed V3 program. Nodes live in the run's
// "kex statement tree" pool and are never freed singly, so they hold only
// plain pointers and numbers.

#include "s_v3_kex_state.h"

#include <cstdint>
#include <string>

enum v3_kex_expr_kind : uint16_t {
    ek_or = 0, ek_and = 1, ek_true = 2, ek_false = 3,
    ek_lt = 4, ek_gt = 5, ek_le = 6, ek_ge = 7, ek_eq = 8, ek_ne = 9, ek_in = 10,
    ek_var = 11, ek_integer = 12, ek_real = 13, ek_not = 14, ek_minus = 15, ek_plus = 16,
    ek_times = 17, ek_divide = 18, ek_string = 19, ek_negate = 20, ek_group = 21, ek_where = 22,
    ek_nl = 23, ek_valid = 24, ek_call = 25, ek_power = 26, ek_shl = 27, ek_shr = 28,
};

enum v3_kex_stmt_kind : uint16_t {
    sk_for = 2, sk_switch = 3, sk_text = 4, sk_file = 5, sk_call = 6, sk_function = 7, sk_print = 8,
    sk_assign = 14, sk_if = 18, sk_nl = 20, sk_sp = 21, sk_while = 23, sk_return = 25, sk_external = 26,
};

struct v3_kex_func;
struct v3_kex_stmt;
struct v3_kex_expr;

struct v3_kex_qualifier {
    v3_kex_expr* computed; // or null
    const char* name;      // a constant attribute name
};

constexpr int v3_kex_max_qualifiers = 11;
constexpr int v3_kex_level_global = -2;
constexpr int v3_kex_level_unresolved = -1;

struct v3_kex_varref {
    char name[33];
    v3_kex_qualifier* qualifiers; // count entries
    int count;
    bool no_name;    // ".name": the current element of a where or sort clause
    bool call_name;  // the function name of a plain call
    int level;
    int offset;
    V3_kex_global* global;
    // A name found in a cached symbol source: the cache's value, which
    // never changes once made, so later references skip the hashing.
    mutable const v3_kex_symbol* cached;
};

struct v3_kex_arg {
    v3_kex_expr* value;
    struct v3_kex_decl* parameter; // calls of KEX functions
};

struct v3_kex_call {
    union {
        v3_kex_func* function; // KEX function (null: not callable)
        v3_kex_varref* callee; // external function
    };
    v3_kex_arg* args;      // count entries, in source order
    int distance;
    int count;
    bool external;
};

struct v3_kex_sort_key {
    v3_kex_sort_key* next; // in the order written
    const char* position;
    v3_kex_varref* ref;
    bool ascending;
    bool and_group;
};

struct v3_kex_clause {
    const char* position;
    v3_kex_expr* where;
    v3_kex_sort_key* keys;
    int key_count;
};

// In-place marks: the right side of an assignment is its target (keep the
// old value), or a "+" whose left or right operand is the target.
enum : uint16_t { v3_kex_in_place_keep = 255, v3_kex_in_place_left = 1, v3_kex_in_place_right = 2 };
// An assignment whose right side is a chain of "+" starting at its target.
constexpr uint8_t v3_kex_append_chain = 16;

struct v3_kex_expr {
    uint16_t kind;
    uint16_t in_place;
    v3_kex_expr* left;
    v3_kex_expr* right;
    union {
        int32_t integer;
        double real;
        const char* text;
        v3_kex_varref* ref;
        v3_kex_call* call;
        v3_kex_clause* clause;
    };
};

enum v3_kex_decl_kind : int { dk_parameter = 11, dk_local = 13, dk_function = 15 };

struct v3_kex_decl {
    v3_kex_decl* next; // newest first
    int kind;
    char name[33];
    int offset; // cell slot in the frame
    bool var;
    v3_kex_func* function;
    // A function's call without arguments, shared by such calls from one
    // level: it holds no position, and a journal's single-step line makes
    // one a statement.
    v3_kex_expr* bare_call;
};

struct v3_kex_func {
    v3_kex_stmt* body;
    v3_kex_decl* decls;
    v3_kex_func* enclosing;
    int frame_size; // cells
    int parameter_count;
    bool defined;
};

struct v3_kex_case {
    v3_kex_case* next;
    v3_kex_expr* value;
    v3_kex_stmt* list;
};

// A journal replays one statement a line, so the node keeps only what
// every kind needs and overlays the fields no kind uses together.
struct v3_kex_stmt {
    uint16_t kind;
    uint8_t flags; // file: 1 error_output, 2 input, 4 overwrite, 8 append; assignment: v3_kex_append_chain
    char format;   // print
    union {
        int level;       // assignment
        int loop_offset; // for: the variable's slot
    };
    v3_kex_stmt* next;
    const char* position;
    v3_kex_expr* e1; // condition, value, selector, group
    union {
        V3_kex_global* global;  // assignment to a global
        int offset;             // assignment to a local: its slot
        v3_kex_stmt* list;      // body / then / for body
        v3_kex_call* call;      // call statements
        v3_kex_case* cases;     // switch
        v3_kex_expr* e2;        // print: width
        const char* text_begin; // text
    };
    union {
        v3_kex_stmt* other;   // else / otherwise / separator
        v3_kex_expr* e3;      // print: precision
        const char* text_end; // text
    };
};

// Parses a statement list of the text at *cursor into the scope; answers
// the head. Used for the program and for includes.
v3_kex_stmt* v3_kex_parse_program(char** cursor, v3_kex_func* scope);
// One query expression (the right side of an assignment); null when none.
v3_kex_expr* v3_kex_parse_query_text(char** cursor, v3_kex_func* scope);
v3_kex_func* v3_kex_new_root();
// Reads a file into the run's file list and parses it into *list_tail
// (include and the main program); answers the status.
int v3_kex_read_and_parse(const char* name, v3_kex_stmt** head, v3_kex_func* scope);
void v3_kex_syntax_error(const char* position, const char* message);
// Decodes the string constant at p (on its opening quote) into out;
// answers where it stopped: the closing quote, or the byte that ended it
// unterminated (1 to 22 or the end of the text).
const char* v3_kex_decode_string(const char* p, std::string* out);

// The evaluator.
bool v3_kex_execute(v3_kex_stmt* list);
void v3_kex_evaluate(v3_kex_expr* node, v3_kex_symbol* result);
void v3_kex_run_function(v3_kex_func* root);
// The input evaluator of read, get, relget, eval and the debug prompt.
const char* v3_kex_evaluate_input_text(const char* text, v3_kex_symbol* result, bool literal_first);
// Global variable of that name, created on demand.
V3_kex_global* v3_kex_global(const char* name, bool create);
