// "s = s + a + b ..." on a string: the operands are evaluated in the order
// and at the depth the operators would, and the text grows in place in a
// buffer only the target holds, instead of a copy of the whole growing
// text at every "+" kept for the run.

#include "s_v3_kex_evaluator.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace v3_kex_evaluation {

namespace {

constexpr int max_chain = 16;
// Shorter results stay in the run's symbol memory as any other text.
constexpr std::size_t min_grow = 256;

struct Piece {
    const char* text;
    std::size_t length;
};

// A fresh buffer for the text, room to grow only when it is extended;
// the one before may still be held by a variable, so it lives on with the
// run's long texts.
char* new_grow(V3_kex_state& s, std::size_t length)
{
    if (s.grow)
        s.long_texts.push_back(std::move(s.grow));
    s.grow_capacity = length + 1;
    s.grow = std::make_unique<char[]>(s.grow_capacity);
    s.grow_shared = false;
    s.grow_length = 0;
    return s.grow.get();
}

// Extends the growing text the target alone holds.
void extend(V3_kex_state& s, const Piece* pieces, int count, std::size_t total)
{
    if (total + 1 > s.grow_capacity) {
        const std::size_t capacity = std::max(total + 1, 2 * s.grow_capacity);
        auto bigger = std::make_unique<char[]>(capacity);
        std::memcpy(bigger.get(), s.grow.get(), s.grow_length);
        s.grow = std::move(bigger);
        s.grow_capacity = capacity;
    }
    char* at = s.grow.get() + s.grow_length;
    for (int i = 0; i < count; ++i) {
        std::memcpy(at, pieces[i].text, pieces[i].length);
        at += pieces[i].length;
    }
    *at = 0;
    s.grow_length = total;
}

void assign(Cell* t, const Cell& v, const v3_kex_stmt* st)
{
    if (v.kind != v3_kex_group && t->kind != v3_kex_group)
        *t = v;
    else
        v3_kex_assign(t, const_cast<Cell*>(&v), st->e1->in_place == 0);
}

} // namespace

bool append_assign(const v3_kex_stmt* st, Cell* t)
{
    V3_kex_state& s = v3_kex_state();
    if (!t || t->kind != v3_kex_string || s.grow_busy)
        return false;
    const v3_kex_expr* chain[max_chain]; // chain[0] is the outermost "+"
    int n = 0;
    for (const v3_kex_expr* e = st->e1; e->kind == ek_plus; e = e->left) {
        if (n == max_chain)
            return false;
        chain[n++] = e;
    }
    // Each "+" would take one level of the depth guard; where one would
    // fail the operators report it as they do.
    const int depth = s.depth;
    if (depth + n > max_depth)
        return false;

    const Cell start = *t;
    const bool growing = start.text == s.grow.get() && !s.grow_shared;
    std::size_t total = growing ? s.grow_length : std::strlen(start.text);
    Piece pieces[max_chain];
    int count = 0;
    bool appending = true;
    Cell acc;
    s.grow_busy = true;
    for (int j = n - 1; j >= 0; --j) {
        s.depth = depth + j + 1;
        Cell b;
        v3_kex_evaluate(chain[j]->right, &b);
        if (appending) {
            const std::size_t m = b.kind == v3_kex_string ? std::strlen(b.text) : 0;
            if (b.kind == v3_kex_string && total + m <= v3_kex_max_text) {
                pieces[count++] = {b.text, m};
                total += m;
                continue;
            }
            // From here on as the operators would: first what they made
            // of the steps before.
            appending = false;
            acc = start;
            note_read(s, acc);
            for (int i = 0; i < count; ++i) {
                Cell piece, r;
                v3_kex_set_string(&piece, pieces[i].text);
                binary(chain[n - 1 - i], acc, piece, &r);
                acc = r;
            }
        }
        Cell r;
        if (acc.kind == v3_kex_integer && b.kind == v3_kex_integer) {
            const uint32_t x = static_cast<uint32_t>(acc.integer), y = static_cast<uint32_t>(b.integer);
            v3_kex_set_integer(&r, static_cast<int32_t>(x + y));
        } else {
            binary(chain[j], acc, b, &r);
        }
        acc = r;
    }
    s.depth = depth;
    s.grow_busy = false;
    if (!appending) {
        assign(t, acc, st);
        return true;
    }
    // The operands may have read or assigned the target: then it is no
    // longer the sole holder of the text it started from.
    if (growing && !s.grow_shared && t->kind == v3_kex_string && t->text == start.text) {
        extend(s, pieces, count, total);
        v3_kex_set_string(t, s.grow.get());
        return true;
    }
    const std::size_t length = std::strlen(start.text);
    char* text = nullptr;
    if (total >= min_grow) {
        text = new_grow(s, total);
        s.grow_length = total;
    } else {
        text = v3_kex_symbol_memory(total + 1);
    }
    std::memcpy(text, start.text, length);
    char* at = text + length;
    for (int i = 0; i < count; ++i) {
        std::memcpy(at, pieces[i].text, pieces[i].length);
        at += pieces[i].length;
    }
    *at = 0;
    Cell v;
    v3_kex_set_string(&v, text);
    assign(t, v, st);
    return true;
}

} // namespace v3_kex_evaluation
