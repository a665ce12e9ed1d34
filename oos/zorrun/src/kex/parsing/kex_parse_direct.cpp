#include "parsing/kex_parser_impl.h"
#include "evaluation/kex_packed.h"
#include "kex/kex_program.h"
#include "kex/psr.h"

#include <algorithm>
#include <cstring>

// Journal lines read straight from the text. A journal is almost all lines
// `e_N = action (arguments)` and `action (arguments)` whose arguments are
// numbers, texts, groups of those and variables made before. Such a line
// is read here in one pass, without tokens and without the nodes the
// general way makes and gives back, into the very words the general way
// packs it into (kex_parse_packed.cpp): the same globals made and found in
// the same order, the same called names, the same trees for the groups and
// signed numbers that stay trees. The reader takes a statement only where
// the general way would read it so; at any other character, word, name or
// depth it leaves the statement as it found it, and the general way reads
// it (and reports what is wrong with it).

using namespace kex_packed;

namespace {

bool direct_lines = true;

// Groups nested deeper than this go the general way.
constexpr int most_direct_nesting = 8;
// The machine stack the general way may take below the reader's frame
// for a statement the reader takes (its descent through the nesting
// allowed): far more than that.
constexpr uintptr_t stack_margin = 64 * 1024;

// Every word that the general way reads as a keyword somewhere: where the
// reader expects a name, one of these sends the statement that way.
bool is_keyword(std::string_view w)
{
    // All of them are two to nine small letters: a journal's variables
    // (e_N) are no keyword from their second character.
    if (w.size() < 2 || w[1] < 'a' || w[1] > 'z')
        return false;
    switch (w.size()) {
    case 2: return w == "if" || w == "nl" || w == "sp" || w == "do" || w == "or" || w == "in" || w == "by";
    case 3: return w == "for" || w == "var" || w == "try" || w == "end" || w == "and" || w == "asc" || w == "not";
    case 4:
        return w == "file" || w == "else" || w == "case" || w == "sort" || w == "then" || w == "desc" || w == "true";
    case 5: return w == "while" || w == "catch" || w == "where" || w == "false" || w == "valid";
    case 6: return w == "switch" || w == "return" || w == "escape";
    case 7: return w == "include" || w == "forward";
    case 8: return w == "function" || w == "separate";
    case 9: return w == "otherwise";
    default: return false;
    }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t name_end(std::string_view text, std::size_t p)
{
    ++p;
    while (p < text.size() && Kex_lexer::name_char(static_cast<unsigned char>(text[p])))
        ++p;
    return p;
}

// The same with the name's hash (FNV-1a), for its place among the names
// seen lately.
std::size_t name_end(std::string_view text, std::size_t p, uint32_t& hash)
{
    uint32_t h = (2166136261u ^ static_cast<unsigned char>(text[p])) * 16777619u;
    ++p;
    while (p < text.size() && Kex_lexer::name_char(static_cast<unsigned char>(text[p]))) {
        h = (h ^ static_cast<unsigned char>(text[p])) * 16777619u;
        ++p;
    }
    hash = h ^ (h >> 15);
    return p;
}

// A name that the general way keeps as it is: not clipped, no keyword.
bool plain_name(std::string_view w) { return w.size() <= kex_parsing::max_name_length && !is_keyword(w); }

} // namespace

void kex_set_direct_lines(bool on) { direct_lines = on; }

namespace kex_parsing {

bool Parser::direct_allowed() const
{
    // Names are globals and calls of built-ins only at a program's root
    // with nothing declared; texts are shared cells in repeated code; the
    // lexer's own settings change what a character is. Near the end of the
    // machine stack, or of the nesting, the general way finds where it
    // stops.
    const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    return direct_lines && !options_.expression && !options_.restricted && !options_.collect
           && options_.lex_flags == 0 && lex_->escape == '`' && repeated_ == 0 && scope_->is_root && !scope_->parent
           && scope_->decls.empty() && depth_ + 4 * most_direct_nesting + 16 < max_nesting
           && frame > reinterpret_cast<uintptr_t>(stack_floor_) + stack_margin;
}

bool Parser::direct_item(std::size_t& p, int nesting)
{
    const std::string_view text = lex_->text();
    bool unclosed = false;
    p = Kex_lexer::skip_space(text, p, unclosed);
    if (unclosed || p >= text.size())
        return false;
    // Made in place; a statement the reader gives up leaves its items
    // behind, cleared by the next.
    const std::size_t at = direct_items_.size();
    Direct_item& item = direct_items_.emplace_back();
    item.pos = static_cast<uint32_t>(p);
    const char c = text[p];
    if (Kex_lexer::name_start(static_cast<unsigned char>(c))) {
        uint32_t hash = 0;
        const std::size_t end = name_end(text, p, hash);
        const std::string_view name = text.substr(p, end - p);
        if (!plain_name(name))
            return false;
        item.kind = Direct_item::Kind::name;
        item.at = static_cast<uint32_t>(p);
        item.length = static_cast<uint32_t>(end - p);
        item.slot = hash % direct_name_slots;
        if (const Direct_name& seen = direct_names_[item.slot];
            seen.cell && seen.length == name.size() && std::memcmp(seen.text.data(), name.data(), name.size()) == 0) {
            item.cell = seen.cell;
            item.global = seen.global;
        }
        p = end;
    } else if (c == '"') {
        // A text of plain characters is read where it stands; one with
        // escapes is decoded as the lexer decodes it.
        std::size_t after = p + 1;
        while (after < text.size()) {
            const auto b = static_cast<unsigned char>(text[after]);
            if (b <= 22 || b == '"' || b == '\\' || b == '@')
                break;
            ++after;
        }
        if (after < text.size() && text[after] == '"') {
            item.in_text = true;
            item.at = static_cast<uint32_t>(p + 1);
            item.length = static_cast<uint32_t>(after - p - 1);
            ++after;
        } else {
            after = p + 1;
            const std::size_t text_at = direct_texts_.size();
            if (!Kex_lexer::decode_string(text, after, direct_texts_))
                return false;
            item.at = static_cast<uint32_t>(text_at);
            item.length = static_cast<uint32_t>(direct_texts_.size() - text_at);
        }
        if (item.length > most_text_bytes)
            return false;
        item.kind = Direct_item::Kind::string;
        p = after;
    } else if (c == '{') {
        if (nesting >= most_direct_nesting)
            return false;
        if (nesting == 0) {
            for (const Direct_group& kept : direct_groups_) {
                if (kept.node && text.compare(p, kept.text.size(), kept.text) == 0) {
                    item.kind = Direct_item::Kind::kept;
                    item.node = kept.node;
                    p += kept.text.size();
                    return true;
                }
            }
        }
        item.kind = Direct_item::Kind::group;
        ++p;
        uint32_t count = 0;
        if (!direct_items(p, '}', nesting + 1, count))
            return false;
        direct_items_[at].count = count;
        // An argument's group of constants (and groups of them) is kept for
        // the lines after by its text.
        if (nesting == 0
            && std::none_of(direct_items_.begin() + static_cast<std::ptrdiff_t>(at) + 1, direct_items_.end(),
                            [](const Direct_item& i) { return i.kind == Direct_item::Kind::name; }))
            direct_items_[at].end = static_cast<uint32_t>(p);
        return true;
    } else {
        if (c == '-') {
            // A sign before a number: the general way makes it a negation
            // of the number's constant.
            item.negative = true;
            item.sign = static_cast<uint32_t>(p);
            p = Kex_lexer::skip_space(text, p + 1, unclosed);
            if (unclosed || p >= text.size())
                return false;
            item.pos = static_cast<uint32_t>(p);
        }
        if (!is_digit(text[p]))
            return false;
        const char* after = nullptr;
        const int kind = kex_scan_number(text.data() + p, text.data() + text.size(), 0, &item.integer, &item.real, &after);
        if (kind == psr_integer)
            item.kind = Direct_item::Kind::integer;
        else if (kind == psr_real)
            item.kind = Direct_item::Kind::real;
        else
            return false;
        p = static_cast<std::size_t>(after - text.data());
    }
    return true;
}

bool Parser::direct_items(std::size_t& p, char close, int nesting, uint32_t& count)
{
    // After the opening: items each followed by a comma or the closing (the
    // general way would read a group's items without commas too).
    const std::string_view text = lex_->text();
    bool unclosed = false;
    p = Kex_lexer::skip_space(text, p, unclosed);
    if (unclosed || p >= text.size())
        return false;
    if (text[p] == close) {
        ++p;
        return true;
    }
    for (;;) {
        if (!direct_item(p, nesting))
            return false;
        ++count;
        p = Kex_lexer::skip_space(text, p, unclosed);
        if (unclosed || p >= text.size())
            return false;
        if (text[p] == ',') {
            ++p;
            continue;
        }
        if (text[p] != close)
            return false;
        ++p;
        return true;
    }
}

Kex_node* Parser::direct_tree(std::size_t& i)
{
    // The nodes the general way makes for the item, in its order: a group
    // before its items, a number's constant before its negation.
    const Direct_item item = direct_items_[i++];
    switch (item.kind) {
    case Direct_item::Kind::name: {
        Kex_node* n = node(Op::global, item.pos);
        n->u.cell = item.cell;
        return n;
    }
    case Direct_item::Kind::string: {
        Kex_node* n = constant(item.pos);
        n->u.cell->set_string((item.in_text ? lex_->text().data() : direct_texts_.data()) + item.at, item.length);
        return n;
    }
    case Direct_item::Kind::group: {
        Kex_node* group = node(Op::group, item.pos);
        Kex_node** tail = &group->a;
        for (uint32_t k = 0; k < item.count; ++k) {
            Kex_node* member = direct_tree(i);
            group->flags |= calls_of(member);
            *tail = member;
            tail = &member->next;
        }
        return group;
    }
    case Direct_item::Kind::kept: return item.node;
    case Direct_item::Kind::integer:
    case Direct_item::Kind::real:
        break;
    }
    Kex_node* n = constant(item.pos);
    if (item.kind == Direct_item::Kind::integer)
        n->u.cell->set_integer(item.integer);
    else
        n->u.cell->set_real(item.real);
    if (!item.negative)
        return n;
    Kex_node* negation = node(Op::neg, item.sign);
    negation->a = n;
    return negation;
}

void Parser::direct_operand(std::size_t& i, std::vector<uint32_t>& words)
{
    // As pack_operand packs the nodes the general way would have made.
    const Direct_item& item = direct_items_[i];
    if (!item.negative) {
        switch (item.kind) {
        case Direct_item::Kind::name:
            ++i;
            direct_global(item.cell, item.global, item.slot, lex_->text().substr(item.at, item.length), words);
            return;
        case Direct_item::Kind::string: {
            ++i;
            const std::size_t at = words.size();
            words.push_back(text | item.length);
            words.resize(at + 1 + text_words(item.length), 0);
            std::memcpy(words.data() + at + 1, (item.in_text ? lex_->text().data() : direct_texts_.data()) + item.at,
                        item.length);
            return;
        }
        case Direct_item::Kind::integer:
            if (!small_integer(item.integer))
                break;
            ++i;
            words.push_back(pack_integer(item.integer));
            return;
        case Direct_item::Kind::real: {
            ++i;
            uint32_t word;
            if (pack_decimal(item.real, word)) {
                words.push_back(word);
                return;
            }
            words.push_back(real);
            words.resize(words.size() + 2);
            put_bits(words.data() + words.size() - 2, &item.real);
            return;
        }
        case Direct_item::Kind::group:
        case Direct_item::Kind::kept:
            break;
        }
    }
    // A group, a signed number or a large integer keeps its tree.
    const std::size_t first = i;
    Kex_node* n = direct_tree(i);
    n->next = nullptr;
    if (const Direct_item& group = direct_items_[first]; group.end != 0) {
        Direct_group& kept = direct_groups_[direct_group_next_++ % direct_group_slots];
        kept.text.assign(lex_->text().substr(group.pos, group.end - group.pos));
        kept.node = n;
    }
    words.push_back(kex_packed::node);
    words.resize(words.size() + 2);
    put_bits(words.data() + words.size() - 2, &n);
}

uint32_t Parser::direct_global(Kex_symbol_rec* cell, uint32_t global, uint32_t slot, std::string_view name,
                               std::vector<uint32_t>& words)
{
    // The word pack_global_cell gives, which a name seen lately keeps.
    if (global != 0) {
        words.push_back(global_cell | (global - 1));
        return global;
    }
    pack_global_cell(cell, words);
    global = (words.back() & value_mask) + 1;
    Direct_name& seen = direct_names_[slot];
    std::memcpy(seen.text.data(), name.data(), name.size());
    seen.length = static_cast<uint8_t>(name.size());
    seen.cell = cell;
    seen.global = global;
    return global;
}

uint32_t Parser::direct_called_index(std::string_view name)
{
    // A journal calls a handful of names: the index of each is kept by its
    // text, so that most lines neither intern the name nor look it up.
    const std::size_t slot = (name.size() * 31 + static_cast<unsigned char>(name.back())
                              + static_cast<unsigned char>(name[name.size() / 2]) * 7)
                             % direct_called_slots;
    Direct_called& kept = direct_called_[slot];
    if (kept.name == name)
        return kept.index;
    const char* interned = unit_.intern(name);
    auto called = called_index_.find(interned);
    if (called == called_index_.end()) {
        Kex_name_ref* ref = &unit_.name_refs.emplace_back();
        ref->name = interned;
        called = called_index_.emplace(interned, static_cast<uint32_t>(unit_.called_names.size())).first;
        unit_.called_names.push_back(ref);
    }
    kept.name = name;
    kept.index = called->second;
    return called->second;
}

bool Parser::direct_statement(Kex_node**& tail)
{
    const std::string_view text = lex_->text();
    bool unclosed = false;
    std::size_t p = Kex_lexer::skip_space(text, lex_->offset(), unclosed);
    if (unclosed || p >= text.size() || !Kex_lexer::name_start(static_cast<unsigned char>(text[p])))
        return false;
    const auto pos = static_cast<uint32_t>(p);
    uint32_t target_hash = 0;
    std::size_t end = name_end(text, p, target_hash);
    std::string_view target = text.substr(p, end - p);
    std::string_view called = target;
    if (!plain_name(target))
        return false;
    p = Kex_lexer::skip_space(text, end, unclosed);
    if (unclosed || p >= text.size())
        return false;
    if (text[p] == '=') {
        p = Kex_lexer::skip_space(text, p + 1, unclosed);
        if (unclosed || p >= text.size() || !Kex_lexer::name_start(static_cast<unsigned char>(text[p])))
            return false;
        end = name_end(text, p);
        called = text.substr(p, end - p);
        if (!plain_name(called))
            return false;
        p = Kex_lexer::skip_space(text, end, unclosed);
        if (unclosed || p >= text.size())
            return false;
    } else {
        target = {};
    }
    if (text[p] != '(')
        return false;
    ++p;
    direct_items_.clear();
    direct_texts_.clear();
    uint32_t count = 0;
    if (!direct_items(p, ')', 0, count) || count > most_operands)
        return false;
    if (!target.empty()) {
        // An operator after the call, or one of these words, makes the
        // call the first operand of an expression.
        const std::size_t next = Kex_lexer::skip_space(text, p, unclosed);
        if (unclosed)
            return false;
        if (next < text.size()) {
            const char c = text[next];
            switch (c) {
            case '+': case '-': case '*': case '/': case '=': case '!': case '<': case '>': case '.': return false;
            default: break;
            }
            if (c == 'a' || c == 'o' || c == 'i' || c == 'w' || c == 's') {
                const std::string_view w = text.substr(next, name_end(text, next) - next);
                if (w == "and" || w == "or" || w == "in" || w == "where" || w == "sort")
                    return false;
            }
        }
    }
    // Every name read must be a global the general way finds; the target
    // is made first there, so a name of it that is new goes that way too.
    for (Direct_item& item : direct_items_) {
        if (item.kind != Direct_item::Kind::name || item.cell)
            continue;
        item.cell = find_global(text.substr(item.at, item.length));
        if (!item.cell)
            return false;
    }
    if (unit_.called_names.size() >= most_names || unit_.global_cells.size() + direct_items_.size() + 1 >= value_mask)
        return false;
    Kex_symbol_rec* cell = nullptr;
    uint32_t target_global = 0;
    const auto target_slot = static_cast<uint32_t>(target_hash % direct_name_slots);
    if (!target.empty()) {
        // The table finds the name or makes it, unless the name was seen
        // lately.
        if (const Direct_name& seen = direct_names_[target_slot]; seen.cell && seen.length == target.size()
                                                                  && std::memcmp(seen.text.data(), target.data(), target.size()) == 0) {
            cell = seen.cell;
            target_global = seen.global;
        } else {
            cell = program_.make_global(target);
        }
        if (!cell)
            return false;
    }

    std::vector<uint32_t>& words = statement_words_;
    words.clear();
    words.push_back(head(cell ? assign_call : Kind::call, count, direct_called_index(called)));
    words.push_back(pos);
    if (cell)
        direct_global(cell, target_global, target_slot, target, words);
    for (std::size_t i = 0; i < direct_items_.size();)
        direct_operand(i, words);
    append_packed(tail, pos);
    ++unit_.direct_statements;
    lex_->resume_at(p);
    return true;
}

} // namespace kex_parsing
