#include "parsing/kex_parser_impl.h"
#include "evaluation/kex_packed.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Packing statements (evaluation/kex_packed.h). A statement is parsed into
// nodes as any other; when it has one of the packed forms its words go into
// the block at the tail of its list, and the nodes it made are given back
// from the ends of the unit's lists: most of them were made last. Globals
// are named by their cells; other variables and constants that other
// statements read too are shared nodes.

using namespace kex_packed;

namespace {

// A block holds at most this many statements: its words are gathered in the
// parser and copied into the unit once, when it closes.
constexpr uint32_t most_block_statements = 4096;

} // namespace

namespace kex_parsing {

bool Parser::packable_target(const Kex_node* target)
{
    return target->op == Op::local || target->op == Op::global || target->op == Op::outer;
}

uint32_t Parser::shared_index(Kex_node* n)
{
    uintptr_t what = 0;
    switch (n->op) {
    case Op::global: what = reinterpret_cast<uintptr_t>(n->u.cell); break;
    case Op::local: what = static_cast<uint16_t>(n->slot); break;
    case Op::outer: what = (uintptr_t(static_cast<uint16_t>(n->level)) << 16) | static_cast<uint16_t>(n->slot); break;
    case Op::unresolved: what = reinterpret_cast<uintptr_t>(n->u.ref->name); break;
    default: break;
    }
    Kex_node* kept = n;
    if (n->op == Op::konst) {
        // Strings, by their text.
        const Kex_symbol_rec* cell = n->u.cell;
        auto [it, fresh] = shared_strings_.try_emplace(
            std::string(cell->get_string_value(), static_cast<std::size_t>(cell->get_string_length())), n);
        kept = it->second;
    } else {
        // The same nodes serve the operands of operations (shared_operand).
        auto [it, fresh] = shared_operands_.try_emplace({static_cast<int>(n->op), what}, n);
        kept = it->second;
    }
    if (kept != n) {
        given_back_.push_back(n);
        if (n->op == Op::konst)
            given_back_.push_back(n->u.cell);
        else if (n->op == Op::unresolved)
            given_back_.push_back(n->u.ref);
    } else {
        n->next = nullptr;
    }
    if (!kept->shared) {
        unit_.shared_nodes.push_back(kept);
        kept->shared = static_cast<uint32_t>(unit_.shared_nodes.size());
    }
    return kept->shared - 1;
}

uint32_t& Parser::global_number(const Kex_symbol_rec* cell)
{
    const uint32_t entry = program_.globals.index_of(cell);
    if (entry != Kex_global_table::no_entry) {
        if (global_numbers_.empty())
            global_numbers_base_ = entry;
        if (entry >= global_numbers_base_) {
            const std::size_t at = entry - global_numbers_base_;
            // The window grows with the globals packed, not with the table:
            // a late global of a large table does not size it to the table.
            if (at >= global_numbers_.size() && at < 4096 + 16 * unit_.global_cells.size())
                global_numbers_.resize(at + 1, 0);
            if (at < global_numbers_.size()) {
                uint32_t& number = global_numbers_[at];
                // One numbered before the window reached it keeps its number.
                if (number == 0 && !other_global_numbers_.empty()) {
                    const auto found = other_global_numbers_.find(cell);
                    if (found != other_global_numbers_.end())
                        number = found->second;
                }
                return number;
            }
        }
    }
    return other_global_numbers_[cell];
}

bool Parser::pack_global_cell(Kex_symbol_rec* cell, std::vector<uint32_t>& words)
{
    if (cell != packed_global_) {
        Packed_recently& recent = packed_recently_[(reinterpret_cast<uintptr_t>(cell) / 32) % packed_recently];
        if (recent.cell == cell) {
            packed_global_index_ = recent.index;
        } else {
            uint32_t& number = global_number(cell);
            if (number == 0) {
                if (unit_.global_cells.size() >= value_mask)
                    return false;
                unit_.global_cells.push_back(cell);
                number = static_cast<uint32_t>(unit_.global_cells.size());
            }
            packed_global_index_ = number - 1;
            recent = Packed_recently{cell, packed_global_index_};
        }
        packed_global_ = cell;
    }
    words.push_back(global_cell | packed_global_index_);
    return true;
}

bool Parser::pack_global(Kex_node* n, std::vector<uint32_t>& words)
{
    if (n->op != Op::global || n->flags != 0 || !pack_global_cell(n->u.cell, words))
        return false;
    // The node goes unless other statements or operations share it.
    const auto held = shared_operands_.find(global_key(n));
    if (!n->shared && (held == shared_operands_.end() || held->second != n))
        given_back_.push_back(n);
    return true;
}

namespace {

bool variable(const Kex_node* n)
{
    return (n->op == Op::global || n->op == Op::local || n->op == Op::outer) && n->flags == 0;
}

// A constant kept in words, or a string constant shared; not a boolean nor
// a text the parser made ("nl").
bool packable_constant(const Kex_node* n)
{
    if (n->op != Op::konst)
        return false;
    const Kex_symbol_rec* cell = n->u.cell;
    return cell->type() == symbol_real || (cell->type() == symbol_integer && small_integer(cell->get_integer_value()))
           || (cell->type() == symbol_string && !(cell->flags() & Kex_symbol_rec::flag_static_text));
}

// A sum, difference or product of variables, constants and such sums,
// differences and products.
bool packable_arithmetic(const Kex_node* n, int depth)
{
    if (depth >= most_arithmetic_depth || n->flags != 0
        || std::find(std::begin(arithmetic_ops), std::end(arithmetic_ops), n->op) == std::end(arithmetic_ops))
        return false;
    for (const Kex_node* o : {n->a, n->b})
        if (!variable(o) && !packable_constant(o) && !packable_arithmetic(o, depth + 1))
            return false;
    return true;
}

} // namespace

void Parser::pack_operand(Kex_node* n, std::vector<uint32_t>& words)
{
    if (n->op == Op::konst && packable_constant(n)) {
        const Kex_symbol_rec* cell = n->u.cell;
        const auto length = static_cast<uint32_t>(cell->get_string_length());
        if (cell->type() == symbol_string && (repeated_ > 0 || length > most_text_bytes)) {
            // Read many times: one shared cell, copied without its text.
            words.push_back(shared | shared_index(n));
            return;
        }
        if (cell->type() == symbol_string) {
            const std::size_t at = words.size();
            words.push_back(text | length);
            words.resize(at + 1 + text_words(length), 0);
            std::memcpy(words.data() + at + 1, cell->get_string_value(), length);
            given_back_.push_back(n);
            given_back_.push_back(cell);
            return;
        }
        given_back_.push_back(n);
        given_back_.push_back(cell);
        if (cell->type() == symbol_integer) {
            words.push_back(pack_integer(cell->get_integer_value()));
            return;
        }
        const double value = cell->get_real_value();
        uint32_t word;
        if (pack_decimal(value, word)) {
            words.push_back(word);
            return;
        }
        words.push_back(real);
        words.resize(words.size() + 2);
        put_bits(words.data() + words.size() - 2, &value);
        return;
    }
    if (pack_global(n, words))
        return;
    if (variable(n) || (n->op == Op::unresolved && n->flags == node_has_call)) {
        words.push_back(shared | shared_index(n));
        return;
    }
    // A sum, difference or product of variables, constants and such; in a
    // loop or function body only of two variables or constants (deeper
    // ones run faster as trees there).
    const auto op = std::find(std::begin(arithmetic_ops), std::end(arithmetic_ops), n->op);
    if (packable_arithmetic(n, repeated_ == 0 ? 0 : most_arithmetic_depth - 1)) {
        words.push_back(arithmetic | static_cast<uint32_t>(op - std::begin(arithmetic_ops)));
        given_back_.push_back(n);
        Kex_node* a = n->a;
        Kex_node* b = n->b;
        pack_operand(a, words);
        pack_operand(b, words);
        return;
    }
    // Anything else keeps its tree.
    kept_tree_ = true;
    n->next = nullptr;
    words.push_back(kex_packed::node);
    words.resize(words.size() + 2);
    put_bits(words.data() + words.size() - 2, &n);
}

void Parser::give_back()
{
    // A statement marks a handful: each one found is struck off, so the
    // searches shorten and the lists past the last one are not looked at.
    auto take_mark = [this](const void* p) {
        const auto at = std::find(given_back_.begin(), given_back_.end(), p);
        if (at == given_back_.end())
            return false;
        *at = given_back_.back();
        given_back_.pop_back();
        return true;
    };
    while (!given_back_.empty() && !unit_.nodes.empty() && take_mark(&unit_.nodes.back()))
        unit_.nodes.pop_back();
    while (!given_back_.empty() && !unit_.cells.empty() && take_mark(&unit_.cells.back()))
        unit_.cells.pop_back();
    while (!given_back_.empty() && !unit_.name_refs.empty() && take_mark(&unit_.name_refs.back()))
        unit_.name_refs.pop_back();
    given_back_.clear();
}

bool Parser::pack_call(Kex_node**& tail, Kex_node* call, Kex_node* target, uint32_t pos)
{
    if (call->op != Op::call_name || call->slot < 0 || static_cast<uint32_t>(call->slot) > most_operands
        || (target && !packable_target(target)))
        return false;
    std::vector<uint32_t>& words = statement_words_;
    words.clear();
    given_back_.clear();
    // The name's first call keeps its record for all.
    Kex_name_ref* ref = call->u.ref;
    auto called = called_index_.find(ref->name);
    if (called == called_index_.end()) {
        if (unit_.called_names.size() >= most_names)
            return false;
        called = called_index_.emplace(ref->name, static_cast<uint32_t>(unit_.called_names.size())).first;
        unit_.called_names.push_back(ref);
    } else {
        given_back_.push_back(ref);
    }
    words.push_back(head(target ? assign_call : Kind::call, static_cast<uint32_t>(call->slot), called->second));
    words.push_back(pos);
    const bool global_target = target && pack_global(target, words);
    if (target && !global_target)
        words.push_back(shared_index(target));
    kept_tree_ = false;
    for (Kex_node* a = call->a; a;) {
        Kex_node* next = a->next;
        pack_operand(a, words);
        a = next;
    }
    // A global first named by this statement as its target: no tree of it
    // shares its node, and later statements reach the cell as this one does.
    if (global_target && target == fresh_target_ && !kept_tree_ && !target->shared) {
        if (auto entry = shared_operands_.extract(global_key(target)))
            spare_operand_ = std::move(entry);
        given_back_.push_back(target);
    }
    fresh_target_ = nullptr;
    given_back_.push_back(call);
    give_back();
    append_packed(tail, pos);
    return true;
}

bool Parser::pack_value(Kex_node**& tail, Kex_node* value, Kex_node* target, uint32_t pos)
{
    fresh_target_ = nullptr; // the target stays a shared node
    if (!packable_target(target))
        return false;
    const bool plain = ((value->op == Op::global || value->op == Op::local || value->op == Op::outer)
                        && value->flags == 0)
                       || (value->op == Op::unresolved && value->flags == node_has_call);
    const Kex_symbol_rec* cell = value->op == Op::konst ? value->u.cell : nullptr;
    const bool constant = cell
                          && (cell->type() == symbol_integer || cell->type() == symbol_real
                              || (cell->type() == symbol_string && !(cell->flags() & Kex_symbol_rec::flag_static_text)));
    // x = a + x puts a in front of a group x where it is: the tree does that.
    const bool arithmetic_value = repeated_ == 0 && packable_arithmetic(value, 0)
                                  && !(value->op == Op::add && same_variable(value->b, target));
    if (!plain && !constant && !arithmetic_value)
        return false;
    // x = x + a + ...: the target may be extended where it is.
    const Kex_node* leftmost = value;
    while (leftmost->op == Op::add)
        leftmost = leftmost->a;
    const Kind kind = arithmetic_value && value->op == Op::add && same_variable(leftmost, target) ? assign_extend
                                                                                                 : assign_value;
    std::vector<uint32_t>& words = statement_words_;
    words.clear();
    given_back_.clear();
    const uint32_t index = shared_index(target);
    if (index >= most_names) {
        given_back_.clear();
        return false;
    }
    words.push_back(head(kind, 1, index));
    words.push_back(pos);
    pack_operand(value, words);
    give_back();
    append_packed(tail, pos);
    return true;
}

void Parser::append_packed(Kex_node**& tail, uint32_t pos)
{
    if (!open_block_ || tail != &open_block_node_->next || open_block_node_->src != static_cast<uint8_t>(src_)
        || open_block_->count >= most_block_statements) {
        close_block();
        Kex_node* b = node(Op::block, pos);
        Kex_block& block = unit_.blocks.emplace_back();
        block.unit = &unit_;
        b->u.block = &block;
        append(tail, b);
        open_block_ = &block;
        open_block_node_ = b;
    }
    block_words_.insert(block_words_.end(), statement_words_.begin(), statement_words_.end());
    ++open_block_->count;
}

void Parser::close_block()
{
    if (!open_block_)
        return;
    uint32_t* words = unit_.words(block_words_.size());
    std::copy(block_words_.begin(), block_words_.end(), words);
    open_block_->words = words;
    open_block_->size = static_cast<uint32_t>(block_words_.size());
    block_words_.clear();
    open_block_ = nullptr;
    open_block_node_ = nullptr;
}

// The branches of an if are read with the block at the if's own tail put
// aside: when both turn out packed, the if joins that block as one
// statement and the branches' blocks and nodes are given back.
Parser::Open_block Parser::suspend_block()
{
    Open_block kept{open_block_, open_block_node_, std::move(block_words_)};
    block_words_.clear();
    open_block_ = nullptr;
    open_block_node_ = nullptr;
    return kept;
}

void Parser::resume_block(Open_block& kept)
{
    close_block();
    open_block_ = kept.block;
    open_block_node_ = kept.node;
    block_words_ = std::move(kept.words);
}

Parser::Branch Parser::take_branch(Kex_node* list)
{
    Branch branch;
    if (!list) {
        branch.packed = true;
        return branch;
    }
    if (open_block_ && list == open_block_node_ && !list->next && open_block_node_->src == static_cast<uint8_t>(src_)) {
        branch.block = open_block_;
        branch.node = open_block_node_;
        branch.words = std::move(block_words_);
        branch.packed = true;
        block_words_.clear();
        open_block_ = nullptr;
        open_block_node_ = nullptr;
        return branch;
    }
    close_block();
    return branch;
}

void Parser::settle_branch(Branch& branch)
{
    if (!branch.block)
        return;
    close_block();
    open_block_ = branch.block;
    open_block_node_ = branch.node;
    block_words_ = std::move(branch.words);
    close_block();
    branch.block = nullptr;
}

void Parser::pack_if(Kex_node**& tail, Kex_node* condition, Branch& taken, Branch& other, uint32_t pos)
{
    std::vector<uint32_t>& words = statement_words_;
    words.clear();
    words.push_back(head(branch, 0, 0));
    words.push_back(pos);
    condition->next = nullptr;
    words.resize(words.size() + 2);
    put_bits(words.data() + words.size() - 2, &condition);
    words.push_back(static_cast<uint32_t>(taken.words.size()));
    words.insert(words.end(), taken.words.begin(), taken.words.end());
    words.push_back(static_cast<uint32_t>(other.words.size()));
    words.insert(words.end(), other.words.begin(), other.words.end());
    // The branches' blocks were made last, the else's after the if's own.
    given_back_.clear();
    for (Branch* b : {&other, &taken}) {
        if (!b->block)
            continue;
        given_back_.push_back(b->node);
        if (!unit_.blocks.empty() && &unit_.blocks.back() == b->block)
            unit_.blocks.pop_back();
        b->block = nullptr;
    }
    give_back();
    append_packed(tail, pos);
}

} // namespace kex_parsing
