// The V3 operators: arithmetic, strings with wildcards, logic and the
// group algebra under the sharing rules.

#include "s_v3_kex_evaluator.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace v3_kex_evaluation {

namespace {

// Two operands of one kind are said to have the wrong type, such as two booleans under '*'.
// Operands of different kinds, such as a string and an integer, are called not compatible.
void type_error_pair(const char* op, const Cell& a, const Cell& b)
{
    std::string text = a.kind == b.kind ? std::string("operands to '") + op + "' have wrong type"
                                         : std::string("operands to '") + op + "' are not compatible";
    v3_kex_type_error(text.c_str(), &a, &b);
}

// ---- Group algebra -----------------------------------------------------------

void group_union(Cell& g, Cell& h, Cell* r)
{
    // Keeps g whole and in order, then adds the elements of h that g lacks. Members of h are
    // checked against g and not against the growing result, so repeats inside h survive: {1,2} or
    // {2,3,3} gives {1,2,3,3}.
    v3_kex_set_empty_group(r);
    for (v3_kex_group_link* l = g.group.first; l; l = l->next)
        v3_kex_group_append(r, l->element);
    for (v3_kex_group_link* l = h.group.first; l; l = l->next)
        if (!v3_kex_is_member(l->element, &g))
            v3_kex_group_append(r, l->element);
    // Both operands are released last, because the loops read their links and the membership test
    // reads g.
    v3_kex_release_temporary(&g);
    v3_kex_release_temporary(&h);
}

// With keep_members true this is the intersection used by '*' and 'and'; with false it is the
// difference used by '-'. Order and repeats come from g, so {1,1,2} * {1} gives {1,1}.
void group_filter(Cell& g, Cell& h, bool keep_members, Cell* r)
{
    v3_kex_set_empty_group(r);
    for (v3_kex_group_link* l = g.group.first; l; l = l->next)
        if (v3_kex_is_member(l->element, &h) == keep_members)
            v3_kex_group_append(r, l->element);
    v3_kex_release_temporary(&g);
    v3_kex_release_temporary(&h);
}

// Drops every element equal to e, not just the first one.
void group_remove(Cell& g, const Cell& e, Cell* r)
{
    v3_kex_set_empty_group(r);
    for (v3_kex_group_link* l = g.group.first; l; l = l->next)
        if (!v3_kex_equal(l->element, &e))
            v3_kex_group_append(r, l->element);
    v3_kex_release_temporary(&g);
}

// The list of g for a result: taken over or copied.
void own_list(Cell& g, bool reuse, Cell* r)
{
    // Taking over shares g's links with r without copying them, so later appends to r extend that
    // same list. This is allowed only when the caller grants reuse or g is temporary.
    if (reuse || is_temporary(g)) {
        *r = g;
        r->group.mark = v3_kex_temporary;
    } else {
        v3_kex_group_copy(&g, r);
    }
}

// Appends h to r. A list that may be reused is hooked on by its first link, and r's depth rises to
// the larger of the two. Otherwise the elements are appended one at a time and h keeps its own
// links.
void splice(Cell* r, Cell& h, bool reuse)
{
    // An empty h has no last link to hand over, so it goes to the loop below, which then does
    // nothing.
    if ((reuse || is_temporary(h)) && h.group.first) {
        r->group.depth = std::max(r->group.depth, h.group.depth);
        if (r->group.last)
            r->group.last->next = h.group.first;
        else
            r->group.first = h.group.first;
        r->group.last = h.group.last;
        return;
    }
    for (v3_kex_group_link* l = h.group.first; l; l = l->next)
        v3_kex_group_append(r, l->element);
}

void group_plus(Cell& a, Cell& b, bool reuse_a, bool reuse_b, Cell* r)
{
    // Two groups are concatenated, and a value that is not a group becomes one element at the end
    // where it stands: {1} + {2,3} gives {1,2,3}, and 1 + {2,3} gives the same.
    if (a.kind == v3_kex_group && b.kind == v3_kex_group) {
        own_list(a, reuse_a, r);
        splice(r, b, false);
    } else if (a.kind == v3_kex_group) {
        own_list(a, reuse_a, r);
        v3_kex_group_append_copy(r, &b);
    } else {
        v3_kex_set_empty_group(r);
        v3_kex_group_append_copy(r, &a);
        splice(r, b, reuse_b);
    }
}

// '*' in the pattern stands for one or more characters (none only at the
// end); the result joins what the stars stood for.
bool wildcard(const char* text, const char* pattern, std::string& out)
{
    // Recursion ends when the pattern is used up, which matches only if the text is used up too. A
    // text that ends early fails the character comparison, so nothing past its terminator is read.
    if (!*pattern)
        return !*text;
    if (*pattern != '*')
        return *text == *pattern && wildcard(text + 1, pattern + 1, out);
    const std::size_t n = std::strlen(text);
    if (!pattern[1]) {
        out.append(text, n);
        return true;
    }
    // Tries the shortest stretch first and lengthens it until the rest of the pattern fits. For
    // "a.b.c" with "*.c", the stretches "a" and "a." fail and "a.b" leaves ".c", so the result is
    // "a.b". Each failed try cuts out back to its former size.
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t keep = out.size();
        out.append(text, k);
        if (wildcard(text + k, pattern + 1, out))
            return true;
        out.resize(keep);
    }
    return false;
}

// ---- Operators ----------------------------------------------------------------

bool arithmetic(uint16_t kind, const Cell& a, const Cell& b, Cell* r)
{
    // Answers true when the operands are numbers and the operator is known, even if no value could
    // be computed; r is then left as it was. False tells binary to try strings and groups.
    if (a.kind == v3_kex_integer && b.kind == v3_kex_integer) {
        // Unsigned arithmetic lets overflow wrap instead of being undefined: 2147483647 + 1 gives
        // -2147483648.
        const uint32_t x = static_cast<uint32_t>(a.integer), y = static_cast<uint32_t>(b.integer);
        switch (kind) {
        case ek_plus:
            v3_kex_set_integer(r, static_cast<int32_t>(x + y));
            return true;
        case ek_minus:
            v3_kex_set_integer(r, static_cast<int32_t>(x - y));
            return true;
        case ek_times:
            v3_kex_set_integer(r, static_cast<int32_t>(x * y));
            return true;
        case ek_divide:
            // Besides zero, this excludes INT32_MIN / -1, whose quotient 2147483648 does not fit.
            // Other quotients are cut toward zero, so -7 / 2 is -3.
            if (b.integer != 0 && !(a.integer == INT32_MIN && b.integer == -1))
                v3_kex_set_integer(r, a.integer / b.integer);
            return true;
        // The power is computed as a double and rounded, so 2 ** -1 goes through 0.5 to 1. The
        // rounding reports an overflow through errno: 2 ** 31 sets it, and r stays unset.
        case ek_power: {
            errno = 0;
            const double v = std::pow(static_cast<double>(a.integer), static_cast<double>(b.integer));
            if (errno || !std::isfinite(v))
                return true;
            const int32_t i = v3_kex_round_to_integer(v);
            if (errno == 0)
                v3_kex_set_integer(r, i);
            return true;
        }
        default:
            return false;
        }
    }
    if (!numeric(a) || !numeric(b))
        return false;
    // One real operand is enough to make the result real: 1 + 2.5 gives 3.5.
    const double x = real_of(a), y = real_of(b);
    errno = 0;
    double v = 0;
    switch (kind) {
    case ek_plus:
        v = x + y;
        break;
    case ek_minus:
        v = x - y;
        break;
    case ek_times:
        v = x * y;
        break;
    case ek_divide:
        if (y == 0)
            return true;
        v = x / y;
        break;
    case ek_power:
        v = std::pow(x, y);
        if (errno || std::isnan(v) || std::isinf(v))
            return true;
        break;
    default:
        return false;
    }
    v3_kex_set_real(r, v);
    return true;
}

const char* operator_text(uint16_t kind)
{
    switch (kind) {
    case ek_plus:
        return "+";
    case ek_minus:
        return "-";
    case ek_times:
        return "*";
    case ek_divide:
        return "/";
    default:
        return "**";
    }
}

} // namespace

// Tries numbers first, then strings and groups. An invalid operand skips those and ends in the
// type error, as does any pairing without a rule.
void binary(const v3_kex_expr* e, Cell& a, Cell& b, Cell* r)
{
    const uint16_t kind = e->kind;
    if (arithmetic(kind, a, b, r))
        return;
    if (a.kind != v3_kex_invalid && b.kind != v3_kex_invalid) {
        if (kind == ek_plus) {
            if (a.kind == v3_kex_string && b.kind == v3_kex_string) {
                const std::size_t n = std::strlen(a.text), m = std::strlen(b.text);
                // The length is checked before any memory is taken; a result of exactly
                // v3_kex_max_text characters is still accepted.
                if (n + m > v3_kex_max_text) {
                    v3_kex_runtime_error("string too long");
                    return;
                }
                char* text = v3_kex_symbol_memory(n + m + 1);
                std::memcpy(text, a.text, n);
                // Copying m + 1 bytes brings the terminator of b along.
                std::memcpy(text + n, b.text, m + 1);
                v3_kex_set_string(r, text);
                return;
            }
            if (a.kind == v3_kex_group || b.kind == v3_kex_group) {
                // The marks let an assignment grow its target's list without copying it, as in g =
                // g + 3. The right mark counts only when a is not a group, since two groups always
                // build on the left list.
                const bool left = e->in_place == v3_kex_in_place_left && a.kind == v3_kex_group;
                const bool right = e->in_place == v3_kex_in_place_right && a.kind != v3_kex_group;
                group_plus(a, b, left, right, r);
                return;
            }
        }
        if (kind == ek_minus) {
            if (a.kind == v3_kex_string && b.kind == v3_kex_string) {
                std::string out;
                // A pattern that does not match leaves r unset and raises no error here.
                if (wildcard(a.text, b.text, out))
                    v3_kex_set_string_copy(r, out.data(), out.size());
                return;
            }
            // Must come before the single-element case: a group on the right is taken as a set of
            // elements to remove, not as one element to look for.
            if (a.kind == v3_kex_group && b.kind == v3_kex_group) {
                group_filter(a, b, false, r);
                return;
            }
            if (a.kind == v3_kex_group) {
                group_remove(a, b, r);
                return;
            }
        }
        if (kind == ek_times && a.kind == v3_kex_group && b.kind == v3_kex_group) {
            group_filter(a, b, true, r);
            return;
        }
    }
    type_error_pair(operator_text(kind), a, b);
}

void logical(const v3_kex_expr* e, Cell* r)
{
    const bool is_or = e->kind == ek_or;
    Cell a, b;
    v3_kex_evaluate(e->left, &a);
    // A true left side settles 'or' and a false one settles 'and', so the right side is not
    // evaluated and its kind goes unchecked.
    if (a.kind == v3_kex_boolean && (a.boolean != 0) == is_or) {
        v3_kex_set_boolean(r, is_or ? v3_kex_true : 0);
        return;
    }
    v3_kex_evaluate(e->right, &b);
    // A boolean left side that got this far cannot decide the result, so the right value is the
    // answer: false or b is b, and true and b is b.
    if (a.kind == v3_kex_boolean && b.kind == v3_kex_boolean) {
        v3_kex_set_boolean(r, b.boolean ? v3_kex_true : 0);
        return;
    }
    if (a.kind == v3_kex_integer && b.kind == v3_kex_integer) {
        // Integers combine bit by bit: 6 or 3 is 7, 6 and 3 is 2.
        v3_kex_set_integer(r, is_or ? (a.integer | b.integer) : (a.integer & b.integer));
        return;
    }
    if (a.kind == v3_kex_group && b.kind == v3_kex_group) {
        if (is_or)
            group_union(a, b, r);
        else
            group_filter(a, b, true, r);
        return;
    }
    const bool left_ok = a.kind == v3_kex_boolean || a.kind == v3_kex_integer || a.kind == v3_kex_group;
    if (is_or)
        v3_kex_type_error(left_ok ? "invalid right operand to 'or'" : "invalid operands to 'or'", &a, &b);
    else
        v3_kex_type_error(left_ok ? "invalid right operand to 'and'" : "invalid left operand to 'and'", &a, &b);
}


} // namespace v3_kex_evaluation
