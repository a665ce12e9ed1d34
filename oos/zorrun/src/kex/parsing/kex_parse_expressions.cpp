/*
 * Builds expression trees from tokens by recursive descent and resolves names on the way. query()
 * adds where and sort clauses to an expression; below it expression(), and_term(), comparison(),
 * sum(), term() and factor() go from the loosest binding to the tightest, and binary() joins what
 * they read. Nodes, cells and interned names belong to unit_, while scope_ and the program's table
 * decide what a name means. A null result means that no tree was made, with or without an error
 * reported, so callers often add an error of their own.
 */
#include "parsing/kex_parser_impl.h"
#include "builtins/kex_builtin_names.h"

#include <cstring>

namespace kex_parsing {

// Searches from the current function outwards, so the innermost declaration hides the others. hops
// is 0 for a name of the current scope, 1 for its parent's and so on; a Found without decl means
// that no enclosing scope declares the name.
Parser::Found Parser::lookup(std::string_view name)
{
    int hops = 0;
    for (Kex_function* f = scope_; f; f = f->parent, ++hops) {
        auto it = f->decls.find(name);
        if (it != f->decls.end())
            return Found{&it->second, hops};
    }
    return Found{};
}

// Takes the next free slot of the frame. A second call for the same name would spend another slot
// and move the name to it, so look the name up first, as assignment_target() does.
void Parser::declare_local(const std::string& name)
{
    int slot = scope_->frame_size++;
    scope_->decls[unit_.intern(name)] = Kex_decl{Decl_kind::local, slot, nullptr};
}

// A name of the current function needs only its slot; one of an enclosing function also needs the
// number of levels to go out. f.decl must not be null and must hold a slot, so callers sort out
// functions beforehand.
Kex_node* Parser::slot_reference(const Found& f, uint32_t pos)
{
    if (f.hops == 0) {
        Kex_node* n = node(Op::local, pos);
        n->slot = static_cast<int16_t>(f.decl->slot);
        return n;
    }
    Kex_node* n = node(Op::outer, pos);
    n->level = static_cast<int16_t>(f.hops);
    n->slot = static_cast<int16_t>(f.decl->slot);
    return n;
}

std::size_t Parser::seen_slot(std::string_view name) noexcept
{
    // FNV-1a: cheap for names of a few characters, and "e_N" that differ
    // only in their last digits go to different slots.
    uint32_t h = 2166136261u;
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // The shift folds the high bits of the hash into the low ones that the mask keeps. The mask
    // reaches all the slots only while seen_globals is a power of two.
    return (h ^ (h >> 16)) & (seen_globals - 1);
}

// Each slot remembers one name, and names that share a slot push each other out, so the text has
// to be compared too. Null means only that the name is not remembered, not that there is no such
// global.
Kex_symbol_rec* Parser::seen_global(std::string_view name) const
{
    const Seen_global& seen = seen_globals_[seen_slot(name)];
    return seen.cell && seen.name == name ? seen.cell : nullptr;
}

// Only a hit is remembered. A name that is missing now can become a global by a later assignment,
// so its absence is asked of the table again each time.
Kex_symbol_rec* Parser::find_global(std::string_view name)
{
    if (Kex_symbol_rec* seen = seen_global(name))
        return seen;
    Kex_symbol_rec* cell = program_.find_global(name);
    if (cell)
        note_global(name, cell);
    return cell;
}

void Parser::note_global(std::string_view name, Kex_symbol_rec* cell)
{
    Seen_global& seen = seen_globals_[seen_slot(name)];
    seen.name = name;
    seen.cell = cell;
}

// A declaration wins over a global of the same name. A name that is neither becomes an unresolved
// node that carries the interned name instead of a cell, which is no error here.
Kex_node* Parser::variable_reference(const std::string& name, uint32_t pos, bool for_value)
{
    Found f = lookup(name);
    if (f.decl) {
        if (f.decl->kind == Decl_kind::function) {
            if (options_.restricted) {
                error_at("not allowed in a restricted expression", pos);
                return nullptr;
            }
            Kex_node* n = node(Op::proc_value, pos);
            n->u.function = f.decl->function;
            n->level = static_cast<int16_t>(f.hops);
            return n;
        }
        return slot_reference(f, pos);
    }
    // A restricted expression is not bound to a global even where one has this name: the name
    // stays unresolved, and collect, if set, is told of it when it is read for its value.
    if (Kex_symbol_rec* g = options_.restricted ? nullptr : find_global(name)) {
        Kex_node* n = node(Op::global, pos);
        n->u.cell = g;
        return n;
    }
    Kex_node* n = node(Op::unresolved, pos);
    // The node keeps the address of the new entry, so name_refs has to be a container that leaves
    // its elements in place as it grows.
    n->u.ref = &unit_.name_refs.emplace_back();
    n->u.ref->name = unit_.intern(name);
    n->flags |= node_has_call;
    if (for_value && options_.collect)
        options_.collect(n->u.ref->name);
    return n;
}

// Writing to an undeclared name gives it a place. At the root that is a global, found or made.
// Inside a function it is the global if one exists by now, and otherwise a new local: x = 1 there
// writes a global x made earlier, but declares a local x if there is none.
Kex_node* Parser::assignment_target(const std::string& name, uint32_t pos)
{
    Found f = lookup(name);
    if (f.decl) {
        if (f.decl->kind == Decl_kind::function) {
            error_at("invalid left side of assignment", pos);
            return nullptr;
        }
        return slot_reference(f, pos);
    }
    // At the root a global is found or made in one look at the table: a
    // journal makes a new one every other line.
    if (Kex_symbol_rec* g = scope_->is_root ? nullptr : find_global(name)) {
        Kex_node* n = node(Op::global, pos);
        n->u.cell = g;
        return n;
    }
    if (scope_->is_root) {
        // Only the cache is asked here, because make_global() itself finds a name that the table
        // already has; find_global() would search the table twice for each new name.
        Kex_symbol_rec* cell = seen_global(name);
        if (!cell)
            cell = program_.make_global(name);
        if (!cell) {
            error_at("too many global variables", pos);
            return nullptr;
        }
        note_global(name, cell);
        Kex_node* n = node(Op::global, pos);
        n->u.cell = cell;
        return n;
    }
    // The second lookup() finds the declaration just made in this very scope, so the node is a
    // local one with hops 0.
    declare_local(name);
    return slot_reference(lookup(name), pos);
}

// dyn chooses the form: with it the attribute's name is computed at run time and attr is ignored;
// without it attr must be an interned name, for which the unit supplies the cache.
Kex_node* Parser::qualify(Kex_node* object, const char* attr, Kex_node* dyn, uint32_t pos)
{
    Kex_node* n = node(dyn ? Op::attr_dyn : Op::attr, pos);
    n->a = object;
    if (dyn) {
        n->b = dyn;
    } else {
        n->u.attr_cache = unit_.attr_cache(attr);
    }
    n->flags |= node_has_call;
    return n;
}

// Expects '(' as the current token and links the arguments through next in source order. f() gives
// a null list and count 0. A comma must be followed by another argument: in f(1,) expression()
// finds nothing before the parenthesis, and the call fails.
bool Parser::arguments(Kex_node*& first, int& count)
{
    lex_->take(); // '('
    first = nullptr;
    count = 0;
    Kex_node** tail = &first;
    if (lex_->peek().is(Tok::rparen)) {
        lex_->drop();
        return true;
    }
    for (;;) {
        // The shortcut handles a lone constant or variable; for other arguments it returns null
        // and the full descent starts.
        Kex_node* arg = lone_operand(Tok::rparen);
        if (!arg)
            arg = expression();
        if (!arg) {
            error("error in argument list");
            return false;
        }
        *tail = arg;
        tail = &arg->next;
        ++count;
        if (lex_->peek().is(Tok::comma)) {
            lex_->drop();
            continue;
        }
        if (lex_->peek().is(Tok::rparen)) {
            lex_->drop();
            return true;
        }
        error("error in argument list");
        return false;
    }
}

Kex_node* Parser::lone_operand(Tok end)
{
    // What factor() makes of a constant or a variable that nothing follows
    // but the end of its argument or item; anything else takes the whole way.
    const Kex_token& t = lex_->peek();
    // The returns of null before the name is taken consume nothing, so the caller can start the
    // full descent at the same token.
    if (!t.is(Tok::integer) && !t.is(Tok::real) && !t.is(Tok::string) && !t.is(Tok::name))
        return nullptr;
    const Kex_token& after = lex_->peek_second();
    if (!after.is(Tok::comma) && !after.is(end))
        return nullptr;
    const uint32_t pos = t.pos;
    switch (t.kind) {
    case Tok::integer: {
        Kex_node* n = constant(pos);
        n->u.cell->set_integer(t.integer);
        lex_->drop();
        return n;
    }
    case Tok::real: {
        Kex_node* n = constant(pos);
        n->u.cell->set_real(t.real);
        lex_->drop();
        return n;
    }
    case Tok::string: {
        Kex_node* n = string_constant(t.text, pos);
        lex_->drop();
        return n;
    }
    default:
        break;
    }
    const std::string_view w = t.text;
    // These words arrive as name tokens but are no variables, so they are left for factor() to
    // interpret.
    if (w == "not" || w == "true" || w == "false" || w == "nl" || w == "valid" || is_reserved(w))
        return nullptr;
    Kex_token name = lex_->take();
    clip_name(name);
    return variable_reference(name.text, pos, true);
}

// Reads the arguments first and then lets the name choose the call: a declared function gives
// call_kex, a declared variable call_value, and any other name call_name. Only for a declared
// function is the number of arguments known and checked here.
Kex_node* Parser::plain_call(const std::string& name, uint32_t pos)
{
    Kex_node* args = nullptr;
    int count = 0;
    if (!arguments(args, count))
        return nullptr;
    Found f = lookup(name);
    if (options_.restricted) {
        // A declared name is refused even if it is spelled like a permitted function, since the
        // declaration would hide that function.
        if (f.decl || !(kex_is_math_builtin(name.c_str()) || program_.allowed_functions.contains(name))) {
            error_at("not allowed in a restricted expression", pos);
            return nullptr;
        }
    }
    if (f.decl && f.decl->kind == Decl_kind::function) {
        Kex_function* fn = f.decl->function;
        if (count != fn->param_count) {
            error_at("wrong number of arguments", pos);
            return nullptr;
        }
        int i = 0;
        for (Kex_node* a = args; a; a = a->next, ++i) {
            // A var parameter needs a place that can be written: a slot or a global. After an
            // error the loop goes on to check the later arguments.
            if (fn->var_params[i]) {
                if (a->op != Op::local && a->op != Op::outer && a->op != Op::global) {
                    error_at("cannot pass expression or constant as var argument", a->pos);
                    continue;
                }
                // The mark may be set on the node because a variable standing alone as an argument
                // does not pass through shared_operand(), which takes the operands of binary
                // operators. A mark on a shared node would show up in other expressions.
                a->flags |= node_var_argument;
            }
        }
        Kex_node* n = node(Op::call_kex, pos);
        n->u.function = fn;
        n->level = static_cast<int16_t>(f.hops);
        n->a = args;
        n->slot = argument_count(count);
        n->flags |= node_has_call;
        return n;
    }
    if (f.decl) {
        // A variable: calls the procedure (or method, or callable object) it holds.
        Kex_node* n = node(Op::call_value, pos);
        n->b = slot_reference(f, pos);
        n->a = args;
        n->slot = argument_count(count);
        n->flags |= node_has_call;
        return n;
    }
    Kex_node* n = node(Op::call_name, pos);
    n->u.ref = &unit_.name_refs.emplace_back();
    n->u.ref->name = unit_.intern(name);
    n->a = args;
    n->slot = argument_count(count);
    n->flags |= node_has_call;
    return n;
}

// With a fixed name, the object and the name go into one call_method node. With a computed name,
// qualify() first makes the attribute's value, and that value is called.
Kex_node* Parser::qualified_call(Kex_node* object, const char* attr, Kex_node* dyn, uint32_t pos)
{
    if (options_.restricted) {
        error_at("not allowed in a restricted expression", pos);
        return nullptr;
    }
    Kex_node* args = nullptr;
    int count = 0;
    if (!arguments(args, count))
        return nullptr;
    Kex_node* n;
    if (dyn) {
        n = node(Op::call_value, pos);
        n->b = qualify(object, nullptr, dyn, pos);
    } else {
        n = node(Op::call_method, pos);
        n->b = object;
        n->u.name = attr;
    }
    n->a = args;
    n->slot = argument_count(count);
    n->flags |= node_has_call;
    return n;
}

Kex_node* Parser::shared_operand(Kex_node* n)
{
    // Variables are the most frequent nodes. As operands they are
    // never chained, marked or changed, and their position is never
    // reported (errors name the statement), so one node serves them all.
    // Only the node made last can be given back.
    if (n != &unit_.nodes.back() || n->next || n->flags)
        return n;
    uintptr_t what;
    switch (n->op) {
    case Op::global: what = reinterpret_cast<uintptr_t>(n->u.cell); break;
    case Op::local: what = static_cast<uint16_t>(n->slot); break;
    // The level goes above the 16 bits of the slot: level 2 and slot 5 give 131072 + 5 = 131077.
    // The casts to uint16_t keep a negative number from spilling into the other bits.
    case Op::outer: what = (uintptr_t(static_cast<uint16_t>(n->level)) << 16) | static_cast<uint16_t>(n->slot); break;
    default: return n;
    }
    const std::pair<int, uintptr_t> key{static_cast<int>(n->op), what};
    // spare_operand_ is a map node kept from an earlier insertion that found its key taken. It is
    // refilled and tried again, so that a repeated variable allocates nothing; insert() hands it
    // back when the key is there already.
    if (spare_operand_) {
        spare_operand_.key() = key;
        spare_operand_.mapped() = n;
        auto placed = shared_operands_.insert(std::move(spare_operand_));
        if (placed.inserted)
            return n;
        spare_operand_ = std::move(placed.node);
        // n is the last node, as checked at the top, so this removes just that one. From here on n
        // is gone, and callers must go on with the returned pointer.
        unit_.nodes.pop_back();
        return placed.position->second;
    }
    auto [it, fresh] = shared_operands_.try_emplace(key, n);
    if (fresh)
        return n;
    unit_.nodes.pop_back();
    return it->second;
}

Kex_node* Parser::binary(Op op, uint32_t pos, Kex_node* a, Kex_node* b)
{
    // This has to come before node(), which would make the new node the last one, so that b could
    // no longer be given back. The callers have done the same for a before they read b.
    b = shared_operand(b);
    Kex_node* n = node(op, pos);
    n->a = a;
    n->b = b;
    n->flags |= calls_of(a) | calls_of(b);
    const bool arithmetic = op == Op::add || op == Op::sub || op == Op::mul;
    // The range test relies on the comparison operators standing together in Op, from lt to ne.
    const bool comparison = op >= Op::lt && op <= Op::ne;
    if ((arithmetic || comparison) && a->op == Op::local && b->op == Op::konst
        && b->u.cell->type() == symbol_integer) {
        // The operands are also copied into the node itself: for i + 1 with i in slot 3, slot
        // becomes 3 and imm 1, while a and b stay set. Because factor() folds signs, i + -1 gets
        // imm -1. In 1 + i the constant is on the left, and the node stays a general one.
        n->flags |= arithmetic ? node_local_integer : node_local_integer_test;
        n->slot = a->slot;
        n->u.imm = b->u.cell->get_integer_value();
    }
    // Both operands are calls of declared functions, as in f(n - 1) + f(n - 2).
    if (arithmetic && a->op == Op::call_kex && b->op == Op::call_kex)
        n->flags |= node_two_calls;
    return n;
}

// Without a where or sort clause the expression is returned as it is. Otherwise a query node holds
// the expression in a, the condition in b and the chain of sort keys in u.c. Both clauses are
// optional, but where has to come before sort.
Kex_node* Parser::query()
{
    Depth guard(*this);
    Kex_node* e = expression();
    if (!e)
        return nullptr;
    const Kex_token& t = lex_->peek();
    if (!t.is_name("where") && !t.is_name("sort"))
        return e;
    if (options_.restricted) {
        error("not allowed in a restricted expression");
        return nullptr;
    }
    Kex_node* q = node(Op::query, t.pos);
    q->a = e;
    q->flags |= node_has_call;
    if (lex_->peek().is_name("where")) {
        lex_->drop();
        q->b = expression();
        if (!q->b) {
            error("invalid where clause");
            return nullptr;
        }
    }
    if (lex_->peek().is_name("sort")) {
        lex_->drop();
        if (!expect_name("by", "invalid sort clause"))
            return nullptr;
        Kex_node** keys = &q->u.c;
        for (int count = 0;; ++count) {
            if (count >= max_sort_keys)
                break;
            Kex_node* key = sort_key();
            if (!key)
                return nullptr;
            *keys = key;
            keys = &key->next;
            if (!lex_->peek().is(Tok::comma))
                break;
            lex_->drop();
        }
    }
    return q;
}

// Reads one key: an optional dot, an optional attribute path, then asc or desc, then "and group".
// Ascending is the default, so asc is merely consumed.
Kex_node* Parser::sort_key()
{
    const uint32_t pos = lex_->peek().pos;
    Kex_node* ref = node(Op::current, pos);
    if (lex_->peek().is(Tok::dot))
        lex_->drop();
    // One of these words right after the optional dot means that the key is the element itself, as
    // in "sort by desc". The test comes first because qualifier_chain() reads an unreserved name
    // as an attribute.
    if (!lex_->peek().is_name("asc") && !lex_->peek().is_name("desc") && !lex_->peek().is_name("and")) {
        ref = qualifier_chain(ref, pos);
        if (!ref)
            return nullptr;
    }
    Kex_node* key = node(Op::sort_key, pos);
    key->a = ref;
    key->flags |= node_sort_ascending;
    if (lex_->peek().is_name("desc")) {
        lex_->drop();
        key->flags &= static_cast<uint8_t>(~node_sort_ascending);
    } else if (lex_->peek().is_name("asc")) {
        lex_->drop();
    }
    if (lex_->peek().is_name("and")) {
        lex_->drop();
        if (!expect_name("group", "invalid sort clause"))
            return nullptr;
        key->flags |= node_sort_group;
    }
    return key;
}

Kex_node* Parser::expression()
{
    Depth guard(*this);
    Kex_node* left = and_term();
    if (!left)
        return nullptr;
    while (lex_->peek().is_name("or")) {
        uint32_t pos = lex_->take().pos;
        // Only the node made last can be given back, so the left operand is shared before the
        // right one is parsed and adds nodes of its own. The levels below follow the same order.
        left = shared_operand(left);
        Kex_node* right = and_term();
        if (!right) {
            error("invalid right operand to or");
            return nullptr;
        }
        // The result becomes the left operand of the next round: a or b or c groups as (a or b) or
        // c. As and_term() reads the operands, a or b and c groups as a or (b and c).
        left = binary(Op::or_, pos, left, right);
    }
    return left;
}

Kex_node* Parser::and_term()
{
    Kex_node* left = comparison();
    if (!left)
        return nullptr;
    while (lex_->peek().is_name("and")) {
        uint32_t pos = lex_->take().pos;
        left = shared_operand(left);
        Kex_node* right = comparison();
        if (!right) {
            error("invalid right operand to and");
            return nullptr;
        }
        left = binary(Op::and_, pos, left, right);
    }
    return left;
}

Kex_node* Parser::comparison()
{
    // A missing left operand is not reported yet. If a comparison operator follows, it and its
    // right side are read first and the error names the operator's position; if none follows, null
    // goes to the caller.
    Kex_node* left = sum();
    const Kex_token& t = lex_->peek();
    Op op;
    switch (t.kind) {
    case Tok::eq: op = Op::eq; break;
    case Tok::ne: op = Op::ne; break;
    case Tok::ge: op = Op::ge; break;
    case Tok::le: op = Op::le; break;
    case Tok::gt: op = Op::gt; break;
    case Tok::lt: op = Op::lt; break;
    default:
        if (!t.is_name("in"))
            return left;
        op = Op::in;
        break;
    }
    uint32_t pos = lex_->take().pos;
    if (left)
        left = shared_operand(left);
    Kex_node* right = sum();
    if (!left || !right) {
        error_at("missing operand to comparison operator", pos);
        return nullptr;
    }
    // There is no loop here: in a < b < c the second operator stays unread and is left to the
    // caller.
    return binary(op, pos, left, right);
}

Kex_node* Parser::sum()
{
    Kex_node* left;
    // A leading minus covers the whole first term: -2 ** 2 becomes the negation of 2 ** 2, which
    // is -4. With a pending primary the minus comes after an operand already read, so it is a
    // subtraction and is left to the loop below.
    if (!pending_primary_ && lex_->peek().is(Tok::minus)) {
        uint32_t pos = lex_->take().pos;
        Kex_node* operand = term();
        if (!operand) {
            error("invalid right operand in expression");
            return nullptr;
        }
        left = node(Op::neg, pos);
        left->a = operand;
        left->flags |= calls_of(operand);
    } else {
        left = term();
        if (!left)
            return nullptr;
    }
    for (;;) {
        Op op;
        switch (lex_->peek().kind) {
        case Tok::plus: op = Op::add; break;
        case Tok::minus: op = Op::sub; break;
        // Shifts bind as tightly as plus and minus, and all four group from the left: a shl b + c
        // is (a shl b) + c.
        case Tok::shl: op = Op::shl; break;
        case Tok::shr: op = Op::shr; break;
        default: return left;
        }
        uint32_t pos = lex_->take().pos;
        left = shared_operand(left);
        Kex_node* right = term();
        if (!right) {
            error("invalid right operand in expression");
            return nullptr;
        }
        left = binary(op, pos, left, right);
    }
}

Kex_node* Parser::term()
{
    Kex_node* left = factor();
    if (!left)
        return nullptr;
    for (;;) {
        Op op;
        switch (lex_->peek().kind) {
        // Power shares its level with multiplication and division and groups from the left too: 2
        // ** 3 ** 2 is (2 ** 3) ** 2 = 64, and 2 * 3 ** 2 is (2 * 3) ** 2 = 36.
        case Tok::power: op = Op::pow; break;
        case Tok::star: op = Op::mul; break;
        case Tok::slash: op = Op::div; break;
        default: return left;
        }
        uint32_t pos = lex_->take().pos;
        left = shared_operand(left);
        Kex_node* right = factor();
        if (!right) {
            error("invalid right operand in term");
            return nullptr;
        }
        left = binary(op, pos, left, right);
    }
}

Kex_node* Parser::constant(uint32_t pos)
{
    Kex_node* n = node(Op::konst, pos);
    n->u.cell = unit_.cell();
    return n;
}

Kex_node* Parser::string_constant(const std::string& text, uint32_t pos)
{
    Kex_node* n = constant(pos);
    n->u.cell->set_string(text.c_str(), text.size());
    return n;
}

// Reads one operand with its prefix signs, call or qualifiers. A token that cannot start an
// operand gives null without an error and stays unread, so the caller decides whether an operand
// was required.
Kex_node* Parser::factor()
{
    Depth guard(*this);
    if (Kex_node* primary = pending_primary_) {
        // The primary read beforehand serves as the first operand only. Left in place, it would be
        // returned again for the next one.
        pending_primary_ = nullptr;
        return primary;
    }
    const Kex_token& t = lex_->peek();
    const uint32_t pos = t.pos;
    switch (t.kind) {
    case Tok::integer: {
        Kex_node* n = constant(pos);
        n->u.cell->set_integer(lex_->take().integer);
        return n;
    }
    case Tok::real: {
        Kex_node* n = constant(pos);
        n->u.cell->set_real(lex_->take().real);
        return n;
    }
    case Tok::string: {
        Kex_node* n = string_constant(t.text, pos);
        lex_->drop();
        return n;
    }
    case Tok::error:
        error(t.error);
        return nullptr;
    case Tok::minus: {
        // A sign in factor position: 2 ** -1, a * -b.
        lex_->drop();
        Kex_node* operand = factor();
        if (!operand)
            return nullptr;
        if (operand->op == Op::konst && operand->u.cell->type() == symbol_integer) {
            // The constant is negated in place, so 2 ** -1 needs no neg node. The subtraction is
            // done unsigned because negating the smallest integer would overflow as a signed
            // operation; that value, -2147483648, comes out unchanged.
            operand->u.cell->set_integer(static_cast<int32_t>(0u - static_cast<uint32_t>(operand->u.cell->get_integer_value())));
            return operand;
        }
        if (operand->op == Op::konst && operand->u.cell->type() == symbol_real) {
            operand->u.cell->set_real(-operand->u.cell->get_real_value());
            return operand;
        }
        Kex_node* n = node(Op::neg, pos);
        n->a = operand;
        n->flags |= calls_of(operand);
        return n;
    }
    case Tok::lparen: {
        lex_->drop();
        // query() rather than expression(): parentheses are what lets a where or sort clause stand
        // inside a larger expression. If the closing one is missing, null is returned and the
        // report is left to the caller.
        Kex_node* e = query();
        if (!e || !lex_->peek().is(Tok::rparen))
            return nullptr;
        lex_->drop();
        return e;
    }
    case Tok::lbrace:
        return group_constructor();
    case Tok::dot: {
        // The current element of a where or sort clause, or its attribute.
        if (options_.restricted) {
            error("not allowed in a restricted expression");
            return nullptr;
        }
        lex_->drop();
        Kex_node* n = node(Op::current, pos);
        n->flags |= node_has_call;
        return qualifier_chain(n, pos);
    }
    case Tok::name:
        break;
    default:
        return nullptr;
    }
    const std::string_view w = t.text;
    if (w == "not") {
        lex_->drop();
        // The operand is a single factor, so not binds tighter than the binary operators: not a =
        // b is read as (not a) = b.
        Kex_node* operand = factor();
        if (!operand) {
            error("invalid operand to not");
            return nullptr;
        }
        Kex_node* n = node(Op::not_, pos);
        n->a = operand;
        n->flags |= calls_of(operand);
        return n;
    }
    if (w == "true" || w == "false") {
        Kex_node* n = constant(pos);
        n->u.cell->set_boolean(w == "true");
        lex_->drop();
        return n;
    }
    if (w == "nl") {
        lex_->drop();
        Kex_node* n = constant(pos);
        n->u.cell->set_static_string("\n");
        return n;
    }
    if (w == "valid") {
        lex_->drop();
        if (!lex_->peek().is(Tok::lparen))
            return nullptr;
        lex_->drop();
        Kex_node* operand = expression();
        if (!operand || !lex_->peek().is(Tok::rparen))
            return nullptr;
        lex_->drop();
        Kex_node* n = node(Op::valid, pos);
        n->a = operand;
        n->flags |= calls_of(operand);
        return n;
    }
    // The reserved word is not consumed, so it can still end this expression and be read by
    // whoever expects it.
    if (is_reserved(w))
        return nullptr;
    Kex_token name = lex_->take();
    // Clipping comes before the name is used, so a call and a variable reference see an overlong
    // name in the same form.
    clip_name(name);
    if (lex_->peek().is(Tok::lparen))
        return plain_call(name.text, pos);
    Kex_node* ref = variable_reference(name.text, pos, true);
    if (!ref)
        return nullptr;
    if (!lex_->peek().is(Tok::dot))
        return ref;
    if (options_.restricted) {
        error("not allowed in a restricted expression");
        return nullptr;
    }
    return qualifiers(ref, pos);
}

// Takes the first step after a dot that the caller has consumed, where the object is the current
// element. If no attribute follows, the element itself is the result. For .a.b, a is read here and
// qualifiers() goes on with .b.
Kex_node* Parser::qualifier_chain(Kex_node* current, uint32_t pos)
{
    const char* attr = nullptr;
    Kex_node* dyn = nullptr;
    // A reserved word after the bare dot belongs to the surrounding syntax and is no attribute.
    // qualifier_name(), used after an object and a dot, accepts any name token.
    if (lex_->peek().is(Tok::name) && !is_reserved(lex_->peek().text)) {
        attr = unit_.intern(lex_->take().text);
    } else if (lex_->peek().is(Tok::lbracket)) {
        lex_->drop();
        dyn = expression();
        if (!dyn || !lex_->peek().is(Tok::rbracket)) {
            error("invalid designator syntax");
            return nullptr;
        }
        lex_->drop();
    } else {
        return current;
    }
    Kex_node* object;
    if (lex_->peek().is(Tok::lparen)) {
        object = qualified_call(current, attr, dyn, pos);
        if (!object)
            return nullptr;
    } else {
        object = qualify(current, attr, dyn, pos);
    }
    return qualifiers(object, pos);
}

// The name after a '.': a name, or "[expression]" for a name computed at run
// time (then `dyn` holds the expression).
bool Parser::qualifier_name(const char*& attr, Kex_node*& dyn)
{
    // Both attr and dyn have to come in null: a successful read sets one of them, and the callers
    // tell the two forms apart by whether dyn is set.
    if (lex_->peek().is(Tok::name)) {
        attr = unit_.intern(lex_->take().text);
        return true;
    }
    if (lex_->peek().is(Tok::lbracket)) {
        lex_->drop();
        dyn = expression();
        if (dyn && lex_->peek().is(Tok::rbracket)) {
            lex_->drop();
            return true;
        }
    }
    error("invalid designator syntax");
    return false;
}

// Wraps the object once for each dot, so the last qualifier ends up outermost: a.b(1).c becomes a
// method call of b on a, then the attribute c of its result.
Kex_node* Parser::qualifiers(Kex_node* object, uint32_t pos)
{
    for (int count = 0; lex_->peek().is(Tok::dot); ++count) {
        // The steps are taken in a loop, without a Depth guard, yet each makes the tree one level
        // deeper; this limit bounds that depth.
        if (count >= max_qualifiers) {
            error("too many qualifiers in designator");
            return nullptr;
        }
        lex_->drop();
        const char* attr = nullptr;
        Kex_node* dyn = nullptr;
        if (!qualifier_name(attr, dyn))
            return nullptr;
        if (lex_->peek().is(Tok::lparen)) {
            object = qualified_call(object, attr, dyn, pos);
            if (!object)
                return nullptr;
            continue;
        }
        object = qualify(object, attr, dyn, pos);
    }
    return object;
}

// Commas between items are optional but not allowed before the closing brace: {} is empty, {1 2}
// has two items, and {1,} is an error. Without a comma an operator joins its neighbours, so {1 -2}
// has the single item 1 - 2.
Kex_node* Parser::group_constructor()
{
    Kex_node* n = node(Op::group, lex_->take().pos);
    Kex_node** tail = &n->a;
    bool after_comma = false;
    for (;;) {
        if (lex_->peek().is(Tok::rbrace)) {
            if (after_comma) {
                error("group syntax error : expression expected after ,");
                return nullptr;
            }
            lex_->drop();
            return n;
        }
        Kex_node* item = nullptr;
        {
            // A constant or variable item, as query() would make it, counted
            // at the nesting query(), expression() and factor() count.
            Depth in_query(*this), in_expression(*this), in_factor(*this);
            item = lone_operand(Tok::rbrace);
        }
        if (!item)
            item = query();
        if (!item) {
            error("bad group syntax");
            return nullptr;
        }
        n->flags |= calls_of(item);
        *tail = item;
        // Items are chained through their own next field, so each item's node must belong to this
        // group alone and never be one that shared_operand() has handed out.
        tail = &item->next;
        after_comma = false;
        if (lex_->peek().is(Tok::comma)) {
            lex_->drop();
            after_comma = true;
        }
    }
}

} // namespace kex_parsing
