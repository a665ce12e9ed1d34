// The V3 parser: statements, expressions and name resolution over the
// loaded text. Keywords, names and numbers are read with the shared
// parsing services of the current interpreter (kex/psr.h).

#include "s_v3_kex_tree.h"

#include "kex/psr.h"

#include <cstring>
#include <new>

namespace {

using P = const char*;

// Nesting of statements and operands the parser follows before it refuses:
// the machine stack bounds it, not the text.
constexpr int max_depth = 200;

struct Parser {
    v3_kex_func* scope = nullptr;
    int depth = 0;
    // One report a statement: what fails after the first error there
    // follows from it.
    bool failed = false;
};
Parser* parser = nullptr;

template <class T>
T* make()
{
    void* at = v3_chunk_pool_alloc(v3_kex_state().tree, sizeof(T));
    return new (at) T{};
}

bool blank(unsigned char c) { return c >= 1 && c <= 32; }
void skip_blanks(P& p)
{
    while (blank(static_cast<unsigned char>(*p)))
        ++p;
}

// Skips blanks and comments; false at an unterminated "/*".
void skip_comments(P& p)
{
    for (;;) {
        skip_blanks(p);
        if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            p = end ? end + 2 : p + std::strlen(p);
        } else if (p[0] == '/' && p[1] == '/') {
            while (*p && *p != '\n')
                ++p;
        } else {
            return;
        }
    }
}

bool kw(P& p, const char* word) { return fast_parse_keyword(&p, word); }

void to_next_line(P& p)
{
    while (*p && *p != '\n')
        ++p;
    if (*p)
        ++p;
}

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

struct Depth {
    bool ok;
    explicit Depth(P& p)
    {
        ok = ++parser->depth <= max_depth;
        if (!ok && parser->depth == max_depth + 1)
            error(p, "statements or expressions nested too deeply");
    }
    ~Depth() { --parser->depth; }
};

// ---- Declarations and names -------------------------------------------------

v3_kex_decl* find_decl(v3_kex_func* scope, const char* name, int* level)
{
    int n = 0;
    for (v3_kex_func* f = scope; f; f = f->enclosing, ++n)
        for (v3_kex_decl* d = f->decls; d; d = d->next)
            if (std::strcmp(d->name, name) == 0) {
                *level = n;
                return d;
            }
    return nullptr;
}

v3_kex_decl* declare(v3_kex_func* scope, int kind, const char* name)
{
    auto* d = make<v3_kex_decl>();
    d->kind = kind;
    std::snprintf(d->name, sizeof d->name, "%s", name);
    d->offset = scope->frame_size;
    ++scope->frame_size;
    d->next = scope->decls;
    scope->decls = d;
    return d;
}

void resolve(v3_kex_varref* r)
{
    int level = 0;
    if (v3_kex_decl* d = find_decl(parser->scope, r->name, &level)) {
        r->level = level;
        r->offset = d->offset;
    } else if (V3_kex_global* g = v3_kex_global(r->name, false)) {
        r->level = v3_kex_level_global;
        r->global = g;
    } else {
        r->level = v3_kex_level_unresolved;
    }
}

bool read_name(P& p, char (&name)[33])
{
    return psr_parse_name(&p, name, sizeof name);
}

// ---- Expressions -------------------------------------------------------------

v3_kex_expr* query(P& p);
v3_kex_expr* expression(P& p);

v3_kex_expr* node(uint16_t kind, v3_kex_expr* left = nullptr, v3_kex_expr* right = nullptr)
{
    auto* e = make<v3_kex_expr>();
    e->kind = kind;
    e->left = left;
    e->right = right;
    return e;
}

bool qualifiers(P& p, v3_kex_varref* r, bool named)
{
    v3_kex_qualifier q[v3_kex_max_qualifiers];
    int n = 0;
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
            char* copy = static_cast<char*>(v3_chunk_pool_alloc(v3_kex_state().tree, std::strlen(name) + 1));
            std::strcpy(copy, name);
            one.name = copy;
        } else {
            if (named)
                error_at(p, at, "invalid designator syntax");
            return false;
        }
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
bool arguments(P& p, v3_kex_call* call)
{
    v3_kex_arg** tail = &call->args;
    skip_comments(p);
    if (*p != ')') {
        for (;;) {
            P at = p;
            v3_kex_expr* value = expression(p);
            if (!value)
                break;
            auto* a = make<v3_kex_arg>();
            a->position = at;
            a->value = value;
            *tail = a;
            tail = &a->next;
            ++call->count;
            skip_comments(p);
            if (*p != ',')
                break;
            ++p;
        }
    }
    skip_comments(p);
    if (*p != ')') {
        error(p, "error in argument list");
        return false;
    }
    ++p;
    skip_blanks(p);
    return true;
}

bool plain_variable(const v3_kex_expr* e)
{
    return e && e->kind == ek_var && !e->ref->no_name && e->ref->count == 0 &&
           e->ref->level != v3_kex_level_unresolved;
}

// A call of a plain name: a KEX function declared by now, else external.
v3_kex_call* plain_call(P& p, const char* name, P at)
{
    auto* call = make<v3_kex_call>();
    if (!arguments(p, call))
        return nullptr;
    int level = 0;
    v3_kex_decl* d = find_decl(parser->scope, name, &level);
    if (d && d->kind == dk_function) {
        v3_kex_func* f = d->function;
        call->function = f;
        call->distance = level;
        if (call->count != f->parameter_count) {
            report(at, "wrong number of arguments");
            call->function = nullptr;
            return call;
        }
        // Parameters are the declarations of slots 1..n.
        int index = 1;
        for (v3_kex_arg* a = call->args; a; a = a->next, ++index) {
            for (v3_kex_decl* pd = f->decls; pd; pd = pd->next)
                if (pd->kind == dk_parameter && pd->offset == index)
                    a->parameter = pd;
            if (a->parameter && a->parameter->var && !plain_variable(a->value))
                report(a->position, "cannot pass expression or constant as var argument");
        }
        return call;
    }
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

v3_kex_expr* group_constructor(P& p)
{
    ++p;
    v3_kex_expr* head = node(ek_group);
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
        p = start;
        return nullptr;
    }
    if (c == '(') {
        ++p;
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
    auto* r = make<v3_kex_varref>();
    std::memcpy(r->name, name, sizeof name);
    if (!qualifiers(p, r, true))
        return nullptr;
    if (*p == '(') {
        ++p;
        v3_kex_call* call = nullptr;
        if (r->count == 0) {
            call = plain_call(p, name, start);
        } else {
            call = make<v3_kex_call>();
            call->external = true;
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
    resolve(r);
    v3_kex_expr* e = node(ek_var);
    e->ref = r;
    return e;
}

v3_kex_expr* term(P& p)
{
    v3_kex_expr* left = factor(p);
    if (!left)
        return nullptr;
    for (;;) {
        skip_comments(p);
        uint16_t kind;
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
    const bool negate = kw(p, "-");
    v3_kex_expr* left = term(p);
    if (!left) {
        if (negate)
            error(p, "invalid right operand in expression");
        else
            p = start;
        return nullptr;
    }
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

int comparison_operator(P& p)
{
    static const struct {
        const char* text;
        uint16_t kind;
    } ops[] = {{"=", ek_eq}, {"!=", ek_ne}, {">=", ek_ge}, {"<=", ek_le}, {">", ek_gt}, {"<", ek_lt}, {"in", ek_in}};
    for (const auto& op : ops)
        if (kw(p, op.text))
            return op.kind;
    return -1;
}

v3_kex_expr* comparison(P& p)
{
    v3_kex_expr* left = sum(p);
    skip_comments(p);
    P at = p;
    const int op = comparison_operator(p);
    if (op < 0)
        return left;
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

constexpr int max_sort_keys = 20;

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
            P at = p;
            if (kw(p, "and")) {
                if (kw(p, "group"))
                    key->and_group = true;
                else
                    p = at;
            }
            *tail = key;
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

// ---- Statements -------------------------------------------------------------

v3_kex_stmt* statement_list(P& p);

v3_kex_stmt* stmt(uint16_t kind, P position)
{
    auto* s = make<v3_kex_stmt>();
    s->kind = kind;
    s->position = position;
    return s;
}

bool expect_end(P& p)
{
    skip_comments(p);
    if (kw(p, "end"))
        return true;
    error(p, "end expected at");
    return false;
}

v3_kex_stmt* output_text(P& p)
{
    const char escape = v3_kex_state().escape;
    v3_kex_stmt* s = stmt(sk_text, p);
    ++p;
    std::string text;
    for (;;) {
        if (!*p)
            break;
        if (*p == escape) {
            if (p[1] == escape) {
                text += escape;
                p += 2;
                continue;
            }
            ++p;
            break;
        }
        text += *p == '\r' ? ' ' : *p;
        ++p;
    }
    char* copy = v3_kex_symbol_memory(text.size() + 1);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = 0;
    s->text_begin = copy;
    s->text_end = copy + text.size();
    return s;
}

v3_kex_stmt* file_statement(P& p, P start)
{
    v3_kex_stmt* s = stmt(sk_file, start);
    skip_blanks(p);
    if (std::strncmp(p, "<screen>", 8) == 0) {
        p += 8;
        skip_blanks(p);
    } else if (!(s->e1 = expression(p))) {
        error(p, "error in file statement");
        return nullptr;
    }
    skip_comments(p);
    if (kw(p, "error_output"))
        s->flags |= 1;
    else if (kw(p, "input"))
        s->flags |= 2;
    else
        kw(p, "output");
    if (!(s->flags & 2)) {
        if (kw(p, "append"))
            s->flags |= 8;
        else if (kw(p, "overwrite"))
            s->flags |= 4;
    }
    return s;
}

v3_kex_stmt* for_statement(P& p, P start)
{
    char name[33];
    if (!read_name(p, name) || !kw(p, "in")) {
        error(p, "syntax error in for statement");
        return nullptr;
    }
    v3_kex_stmt* s = stmt(sk_for, start);
    v3_kex_decl* d = nullptr;
    for (v3_kex_decl* x = parser->scope->decls; x && !d; x = x->next)
        if (std::strcmp(x->name, name) == 0)
            d = x;
    if (!d)
        d = declare(parser->scope, dk_local, name);
    s->offset = d->offset;
    s->e1 = query(p);
    skip_comments(p);
    if (kw(p, "separate")) {
        if (!kw(p, "by")) {
            error(p, "separate by expected");
            return nullptr;
        }
        s->other = statement_list(p);
        skip_comments(p);
        if (!kw(p, "do")) {
            error(p, "do keyword expected");
            return nullptr;
        }
    } else {
        kw(p, "do");
    }
    s->list = statement_list(p);
    return expect_end(p) ? s : nullptr;
}

v3_kex_stmt* function_statement(P& p, P start)
{
    char name[33];
    if (!read_name(p, name) || *p != '(') {
        error(p, "missing '(' in function declaration");
        return nullptr;
    }
    ++p;
    struct Param {
        char name[33];
        bool var;
    };
    std::vector<Param> params;
    skip_blanks(p);
    if (*p != ')') {
        for (;;) {
            Param one{};
            one.var = kw(p, "var");
            if (!read_name(p, one.name))
                break;
            params.push_back(one);
            if (*p != ',')
                break;
            ++p;
            skip_blanks(p);
        }
    }
    if (*p != ')') {
        error(p, "error in function declaration");
        return nullptr;
    }
    ++p;
    skip_blanks(p);
    v3_kex_func* scope = parser->scope;
    v3_kex_decl* found = nullptr;
    for (v3_kex_decl* d = scope->decls; d && !found; d = d->next)
        if (d->kind == dk_function && std::strcmp(d->name, name) == 0)
            found = d;
    v3_kex_func* f = nullptr;
    if (!found) {
        f = make<v3_kex_func>();
        f->enclosing = scope;
        f->frame_size = 1;
        declare(scope, dk_function, name)->function = f;
    } else if (found->function->defined) {
        error_at(p, start, "function declared twice");
        return nullptr;
    } else {
        f = found->function;
        if (f->parameter_count != static_cast<int>(params.size())) {
            error_at(p, start, "forward declaration with different argument count");
            return nullptr;
        }
        // The new parameter list replaces the old one (same slots).
        for (v3_kex_decl* d = f->decls; d; d = d->next)
            if (d->kind == dk_parameter) {
                std::snprintf(d->name, sizeof d->name, "%s", params[d->offset - 1].name);
                d->var = params[d->offset - 1].var;
            }
    }
    if (!found) {
        for (const Param& one : params)
            declare(f, dk_parameter, one.name)->var = one.var;
        f->parameter_count = static_cast<int>(params.size());
    }
    skip_comments(p);
    if (kw(p, "forward"))
        return stmt(sk_function, start);
    f->defined = true;
    parser->scope = f;
    f->body = statement_list(p);
    parser->scope = scope;
    expect_end(p);
    return stmt(sk_function, start);
}

v3_kex_stmt* if_statement(P& p, P start)
{
    v3_kex_stmt* s = stmt(sk_if, start);
    s->e1 = query(p);
    skip_comments(p);
    if (!kw(p, "then")) {
        error(p, "no then statement found");
        return nullptr;
    }
    s->list = statement_list(p);
    skip_comments(p);
    if (kw(p, "else"))
        s->other = statement_list(p);
    return expect_end(p) ? s : nullptr;
}

v3_kex_stmt* switch_statement(P& p, P start)
{
    v3_kex_stmt* s = stmt(sk_switch, start);
    s->e1 = expression(p);
    v3_kex_case** tail = &s->cases;
    for (;;) {
        skip_comments(p);
        if (kw(p, "case")) {
            auto* c = make<v3_kex_case>();
            c->value = expression(p);
            if (!c->value || *p != ':') {
                error(p, "error in case selector");
                return nullptr;
            }
            ++p;
            c->list = statement_list(p);
            *tail = c;
            tail = &c->next;
        } else if (kw(p, "otherwise")) {
            skip_blanks(p);
            if (*p == ':')
                ++p;
            s->other = statement_list(p);
        } else {
            break;
        }
    }
    return expect_end(p) ? s : nullptr;
}

v3_kex_stmt* print_statement(P& p, P start)
{
    ++p;
    v3_kex_stmt* s = stmt(sk_print, start);
    s->e1 = query(p);
    skip_comments(p);
    if (*p == ';') {
        ++p;
        s->e2 = expression(p);
        skip_comments(p);
        if (*p == ';') {
            ++p;
            skip_blanks(p);
            s->format = 'g';
            if (std::strchr("eEfgGxX", *p) && *p && !(p[1] >= 'a' && p[1] <= 'z') && !(p[1] >= 'A' && p[1] <= 'Z') &&
                p[1] != '_') {
                s->format = *p++;
                skip_blanks(p);
            }
            s->e3 = expression(p);
            skip_comments(p);
        }
    }
    if (!s->e1 || *p != ']') {
        error(p, "syntax error in substitute");
        return nullptr;
    }
    ++p;
    skip_blanks(p);
    return s;
}

bool same_variable(const v3_kex_varref* a, int level, int offset, const V3_kex_global* g)
{
    return !a->no_name && a->count == 0 && a->level == level &&
           (level == v3_kex_level_global ? a->global == g : a->offset == offset);
}

v3_kex_stmt* simple_statement(P& p, P start)
{
    char name[33];
    if (!read_name(p, name)) {
        error(p, "unrecognised statement");
        return nullptr;
    }
    if (*p == '=' && p[1] != '=') {
        ++p;
        v3_kex_stmt* s = stmt(sk_assign, start);
        auto r = v3_kex_varref{};
        std::memcpy(r.name, name, sizeof name);
        resolve(&r);
        if (r.level == v3_kex_level_unresolved) {
            if (parser->scope->enclosing) {
                r.level = 0;
                r.offset = declare(parser->scope, dk_local, name)->offset;
            } else {
                r.level = v3_kex_level_global;
                r.global = v3_kex_global(name, true);
            }
        }
        s->level = r.level;
        s->offset = r.offset;
        s->global = r.global;
        s->e1 = query(p);
        if (!s->e1) {
            error(p, "invalid right operand to assignment");
            return nullptr;
        }
        v3_kex_expr* e = s->e1;
        if (e->kind == ek_var && same_variable(e->ref, r.level, r.offset, r.global))
            e->in_place = v3_kex_in_place_keep;
        if (e->kind == ek_plus && e->left->kind == ek_var && e->right->kind == ek_var) {
            const v3_kex_varref* a = e->left->ref;
            const v3_kex_varref* b = e->right->ref;
            const bool plain = a->count == 0 && b->count == 0 && !a->no_name && !b->no_name &&
                               a->level == r.level && b->level == r.level;
            const bool differ = a->level == v3_kex_level_global ? a->global != b->global : a->offset != b->offset;
            if (plain && differ && same_variable(a, r.level, r.offset, r.global))
                e->in_place = v3_kex_in_place_left;
            else if (plain && differ && same_variable(b, r.level, r.offset, r.global))
                e->in_place = v3_kex_in_place_right;
        }
        return s;
    }
    auto* r = make<v3_kex_varref>();
    std::memcpy(r->name, name, sizeof name);
    if (!qualifiers(p, r, true))
        return nullptr;
    if (*p != '(') {
        error_at(p, start, "unrecognised statement");
        return nullptr;
    }
    ++p;
    v3_kex_call* call = nullptr;
    if (r->count == 0) {
        call = plain_call(p, name, start);
    } else {
        call = make<v3_kex_call>();
        call->external = true;
        resolve(r);
        call->callee = r;
        if (!arguments(p, call))
            return nullptr;
    }
    if (!call)
        return nullptr;
    v3_kex_stmt* s = stmt(call->external ? sk_external : sk_call, start);
    s->call = call;
    return s;
}

v3_kex_stmt* include_statement(P& p, P start)
{
    skip_blanks(p);
    P begin = p;
    while (*p && !blank(static_cast<unsigned char>(*p)))
        ++p;
    const std::string name(begin, p);
    skip_blanks(p);
    v3_kex_stmt* head = nullptr;
    const int status =
        v3_kex_state().restricted ? -3 : v3_kex_read_and_parse(name.c_str(), &head, parser->scope);
    if (status == -3) {
        v3_kex_syntax_error(start, "cannot open include file");
        V3_kex_state& s = v3_kex_state();
        if (s.status > -2)
            s.status = -2;
    }
    return head;
}

// Statements until a terminator word, the end of the text or an output
// text running to the end. Answers the head; an include links in a list.
v3_kex_stmt* statement_list(P& p)
{
    Depth depth(p);
    if (!depth.ok) {
        p += std::strlen(p);
        return nullptr;
    }
    v3_kex_stmt* head = nullptr;
    v3_kex_stmt** tail = &head;
    auto append = [&](v3_kex_stmt* s) {
        if (!s)
            return;
        *tail = s;
        while ((*tail)->next)
            tail = &(*tail)->next;
        tail = &(*tail)->next;
    };
    for (;;) {
        skip_comments(p);
        const P start = p;
        const char c = *p;
        parser->failed = false;
        if (!c)
            return head;
        if (c == v3_kex_state().escape) {
            append(output_text(p));
            skip_blanks(p);
            continue;
        }
        if (c == '/') {
            error(p, "invalid comment");
            continue;
        }
        if (c == ';') {
            ++p;
            continue;
        }
        if (c == '[') {
            append(print_statement(p, start));
            continue;
        }
        if (kw(p, "end") || kw(p, "else") || kw(p, "case") || kw(p, "otherwise") || kw(p, "do")) {
            p = start;
            return head;
        }
        v3_kex_stmt* s = nullptr;
        bool matched = true;
        switch (c) {
        case 'e':
            if (kw(p, "escape")) {
                skip_blanks(p);
                if (*p)
                    v3_kex_state().escape = *p++;
                skip_blanks(p);
            } else
                matched = false;
            break;
        case 'f':
            if (kw(p, "file"))
                s = file_statement(p, start);
            else if (kw(p, "for"))
                s = for_statement(p, start);
            else if (kw(p, "function"))
                s = function_statement(p, start);
            else
                matched = false;
            break;
        case 'i':
            if (kw(p, "if"))
                s = if_statement(p, start);
            else if (kw(p, "include"))
                s = include_statement(p, start);
            else
                matched = false;
            break;
        case 'n':
            if (kw(p, "nl"))
                s = stmt(sk_nl, start);
            else
                matched = false;
            break;
        case 'r':
            if (kw(p, "return")) {
                s = stmt(sk_return, start);
                skip_blanks(p);
                if (*p == '(') {
                    ++p;
                    s->e1 = query(p);
                    skip_comments(p);
                    if (*p != ')') {
                        error(p, "error in return statement");
                        s = nullptr;
                    } else {
                        ++p;
                        skip_blanks(p);
                    }
                }
            } else
                matched = false;
            break;
        case 's':
            if (kw(p, "sp")) {
                s = stmt(sk_sp, start);
                s->e1 = expression(p);
            } else if (kw(p, "switch"))
                s = switch_statement(p, start);
            else
                matched = false;
            break;
        case 'v':
            if (kw(p, "var")) {
                char name[33];
                if (read_name(p, name))
                    declare(parser->scope, dk_local, name);
                else
                    error(p, "unrecognised statement");
            } else
                matched = false;
            break;
        case 'w':
            if (kw(p, "while")) {
                s = stmt(sk_while, start);
                s->e1 = expression(p);
                skip_comments(p);
                if (!kw(p, "do")) {
                    error(p, "syntax error in while statement");
                    s = nullptr;
                } else {
                    s->list = statement_list(p);
                    if (!expect_end(p))
                        s = nullptr;
                }
            } else
                matched = false;
            break;
        default:
            matched = false;
        }
        if (!matched)
            s = simple_statement(p, start);
        append(s);
        if (p == start)
            to_next_line(p);
    }
}

} // namespace

const char* v3_kex_decode_string(const char* p, std::string* out)
{
    ++p;
    for (;;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c <= 22)
            return p;
        if (c == '\\') {
            ++p;
            if (*p == 'n') {
                *out += '\n';
                ++p;
            } else if (*p >= '0' && *p <= '7') {
                int v = 0;
                for (int i = 0; i < 3 && *p >= '0' && *p <= '7'; ++i)
                    v = v * 8 + (*p++ - '0');
                *out += static_cast<char>(v);
            } else if (static_cast<unsigned char>(*p) > 22) {
                *out += *p++;
            }
            continue;
        }
        *out += static_cast<char>(c);
        ++p;
    }
}

v3_kex_func* v3_kex_new_root()
{
    auto* root = make<v3_kex_func>();
    root->frame_size = 1;
    root->defined = true;
    return root;
}

v3_kex_stmt* v3_kex_parse_program(char** cursor, v3_kex_func* scope)
{
    Parser mine;
    mine.scope = scope;
    Parser* saved = parser;
    if (saved)
        mine.depth = saved->depth;
    parser = &mine;
    P p = *cursor;
    v3_kex_stmt* head = statement_list(p);
    parser = saved;
    *cursor = const_cast<char*>(p);
    return head;
}

v3_kex_expr* v3_kex_parse_query_text(char** cursor, v3_kex_func* scope)
{
    Parser mine;
    mine.scope = scope;
    Parser* saved = parser;
    parser = &mine;
    P p = *cursor;
    skip_comments(p);
    v3_kex_expr* e = query(p);
    parser = saved;
    *cursor = const_cast<char*>(p);
    return e;
}
