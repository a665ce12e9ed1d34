#pragma once

// The parser's class, shared by its two halves: sources and statements
// (kex_parser.cpp), and expressions, names and calls
// (kex_parse_expressions.cpp). Private to the interpreter.

#include "lexing/kex_lexer.h"
#include "parsing/kex_parser.h"
#include "evaluation/kex_run.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kex_parsing {

inline constexpr int max_nesting = 200;
inline constexpr int max_sources = 100;
inline constexpr int max_sort_keys = 20;
inline constexpr int max_qualifiers = 11;
// Only this many characters of a variable's or function's name count.
inline constexpr std::size_t max_name_length = 32;

// The name of a variable, function or parameter as it is kept: names that
// agree in their first max_name_length characters are one name.
inline void clip_name(Kex_token& t)
{
    if (t.is(Tok::name) && t.text.size() > max_name_length)
        t.text.resize(max_name_length);
}

// Thrown when constructs nest deeper than max_nesting; ends the parse.
struct Too_deep {};

class Parser {
public:
    Parser(Kex_unit& unit, Kex_program_data& program, const Kex_parse_options& options)
        : unit_(unit), program_(program), options_(options)
    {
    }
    int parse(int src, Kex_function* root);

private:
    // ---- Errors ------------------------------------------------------------
    void error_at(const char* message, uint32_t pos, bool force = false);
    void error(const char* message) { error_at(message, lex_->peek().pos); }

    // The lines around an error, the last non-blank character before the
    // error shown as '@'.
    static void print_context(const std::string& text, uint32_t pos);

    struct Depth {
        explicit Depth(Parser& p) : parser(p)
        {
            // Nesting is limited by count and by the machine stack left.
            if (++parser.depth_ > max_nesting
                || static_cast<const char*>(__builtin_frame_address(0)) <= parser.stack_floor_) {
                parser.too_deep_at_ = parser.lex_ ? parser.lex_->peek().pos : 0;
                throw Too_deep();
            }
        }
        ~Depth() { --parser.depth_; }
        Parser& parser;
    };

    // ---- Sources -----------------------------------------------------------
    Kex_node* parse_source(int src);
    void size_tables(std::string_view text);

    Kex_node* parse_text_expression(int src);

    // ---- Statement lists ---------------------------------------------------
    void statement_list(Kex_node**& tail);

    static void append(Kex_node**& tail, Kex_node* n);
    // Takes the keyword `word` when it comes next; otherwise reports message.
    bool expect_name(const char* word, const char* message);
    bool expect_end(const char* message) { return expect_name("end", message); }
    bool qualifier_name(const char*& attr, Kex_node*& dyn);

    Kex_node* node(Op op, uint32_t pos) { return unit_.node(op, pos, static_cast<uint8_t>(src_)); }

    // One statement, appended to the list; false after an error.
    bool statement(Kex_node**& tail);
    bool if_statement(Kex_node**& tail);

    bool while_statement(Kex_node**& tail);
    bool for_statement(Kex_node**& tail);

    bool switch_statement(Kex_node**& tail);
    bool try_statement(Kex_node**& tail);

    bool function_declaration();
    bool include_statement(Kex_node**& tail);

    bool file_statement(Kex_node**& tail);
    bool substitute(Kex_node**& tail);

    // An assignment or a call.
    bool simple_statement(Kex_node**& tail);
    // The value of an assignment that begins with a call by name (null
    // after an error); `taken` false, and nothing read, for any other.
    Kex_node* call_value(bool& taken);

    // ---- Packed statements (kex_parse_packed.cpp) --------------------------
    // A call by name, with or without a variable target, or a variable given
    // a constant or a variable, stored packed in the block at the tail
    // (a new block when the tail has none); the nodes the statement no
    // longer needs are given back. False, and nothing changed, for any other
    // statement.
    bool pack_call(Kex_node**& tail, Kex_node* call, Kex_node* target, uint32_t pos);
    bool pack_value(Kex_node**& tail, Kex_node* value, Kex_node* target, uint32_t pos);
    static bool packable_target(const Kex_node* target);
    // The operand words of a node; the node is kept as it is, shared, or
    // (when it is a plain operand or constant) marked to be given back.
    void pack_operand(Kex_node* n, std::vector<uint32_t>& words);
    uint32_t shared_index(Kex_node* n);
    bool pack_global(Kex_node* n, std::vector<uint32_t>& words);
    bool pack_global_cell(Kex_symbol_rec* cell, std::vector<uint32_t>& words);
    // Gives back the nodes, cells and names marked, from the ends of the
    // unit's lists.
    void give_back();
    void append_packed(Kex_node**& tail, uint32_t pos);
    void close_block();
    // An if's branch while it is read: the block of its packed statements,
    // taken off the parser's open block.
    struct Branch {
        Kex_block* block = nullptr;
        Kex_node* node = nullptr;
        std::vector<uint32_t> words;
        bool packed = false; // empty, or one block of packed statements
    };
    struct Open_block {
        Kex_block* block = nullptr;
        Kex_node* node = nullptr;
        std::vector<uint32_t> words;
    };
    Open_block suspend_block();
    void resume_block(Open_block& kept);
    Branch take_branch(Kex_node* list);
    void settle_branch(Branch& branch);
    // The if of `condition` and its two packed branches into the block at
    // the tail.
    void pack_if(Kex_node**& tail, Kex_node* condition, Branch& taken, Branch& other, uint32_t pos);
    static bool same_variable(const Kex_node* a, const Kex_node* b);

    // ---- Journal lines read directly (kex_parse_direct.cpp) ----------------
    // `v = name (arguments)` and `name (arguments)` with constants, groups
    // of them and known globals as arguments, read from the text straight
    // into the block's words; false, with nothing changed, for any other
    // statement, which the general way reads.
    bool direct_statement(Kex_node**& tail);
    bool direct_allowed() const;
    struct Direct_item {
        enum class Kind : uint8_t { name, integer, real, string, group, kept };
        Kind kind = Kind::name;
        bool negative = false;     // a number with a '-' before it, at `sign`
        uint32_t pos = 0;
        uint32_t sign = 0;
        uint32_t count = 0;        // group: its items, which follow it
        int32_t integer = 0;
        double real = 0;
        uint32_t at = 0;           // name: in the text; string: in direct_texts_
        uint32_t length = 0;
        Kex_symbol_rec* cell = nullptr; // name: the global
        uint32_t global = 0;            // name: its index in the unit's global_cells plus one (0: none yet)
        uint32_t slot = 0;              // name: its place in direct_names_
        bool in_text = false;           // string: the bytes stand in the text at `at` as they are
        Kex_node* node = nullptr;       // kept: the tree of the same group met before
        uint32_t end = 0;               // group of constants, as an argument: where its text ends
    };
    // The trees of groups of constants given as arguments lately, by their
    // text: a journal's lines give the same group again and again, and such
    // a tree is only read (its places are not: errors name the statement).
    struct Direct_group {
        std::string text;
        Kex_node* node = nullptr;
    };
    // The globals the lines named lately, by a hash of the name taken as it
    // is read: a journal's line names the variables of a few lines before
    // and a few it names on every line. A global's cell and its index stay
    // for the parse.
    struct Direct_name {
        std::array<char, max_name_length> text{};
        uint8_t length = 0;
        Kex_symbol_rec* cell = nullptr;
        uint32_t global = 0; // as in Direct_item
    };
    static constexpr std::size_t direct_name_slots = 256;
    std::array<Direct_name, direct_name_slots> direct_names_;
    uint32_t direct_global(Kex_symbol_rec* cell, uint32_t global, uint32_t slot, std::string_view name,
                           std::vector<uint32_t>& words);
    static constexpr std::size_t direct_group_slots = 4;
    std::array<Direct_group, direct_group_slots> direct_groups_;
    std::size_t direct_group_next_ = 0;
    struct Direct_called {
        std::string name;
        uint32_t index = 0;
    };
    bool direct_item(std::size_t& p, int nesting);
    bool direct_items(std::size_t& p, char close, int nesting, uint32_t& count);
    Kex_node* direct_tree(std::size_t& i);
    void direct_operand(std::size_t& i, std::vector<uint32_t>& words);
    uint32_t direct_called_index(std::string_view name);
    std::vector<Direct_item> direct_items_;
    std::string direct_texts_;
    static constexpr std::size_t direct_called_slots = 16;
    std::array<Direct_called, direct_called_slots> direct_called_;

    // ---- Names -------------------------------------------------------------

    struct Found {
        Kex_decl* decl = nullptr;
        int hops = 0;
    };
    Found lookup(std::string_view name);

    void declare_local(const std::string& name);
    Kex_node* slot_reference(const Found& f, uint32_t pos);

    // The value of a name in an expression.
    Kex_node* variable_reference(const std::string& name, uint32_t pos, bool for_value);
    Kex_node* assignment_target(const std::string& name, uint32_t pos);

    Kex_node* qualify(Kex_node* object, const char* attr, Kex_node* dyn, uint32_t pos);

    // ---- Calls -------------------------------------------------------------

    // Arguments after '('; false when the list is broken.
    bool arguments(Kex_node*& first, int& count);
    // An argument or group item (ended by `end` or a comma) that is one
    // constant or variable, or null (nothing taken).
    Kex_node* lone_operand(Tok end);
    Kex_node* plain_call(const std::string& name, uint32_t pos);
    // The count a call node keeps: more than the interpreter takes is
    // refused when the call runs.
    static int16_t argument_count(int count)
    {
        return static_cast<int16_t>(count < kex_max_argument_nodes ? count : kex_max_argument_nodes);
    }

    Kex_node* qualified_call(Kex_node* object, const char* attr, Kex_node* dyn, uint32_t pos);

    // ---- Expressions -------------------------------------------------------

    static uint8_t calls_of(const Kex_node* n) { return n ? (n->flags & node_has_call) : 0; }
    Kex_node* binary(Op op, uint32_t pos, Kex_node* a, Kex_node* b);
    // A variable just read as an operand, replaced by the one node that
    // serves every such read of that variable.
    Kex_node* shared_operand(Kex_node* n);

    Kex_node* query();
    Kex_node* sort_key();

    Kex_node* expression();
    Kex_node* and_term();

    Kex_node* comparison();
    Kex_node* sum();

    Kex_node* term();
    Kex_node* constant(uint32_t pos);
    Kex_node* string_constant(const std::string& text, uint32_t pos);

    Kex_node* factor();
    static bool is_reserved(std::string_view w);

    // After the '.' of the current element: a first qualifier without its
    // dot (a name or a bracketed expression), then the usual qualifiers.
    Kex_node* qualifier_chain(Kex_node* current, uint32_t pos);

    // ".name", ".[expr]" qualifiers, and a call of the last one.
    Kex_node* qualifiers(Kex_node* object, uint32_t pos);
    Kex_node* group_constructor();

    Kex_unit& unit_;
    Kex_program_data& program_;
    Kex_parse_options options_;
    Kex_function* scope_ = nullptr;
    Kex_lexer* lex_ = nullptr;
    int src_ = 0;
    int status_ = 0;
    int depth_ = 0;
    // Loop bodies and function bodies being parsed: statements there run
    // many times, and the tree's quick ways run arithmetic faster than
    // packed words do, so only straight-line arithmetic is packed.
    int repeated_ = 0;
    struct Repeated {
        explicit Repeated(Parser& p) : parser(p) { ++parser.repeated_; }
        ~Repeated() { --parser.repeated_; }
        Parser& parser;
    };
    bool reported_in_statement_ = false;
    bool quiet_ = false;
    uint32_t too_deep_at_ = 0;
    // A call already read, which the next factor() gives (call_value).
    Kex_node* pending_primary_ = nullptr;
    const char* stack_floor_ = kex_machine_stack_floor();
    struct Operand_key_hash {
        std::size_t operator()(const std::pair<int, uintptr_t>& k) const noexcept
        {
            return std::hash<uintptr_t>{}(k.second * 0x9E3779B97F4A7C15ull ^ static_cast<uintptr_t>(k.first));
        }
    };
    std::unordered_map<std::pair<int, uintptr_t>, Kex_node*, Operand_key_hash> shared_operands_;
    // The entry of a global target a statement took back out, kept for the
    // next: a journal's line makes one and gives it back.
    decltype(shared_operands_)::node_type spare_operand_;
    static std::pair<int, uintptr_t> global_key(const Kex_node* global)
    {
        return {static_cast<int>(Op::global), reinterpret_cast<uintptr_t>(global->u.cell)};
    }
    // Packing.
    std::vector<uint32_t> statement_words_;
    std::vector<uint32_t> block_words_;
    Kex_block* open_block_ = nullptr;
    Kex_node* open_block_node_ = nullptr;
    std::unordered_map<std::string, Kex_node*> shared_strings_;
    std::unordered_map<const char*, uint32_t> called_index_;
    // The numbers of the globals packed in the unit's global_cells, plus
    // one (0: none yet), by their entries in the program's table from the
    // first one packed: a journal's globals are neighbours there. Those
    // outside that window are kept by their cells.
    std::vector<uint32_t> global_numbers_;
    uint32_t global_numbers_base_ = 0;
    std::unordered_map<const Kex_symbol_rec*, uint32_t> other_global_numbers_;
    uint32_t& global_number(const Kex_symbol_rec* cell);
    // The globals the statements named lately, by a hash of the name, and
    // the one packed last with its index: a journal's line reads the
    // variables a few lines before made and a few it names on every line,
    // and the table keeps a name's cell for its life.
    struct Seen_global {
        std::string name;
        Kex_symbol_rec* cell = nullptr;
    };
    static constexpr std::size_t seen_globals = 64;
    std::array<Seen_global, seen_globals> seen_globals_;
    static std::size_t seen_slot(std::string_view name) noexcept;
    Kex_symbol_rec* seen_global(std::string_view name) const;
    const Kex_symbol_rec* packed_global_ = nullptr;
    uint32_t packed_global_index_ = 0;
    // The index of globals packed lately, by their cells' addresses (the
    // table's entries lie side by side, 32 bytes apart): a journal's line packs a few
    // globals on every line, far apart in the table, whose search by
    // entry walks its chunks. A global's index stays for the parse.
    struct Packed_recently {
        const Kex_symbol_rec* cell = nullptr;
        uint32_t index = 0;
    };
    static constexpr std::size_t packed_recently = 64;
    std::array<Packed_recently, packed_recently> packed_recently_{};
    Kex_symbol_rec* find_global(std::string_view name);
    void note_global(std::string_view name, Kex_symbol_rec* cell);
    Kex_node* fresh_target_ = nullptr; // the statement's target, shared first by it
    bool kept_tree_ = false;           // an operand of the statement keeps its tree
    std::vector<const void*> given_back_;
};

} // namespace kex_parsing
