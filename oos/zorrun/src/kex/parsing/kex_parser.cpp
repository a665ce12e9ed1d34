/*
 * Turns program text into a tree of nodes by recursive descent. kex_parse builds a Parser whose
 * parse() picks one expression or a whole source; statement_list then loops over statement(),
 * which chooses a reader by the first word, and finished nodes are linked through a tail pointer.
 * The readers share the current lexer, source index, scope and error flags, so code that switches
 * one of them for a nested source or function restores it afterwards. A reader that returns false
 * leaves recovery to statement_list, which skips the line and goes on. Names are declared while
 * parsing, so declaration order in the text matters.
 */
#include "parsing/kex_parser_impl.h"
#include "kex/kex_cipher.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Words that end a statement list, left for the enclosing statement.
bool is_terminator(const Kex_token& t)
{
    if (t.kind != Tok::name)
        return false;
    const std::string_view w = t.text;
    return w == "end" || w == "else" || w == "case" || w == "otherwise" || w == "do" || w == "catch";
}

// The zero test is needed because strchr also finds the terminating zero of its string, so a zero
// character would otherwise count as a format letter.
bool is_format_letter(char c) { return c != 0 && std::strchr("eEfgGxX", c) != nullptr; }

} // namespace

namespace kex_parsing {

// Returns status_, which error_at sets to -2, so a caller learns of errors that recovery has
// already stepped over. unit_.body may then hold a partial list. close_block runs on both ways
// out, after a normal parse and after a nesting overflow.
int Parser::parse(int src, Kex_function* root)
{
    scope_ = root;
    if (!options_.expression)
        size_tables(unit_.sources[src].text);
    try {
        if (options_.expression)
            unit_.body = parse_text_expression(src);
        else
            unit_.body = parse_source(src);
    } catch (Too_deep&) {
        // The lexers of the parse are gone with the unwinding.
        lex_ = nullptr;
        // The overflow may have come during the quiet first try of parse_text_expression, which
        // would leave the message unprinted.
        quiet_ = false;
        // Forced, because an earlier error in the same statement would otherwise suppress it. src_
        // still names the source being read at the throw, since parse_source restores it only on a
        // normal return, and so it matches too_deep_at_.
        error_at("nesting too deep", too_deep_at_, true);
    }
    close_block();
    return status_;
}

void Parser::size_tables(std::string_view text)
{
    // A journal names a new global on about every line and reads it on the
    // next: the tables are sized once from its length instead of growing
    // (and hashing every entry again) a dozen times on the way.
    // Only a hint: a program of empty lines would ask for far more than it
    // holds, so the hint stops at a million lines.
    const auto lines = std::min<std::size_t>(Kex_source::count_newlines(text), 1u << 20);
    // Short programs let the tables grow by themselves. A program of 5000 lines reserves room for
    // 5000 globals on top of those program_ already holds.
    if (lines < 1024)
        return;
    program_.globals.reserve(program_.globals.size() + lines);
    shared_operands_.reserve(lines);
}

// Reports at most one error per statement unless forced; statement_list clears the flag before
// each new statement. With quiet_ set nothing is printed, but status_ still becomes -2, and
// parse_text_expression relies on that to tell that its first try failed.
void Parser::error_at(const char* message, uint32_t pos, bool force)
{
    if (reported_in_statement_ && !force)
        return;
    reported_in_statement_ = true;
    status_ = -2;
    if (quiet_)
        return;
    const Kex_source& source = unit_.sources[src_];
    Kex_position where{&unit_, &source, pos, source.line_of(pos)};
    // The error line first, then the lines around it.
    kex_report(options_.runtime_errors ? Kex_error_kind::runtime : Kex_error_kind::syntax, message, "", 0, 1,
               &where);
    if (options_.context_lines && unit_.sources[src_].name != "_memory_")
        print_context(unit_.sources[src_].text, pos);
}

// Prints up to five lines, beginning with the one before the error, and puts '@' over the last
// non-blank character before pos. For "a=1\nb=\nc=3" with pos 7, at the 'c', mark goes back to 6,
// so the '=' at index 5 becomes '@' and the lines shown are "b@" and "c=3".
void Parser::print_context(const std::string& text, uint32_t pos)
{
    // The position may lie past the end of the text; clamping keeps the backward scan below inside
    // it.
    if (pos > text.size())
        pos = static_cast<uint32_t>(text.size());
    std::size_t mark = pos;
    while (mark > 0 && static_cast<unsigned char>(text[mark - 1]) <= 32)
        --mark;
    std::size_t line_start = text.rfind('\n', pos == 0 ? 0 : pos - 1);
    line_start = line_start == std::string::npos ? 0 : line_start;
    // Zero stands both for no newline found and for a newline at index 0. Testing it first keeps
    // line_start - 1 from wrapping round to the largest size.
    std::size_t start = line_start == 0 ? 0 : text.rfind('\n', line_start - 1);
    start = start == std::string::npos ? 0 : start;
    std::string out = "\n";
    int breaks = 0;
    // The text is read up to a zero byte only, and a zero byte would end
    // the printed text there as well.
    for (std::size_t i = start; i < text.size() && text[i] != '\0' && out.size() < 999; ++i) {
        char c = text[i];
        // The first character opens a line even when it is not a newline, which happens when the
        // excerpt begins at the start of the text. It is then printed after the prefix, whereas a
        // newline is replaced by it.
        if (c == '\n' || i == start) {
            if (++breaks > 5)
                break;
            out += "\n > ";
            if (c == '\n')
                continue;
        }
        if (mark > 0 && i == mark - 1)
            c = '@';
        if (c != '\r')
            out += c;
    }
    out += "\n\n";
    mes_print(out.c_str());
}

// Reads one source with a lexer of its own and returns the head of its statement list, null when
// it holds none. Includes call this recursively, so the outer source index and lexer are saved
// here and put back at the end.
Kex_node* Parser::parse_source(int src)
{
    int saved_src = src_;
    Kex_lexer* saved_lex = lex_;
    Kex_lexer lexer(unit_.sources[src].text, options_.lex_flags);
    src_ = src;
    lex_ = &lexer;
    Kex_node* head = nullptr;
    Kex_node** tail = &head;
    statement_list(tail);
    // Whatever stops the top-level list is out of place.
    while (!lex_->at_end()) {
        reported_in_statement_ = false;
        error("unrecognised statement");
        uint32_t before = lex_->offset();
        lex_->skip_line();
        // If skipping a line does not move the lexer, another round would meet the same token for
        // ever, so the loop gives up.
        if (lex_->offset() == before)
            break;
        // tail still points at the last free link, so statements read after the stray word
        // continue the same list.
        statement_list(tail);
    }
    // The lexer ends the text at a zero byte, which no program holds: a
    // file cut or padded by a crash would otherwise run its first part as
    // if that were all of it.
    if (const std::size_t zero = unit_.sources[src].text.find('\0'); zero != std::string::npos)
        error_at("zero byte in the program file", static_cast<uint32_t>(zero), true);
    src_ = saved_src;
    lex_ = saved_lex;
    return head;
}

// Tries the text as one expression and, where the options allow it, reads it again from the start
// as statements. A text that query() can read to its end wins as an expression, even if it could
// also be a statement.
Kex_node* Parser::parse_text_expression(int src)
{
    Kex_lexer lexer(unit_.sources[src].text, options_.lex_flags);
    src_ = src;
    lex_ = &lexer;
    reported_in_statement_ = false;
    // A text that may also be statements is first tried quietly as
    // one expression.
    quiet_ = options_.statements;
    // Copied rather than referenced, because it is needed after the tokens are consumed, to decide
    // whether a second reading as statements makes sense.
    const Kex_token first = lex_->peek();
    Kex_node* e = query();
    while (lex_->peek().is(Tok::semicolon))
        lex_->drop();
    quiet_ = false;
    if (e && lex_->at_end() && status_ == 0) {
        unit_.is_expression = true;
        return e;
    }
    if (!options_.statements) {
        // This try was not quiet, so an error met inside query() is already printed; a general
        // message is added only when there was none.
        if (!reported_in_statement_)
            error(e ? "unrecognised statement" : "invalid expression");
        return nullptr;
    }
    // Both marks left by the quiet try must go: the old status would fail a good program, and the
    // flag would swallow its first error.
    status_ = 0;
    reported_in_statement_ = false;
    Kex_lexer again(unit_.sources[src].text, options_.lex_flags);
    lex_ = &again;
    const bool statement_like = first.is(Tok::name) || first.is(Tok::output) || first.is(Tok::lbracket);
    if (!statement_like) {
        // Not a statement either: the expression's own error is reported.
        query();
        if (!reported_in_statement_)
            error("unrecognised statement");
        return nullptr;
    }
    // Names the first try declared stay declared, which does no harm.
    Kex_node* head = nullptr;
    Kex_node** tail = &head;
    statement_list(tail);
    if (!lex_->at_end()) {
        reported_in_statement_ = false;
        error("unrecognised statement");
    }
    unit_.is_expression = false;
    return head;
}

// Reads statements until the end of the text or a terminator word, which stays unread so that the
// caller can check that it is the one it expects. tail is passed by reference and ends up at the
// last free link, so a caller can go on appending.
void Parser::statement_list(Kex_node**& tail)
{
    Depth guard(*this);
    for (;;) {
        // The direct reader gets the first chance at each statement; when it returns false the
        // general way below reads the same place.
        if (direct_allowed() && direct_statement(tail)) {
            // A statement of its own, as one the general parse reads: an
            // error after it is reported again.
            reported_in_statement_ = false;
            continue;
        }
        const Kex_token& t = lex_->peek();
        if (t.is(Tok::end) || is_terminator(t))
            return;
        if (t.is(Tok::semicolon)) {
            lex_->drop();
            continue;
        }
        reported_in_statement_ = false;
        if (t.is(Tok::output)) {
            Kex_token text = lex_->take();
            Kex_node* n = node(Op::output, text.pos);
            n->u.cell = unit_.cell();
            n->u.cell->set_string(text.text.c_str(), text.text.size());
            append(tail, n);
            // The unterminated text still becomes an output node, but the list stops after it.
            if (text.unterminated)
                return;
            continue;
        }
        // Kept by value, since statement() consumes the token before a failure is known.
        uint32_t start = t.pos;
        if (!statement(tail)) {
            if (!reported_in_statement_)
                error_at("unrecognised statement", start);
            // Go on after the line where the statement went wrong.
            lex_->skip_line_from(std::max(start, lex_->last_end()));
            if (lex_->at_end())
                return;
        }
    }
}

// Accepts null, a single node or a whole chain, such as the list of an include. Appending B->C
// after A stores B in A's link and moves tail to C's link; stopping at B would let the next append
// cut C off.
void Parser::append(Kex_node**& tail, Kex_node* n)
{
    if (!n)
        return;
    *tail = n;
    while (n->next)
        n = n->next;
    tail = &n->next;
}

bool Parser::expect_name(const char* word, const char* message)
{
    if (lex_->peek().is_name(word)) {
        lex_->drop();
        return true;
    }
    error(message);
    return false;
}

// Returns true when the statement was read whole, even if it made no node, as with var or a
// function declaration. On false the caller reports an error if none was reported, and skips the
// line.
bool Parser::statement(Kex_node**& tail)
{
    Depth guard(*this);
    const Kex_token& t = lex_->peek();
    const uint32_t pos = t.pos;
    if (t.is(Tok::slash)) {
        error("invalid comment");
        return false;
    }
    if (t.is(Tok::lbracket))
        return substitute(tail);
    if (t.is(Tok::error)) {
        error(t.error);
        return false;
    }
    if (!t.is(Tok::name))
        return false;
    // Only a view into the peeked token, so each branch compares it before the token is consumed.
    const std::string_view w = t.text;
    // Brackets were handled above, so a restricted text can still hold substitutions; what is
    // refused here is a statement that begins with a name.
    if (options_.restricted) {
        error("statements are not allowed in a restricted expression");
        return false;
    }
    if (w == "if")
        return if_statement(tail);
    if (w == "while")
        return while_statement(tail);
    if (w == "for")
        return for_statement(tail);
    if (w == "switch")
        return switch_statement(tail);
    if (w == "function")
        return function_declaration();
    if (w == "return") {
        lex_->drop();
        Kex_node* n = node(Op::return_, pos);
        if (lex_->peek().is(Tok::lparen)) {
            lex_->drop();
            n->a = query();
            if (!n->a || !lex_->peek().is(Tok::rparen)) {
                error("error in return statement");
                return false;
            }
            lex_->drop();
        }
        append(tail, n);
        return true;
    }
    if (w == "nl") {
        lex_->drop();
        append(tail, node(Op::nl, pos));
        return true;
    }
    if (w == "sp") {
        lex_->drop();
        Kex_node* n = node(Op::sp, pos);
        n->a = expression();
        if (!n->a)
            return false;
        append(tail, n);
        return true;
    }
    // Takes effect while parsing: the name is declared in the current scope and no node is made.
    // One var declares one name.
    if (w == "var") {
        lex_->drop();
        Kex_token name = lex_->take();
        clip_name(name);
        if (!name.is(Tok::name)) {
            error_at("unrecognised statement", name.pos);
            return false;
        }
        declare_local(name.text);
        return true;
    }
    if (w == "escape") {
        lex_->drop();
        // Read as a raw character, because the new escape may be one that forms no token. A zero,
        // meaning no character, fails the statement and leaves the old escape in force.
        char c = lex_->raw_char();
        if (c)
            lex_->escape = c;
        return c != 0;
    }
    if (w == "include")
        return include_statement(tail);
    if (w == "file")
        return file_statement(tail);
    if (w == "try")
        return try_statement(tail);
    return simple_statement(tail);
}

// Reads both branches before making any node for the if, because the result may be a packed form.
// Each list goes to take_branch as soon as it is read, and a missing else is handed over as an
// empty list.
bool Parser::if_statement(Kex_node**& tail)
{
    const uint32_t pos = lex_->take().pos;
    Kex_node* condition = query();
    if (!condition)
        return false;
    if (!expect_name("then", "no then statement found"))
        return false;
    Open_block outer = suspend_block();
    Kex_node* taken_list = nullptr;
    Kex_node* other_list = nullptr;
    Kex_node** then_tail = &taken_list;
    statement_list(then_tail);
    Branch taken = take_branch(taken_list);
    if (lex_->peek().is_name("else")) {
        lex_->drop();
        Kex_node** else_tail = &other_list;
        statement_list(else_tail);
    }
    Branch other = take_branch(other_list);
    // Packing needs both branches packed and the closing "end" already in sight. The "end" is
    // checked first because pack_if completes the statement, and there is no failure path after
    // it.
    if (taken.packed && other.packed && lex_->peek().is_name("end")) {
        resume_block(outer);
        pack_if(tail, condition, taken, other, pos);
        lex_->drop();
        return true;
    }
    // The ordinary form: both branches are settled before the outer block is resumed, and only
    // then are their lists hung on the new node.
    settle_branch(taken);
    settle_branch(other);
    resume_block(outer);
    // The if node comes after its branches: the nodes a packed if gives
    // back are the last ones made.
    Kex_node* n = node(Op::if_, pos);
    n->a = condition;
    n->b = taken_list;
    n->u.c = other_list;
    append(tail, n);
    return expect_end("end expected at");
}

// The condition goes in a and the body in b. The Repeated guard covers only the body and ends
// before the node is appended to the outer list.
bool Parser::while_statement(Kex_node**& tail)
{
    Kex_node* n = node(Op::while_, lex_->take().pos);
    n->a = expression();
    if (!n->a)
        return false;
    if (!expect_name("do", "syntax error in while statement"))
        return false;
    Kex_node** body = &n->b;
    {
        Repeated repeated(*this);
        statement_list(body);
    }
    append(tail, n);
    return expect_end("end expected at");
}

// The node keeps the list expression in a and the body in u.c, while b holds a nop node carrying
// the loop variable in a and the optional separator statements in b. "do" may be left out, except
// after "separate by", where it marks the end of the separator list.
bool Parser::for_statement(Kex_node**& tail)
{
    Kex_node* n = node(Op::for_, lex_->take().pos);
    Kex_token name = lex_->take();
    clip_name(name);
    if (!name.is(Tok::name) || !lex_->peek().is_name("in")) {
        error("syntax error in for statement");
        return false;
    }
    lex_->drop();
    // The loop variable belongs to the current scope.
    auto it = scope_->decls.find(name.text);
    // A variable already declared in this scope is used again as the loop variable. A function of
    // that name does not count, and the name is declared anew as a local.
    if (it == scope_->decls.end() || it->second.kind == Decl_kind::function)
        declare_local(name.text);
    Kex_node* target = node(Op::nop, name.pos);
    n->b = target;
    target->a = variable_reference(name.text, name.pos, false);
    n->a = query();
    if (!n->a)
        return false;
    if (lex_->peek().is_name("separate")) {
        lex_->drop();
        if (!expect_name("by", "separate by expected"))
            return false;
        Kex_node** sep = &target->b;
        Repeated repeated(*this);
        // Stops at "do" because that word is a terminator, which leaves it for the check below.
        statement_list(sep);
        if (!expect_name("do", "do keyword expected"))
            return false;
    } else if (lex_->peek().is_name("do")) {
        lex_->drop();
    }
    Kex_node** body = &n->u.c;
    {
        Repeated repeated(*this);
        statement_list(body);
    }
    append(tail, n);
    return expect_end("end expected at");
}

// Builds a chain of case nodes under b, each with its selector in a and its statements in b, and
// puts the "otherwise" list in u.c. Each list stops by itself at the next "case", "otherwise" or
// "end". The switch is appended only once read this far, so a bad selector drops it whole.
bool Parser::switch_statement(Kex_node**& tail)
{
    Kex_node* n = node(Op::switch_, lex_->take().pos);
    n->a = expression();
    if (!n->a)
        return false;
    Kex_node** cases = &n->b;
    while (lex_->peek().is_name("case")) {
        Kex_node* c = node(Op::case_, lex_->take().pos);
        c->a = expression();
        if (!c->a || !lex_->peek().is(Tok::colon)) {
            error("error in case selector");
            return false;
        }
        lex_->drop();
        Kex_node** list = &c->b;
        statement_list(list);
        *cases = c;
        cases = &c->next;
    }
    if (lex_->peek().is_name("otherwise")) {
        lex_->drop();
        if (!lex_->peek().is(Tok::colon)) {
            error("error in case selector");
            return false;
        }
        lex_->drop();
        Kex_node** list = &n->u.c;
        statement_list(list);
    }
    append(tail, n);
    return expect_end("end expected at");
}

bool Parser::try_statement(Kex_node**& tail)
{
    Kex_node* n = node(Op::try_, lex_->take().pos);
    Kex_node** body = &n->b;
    statement_list(body);
    if (!expect_name("catch", "catch expected"))
        return false;
    Kex_node** handler = &n->u.c;
    statement_list(handler);
    append(tail, n);
    return expect_end("end expected at");
}

// Registers the function in the current scope and reads its body with that function as the scope.
// It makes no node in the statement list. A forward declaration stops after the parameters; the
// later definition fills in the same Kex_function, so pointers to it stay good.
bool Parser::function_declaration()
{
    const uint32_t pos = lex_->take().pos;
    Kex_token name = lex_->take();
    clip_name(name);
    if (!name.is(Tok::name) || !lex_->peek().is(Tok::lparen)) {
        error("missing '(' in function declaration");
        return false;
    }
    lex_->drop();
    std::vector<std::pair<std::string, bool>> params;
    if (!lex_->peek().is(Tok::rparen)) {
        for (;;) {
            bool is_var = false;
            if (lex_->peek().is_name("var")) {
                lex_->drop();
                is_var = true;
            }
            Kex_token p = lex_->take();
            clip_name(p);
            if (!p.is(Tok::name)) {
                error_at("error in function declaration", p.pos);
                return false;
            }
            params.emplace_back(p.text, is_var);
            if (!lex_->peek().is(Tok::comma))
                break;
            lex_->drop();
        }
    }
    if (!lex_->peek().is(Tok::rparen)) {
        error("error in function declaration");
        return false;
    }
    lex_->drop();

    Kex_function* fn = nullptr;
    auto it = scope_->decls.find(name.text);
    // Only this scope is searched, so a nested function may reuse the name of an outer one. The
    // definition must have as many parameters as its forward declaration, and a second body is
    // refused.
    if (it != scope_->decls.end() && it->second.kind == Decl_kind::function) {
        fn = it->second.function;
        if (fn->has_body) {
            error_at("function declared twice", name.pos);
            return false;
        }
        if (fn->param_count != static_cast<int>(params.size())) {
            error_at("forward declaration with different argument count", name.pos);
            return false;
        }
        // The definition's names replace the forward declaration's.
        fn->decls.clear();
    } else {
        // The address is kept in the scope's declarations and in scope_, so unit_.functions must
        // not move its elements as it grows.
        fn = &unit_.functions.emplace_back();
        fn->name = unit_.intern(name.text);
        fn->parent = scope_;
        fn->unit = &unit_;
        fn->depth = scope_->depth + 1;
        fn->pos = pos;
        // Stored in one byte, so source indexes have to stay below 256.
        fn->src = static_cast<uint8_t>(src_);
        scope_->decls[fn->name] = Kex_decl{Decl_kind::function, 0, fn};
    }
    fn->param_count = static_cast<int>(params.size());
    fn->var_params.assign(params.size(), false);
    fn->has_var_params = false;
    // Parameters take slots from 1 up and slot 0 is not given to any of them. For f(a, var b), a
    // gets slot 1, b gets slot 2 and the frame starts at size 3. With a repeated name the later
    // slot wins.
    fn->frame_size = 1 + fn->param_count;
    for (std::size_t i = 0; i < params.size(); ++i) {
        fn->var_params[i] = params[i].second;
        fn->has_var_params = fn->has_var_params || params[i].second;
        fn->decls[unit_.intern(params[i].first)] = Kex_decl{Decl_kind::param, static_cast<int>(i) + 1, nullptr};
    }
    if (lex_->peek().is_name("forward")) {
        lex_->drop();
        return true;
    }
    fn->has_body = true;
    Kex_function* saved = scope_;
    scope_ = fn;
    Kex_node* head = nullptr;
    Kex_node** body = &head;
    {
        Repeated repeated(*this);
        statement_list(body);
    }
    fn->body = head;
    scope_ = saved;
    return expect_end("end expected at");
}

// Parses the named file on the spot and splices its statements into the current list, so its
// declarations go into the scope in force here.
bool Parser::include_statement(Kex_node**& tail)
{
    const uint32_t pos = lex_->take().pos;
    std::string name = lex_->raw_word();
    std::string path = name;
    if (!path.empty() && path[0] == '!') {
        // Relative to the directory of the file being read.
        const std::string& current = unit_.sources[src_].name;
        std::size_t slash = current.find_last_of("/\\");
        // The '!' is dropped and the current file's directory put in front: "!b" read from "lib/a"
        // gives "lib/b", and from plain "a" it gives "b".
        path = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + path.substr(1);
    }
    std::string text;
    // The tests run from left to right, so with an empty name or a full source table no file is
    // opened.
    if (name.empty() || static_cast<int>(unit_.sources.size()) >= max_sources || !kex_read_source(path, text)) {
        if (static_cast<int>(unit_.sources.size()) >= max_sources)
            mes_print("kex --- too many include files\n");
        error_at("cannot open include file", pos);
        return false;
    }
    // Deciphered in place before the text joins unit_.sources, so a file that fails here takes up
    // no source index.
    if (kex_is_enciphered(text) && !kex_decipher(text)) {
        error_at("cannot decrypt this KEX program; invalid format", pos);
        return false;
    }
    if (kex_verbose_bool)
        mes_printf("---- reading from %s\n", path.c_str());
    unit_.sources.push_back(Kex_source{path, std::move(text)});
    int saved_status = status_;
    // The included file is judged by itself, then merged: its own error stays, and without one the
    // earlier status returns. An error on either side therefore survives.
    status_ = 0;
    Kex_node* included = parse_source(static_cast<int>(unit_.sources.size()) - 1);
    if (status_ == 0)
        status_ = saved_status;
    append(tail, included);
    // An error inside the included file must not silence the next one in this file.
    reported_in_statement_ = false;
    return true;
}

// The node's a holds the file name expression and is left unset for "<screen>". That marker is
// looked for in the raw text, because as tokens it would begin with a comparison sign.
bool Parser::file_statement(Kex_node**& tail)
{
    Kex_node* n = node(Op::file, lex_->take().pos);
    uint32_t at = lex_->offset();
    std::string_view text = lex_->text();
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= 32 && text[at] != 0)
        ++at;
    if (text.substr(at, 8) == "<screen>") {
        // Consume the marker through the raw reader.
        for (int i = 0; i < 8; ++i)
            lex_->raw_char();
    } else {
        n->a = expression();
        if (!n->a) {
            error("error in file statement");
            return false;
        }
    }
    const Kex_token& mode = lex_->peek();
    if (mode.is_name("error_output")) {
        n->flags |= node_file_error;
        lex_->drop();
    } else if (mode.is_name("input")) {
        n->flags |= node_file_input;
        lex_->drop();
    } else if (mode.is_name("output")) {
        // Output is the default, so the word is accepted but sets no flag.
        lex_->drop();
    }
    // Input takes neither "append" nor "overwrite". After "input" such a word is left unread and
    // begins the next statement.
    if (!(n->flags & node_file_input)) {
        if (lex_->peek().is_name("append")) {
            n->flags |= node_file_append;
            lex_->drop();
        } else if (lex_->peek().is_name("overwrite")) {
            n->flags |= node_file_overwrite;
            lex_->drop();
        }
    }
    append(tail, n);
    return true;
}

// Reads "[value; second; format third]" into a, b, format and u.c, where everything after the
// value may be missing. In "[x;;2]" b stays unset, the format is 'g' and u.c is 2.
bool Parser::substitute(Kex_node**& tail)
{
    Kex_node* n = node(Op::subst, lex_->take().pos);
    n->a = query();
    if (!n->a)
        return false;
    if (lex_->peek().is(Tok::semicolon)) {
        lex_->drop();
        if (!lex_->peek().is(Tok::semicolon) && !lex_->peek().is(Tok::rbracket)) {
            n->b = expression();
            if (!n->b)
                return false;
        }
        if (lex_->peek().is(Tok::semicolon)) {
            lex_->drop();
            n->format = 'g';
            // A format letter stands alone or right before the precision.
            uint32_t at = lex_->offset();
            std::string_view text = lex_->text();
            while (at < text.size() && text[at] != 0 && static_cast<unsigned char>(text[at]) <= 32)
                ++at;
            if (at < text.size() && is_format_letter(text[at])) {
                unsigned char after = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
                // A letter or underscore after the format letter means a longer name. "[x;8;f2]"
                // gives format 'f' and 2 in u.c, while in "[x;8;fw]" fw is an expression and the
                // format stays 'g'. A digit does not count, so a variable called f2 cannot stand
                // first here.
                bool word = (after >= 'a' && after <= 'z') || (after >= 'A' && after <= 'Z') || after == '_';
                if (!word) {
                    n->format = static_cast<uint8_t>(lex_->raw_char());
                }
            }
            if (!lex_->peek().is(Tok::rbracket)) {
                n->u.c = expression();
                if (!n->u.c)
                    return false;
            }
        }
    }
    if (!lex_->peek().is(Tok::rbracket)) {
        error("syntax error in substitute");
        return false;
    }
    lex_->drop();
    append(tail, n);
    return true;
}

// Handles what begins with an ordinary name: a call, an assignment to a variable, or a qualified
// name that ends in an assignment or a call. Calls and plain assignments are first offered to the
// packers, and get a node of their own only when those decline.
bool Parser::simple_statement(Kex_node**& tail)
{
    Kex_token name = lex_->take();
    clip_name(name);
    const uint32_t pos = name.pos;
    if (lex_->peek().is(Tok::lparen)) {
        Kex_node* call = plain_call(name.text, pos);
        if (!call)
            return false;
        if (pack_call(tail, call, nullptr, pos))
            return true;
        Kex_node* n = node(Op::expr_stmt, pos);
        n->a = call;
        append(tail, n);
        return true;
    }
    if (!lex_->peek().is(Tok::dot)) {
        if (!lex_->peek().is(Tok::eq))
            return false;
        lex_->drop();
        // A target is only read, as operands are: one node serves them all.
        Kex_node* target = assignment_target(name.text, pos);
        if (!target)
            return false;
        // Asked before shared_operand, which may itself enter the key and make every target look
        // known.
        const bool known = target->op == Op::global && shared_operands_.contains(global_key(target));
        target = shared_operand(target);
        // A global named here first: packed, the statement may give its node back.
        fresh_target_ = target->op == Op::global && !known ? target : nullptr;
        bool taken = false;
        Kex_node* value = call_value(taken);
        // Once taken is set, the call's tokens are consumed. A null value is then a failed call,
        // and reading on with query() would start in the middle of it.
        if (!taken)
            value = query();
        if (!value) {
            error("invalid right operand to assignment");
            return false;
        }
        if (pack_call(tail, value, target, pos) || pack_value(tail, value, target, pos))
            return true;
        fresh_target_ = nullptr;
        Kex_node* n = node(Op::assign, pos);
        n->b = target;
        n->a = value;
        // x = x + a + b ...: the additions may extend x where it is.
        const Kex_node* leftmost = value;
        while (leftmost->op == Op::add && leftmost->a)
            leftmost = leftmost->a;
        // "x = x + a + b" is read as (x + a) + b, so the walk down the left side ends at x and the
        // node is marked in place. "x = a + x" has x on the right and is marked as prepend. "x = x
        // + x" fits both and takes the first.
        if (value->op == Op::add && same_variable(leftmost, target))
            n->flags |= node_inplace;
        else if (value->op == Op::add && same_variable(value->b, target))
            n->flags |= node_prepend;
        append(tail, n);
        return true;
    }
    // Qualified: the object is everything before the last qualifier.
    Kex_node* object = variable_reference(name.text, pos, true);
    // For "a.b.c = 1" the object starts as a, the first round makes it a.b on seeing another dot,
    // and the second finds c followed by '='. Each round begins with the dot as the next token.
    for (int count = 0;; ++count) {
        if (count >= max_qualifiers) {
            error("too many qualifiers in designator");
            return false;
        }
        lex_->take(); // '.'
        const char* attr = nullptr;
        Kex_node* dyn = nullptr;
        if (!qualifier_name(attr, dyn))
            return false;
        if (lex_->peek().is(Tok::dot)) {
            object = qualify(object, attr, dyn, pos);
            continue;
        }
        if (lex_->peek().is(Tok::eq)) {
            lex_->drop();
            Kex_node* value = query();
            if (!value) {
                error("invalid right operand to assignment");
                return false;
            }
            Kex_node* n = node(Op::assign_attr, pos);
            n->b = object;
            if (dyn) {
                n->u.c = dyn;
                n->flags |= node_dynamic_name;
            } else {
                n->u.attr_cache = unit_.attr_cache(attr);
                // p.x = p.x + e and the like: the value's left operand
                // reads what the assignment's object is.
                const bool arithmetic = value->op == Op::add || value->op == Op::sub || value->op == Op::mul;
                // Names are compared by their cache pointer and objects by same_variable, which
                // accepts only plain variables. So p.x = p.x + 1 is marked, but p.q.x = p.q.x + 1
                // is not.
                if (arithmetic && value->a->op == Op::attr && value->a->u.attr_cache == n->u.attr_cache
                    && same_variable(value->a->a, object))
                    n->flags |= node_attribute_update;
            }
            n->a = value;
            append(tail, n);
            return true;
        }
        if (lex_->peek().is(Tok::lparen)) {
            Kex_node* call = qualified_call(object, attr, dyn, pos);
            if (!call)
                return false;
            Kex_node* n = node(Op::expr_stmt, pos);
            n->a = call;
            append(tail, n);
            return true;
        }
        // A qualified name followed by neither '.', '=' nor '(' does nothing, and statement_list
        // reports it.
        return false;
    }
}

// Returns null with taken false when the value does not begin with a call; nothing is consumed
// then and the caller can still use query(). Null with taken true means the call was begun and
// failed.
Kex_node* Parser::call_value(bool& taken)
{
    taken = false;
    // name ( ... ): the call is read first, at the nesting the whole way
    // would read it at (query, expression, factor); an operator after it
    // sends it on that way as its first operand.
    const Kex_token& t = lex_->peek();
    if (!t.is(Tok::name) || !lex_->peek_second().is(Tok::lparen))
        return nullptr;
    const std::string_view w = t.text;
    // These words may also stand before a parenthesis without being the name of a function, so
    // they are left to the general way.
    if (w == "not" || w == "true" || w == "false" || w == "nl" || w == "valid" || is_reserved(w))
        return nullptr;
    taken = true;
    Kex_node* call;
    {
        Depth in_query(*this), in_expression(*this), in_factor(*this);
        const uint32_t pos = t.pos;
        Kex_token name = lex_->take();
        clip_name(name);
        call = plain_call(name.text, pos);
    }
    if (!call)
        return nullptr;
    const Kex_token& next = lex_->peek();
    switch (next.kind) {
    case Tok::plus: case Tok::minus: case Tok::star: case Tok::slash: case Tok::power:
    case Tok::shl: case Tok::shr: case Tok::eq: case Tok::ne: case Tok::lt: case Tok::gt:
    case Tok::le: case Tok::ge: case Tok::dot:
        break;
    case Tok::name:
        // Of the names, only these carry on the expression. Another name begins whatever follows,
        // so in "y = f(1)" followed by "z = 2" the call is the whole value.
        if (next.is_name("and") || next.is_name("or") || next.is_name("in") || next.is_name("where")
            || next.is_name("sort"))
            break;
        return call;
    default:
        return call;
    }
    // Hands the finished call to query() as its first operand: for "f(1) + 2" the lexer already
    // stands at '+', and the call cannot be read again.
    pending_primary_ = call;
    return query();
}

// Says yes only for plain variables that are surely the same one. Anything else counts as
// different, which merely leaves an assignment unmarked.
bool Parser::same_variable(const Kex_node* a, const Kex_node* b)
{
    if (a->op != b->op)
        return false;
    switch (a->op) {
    case Op::local: return a->slot == b->slot;
    case Op::outer: return a->slot == b->slot && a->level == b->level;
    case Op::global: return a->u.cell == b->u.cell;
    default: return false;
    }
}

bool Parser::is_reserved(std::string_view w)
{
    // By length, then the few words of that length.
    switch (w.size()) {
    case 2: return w == "or" || w == "in" || w == "do" || w == "by";
    case 3: return w == "and" || w == "end" || w == "asc";
    case 4: return w == "sort" || w == "then" || w == "else" || w == "case" || w == "desc";
    case 5: return w == "where" || w == "catch";
    case 8: return w == "separate";
    case 9: return w == "otherwise";
    default: return false;
    }
}

} // namespace kex_parsing

// The Parser lives only for this call; what it builds stays in unit, program and root, which
// belong to the caller.
int kex_parse(Kex_unit& unit, Kex_program_data& program, int src, Kex_function* root,
              const Kex_parse_options& options)
{
    kex_parsing::Parser parser(unit, program, options);
    return parser.parse(src, root);
}

// The file is read into a separate string and moved over at the end, so on failure text keeps what
// it held.
bool kex_read_source(const std::string& path, std::string& text)
{
    if (path.empty())
        return false;
    Zor_dynstring expanded(path.c_str());
    fut_extend_filename(expanded);
    // Checks the kind before reading and reads a regular file by its size,
    // straight into the text: a journal is megabytes, and each copy of it
    // costs its pages twice.
    std::string bytes;
    if (!fut_read_regular_file(expanded.content(), bytes, static_cast<std::size_t>(INT32_MAX - 1)))
        return false;
    text = std::move(bytes);
    return true;
}
