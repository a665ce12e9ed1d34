// The V3 parser's statements, and the entry points that parse programs,
// includes and query texts.

#include "s_v3_kex_parser.h"

#include <cstring>
#include <string>
#include <vector>

using namespace v3_kex_parsing;

namespace {

// ---- Statements -------------------------------------------------------------

v3_kex_stmt* statement_list(P& p);

// Parses statements by recursive descent into linked lists for the executor. statement_list looks
// at the first character and keyword, hands over to the parser of that statement and links what
// comes back; a null result adds nothing, and parsing goes on with what follows. The cursor p is
// passed by reference and moved along, while the scope and nesting depth sit in the shared parser
// object. The entry points at the end install a parser object of their own and put the former one
// back, which is what lets an include be parsed in the middle of another text.
v3_kex_stmt* stmt(uint16_t kind, P position)
{
    auto* s = make<v3_kex_stmt>();
    s->kind = kind;
    s->position = position;
    return s;
}

// Passes the word when it is there. Most callers drop their whole statement when it is missing.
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
            // A doubled escape stands for the character itself: with @ as escape, "@a@@b@" gives
            // "a@b". A text that is never closed runs to the end of the source.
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
    // The statement outlives the local string, so the text is copied to symbol memory. The
    // executor writes it by its length, from text_begin to text_end.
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
    // Leaves e1 null, which the executor takes as no path.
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
    // "output" may be left out. append and overwrite are looked for only when the file is written
    // to.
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
    // Only the innermost scope is searched, not the enclosing ones, because the executor finds the
    // loop variable by its offset in the current frame. A name known only further out gets a new
    // local here.
    for (v3_kex_decl* x = parser->scope->decls; x && !d; x = x->next)
        if (std::strcmp(x->name, name) == 0)
            d = x;
    if (!d)
        d = declare(parser->scope, dk_local, name);
    s->loop_offset = d->offset;
    s->e1 = query(p);
    skip_comments(p);
    if (kw(p, "separate")) {
        if (!kw(p, "by")) {
            error(p, "separate by expected");
            return nullptr;
        }
        // The separator list ends by itself at "do", one of the words statement_list stops at.
        // That is why "do" is required after a separator and optional without one.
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
            // "var" is a mark on the single parameter: in "(var a, b)" only a has it.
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
    if (!close_paren(p, "error in function declaration"))
        return nullptr;
    v3_kex_func* scope = parser->scope;
    v3_kex_decl* found = nullptr;
    // Only functions of the same scope are compared, so an inner function may reuse the name of an
    // outer one.
    for (v3_kex_decl* d = scope->decls; d && !found; d = d->next)
        if (d->kind == dk_function && std::strcmp(d->name, name) == 0)
            found = d;
    v3_kex_func* f = nullptr;
    if (!found) {
        f = make<v3_kex_func>();
        f->enclosing = scope;
        // Cell 0 is reserved for the return value, so the first parameter gets slot 1.
        f->frame_size = 1;
        declare(scope, dk_function, name)->function = f;
    } else if (found->function->defined) {
        error_at(p, start, "function declared twice");
        return nullptr;
    } else {
        f = found->function;
        // The counts must agree: the loop below indexes params by slot, and the parameter cells
        // were laid out by the forward declaration.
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
        // Parameters are declared before the body adds any local, so they take slots 1, 2 and so
        // on in order: for "f(a, b)" a is 1 and b is 2.
        for (const Param& one : params)
            declare(f, dk_parameter, one.name)->var = one.var;
        f->parameter_count = static_cast<int>(params.size());
    }
    skip_comments(p);
    // Without a body, defined stays false, and a later declaration may still supply it. The
    // sk_function statement does nothing when executed.
    if (kw(p, "forward"))
        return stmt(sk_function, start);
    f->defined = true;
    // Names declared in the body belong to f. The old scope must be back before parsing goes on,
    // or the statements that follow would land in f as well. A missing "end" is reported, but the
    // function is kept.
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
    // The list stops before "else" or "end"; an inner if has taken its own "end" by then, so an
    // "else" goes with the nearest open if.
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
    // Linking at the tail keeps the source order, in which the executor tries the cases.
    v3_kex_case** tail = &s->cases;
    for (;;) {
        skip_comments(p);
        if (kw(p, "case")) {
            auto* c = make<v3_kex_case>();
            c->value = expression(p);
            // The colon is required after a case value but optional after "otherwise".
            if (!c->value || *p != ':') {
                error(p, "error in case selector");
                return nullptr;
            }
            ++p;
            // Each list ends at the next "case", "otherwise" or "end", so control cannot run from
            // one case into the next.
            c->list = statement_list(p);
            *tail = c;
            tail = &c->next;
        } else if (kw(p, "otherwise")) {
            skip_blanks(p);
            if (*p == ':')
                ++p;
            // May stand between cases: it is kept apart from them and runs only when none matched.
            // A second one replaces the first.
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
            // A format letter counts only when no letter or underscore follows. "[v;8;f2]" gives
            // format f and the expression 2, while "[v;8;width]" has no format letter and keeps g.
            // The test of *p is needed because strchr also finds the terminating zero.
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

// True only for a plain name without qualifiers that stands for the same storage. Globals are
// compared by pointer, others by level and offset.
bool same_variable(const v3_kex_varref* a, int level, int offset, const V3_kex_global* g)
{
    return !a->no_name && a->count == 0 && a->level == level &&
           (level == v3_kex_level_global ? a->global == g : a->offset == offset);
}

// Operands whose value is a number, a truth value or invalid, never a text.
bool never_text(uint16_t kind)
{
    // ek_plus is not listed because it also joins texts, nor are variables, whose kind is known
    // only at run time. A kind missing here counts as a possible text.
    switch (kind) {
    case ek_integer:
    case ek_real:
    case ek_times:
    case ek_divide:
    case ek_power:
    case ek_negate:
    case ek_shl:
    case ek_shr:
    case ek_lt:
    case ek_gt:
    case ek_le:
    case ek_ge:
    case ek_eq:
    case ek_ne:
    case ek_in:
    case ek_true:
    case ek_false:
    case ek_not:
    case ek_valid:
        return true;
    default:
        return false;
    }
}

v3_kex_stmt* simple_statement(P& p, P start)
{
    char name[33];
    if (!read_name(p, name)) {
        error(p, "unrecognised statement");
        return nullptr;
    }
    // "==" is a comparison, not an assignment.
    if (*p == '=' && p[1] != '=') {
        ++p;
        v3_kex_stmt* s = stmt(sk_assign, start);
        auto r = v3_kex_varref{};
        std::memcpy(r.name, name, sizeof name);
        resolve(&r);
        // A new name becomes a local inside a function and a global at the root, the scope without
        // an enclosing one. This happens before the right side is parsed, so in "x = x + 1" both
        // sides mean the same new variable.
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
        if (r.level == v3_kex_level_global)
            s->global = r.global;
        else
            s->offset = r.offset;
        s->e1 = query(p);
        if (!s->e1) {
            error(p, "invalid right operand to assignment");
            return nullptr;
        }
        v3_kex_expr* e = s->e1;
        if (e->kind == ek_var && same_variable(e->ref, r.level, r.offset, r.global)) {
            // The reference may be shared by every use of the variable.
            e = s->e1 = make<v3_kex_expr>(*e);
            e->in_place = v3_kex_in_place_keep;
        }
        // "g = g + h" is marked left and "g = h + g" right. "g = g + g" gets no mark, since both
        // operands are the target, and neither do operands of different levels.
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
        if (e->kind == ek_plus) {
            // Not where an operand is never a text ("i = i + 1").
            bool text = true;
            const v3_kex_expr* leaf = e;
            // Sums lean to the left: "s = s + a + b" is (s + a) + b. The walk checks b, then a,
            // and ends at the leaf s, which must be the target itself.
            for (; leaf->kind == ek_plus; leaf = leaf->left)
                text = text && !never_text(leaf->right->kind);
            if (text && leaf->kind == ek_var && same_variable(leaf->ref, r.level, r.offset, r.global))
                s->flags |= v3_kex_append_chain;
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
    // A qualified name is called as external. An unqualified one goes to plain_call, whose answer
    // may be either sort, so the statement kind is read from the call.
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
    // The file name runs to the next blank and is not an expression, so it is fixed when the
    // program is parsed.
    while (*p && !blank(static_cast<unsigned char>(*p)))
        ++p;
    const std::string name(begin, p);
    skip_blanks(p);
    v3_kex_stmt* head = nullptr;
    // The included text is parsed at once in the current scope, so what it declares belongs to the
    // including function or program. A restricted run gets the same -3 as a file that cannot be
    // opened.
    const int status =
        v3_kex_state().restricted ? -3 : v3_kex_read_and_parse(name.c_str(), &head, parser->scope);
    if (status == -3) {
        v3_kex_syntax_error(start, "cannot open include file");
        V3_kex_state& s = v3_kex_state();
        // The status is only ever lowered here, so a worse one is kept.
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
        // Going to the end of the text makes the enclosing lists stop as well, instead of meeting
        // the same nesting again.
        p += std::strlen(p);
        return nullptr;
    }
    v3_kex_stmt* head = nullptr;
    v3_kex_stmt** tail = &head;
    auto append = [&](v3_kex_stmt* s) {
        if (!s)
            return;
        *tail = s;
        // An include brings a whole list: after one with three statements the tail must stand
        // behind the third, or the next append would cut off the rest.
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
        // Tested before the other characters because the escape can be set to any character, even
        // one that otherwise starts a statement.
        if (c == v3_kex_state().escape) {
            append(output_text(p));
            skip_blanks(p);
            continue;
        }
        // Real comments were skipped above, so this slash starts none. The loop resumes where
        // error leaves p, so error has to move it on.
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
        // The word is given back, because the caller that opened the block tests for it. At the
        // outermost level it ends the parse, with the cursor on it.
        if (kw(p, "end") || kw(p, "else") || kw(p, "case") || kw(p, "otherwise") || kw(p, "do")) {
            p = start;
            return head;
        }
        v3_kex_stmt* s = nullptr;
        bool matched = true;
        // The first letter only narrows the keywords to try. A name such as "format" starts with
        // f, matches none of them and goes on to simple_statement.
        switch (c) {
        case 'e':
            if (kw(p, "escape")) {
                skip_blanks(p);
                // Takes effect while parsing, from the next character on. It is kept in the
                // interpreter state, so it also holds after an include that set it.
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
                // Without parentheses e1 stays null.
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
                // Only declares: s stays null, so nothing is added to the list or executed.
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
        // Nothing was consumed, so the rest of the line is given up; without this the loop would
        // meet the same character for ever.
        if (p == start)
            to_next_line(p);
    }
}

} // namespace

// Expects p on the opening quote. Answers the place of the closing quote, or of the first
// character with a code up to 22, which includes newline and the terminating zero. The caller has
// to step over the quote.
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
                // At most three octal digits are taken: \101 gives A, and in \1012 the 2 is
                // ordinary text. A backslash before other characters gives the character itself,
                // which is how a quote gets into a string.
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

// Has the same layout as a function, with cell 0 for the result, so a return at the outermost
// level has a place to write. Its null enclosing scope makes new names global.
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
    // An include continues the depth of the text around it, so files that include each other still
    // reach the limit.
    if (saved)
        mine.depth = saved->depth;
    parser = &mine;
    P p = *cursor;
    v3_kex_stmt* head = statement_list(p);
    parser = saved;
    *cursor = const_cast<char*>(p);
    return head;
}

// Reads a single query and no statements. The cursor is left at the first character not used, so
// the caller can see whether text remains.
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
