#pragma once

// The compiled form of a program: a tree of statement and expression nodes
// with every name resolved as far as the parse can see. Nodes are plain
// records allocated in their unit and never freed one by one; constants
// and names live in the unit's pools. Private to the interpreter.

#include "kex/kex_symbol.h"
#include "parsing/kex_pile.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Kex_function;
struct Kex_unit;
struct Kex_block;
struct Kex_program_data;
struct Kex_arguments_scope;

// A call of more arguments than this is refused when it runs.
constexpr int kex_max_argument_nodes = 999;

enum class Op : uint8_t {
    // Expressions
    konst,        // cell: a constant
    local,        // slot in the current frame
    outer,        // level, slot: in an enclosing function's frame
    global,       // cell: a global variable
    unresolved,   // name: looked up when evaluated
    current,      // the current element of a where or sort clause
    proc_value,   // function: a procedure value
    attr,         // a: object; name
    attr_dyn,     // a: object; b: name expression
    not_,         // a
    neg,          // a
    valid,        // a
    or_, and_,
    lt, gt, le, ge, eq, ne, in,
    add, sub, mul, div, pow, shl, shr,
    group,        // a: first item (chain through next)
    query,        // a: group; b: where condition; c: first sort key
    sort_key,     // a: key reference; flags: ascending, and group
    call_kex,     // function; a: first argument; level: static hops
    call_name,    // name; a: first argument
    call_value,   // b: callee expression; a: first argument
    call_method,  // b: object expression; name; a: first argument
                  // (calls: slot, the number of arguments, at most kex_max_argument_nodes)
    // Statements (chained through next)
    assign,       // b: target reference; a: value
    assign_attr,  // b: object expression; name (or c: name expression); a: value
    if_,          // a: condition; b: then list; c: else list
    while_,       // a: condition; b: body
    for_,         // a: group; b: nop (a: target; b: separator list); c: body
    switch_,      // a: selector; b: first case; c: otherwise list
    case_,        // a: value; b: list
    output,       // cell: the text
    nl,
    sp,           // a: count
    subst,        // a: value; b: width; c: precision; format letter
    file,         // a: name or none; flags
    return_,      // a: value or none
    expr_stmt,    // a: expression (a call)
    try_,         // b: protected list; c: catch list
    block,        // block: a run of packed statements (kex_packed.h)
    nop,
};

// Flags of nodes.
enum : uint8_t {
    node_has_call = 1,        // evaluating the expression may run other code
    node_sort_ascending = 2,
    node_sort_group = 4,
    node_file_error = 8,
    node_file_input = 16,
    node_file_overwrite = 32,
    node_file_append = 64,
    node_var_argument = 128,  // an argument bound to a var parameter
    node_inplace = 2,         // assign: the value is the target plus something
    node_prepend = 4,         // assign: the value is something plus the target
    node_dynamic_name = 8,    // assign_attr: c is the name expression
    node_attribute_update = 2, // assign_attr: the value is the same attribute of the same variable, op any operand
    // add, sub, mul (node_local_integer), lt ... ne (node_local_integer_test):
    // `a` is a local and `b` a constant integer; the local's slot is kept in
    // `slot` and the integer in `u.imm`, so that the quick ways read neither
    // operand node. (No other expression node has these bits: they are file
    // statements' flags.)
    node_local_integer = 32,
    node_local_integer_test = 64,
    // add, sub, mul: both operands are calls of KEX functions (call_kex).
    node_two_calls = 16,
};

// What an attribute access site keeps for one kind of access (reading or
// assigning), for the object type it met last: whether the type's own
// getter (setter) answers first, with no shortcut in front that could lead
// elsewhere, and which declaration that is; or whether no type declares
// the name, so that only the element's dynamic attributes can answer.
// Valid while the registry generation is the one kept.
//
// Or, for a type whose one shortcut that may lead to the name tells per
// object the type it would lead to (and nothing else of the type answers),
// `dynamic_unless_via`: the element's dynamic attributes answer unless the
// type the shortcut `via` tells declares the name; `via_clear` is the last
// such type seen that declares nothing of it.
enum class Kex_site_kind : uint8_t { general, declared, dynamic, dynamic_unless_via };
struct Kex_attr_site {
    const void* type = nullptr;
    // declared: the attribute; dynamic: the element's attribute found last
    // (the value cell of its entry), valid while the dynamic attributes'
    // serial is `serial`.
    const void* decl = nullptr;
    // declared, reading: the method of the name, which comes after the
    // getter; dynamic: the element of `decl`.
    const void* other = nullptr;
    unsigned generation = 0;
    unsigned serial = 0;
    uint32_t suffix = 0;   // where in the name the part a '*' matched starts
    uint32_t slot = 0;     // dynamic: where the name was in the list it was found in last
    Kex_site_kind kind = Kex_site_kind::general;
    // dynamic_unless_via, with a shortcut that keeps a serial of its told
    // types: the element last told a type that declares nothing of the
    // name, and the shortcut's serial then.
    uint64_t told_serial = 0;
    const void* via = nullptr;
    const void* via_clear = nullptr;
    const void* told_element = nullptr;
};

// What the attribute lookup keeps for the attribute sites of one name in a
// unit (kex_attrib.cpp): the kept copy of the name in `kept`, with the serial
// of the kept names it belongs to, and the sites' answers.
struct Kex_attr_cache {
    const char* name = nullptr;
    const void* kept = nullptr;
    unsigned kept_serial = 0;
    Kex_attr_site get;
    Kex_attr_site set;
};

// A name looked up at run time, with what the lookup found.
struct Kex_name_ref {
    const char* name = nullptr;
    Kex_symbol_rec* cache = nullptr;        // unresolved: a global found at run time
    const kex_func_rec* entry = nullptr;    // call_name: the built-in once found
    Kex_symbol_rec self;                    // and its own cell, which it is called with
    const Kex_arguments_scope* arguments = nullptr;  // and the scope around its arguments, if any
};

// One node: 48 bytes. Each operation uses one member of the union `u`, the
// one listed with the operation; a node never reads another member.
struct Kex_node {
    Op op;
    uint8_t flags = 0;
    uint8_t format = 0;       // substitute: the format letter
    uint8_t src = 0;          // the source text of the unit
    int16_t level = 0;        // outer: scope levels; call_kex: static hops
    int16_t slot = 0;         // local, outer, node_local_integer(_test): the slot; calls: the number of arguments
    uint32_t pos = 0;         // offset of the statement or operand in the source (its line: Kex_source::line_of)
    uint32_t shared = 0;      // a node packed statements share: its index in the unit's shared_nodes, plus 1
    Kex_node* a = nullptr;
    Kex_node* b = nullptr;
    Kex_node* next = nullptr;
    union {
        Kex_node* c;                // if_, query, for_, switch_, subst, try_, assign_attr (dynamic)
        Kex_symbol_rec* cell;       // konst, global, output
        Kex_function* function;     // proc_value, call_kex
        Kex_name_ref* ref;          // unresolved, call_name
        Kex_attr_cache* attr_cache; // attr, assign_attr
        const char* name;           // call_method
        const Kex_block* block;     // block
        int32_t imm;                // add, sub, mul, lt ... ne with node_local_integer(_test)
    } u{};
};

static_assert(sizeof(Kex_node) <= 48, "nodes are the bulk of a compiled program");

// The name a node refers to, or none.
inline const char* kex_node_name(const Kex_node* n)
{
    switch (n->op) {
    case Op::unresolved:
    case Op::call_name: return n->u.ref->name;
    case Op::attr: return n->u.attr_cache->name;
    case Op::call_method: return n->u.name;
    case Op::assign_attr: return n->flags & node_dynamic_name ? nullptr : n->u.attr_cache->name;
    default: return nullptr;
    }
}

enum class Decl_kind : uint8_t { param, local, function };

struct Kex_decl {
    Decl_kind kind;
    int slot = 0;
    Kex_function* function = nullptr;
};

// A function, or the root of a program or expression. Frame slot 0 is the
// result, the parameters follow, then the locals.
struct Kex_function {
    const char* name = "";
    Kex_function* parent = nullptr;
    Kex_unit* unit = nullptr;
    int depth = 0;                 // 0 for a program's root
    bool is_root = false;          // a program's or an evaluated text's root
    Kex_node* body = nullptr;
    bool has_body = false;
    int frame_size = 1;
    int param_count = 0;
    std::vector<bool> var_params;
    bool has_var_params = false;   // any of var_params
    std::unordered_map<std::string_view, Kex_decl> decls;
    uint32_t pos = 0;
    uint8_t src = 0;
};

// A source text of a unit: a program file, an included file or a text.
struct Kex_source {
    Kex_source(std::string source_name, std::string source_text)
        : name(std::move(source_name)), text(std::move(source_text))
    {
    }
    std::string name; // "_memory_" for a text held in memory
    // A file's text is put aside once its unit is parsed (a long journal
    // would keep it for nothing) and read again only if it is asked for.
    mutable std::string text;
    // The line of an offset (from 1), for statements that keep only their
    // offset; the starts of the lines are found on the first question.
    uint32_t line_of(uint32_t pos) const;
    mutable std::vector<uint32_t> line_starts;
    // Frees the text, keeping its line starts, its length and a digest.
    void set_aside();
    // The line ends in a text, found by memchr (a journal's text is
    // megabytes; a count by the character is several times slower).
    static std::size_t count_newlines(std::string_view text);
    // The text, read back when it was put aside; empty when the file no
    // longer holds the text that was parsed.
    const std::string& full_text() const;
    bool aside = false;
    // Set once a read-back found another text: the file is not read again
    // at every later question.
    mutable bool replaced = false;
    std::size_t length = 0;
    std::size_t digest = 0;
};

// A run of statements stored compactly, each a few words (kex_packed.h),
// in one statement node of the list.
struct Kex_block {
    const Kex_unit* unit = nullptr;
    const uint32_t* words = nullptr;
    uint32_t size = 0;  // words
    uint32_t count = 0; // statements
};

// The public face of a precompiled expression is its unit.
class Kex_expression {
public:
    virtual ~Kex_expression() = default;
};

// A compiled text and everything its tree points at.
struct Kex_unit : Kex_expression, std::enable_shared_from_this<Kex_unit> {
    Kex_program_data* program = nullptr; // whose globals its names reach
    Kex_pile<Kex_node> nodes;
    Kex_pile<Kex_symbol_rec> cells;
    std::deque<std::string> names;
    std::deque<Kex_function> functions;
    std::deque<Kex_source> sources;  // stable: lexers keep views into them
    std::deque<Kex_attr_cache> attr_caches;
    std::unordered_map<const char*, Kex_attr_cache*> attr_cache_of; // by interned name
    Kex_pile<Kex_name_ref> name_refs;
    std::unordered_set<std::string_view> interned; // views into names
    // What packed statements refer to by index: operand nodes that serve
    // every statement reading the same variable or constant, the names
    // they call, and their words.
    std::vector<const Kex_node*> shared_nodes;
    std::vector<Kex_name_ref*> called_names;
    std::vector<Kex_symbol_rec*> global_cells; // the tables' cells never move
    std::deque<Kex_block> blocks;
    std::vector<std::unique_ptr<uint32_t[]>> word_chunks;
    std::size_t chunk_size = 0; // words of the last chunk
    std::size_t chunk_free = 0; // of which not yet given out
    Kex_function* root = nullptr;
    Kex_node* body = nullptr;        // statements, or the expression
    uint32_t direct_statements = 0;  // of them, read by the journal lines' reader
    bool is_expression = false;

    Kex_node* node(Op op, uint32_t pos, uint8_t src)
    {
        Kex_node& n = nodes.emplace_back();
        n.op = op;
        n.pos = pos;
        n.src = src;
        return &n;
    }
    // One copy of each name.
    const char* intern(std::string_view text)
    {
        auto it = interned.find(text);
        if (it != interned.end())
            return it->data();
        const std::string& name = names.emplace_back(text);
        interned.insert(name);
        return name.c_str();
    }
    Kex_symbol_rec* cell() { return &cells.emplace_back(); }
    // Room for n words of packed statements, for the unit's life.
    uint32_t* words(std::size_t n)
    {
        constexpr std::size_t chunk = std::size_t(1) << 16;
        if (n > chunk_free) {
            chunk_size = n > chunk ? n : chunk;
            word_chunks.push_back(std::make_unique_for_overwrite<uint32_t[]>(chunk_size));
            chunk_free = chunk_size;
        }
        uint32_t* at = word_chunks.back().get() + (chunk_size - chunk_free);
        chunk_free -= n;
        return at;
    }
    // The attribute sites of one (interned) name share their cache.
    Kex_attr_cache* attr_cache(const char* name)
    {
        Kex_attr_cache*& cache = attr_cache_of[name];
        if (!cache) {
            cache = &attr_caches.emplace_back();
            cache->name = name;
        }
        return cache;
    }
};

