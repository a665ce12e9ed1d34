// The V3 parser's lexical helpers, name resolution and expressions.

#include "s_v3_kex_parser.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace v3_kex_parsing {

// Turns V3 expression text into a tree of pool-allocated nodes by recursive descent, with the
// scanning, error and name lookup helpers that needs. Control runs from query down through
// expression, and_term, comparison, sum and term to factor; parentheses, groups, arguments and
// computed qualifiers lead back up to query or expression. Scope, nesting depth and the failed
// flag live in the object that parser points to, which must be set before parsing starts. A null
// result means no node was built: either an error was reported already, or nothing was said and
// the caller decides whether that is one.
Parser* parser = nullptr;

// Loops because blanks and comments may alternate; on return the cursor is at a character that
// starts neither, or at the terminating zero.
void skip_comments(P& p)
{
    for (;;) {
        skip_blanks(p);
        if (p[0] == '/' && p[1] == '*') {
            // A comment that is never closed swallows the rest of the text, so the cursor lands on
            // the terminating zero and not beyond it.
            const char* end = std::strstr(p + 2, "*/");
            p = end ? end + 2 : p + std::strlen(p);
        } else if (p[0] == '/' && p[1] == '/') {
            // Stops at the newline itself; the next round skips it as a blank.
            while (*p && *p != '\n')
                ++p;
        } else {
            return;
        }
    }
}

void to_next_line(P& p)
{
    while (*p && *p != '\n')
        ++p;
    // Steps over the newline only if there is one, so the cursor never passes the end of the text.
    if (*p)
        ++p;
}

// Leaves the cursor alone, so a caller can report and still go on parsing. Nothing here clears the
// flag; until it is cleared, later reports are silent.
void report(P where, const char* message)
{
    if (!parser->failed)
        v3_kex_syntax_error(where, message);
    parser->failed = true;
}

void error(P& p, const char* message)
{
    report(p, message);
    to_next_line(p);
}

// Reported where the construct began; the cursor goes on to the next line.
void error_at(P& p, P where, const char* message)
{
    report(where, message);
    to_next_line(p);
}

// Tests the very next character, so the caller must have skipped blanks and comments before it.
bool close_paren(P& p, const char* message)
{
    if (*p != ')') {
        error(p, message);
        return false;
    }
    ++p;
    skip_blanks(p);
    return true;
}

// Counts the level even when it is refused, because the destructor always takes one off again.
// Callers must test ok and return at once.
Depth::Depth(P& p)
{
    ok = ++parser->depth <= max_depth;
    // Only the first level past the limit reports, that is depth 201 with a limit of 200.
    if (!ok && parser->depth == max_depth + 1)
        error(p, "statements or expressions nested too deeply");
}

// ---- Declarations and names -------------------------------------------------

v3_kex_decl* find_decl(v3_kex_func* scope, const char* name, int* level)
{
    // Counts the enclosing functions walked through: 0 for a name of the scope itself, 1 for its
    // parent. The innermost declaration wins, so a local name hides an outer one.
    int n = 0;
    for (v3_kex_func* f = scope; f; f = f->enclosing, ++n)
        for (v3_kex_decl* d = f->decls; d; d = d->next)
            if (std::strcmp(d->name, name) == 0) {
                *level = n;
                return d;
            }
    // level is not written in this case, so callers give it a value beforehand.
    return nullptr;
}

// Gives the name the next free slot of the scope's frame. It does not look for an existing
// declaration of the same name.
v3_kex_decl* declare(v3_kex_func* scope, int kind, const char* name)
{
    auto* d = make<v3_kex_decl>();
    d->kind = kind;
    // A name longer than the field is cut to fit and stays terminated.
    std::snprintf(d->name, sizeof d->name, "%s", name);
    d->offset = scope->frame_size;
    ++scope->frame_size;
    // Goes to the front of the list, so find_decl meets the newest declaration of a name first.
    d->next = scope->decls;
    scope->decls = d;
    return d;
}

// Declarations win over globals. A name found in neither place is no error here: it is marked
// unresolved and keeps its text.
void resolve(v3_kex_varref* r)
{
    int level = 0;
    if (v3_kex_decl* d = find_decl(parser->scope, r->name, &level)) {
        // Level and offset together locate the variable: how many enclosing functions to go out,
        // then the slot in that frame.
        r->level = level;
        r->offset = d->offset;
    } else if (V3_kex_global* g = v3_kex_global(r->name, false)) {
        r->level = v3_kex_level_global;
        r->global = g;
    } else {
        r->level = v3_kex_level_unresolved;
    }
}

// ---- Expressions -------------------------------------------------------------


v3_kex_expr* node(uint16_t kind, v3_kex_expr* left = nullptr, v3_kex_expr* right = nullptr)
{
    auto* e = make<v3_kex_expr>();
    e->kind = kind;
    e->left = left;
    e->right = right;
    return e;
}

// Reads a chain such as .a.[expr].b. With named false a bad chain is not reported here, which lets
// factor try another reading. The reference is filled only on success, so its count is unchanged
// after a failure.
bool qualifiers(P& p, v3_kex_varref* r, bool named)
{
    v3_kex_qualifier q[v3_kex_max_qualifiers];
    int n = 0;
    // A point followed by a digit does not start a qualifier, so the chain ends before it.
    while (*p == '.' && !(p[1] >= '0' && p[1] <= '9')) {
        P at = p;
        ++p;
        skip_blanks(p);
        v3_kex_qualifier one{nullptr, nullptr};
        char name[33];
        if (*p == '[') {
            ++p;
            one.computed = expression(p);
            skip_comments(p);
            if (!one.computed || *p != ']') {
                if (named)
                    error(p, "invalid designator syntax");
                return false;
            }
            ++p;
            skip_blanks(p);
        } else if (read_name(p, name)) {
            // The name buffer is reused in each round, so the text has to be copied to outlive it.
            char* copy = static_cast<char*>(v3_chunk_pool_alloc(v3_kex_state().tree, std::strlen(name) + 1));
            std::strcpy(copy, name);
            one.name = copy;
        } else {
            if (named)
                error_at(p, at, "invalid designator syntax");
            return false;
        }
        // Excess qualifiers are still parsed, to get the cursor past them, but dropped. This is a
        // runtime error, so the failed flag stays as it is and the call can still succeed.
        if (n == v3_kex_max_qualifiers) {
            v3_kex_runtime_error("too many qualifiers in designator");
            continue;
        }
        q[n++] = one;
    }
    if (n) {
        r->qualifiers = static_cast<v3_kex_qualifier*>(v3_chunk_pool_alloc(v3_kex_state().tree, sizeof(q[0]) * n));
        std::memcpy(r->qualifiers, q, sizeof(q[0]) * n);
        r->count = n;
    }
    return true;
}

// Arguments after "("; false (reported) without ")".
bool arguments(P& p, v3_kex_call* call, std::vector<P>* positions)
{
    // Collected first, then kept as one array: a journal's calls are most
    // of its tree.
    std::vector<v3_kex_arg> args;
    skip_comments(p);
    if (*p != ')') {
        for (;;) {
            P at = p;
            v3_kex_expr* value = expression(p);
            if (!value)
                break;
            // The parameter is unknown as yet; plain_call fills it in once the function is found.
            args.push_back({value, nullptr});
            // Pushed in step with args, so entry i is where argument i began.
            if (positions)
                positions->push_back(at);
            skip_comments(p);
            if (*p != ',')
                break;
            ++p;
        }
    }
    // Without arguments only the count is written, so the caller must pass a call whose args is
    // already null.
    call->count = static_cast<int>(args.size());
    if (!args.empty()) {
        call->args = static_cast<v3_kex_arg*>(v3_chunk_pool_alloc(v3_kex_state().tree, sizeof(v3_kex_arg) * args.size()));
        std::copy(args.begin(), args.end(), call->args);
    }
    skip_comments(p);
    return close_paren(p, "error in argument list");
}

// True for a bare, resolved name, the only kind of argument a var parameter accepts. A qualified
// name such as a.b fails on its count.
bool plain_variable(const v3_kex_expr* e)
{
    return e && e->kind == ek_var && !e->ref->no_name && e->ref->count == 0 &&
           e->ref->level != v3_kex_level_unresolved;
}

// A call of a plain name: a KEX function declared by now, else external.
v3_kex_call* plain_call(P& p, const char* name, P at, v3_kex_expr** shared)
{
    v3_kex_call parsed{};
    std::vector<P> positions;
    // The arguments are read before the name is looked up, as they must be consumed whichever kind
    // of call this is.
    if (!arguments(p, &parsed, &positions))
        return nullptr;
    int level = 0;
    v3_kex_decl* d = find_decl(parser->scope, name, &level);
    if (d && d->kind == dk_function) {
        v3_kex_func* f = d->function;
        // Only a call without arguments, to a function without parameters, can be shared, since
        // nothing else in it varies but the distance.
        const bool bare = parsed.count == 0 && f->parameter_count == 0;
        // The distance must match too: the same function called from a nested scope is one level
        // further out, and a shared node would carry the wrong number.
        if (v3_kex_expr* e = d->bare_call;
            bare && e && e->call->function == f && e->call->distance == level) {
            if (shared)
                *shared = e;
            return e->call;
        }
        auto* call = make<v3_kex_call>(parsed);
        // Only the first bare call is kept. A later one at another distance gets a node of its own
        // and does not replace it.
        if (bare && !d->bare_call) {
            d->bare_call = node(ek_call);
            d->bare_call->call = call;
            if (shared)
                *shared = d->bare_call;
        }
        call->function = f;
        call->distance = level;
        // Reported at the name without moving the cursor. The call is still returned, with no
        // function, so that parsing goes on behind the argument list.
        if (call->count != f->parameter_count) {
            report(at, "wrong number of arguments");
            call->function = nullptr;
            return call;
        }
        // Parameters are the declarations of slots 1..n.
        for (int i = 0; i < call->count; ++i) {
            // The second argument, i = 1, belongs to the parameter at offset 2.
            v3_kex_arg* a = &call->args[i];
            for (v3_kex_decl* pd = f->decls; pd; pd = pd->next)
                if (pd->kind == dk_parameter && pd->offset == i + 1)
                    a->parameter = pd;
            if (a->parameter && a->parameter->var && !plain_variable(a->value))
                report(positions[static_cast<std::size_t>(i)], "cannot pass expression or constant as var argument");
        }
        return call;
    }
    // The name is kept as the callee, unresolved and marked as a call name, even if a declaration
    // that is not a function bears it.
    auto* call = make<v3_kex_call>(parsed);
    call->external = true;
    auto* r = make<v3_kex_varref>();
    std::snprintf(r->name, sizeof r->name, "%s", name);
    r->level = v3_kex_level_unresolved;
    r->call_name = true;
    call->callee = r;
    return call;
}

v3_kex_expr* string_constant(P& p)
{
    // Remembers the opening quote: the report points there, while the cursor moves on from where
    // decoding stopped.
    P start = p;
    std::string text;
    const char* end = v3_kex_decode_string(p, &text);
    if (*end != '"') {
        p = end;
        error_at(p, start, "invalid string constant");
        return nullptr;
    }
    p = end + 1;
    skip_blanks(p);
    v3_kex_expr* e = node(ek_string);
    v3_kex_symbol cell;
    v3_kex_set_string_copy(&cell, text.data(), text.size());
    e->text = cell.text;
    return e;
}

// Builds a chain along right: {1, 2} gives a head without an item, then a link holding 1, then one
// holding 2, and {} gives the head alone. After a syntax error the head is still returned with
// what was read so far, so a non-null result does not mean success.
v3_kex_expr* group_constructor(P& p)
{
    ++p;
    v3_kex_expr* head = node(ek_group);
    // Points at the field the next link goes into, which keeps the items in order without a
    // special case for the first.
    v3_kex_expr** tail = &head->right;
    for (;;) {
        skip_comments(p);
        if (*p == '}') {
            ++p;
            skip_blanks(p);
            return head;
        }
        if (!*p) {
            error(p, "bad group syntax");
            return head;
        }
        v3_kex_expr* item = query(p);
        if (!item) {
            error(p, "bad group syntax");
            return head;
        }
        v3_kex_expr* link = node(ek_group, item);
        *tail = link;
        tail = &link->right;
        skip_comments(p);
        if (*p == ',') {
            ++p;
            skip_comments(p);
            if (*p == '}') {
                error(p, "group syntax error : expression expected after ,");
                return head;
            }
        }
    }
}

// Reads one operand, choosing by its first character. Several failures return null unreported,
// some with the cursor back at the start, so that term and sum can word the error or leave it to
// their caller.
v3_kex_expr* factor(P& p)
{
    Depth depth(p);
    if (!depth.ok)
        return nullptr;
    skip_comments(p);
    const P start = p;
    const char c = *p;
    if (c == 'n') {
        if (kw(p, "not")) {
            v3_kex_expr* operand = factor(p);
            if (!operand) {
                error(p, "invalid operand to not");
                return nullptr;
            }
            return node(ek_not, operand);
        }
        if (kw(p, "nl"))
            return node(ek_nl);
    }
    if (c == 't' && kw(p, "true"))
        return node(ek_true);
    if (c == 'f' && kw(p, "false"))
        return node(ek_false);
    if (c == 'v' && kw(p, "valid")) {
        skip_blanks(p);
        if (*p == '(') {
            ++p;
            v3_kex_expr* inner = expression(p);
            skip_comments(p);
            if (inner && *p == ')') {
                ++p;
                skip_blanks(p);
                return node(ek_valid, inner);
            }
        }
        // Without a complete parenthesised operand the cursor goes back in front of the word.
        p = start;
        return nullptr;
    }
    if (c == '(') {
        ++p;
        // query, not expression, so a parenthesised operand may have its own where and sort
        // clauses.
        v3_kex_expr* inner = query(p);
        skip_comments(p);
        if (!inner || *p != ')') {
            p = start;
            return nullptr;
        }
        ++p;
        skip_blanks(p);
        return inner;
    }
    if (c == '"')
        return string_constant(p);
    if (c == '{')
        return group_constructor(p);
    if (c >= '0' && c <= '9') {
        int integer = 0;
        double real = 0;
        const int kind = psr_parse_number(&p, &integer, &real);
        if (kind == psr_integer) {
            v3_kex_expr* e = node(ek_integer);
            e->integer = integer;
            return e;
        }
        if (kind == psr_real) {
            v3_kex_expr* e = node(ek_real);
            e->real = real;
            return e;
        }
        if (kind == psr_no_number) {
            p = start;
            return nullptr;
        }
        error_at(p, start, "number out of range");
        return nullptr;
    }
    if (c == '.') {
        auto* r = make<v3_kex_varref>();
        r->no_name = true;
        // If no qualifier could be read, the cursor returns to just behind the point, and the
        // reference stands for the element with a count of 0.
        if (!qualifiers(p, r, false) || r->count == 0) {
            if (r->count)
                return nullptr;
            // "." alone: the current element itself.
            p = start + 1;
            skip_blanks(p);
        }
        v3_kex_expr* e = node(ek_var);
        e->ref = r;
        return e;
    }
    if (c == '$')
        return nullptr;
    char name[33];
    if (!read_name(p, name))
        return nullptr;
    // Built on the stack first, since a shared call or a shared global needs no new reference.
    v3_kex_varref probe{};
    // Copies all 33 bytes, so the name field of a reference must never be smaller than this
    // buffer.
    std::memcpy(probe.name, name, sizeof name);
    if (!qualifiers(p, &probe, true))
        return nullptr;
    if (*p == '(') {
        ++p;
        v3_kex_call* call = nullptr;
        // Only an unqualified name can be a declared function; a.b(x) becomes an external call
        // whose callee is the resolved reference.
        if (probe.count == 0) {
            v3_kex_expr* shared = nullptr;
            call = plain_call(p, name, start, &shared);
            if (shared)
                return shared;
        } else {
            call = make<v3_kex_call>();
            call->external = true;
            auto* r = make<v3_kex_varref>();
            *r = probe;
            resolve(r);
            call->callee = r;
            if (!arguments(p, call))
                call = nullptr;
        }
        if (!call)
            return nullptr;
        v3_kex_expr* e = node(ek_call);
        e->call = call;
        return e;
    }
    resolve(&probe);
    // Every plain use of a global is one and the same node: nothing
    // changes a reference once parsed (the in-place mark of an assignment
    // goes on a copy), and a journal names each element again and again.
    V3_kex_global* shared = probe.count == 0 && probe.level == v3_kex_level_global ? probe.global : nullptr;
    if (shared && shared->reference)
        return shared->reference;
    auto* r = make<v3_kex_varref>();
    *r = probe;
    v3_kex_expr* e = node(ek_var);
    e->ref = r;
    if (shared)
        shared->reference = e;
    return e;
}

// Power, times and divide share one level and group to the left: 8 / 4 * 2 becomes (8 / 4) * 2.
v3_kex_expr* term(P& p)
{
    v3_kex_expr* left = factor(p);
    if (!left)
        return nullptr;
    for (;;) {
        skip_comments(p);
        uint16_t kind;
        // Tried before the single star, which begins with the same character.
        if (kw(p, "**"))
            kind = ek_power;
        else if (kw(p, "*"))
            kind = ek_times;
        else if (*p == '/' && kw(p, "/"))
            kind = ek_divide;
        else
            return left;
        v3_kex_expr* right = factor(p);
        if (!right) {
            error(p, "invalid right operand in term");
            return nullptr;
        }
        left = node(kind, left, right);
    }
}

v3_kex_expr* sum(P& p)
{
    skip_comments(p);
    const P start = p;
    // Only the first term can carry a sign; a later negative operand needs parentheses, as in a -
    // (-b).
    const bool negate = kw(p, "-");
    v3_kex_expr* left = term(p);
    if (!left) {
        if (negate)
            error(p, "invalid right operand in expression");
        else
            p = start;
        return nullptr;
    }
    // The sign covers the whole first term, so -a * b is the negation of a * b. The operand sits
    // on the right, and left stays null.
    if (negate)
        left = node(ek_negate, nullptr, left);
    for (;;) {
        skip_comments(p);
        uint16_t kind;
        if (kw(p, "+"))
            kind = ek_plus;
        else if (kw(p, "<<"))
            kind = ek_shl;
        else if (kw(p, ">>"))
            kind = ek_shr;
        else if (kw(p, "-"))
            kind = ek_minus;
        else
            return left;
        v3_kex_expr* right = term(p);
        if (!right) {
            error(p, "invalid right operand in expression");
            return nullptr;
        }
        left = node(kind, left, right);
    }
}

// Returns an int so that -1 can mean no operator, a value outside the unsigned kinds.
int comparison_operator(P& p)
{
    // Order matters: >= and <= stand before > and <, which are their first characters.
    static const struct {
        const char* text;
        uint16_t kind;
    } ops[] = {{"=", ek_eq}, {"!=", ek_ne}, {">=", ek_ge}, {"<=", ek_le}, {">", ek_gt}, {"<", ek_lt}, {"in", ek_in}};
    for (const auto& op : ops)
        if (kw(p, op.text))
            return op.kind;
    return -1;
}

// Takes one operator at most, so in a = b = c the second = is left unread for the caller.
v3_kex_expr* comparison(P& p)
{
    v3_kex_expr* left = sum(p);
    skip_comments(p);
    P at = p;
    const int op = comparison_operator(p);
    if (op < 0)
        return left;
    // Tested only after an operator was found: a missing left side is an error in front of one,
    // and otherwise just means there is no expression here.
    if (!left) {
        error_at(p, at, "missing operand to comparison operator");
        return nullptr;
    }
    v3_kex_expr* right = sum(p);
    if (!right) {
        error(p, "missing operand to comparison operator");
        return nullptr;
    }
    return node(static_cast<uint16_t>(op), left, right);
}

// Binds tighter than or: a or b and c becomes a or (b and c).
v3_kex_expr* and_term(P& p)
{
    v3_kex_expr* left = comparison(p);
    while (left) {
        skip_comments(p);
        if (!kw(p, "and"))
            break;
        v3_kex_expr* right = comparison(p);
        if (!right) {
            error(p, "invalid right operand to and");
            return nullptr;
        }
        left = node(ek_and, left, right);
    }
    return left;
}

v3_kex_expr* expression(P& p)
{
    // factor counts a level as well, so each pair of parentheses costs two. Starting from depth 0,
    // an operand inside 99 pairs is at level 200, and a hundredth pair is refused.
    Depth depth(p);
    if (!depth.ok)
        return nullptr;
    v3_kex_expr* left = and_term(p);
    while (left) {
        skip_comments(p);
        if (!kw(p, "or"))
            break;
        v3_kex_expr* right = and_term(p);
        if (!right) {
            error(p, "invalid right operand to or");
            return nullptr;
        }
        left = node(ek_or, left, right);
    }
    return left;
}

// The loop over the keys ends at this count even if another comma follows.
constexpr int max_sort_keys = 20;

// Wraps the expression in an ek_where node only if a clause follows; otherwise the plain
// expression is returned. Where and sort share one clause, whose position is the start of the
// whole query.
v3_kex_expr* query(P& p)
{
    const P start = p;
    v3_kex_expr* left = expression(p);
    if (!left)
        return nullptr;
    skip_comments(p);
    v3_kex_clause* clause = nullptr;
    if (kw(p, "where")) {
        clause = make<v3_kex_clause>();
        clause->position = start;
        clause->where = expression(p);
    }
    skip_comments(p);
    if (*p == 's' && kw(p, "sort")) {
        if (!kw(p, "by"))
            return left;
        if (!clause) {
            clause = make<v3_kex_clause>();
            clause->position = start;
        }
        v3_kex_sort_key** tail = &clause->keys;
        while (clause->key_count < max_sort_keys) {
            skip_comments(p);
            auto* key = make<v3_kex_sort_key>();
            key->position = p;
            auto* r = make<v3_kex_varref>();
            // Each key is relative to the element being sorted: cost and .cost both give a
            // reference without a name and with the one qualifier cost.
            r->no_name = true;
            if (*p != '.') {
                char name[33];
                if (!read_name(p, name))
                    break;
                char* copy = static_cast<char*>(v3_chunk_pool_alloc(v3_kex_state().tree, std::strlen(name) + 1));
                std::strcpy(copy, name);
                r->qualifiers = make<v3_kex_qualifier>();
                r->qualifiers->name = copy;
                r->count = 1;
                auto* more = make<v3_kex_varref>();
                if (!qualifiers(p, more, true))
                    break;
                // Puts the leading name in front of the rest: for cost.x, more holds x, and the
                // joined array holds cost and x with a count of 2.
                if (more->count) {
                    auto* all = static_cast<v3_kex_qualifier*>(
                        v3_chunk_pool_alloc(v3_kex_state().tree, sizeof(v3_kex_qualifier) * (more->count + 1)));
                    all[0] = r->qualifiers[0];
                    std::memcpy(all + 1, more->qualifiers, sizeof(v3_kex_qualifier) * more->count);
                    r->qualifiers = all;
                    r->count = more->count + 1;
                }
            } else if (!qualifiers(p, r, true) || !r->count) {
                break;
            }
            key->ref = r;
            key->ascending = true;
            if (kw(p, "desc"))
                key->ascending = false;
            else
                kw(p, "asc");
            // An and that is not followed by group is not part of the key, so the cursor goes back
            // to leave it unread.
            P at = p;
            if (kw(p, "and")) {
                if (kw(p, "group"))
                    key->and_group = true;
                else
                    p = at;
            }
            *tail = key;
            // A key is linked and counted only once it is complete, so a break above leaves the
            // earlier keys intact.
            tail = &key->next;
            ++clause->key_count;
            skip_comments(p);
            if (*p != ',')
                break;
            ++p;
        }
    }
    if (!clause)
        return left;
    v3_kex_expr* e = node(ek_where, left);
    e->clause = clause;
    return e;
}


} // namespace v3_kex_parsing
