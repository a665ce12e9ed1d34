#pragma once

// What the V3 parser's units share: the cursor, the parse in progress,
// the lexical helpers and the name resolution.

#include "s_v3_kex_tree.h"

#include "kex/psr.h"

#include <new>
#include <vector>

namespace v3_kex_parsing {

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
extern Parser* parser;

template <class T, class... A>
T* make(const A&... from)
{
    void* at = v3_chunk_pool_alloc(v3_kex_state().tree, sizeof(T));
    return new (at) T{from...};
}

inline bool blank(unsigned char c) { return c >= 1 && c <= 32; }
inline void skip_blanks(P& p)
{
    while (blank(static_cast<unsigned char>(*p)))
        ++p;
}
// Skips blanks and comments.
void skip_comments(P& p);
inline bool kw(P& p, const char* word) { return fast_parse_keyword(&p, word); }
void to_next_line(P& p);
// The syntax error at a position (once a statement); error and error_at
// then move the cursor to the next line.
void report(P where, const char* message);
void error(P& p, const char* message);
void error_at(P& p, P where, const char* message);
// Past a ")" and the blanks after it; else the error, false.
bool close_paren(P& p, const char* message);

struct Depth {
    bool ok;
    explicit Depth(P& p);
    ~Depth() { --parser->depth; }
};

v3_kex_decl* find_decl(v3_kex_func* scope, const char* name, int* level);
v3_kex_decl* declare(v3_kex_func* scope, int kind, const char* name);
void resolve(v3_kex_varref* r);
inline bool read_name(P& p, char (&name)[33]) { return psr_parse_name(&p, name, sizeof name); }

v3_kex_expr* query(P& p);
v3_kex_expr* expression(P& p);
bool qualifiers(P& p, v3_kex_varref* r, bool named);
// *shared, when asked for, gets the expression of a call that is shared.
v3_kex_call* plain_call(P& p, const char* name, P at, v3_kex_expr** shared = nullptr);
// Where each argument began goes to positions when asked for.
bool arguments(P& p, v3_kex_call* call, std::vector<P>* positions = nullptr);

} // namespace v3_kex_parsing
