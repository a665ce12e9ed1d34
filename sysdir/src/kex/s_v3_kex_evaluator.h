#pragma once

// What the V3 evaluator's units share: operand helpers, the depth guard,
// the operators, references and calls.

#include "s_v3_kex_internal.h"
#include "s_v3_kex_tree.h"

#include <cstring>
#include <string>

namespace v3_kex_evaluation {

using Cell = v3_kex_symbol;

// KEX calls and nested operands followed on the machine stack.
constexpr int max_depth = 2000;

struct Depth {
    V3_kex_state& s;
    bool ok;
    explicit Depth(V3_kex_state& state) : s(state)
    {
        ok = ++s.depth <= max_depth;
        if (!ok) {
            // The run ends: what called this deep would go on calling.
            v3_kex_runtime_error("recursion too deep");
            s.interrupt = 255;
        }
    }
    ~Depth() { --s.depth; }
};

// A cell copy of just the fields the kind uses: a scalar was written
// field by field, and a whole-cell copy would read it back wider than it
// was stored.
inline void copy_cell(Cell* r, const Cell& c)
{
    switch (c.kind) {
    case v3_kex_integer:
        r->integer = c.integer;
        break;
    case v3_kex_boolean:
        r->boolean = c.boolean;
        break;
    case v3_kex_real:
    case v3_kex_string: // eight bytes either
        std::memcpy(&r->real, &c.real, sizeof c.real);
        break;
    default:
        *r = c;
        return;
    }
    r->kind = c.kind;
}

// A read that copies the growing text out of its variable: it is shared
// from now on and never changed in place again.
inline void note_read(V3_kex_state& s, const Cell& c)
{
    if (c.kind == v3_kex_string && c.text == s.grow.get() && c.text)
        s.grow_shared = true;
}

inline bool stopped(const V3_kex_state& s) { return s.interrupt != 0; }

inline Cell* frame_cell(V3_kex_state& s, int level, int offset)
{
    V3_kex_frame* f = s.frame;
    for (int i = 0; i < level && f; ++i)
        f = f->static_link;
    return f ? f->base + offset : nullptr;
}

inline bool numeric(const Cell& c) { return c.kind == v3_kex_integer || c.kind == v3_kex_real; }
inline double real_of(const Cell& c) { return c.kind == v3_kex_real ? c.real : c.integer; }
inline bool is_temporary(const Cell& c) { return c.kind == v3_kex_group && c.group.mark == v3_kex_temporary; }

// Operators (v_v3_kex_algebra.cpp): a result set, or a type error reported.
void binary(const v3_kex_expr* e, Cell& a, Cell& b, Cell* r);
void logical(const v3_kex_expr* e, Cell* r);
// Variable references and calls (s_v3_kex_eval.cpp).
void reference(const v3_kex_varref* ref, Cell* r);
void call_kex(const v3_kex_call* call, Cell* result);
void call_external(const v3_kex_call* call, Cell* result);
// "s = s + a + b ...": answers false, having evaluated nothing, when the
// target is no string or the chain is too deep (s_v3_kex_append.cpp).
bool append_assign(const v3_kex_stmt* st, Cell* target);
// Where and sort clauses (s_v3_kex_where.cpp).
void where_sort(const v3_kex_expr* e, Cell* r);

} // namespace v3_kex_evaluation
