/*
 * Carries out the language's operators on dynamically typed cells, and turns values into text. A
 * binary operation is chosen by its operand types: two integers first, then mixed numbers as
 * doubles, then strings and groups, and what is left over ends in a type error with an invalid
 * result. Group operations search by equality, which leads back into the comparison code, so the
 * running program's precision also decides which members count as the same. Results are built
 * apart and stored last, so the output cell may be one of the operands.
 */
#include "evaluation/kex_ops.h"
#include "evaluation/kex_run.h"
#include "kex/kex_textline.h"
#include "kex/kex_types.h"
#include "evaluation/kex_value_internal.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The operators named here are those whose type errors go through wrong_types; 'or', 'and' and the
// shifts report with texts of their own in kex_binary.
const char* op_text(Op op)
{
    switch (op) {
    case Op::add: return "+";
    case Op::sub: return "-";
    case Op::mul: return "*";
    case Op::div: return "/";
    case Op::pow: return "**";
    default: return "?";
    }
}

bool is_number(const Kex_symbol_rec& v) { return v.type() == symbol_integer || v.type() == symbol_real; }

// Two operands of the same type "have wrong type", as in true * false; two different types "are
// not compatible", as in "a" * 2.
void wrong_types(Op op, const Kex_symbol_rec& a, const Kex_symbol_rec& b)
{
    std::string text = "operands to '";
    text += op_text(op);
    text += a.type() == b.type() ? "' have wrong type" : "' are not compatible";
    kex_report_type_error(text.c_str(), &a, &b);
}

// Keeps the low 32 bits, so integer arithmetic wraps round: 2147483647 + 1 is 2147483648 in 64
// bits and comes out as -2147483648.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Without a run or a program the precision is 0, which makes compare_reals exact.
double precision_in_force()
{
    return kex_current_run && kex_current_run->program ? kex_current_run->program->precision : 0.0;
}

// A NaN sorts above every number and is never equal to anything, another NaN included: two of them
// give 1. This must be settled first, since the plain comparisons at the end would all be false
// for a NaN and give 0, equal.
int compare_reals(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && !std::isnan(b) ? 1 : (std::isnan(b) && !std::isnan(a) ? -1 : 1);
    double p = precision_in_force();
    // The tolerance is relative to the larger magnitude: with a precision of 0.01, 100 and 100.5
    // are equal, as 0.5 <= 1.005, but 1 and 1.5 are not, as 0.5 > 0.015.
    if (p > 0 && std::fabs(a - b) <= p * std::fmax(std::fabs(a), std::fabs(b)))
        return 0;
    return a < b ? -1 : a > b ? 1 : 0;
}

// ---- Groups ----------------------------------------------------------------

using Group = Kex_symbol_rec::Group_rep;

// Turns the result of a push round: true means that it failed and has been reported, so that a
// caller can use it as the condition to stop.
bool too_deep(bool pushed)
{
    if (!pushed)
        kex_report_runtime_error("group too large or nested too deep", nullptr);
    return !pushed;
}

Kex_symbol_rec new_group(std::size_t reserve = 0)
{
    auto* rep = new Group;
    rep->reserve(reserve);
    return make_group_cell(rep);
}

// Keeps the members of a in their order and appends those of b that a lacks. The search is in a,
// not in the growing result, so repeats within b stay: {1} or {2, 2} gives {1, 2, 2}.
void group_union(const Kex_symbol_rec& a, const Kex_symbol_rec& b, Kex_symbol_rec& out)
{
    Kex_symbol_rec result(a);
    Group* rep = result.writable_group();
    Group* right = b.group_rep();
    for (std::size_t i = 0; i < right->size(); ++i)
        if (!kex_member(right->at(i), a) && too_deep(rep->push(right->at(i))))
            break;
    out = std::move(result);
}

// One loop serves intersection (keep_members true) and difference (false). Order and repeats come
// from a: {1, 2, 2, 3} against {2} gives {2, 2} or {1, 3}. The result can't have more members than
// a, so the pushes are not checked.
void group_filter(const Kex_symbol_rec& a, const Kex_symbol_rec& b, bool keep_members, Kex_symbol_rec& out)
{
    Group* left = a.group_rep();
    Kex_symbol_rec result = new_group(left->size());
    Group* rep = result.group_rep();
    for (std::size_t i = 0; i < left->size(); ++i)
        if (kex_member(left->at(i), b) == keep_members)
            rep->push(left->at(i));
    out = std::move(result);
}

// Takes out each member equal to e, not just the first: {1, 2, 1} - 1 gives {2}. Numbers compare
// by value, so 1.0 would take out the same members.
void group_remove(const Kex_symbol_rec& a, const Kex_symbol_rec& e, Kex_symbol_rec& out)
{
    Group* left = a.group_rep();
    Kex_symbol_rec result = new_group(left->size());
    Group* rep = result.group_rep();
    for (std::size_t i = 0; i < left->size(); ++i)
        if (!kex_equal(left->at(i), e))
            rep->push(left->at(i));
    out = std::move(result);
}

// A group on the right is joined member by member, any other value becomes one new member: {1} +
// {2, 3} gives {1, 2, 3} and {1} + 5 gives {1, 5}. When a push fails, the members added up to then
// stay in the result.
void group_concat(const Kex_symbol_rec& a, const Kex_symbol_rec& b, Kex_symbol_rec& out)
{
    Kex_symbol_rec result(a);
    Group* rep = result.writable_group();
    if (b.type() == symbol_group) {
        Kex_symbol_rec right(b); // b may be a itself
        Group* r = right.group_rep();
        rep->reserve(rep->size() + r->size());
        for (std::size_t i = 0; i < r->size(); ++i)
            if (too_deep(rep->push(r->at(i))))
                break;
    } else {
        too_deep(rep->push(b));
    }
    out = std::move(result);
}

// Used when only the right operand is a group, since kex_binary tries group_concat first: 5 + {1,
// 2} gives {5, 1, 2}.
void group_prepend(const Kex_symbol_rec& e, const Kex_symbol_rec& b, Kex_symbol_rec& out)
{
    Group* right = b.group_rep();
    Kex_symbol_rec result = new_group(right->size() + 1);
    Group* rep = result.group_rep();
    if (!too_deep(rep->push(e)))
        for (std::size_t i = 0; i < right->size(); ++i)
            rep->push(right->at(i));
    out = std::move(result);
}

// On false the error has been reported and out is already invalid, so the caller has nothing left
// to do.
bool set_string_checked(Kex_symbol_rec& out, std::string&& text)
{
    if (text.size() > kex_max_string_length) {
        kex_report_runtime_error("string too long", nullptr);
        out.set_invalid();
        return false;
    }
    out.set_string(text.data(), text.size());
    return true;
}

} // namespace

// ---- Arithmetic ------------------------------------------------------------------

void kex_negate(const Kex_symbol_rec& a, Kex_symbol_rec& out)
{
    // The negation is done in 64 bits because -2147483648 has no 32-bit opposite; it becomes
    // 2147483648 and wraps back to itself.
    if (a.type() == symbol_integer)
        out.set_integer(wrap(-static_cast<int64_t>(a.get_integer_value())));
    else if (a.type() == symbol_real)
        out.set_real(-a.get_real_value());
    else {
        kex_report_type_error("operand to '-' has wrong type", &a, nullptr);
        out.set_invalid();
    }
}

void kex_not(const Kex_symbol_rec& a, Kex_symbol_rec& out)
{
    // A boolean is inverted logically, an integer bit by bit, so not 0 is -1 rather than 1.
    if (a.type() == symbol_boolean)
        out.set_boolean(!a.get_boolean_value());
    else if (a.type() == symbol_integer)
        out.set_integer(~a.get_integer_value());
    else {
        kex_report_type_error("invalid right operand to 'not'", &a, nullptr);
        out.set_invalid();
    }
}

// A case that finds its operand types sets out and returns; one that doesn't breaks out to the
// common type error at the end.
void kex_binary(Op op, const Kex_symbol_rec& a, const Kex_symbol_rec& b, Kex_symbol_rec& out)
{
    const int ta = a.type();
    const int tb = b.type();
    if (ta == symbol_integer && tb == symbol_integer) {
        // Widened to 64 bits so that no sum, difference or product of two 32-bit values can
        // overflow before wrap cuts it: 65536 * 65536 is 2^32 and gives 0.
        const int64_t x = a.get_integer_value();
        const int64_t y = b.get_integer_value();
        switch (op) {
        case Op::add: out.set_integer(wrap(x + y)); return;
        case Op::sub: out.set_integer(wrap(x - y)); return;
        case Op::mul: out.set_integer(wrap(x * y)); return;
        case Op::div:
            // Division by zero gives an invalid value without a report. Otherwise the quotient is
            // cut toward zero (-7 / 2 is -3), and -2147483648 / -1 wraps back to -2147483648.
            if (y == 0)
                out.set_invalid();
            else
                out.set_integer(wrap(x / y));
            return;
        case Op::pow: {
            // std::pow reports range and domain errors through errno but doesn't clear it, so an
            // old error has to be wiped first. With 0 ** -1 the result is quietly invalid.
            errno = 0;
            double r = std::pow(static_cast<double>(x), static_cast<double>(y));
            if (errno != 0 || !std::isfinite(r)) {
                out.set_invalid();
                return;
            }
            // Rounds halves away from zero, so a negative exponent still gives an integer: 2 ** -1
            // is 0.5 and becomes 1, 2 ** -2 is 0.25 and becomes 0.
            double rounded = r >= 0 ? std::floor(r + 0.5) : std::ceil(r - 0.5);
            if (!(rounded > -2147483648.0 && rounded < 2147483647.0)) {
                kex_report_runtime_error("convert float to int : number too big", nullptr);
                out.set_invalid();
                return;
            }
            out.set_integer(static_cast<int32_t>(rounded));
            return;
        }
        // Only the low five bits of the count are used, as a shift by 32 or more is undefined in
        // C++: 1 << 33 acts as 1 << 1 and gives 2.
        case Op::shl: out.set_integer(static_cast<int32_t>(static_cast<uint32_t>(x) << (y & 31))); return;
        // Shifts the signed value, so the sign is kept: -8 >> 1 is -4.
        case Op::shr: out.set_integer(static_cast<int32_t>(x) >> (y & 31)); return;
        case Op::or_: out.set_integer(static_cast<int32_t>(x | y)); return;
        case Op::and_: out.set_integer(static_cast<int32_t>(x & y)); return;
        default: break;
        }
    }
    // The range test relies on add, sub, mul, div and pow standing together in Op, with add first
    // and pow last. An integer paired with a real is computed as a double here.
    if (is_number(a) && is_number(b) && op >= Op::add && op <= Op::pow) {
        const double x = a.get_real_value();
        const double y = b.get_real_value();
        errno = 0;
        double r = 0;
        switch (op) {
        case Op::add: r = x + y; break;
        case Op::sub: r = x - y; break;
        case Op::mul: r = x * y; break;
        case Op::div:
            if (y == 0) {
                out.set_invalid();
                return;
            }
            r = x / y;
            break;
        case Op::pow: r = std::pow(x, y); break;
        default: break;
        }
        // A failure that the operands didn't bring in as NaN gives an invalid value, as with -8.0
        // ** 0.5. A product that overflows sets no errno and stays infinite, and sums and
        // differences are not tested, so infinity minus infinity is stored as NaN; the texts
        // real_literal writes for these two depend on that.
        if ((op == Op::mul || op == Op::div || op == Op::pow) && (errno != 0 || std::isnan(r)) && !std::isnan(x)
            && !std::isnan(y)) {
            out.set_invalid();
            return;
        }
        out.set_real(r);
        return;
    }
    switch (op) {
    case Op::add:
        if (ta == symbol_string && tb == symbol_string) {
            const std::size_t la = static_cast<std::size_t>(a.get_string_length());
            const std::size_t lb = static_cast<std::size_t>(b.get_string_length());
            // The lengths are tested before the text is built, so that a string that would be
            // refused is never put together.
            if (la + lb > kex_max_string_length) {
                kex_report_runtime_error("string too long", nullptr);
                out.set_invalid();
                return;
            }
            std::string text(a.get_string_value(), la);
            text.append(b.get_string_value(), lb);
            set_string_checked(out, std::move(text));
            return;
        }
        // The left operand is tried first, so two groups are joined, and group_prepend sees only a
        // left operand that is no group.
        if (ta == symbol_group) {
            group_concat(a, b, out);
            return;
        }
        if (tb == symbol_group) {
            group_prepend(a, b, out);
            return;
        }
        break;
    case Op::sub:
        if (ta == symbol_string && tb == symbol_string) {
            std::string taken;
            // Subtracting a pattern yields what its asterisks took: "report.txt" - "*.txt" gives
            // "report". No match gives an invalid value without a report.
            if (kex_pattern_match(a.get_string_value(), b.get_string_value(), taken))
                out.set_string(taken.c_str(), taken.size());
            else
                out.set_invalid();
            return;
        }
        if (ta == symbol_group && tb == symbol_group) {
            group_filter(a, b, false, out);
            return;
        }
        if (ta == symbol_group) {
            group_remove(a, b, out);
            return;
        }
        break;
    case Op::mul:
        if (ta == symbol_group && tb == symbol_group) {
            group_filter(a, b, true, out);
            return;
        }
        break;
    case Op::or_:
        if (ta == symbol_group && tb == symbol_group) {
            group_union(a, b, out);
            return;
        }
        // When the left operand is of a kind that 'or' can take, the message blames the right one.
        kex_report_type_error(ta == symbol_boolean || ta == symbol_integer || ta == symbol_group
                                  ? "invalid right operand to 'or'"
                                  : "invalid operands to 'or'",
                              &a, &b);
        out.set_invalid();
        return;
    case Op::and_:
        if (ta == symbol_group && tb == symbol_group) {
            group_filter(a, b, true, out);
            return;
        }
        kex_report_type_error(ta == symbol_boolean || ta == symbol_integer || ta == symbol_group
                                  ? "invalid right operand to 'and'"
                                  : "invalid left operand to 'and'",
                              &a, &b);
        out.set_invalid();
        return;
    case Op::shl:
    case Op::shr:
        kex_report_type_error(op == Op::shl ? "invalid operands to <<" : "invalid operands to >>", &a, &b);
        out.set_invalid();
        return;
    default:
        break;
    }
    wrong_types(op, a, b);
    out.set_invalid();
}

// ---- Comparison ----------------------------------------------------------------------

namespace {

// -1, 0 or 1 for two values of one kind; `ordered` false for kinds
// without an order.
int same_kind_order(const Kex_symbol_rec& a, const Kex_symbol_rec& b, bool& ordered, int depth)
{
    ordered = true;
    switch (a.type()) {
    // Two invalid values are equal, so a program can test for one with an equality; kex_compare
    // refuses the other comparisons before they get here.
    case symbol_invalid:
        return 0;
    case symbol_real:
    case symbol_integer:
        return compare_reals(a.get_real_value(), b.get_real_value());
    case symbol_string: {
        int la = a.get_string_length(), lb = b.get_string_length();
        // Bytes are compared over the shorter length, and a tie goes to the shorter string: "ab"
        // comes before "abc". A zero byte doesn't end the comparison.
        int c = std::memcmp(a.get_string_value(), b.get_string_value(), static_cast<std::size_t>(la < lb ? la : lb));
        if (c == 0)
            c = la - lb;
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case symbol_date: {
        int64_t x = a.get_date_value(), y = b.get_date_value();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case symbol_object:
        ordered = false;
        return a.get_object_value() == b.get_object_value() ? 0 : 1;
    case symbol_boolean:
        ordered = false;
        return a.get_boolean_value() == b.get_boolean_value() ? 0 : 1;
    case symbol_procvar: {
        ordered = false;
        auto* x = a.proc_rep();
        auto* y = b.proc_rep();
        // Two procedure values are equal when both the function and the link serial agree; the
        // same function with another serial is a different value.
        return x == y || (x->function == y->function && x->link_serial == y->link_serial) ? 0 : 1;
    }
    case symbol_method: {
        ordered = false;
        auto* x = a.method_rep();
        auto* y = b.method_rep();
        return x == y
                       || (x->method == y->method
                           && x->object.get_object_value() == y->object.get_object_value())
                   ? 0
                   : 1;
    }
    case symbol_group: {
        ordered = false;
        auto* x = a.group_rep();
        auto* y = b.group_rep();
        // Shared storage settles it without a walk, so a group equals itself even when it holds a
        // NaN.
        if (x == y)
            return 0;
        // Groups nested beyond the depth limit count as different, which bounds the recursion.
        if (x->size() != y->size() || depth > kex_max_group_depth)
            return 1;
        for (std::size_t i = 0; i < x->size(); ++i) {
            const Kex_symbol_rec& p = x->at(i);
            const Kex_symbol_rec& q = y->at(i);
            bool inner = false;
            // Numbers are matched across the two types before the types are compared, so {1}
            // equals {1.0}. Position counts: {1, 2} and {2, 1} differ.
            if (is_number(p) && is_number(q)) {
                if (compare_reals(p.get_real_value(), q.get_real_value()) != 0)
                    return 1;
            } else if (p.type() != q.type() || same_kind_order(p, q, inner, depth + 1) != 0) {
                return 1;
            }
        }
        return 0;
    }
    default:
        ordered = false;
        return 1;
    }
}

} // namespace

// The result means something only while valid is true; when it is false the error has already been
// reported.
int kex_compare(const Kex_symbol_rec& a0, const Kex_symbol_rec& b0, Op op, bool& valid)
{
    const Kex_symbol_rec& a = *a0.deref();
    const Kex_symbol_rec& b = *b0.deref();
    const bool equality = op == Op::eq || op == Op::ne;
    valid = true;
    if (is_number(a) && is_number(b))
        return compare_reals(a.get_real_value(), b.get_real_value());
    if (a.type() != b.type()) {
        // Values of different types are simply unequal; only asking for their order is an error.
        if (equality)
            return 1;
        kex_report_type_error("comparing incompatible types", &a, &b);
        valid = false;
        return 1;
    }
    if (a.type() == symbol_invalid && !equality) {
        kex_report_type_error("comparing incompatible types", &a, &b);
        valid = false;
        return 0;
    }
    bool ordered = true;
    return same_kind_order(a, b, ordered, 0);
}

bool kex_comparison_result(Op op, int r)
{
    switch (op) {
    case Op::lt: return r < 0;
    case Op::gt: return r > 0;
    // r is -1, 0 or 1, so r < 1 says the same as r <= 0.
    case Op::le: return r < 1;
    case Op::ge: return r >= 0;
    case Op::eq: return r == 0;
    case Op::ne: return r != 0;
    default: return false;
    }
}

// Asking with Op::eq keeps kex_compare from reporting mismatched types, so searches through groups
// of mixed members stay quiet.
bool kex_equal(const Kex_symbol_rec& a, const Kex_symbol_rec& b)
{
    bool valid = false;
    int r = kex_compare(a, b, Op::eq, valid);
    return valid && r == 0;
}

// A linear search, so the group operations that call it for each member take time in proportion to
// the product of the two sizes.
bool kex_member(const Kex_symbol_rec& value, const Kex_symbol_rec& group)
{
    auto* rep = group.group_rep();
    if (!rep)
        return false;
    for (std::size_t i = 0; i < rep->size(); ++i)
        if (kex_equal(value, rep->at(i)))
            return true;
    return false;
}

// ---- Patterns ---------------------------------------------------------------------------

namespace {

// Matches literal text directly and calls itself once per '*' for the rest of the pattern. What
// the asterisks take is joined in taken: "a.b.c" against "*.*" gives the first one "a.b" and the
// second "c", so taken is "a.bc".
bool match_from(const char* t, const char* p, std::string& taken, int depth)
{
    // The depth grows by one for each '*' passed, so this bounds the stack a long pattern can use;
    // beyond it the answer is no match.
    if (depth > 10000)
        return false;
    while (*p && *p != '*') {
        if (*t != *p)
            return false;
        ++t;
        ++p;
    }
    if (!*p)
        return *t == '\0';
    // A '*': at the end of the text it stands for nothing.
    if (!*t) {
        while (*p == '*')
            ++p;
        return *p == '\0';
    }
    // It takes one character at least, then as many as the rest allows
    // (taking more is tried first).
    std::size_t mark = taken.size();
    const char* rest = p + 1;
    std::size_t n = std::strlen(t);
    // The count stops at 1, so "a*b" doesn't match "ab", although "a*" matches "a" through the
    // end-of-text case above.
    for (std::size_t take = n; take >= 1; --take) {
        // Drops what the last failed attempt added while keeping what earlier asterisks took.
        taken.resize(mark);
        taken.append(t, take);
        if (match_from(t + take, rest, taken, depth + 1))
            return true;
    }
    taken.resize(mark);
    return false;
}

} // namespace

bool kex_pattern_match(const char* text, const char* pattern, std::string& taken)
{
    // taken is empty after a failed match, and also after a match without any '*', so "abc" -
    // "abc" gives an empty string, not an invalid value.
    taken.clear();
    return match_from(text, pattern, taken, 0);
}

// ---- Text forms ---------------------------------------------------------------------------

std::string kex_date_text(int64_t seconds)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // localtime_r fails when the year doesn't fit its field; the placeholder keeps the shape of a
    // date.
    if (!localtime_r(&t, &tm))
        return "??? ??? ?? ??:??:?? ????";
    char buffer[64];
    // The day is padded to three places, which also separates it from the month: "Jan  1" and "Jan
    // 12". The time is local time.
    std::snprintf(buffer, sizeof buffer, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", days[tm.tm_wday % 7],
                  months[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 1900 + tm.tm_year);
    return buffer;
}

namespace {

constexpr int max_width = 4000 - 30;

// A positive width aligns right and a negative one left, and longer text is never cut: "ab" in 5
// is "   ab", in -5 "ab   ". format has bounded the width before, so negating it can't overflow.
void pad(std::string& out, const std::string& text, int width)
{
    int w = width < 0 ? -width : width;
    int fill = w - static_cast<int>(text.size());
    if (width > 0 && fill > 0)
        out.append(static_cast<std::size_t>(fill), ' ');
    out += text;
    if (width < 0 && fill > 0)
        out.append(static_cast<std::size_t>(fill), ' ');
}

void escaped(std::string& out, const char* text, int length)
{
    out += '"';
    for (int i = 0; i < length; ++i) {
        // Unsigned, so that bytes from 128 up are copied as they are instead of passing for
        // negative values below 32.
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '@': out += "@@"; break;
        case '\n': out += "\\n"; break;
        default:
            if (c < 32 || c == 127) {
                char octal[8];
                // Always three digits, so that a digit following in the text can't be read as part
                // of the escape: byte 1 and then '2' gives \0012.
                std::snprintf(octal, sizeof octal, "\\%03o", c);
                out += octal;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

bool real_literal(double r, std::string& out)
{
    // The language has no literal for them: the arithmetic that makes them,
    // so that the text still reads back as the same number.
    if (std::isnan(r)) {
        out += "(1e308*10-1e308*10)";
        return true;
    }
    if (std::isinf(r)) {
        out += r > 0 ? "(1e308*10)" : "(-1e308*10)";
        return true;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", r);
    // Fifteen digits keep 0.1 as "0.1"; where they don't read back as the same number, as with 1.0
    // / 3, seventeen do.
    if (std::strtod(buffer, nullptr) != r)
        std::snprintf(buffer, sizeof buffer, "%.17g", r);
    out += buffer;
    // A whole number such as 3 gets ".0", so that it reads back as a real and not as an integer.
    if (!std::strpbrk(buffer, ".e"))
        out += ".0";
    return true;
}

// Appends the text of a value and returns false when it has none in the chosen form, such as a
// date as a literal. out may then hold part of a group; kex_format_value cuts it off.
bool format(const Kex_symbol_rec& v0, const Kex_format& f, std::string& out, bool in_group, int depth)
{
    const Kex_symbol_rec& v = *v0.deref();
    if (f.width >= max_width || f.width <= -max_width || depth > kex_max_group_depth + 1)
        return false;
    char buffer[128];
    switch (v.type()) {
    case symbol_invalid: {
        // Formatted, only a group member has a text: the asterisks.
        if (f.literal || (!f.print && !in_group))
            return false;
        std::string stars = "******************";
        if (!f.print && f.precision > 0 && f.precision < static_cast<int>(stars.size()))
            stars.resize(static_cast<std::size_t>(f.precision));
        pad(out, stars, f.width);
        return true;
    }
    case symbol_real: {
        if (f.literal)
            return real_literal(v.get_real_value(), out);
        // The hexadecimal letters apply to integers only; a real asked for with one falls back to
        // 'g', as it does without a letter.
        char letter = f.letter && f.letter != 'x' && f.letter != 'X' ? f.letter : 'g';
        char fmt[16];
        std::snprintf(fmt, sizeof fmt, "%%*.*%c", letter);
        int p = f.precision > 0 ? f.precision : 7;
        if (p > 60)
            p = 60;
        // The width passed here is 0, because pad does the aligning.
        std::snprintf(buffer, sizeof buffer, fmt, 0, p, v.get_real_value());
        pad(out, buffer, f.width);
        return true;
    }
    case symbol_integer: {
        int p = f.precision > 0 ? f.precision : 1;
        if (p > 60)
            p = 60;
        // Hexadecimal shows the 32 bits unsigned, so -1 is ffffffff. The precision is the least
        // number of digits: 5 with precision 3 is 005.
        if (f.letter == 'x' || f.letter == 'X')
            std::snprintf(buffer, sizeof buffer, f.letter == 'x' ? "%.*x" : "%.*X", p,
                          static_cast<unsigned>(v.get_integer_value()));
        else
            std::snprintf(buffer, sizeof buffer, "%.*d", p, v.get_integer_value());
        pad(out, buffer, f.width);
        return true;
    }
    case symbol_string: {
        const char* text = v.get_string_value();
        int length = v.get_string_length();
        if (f.literal) {
            std::string q;
            escaped(q, text, length);
            out += q;
            return true;
        }
        // A precision given for the string takes the place of the general limit; when neither is
        // above 0 the string is written whole.
        const int limit = f.precision > 0 ? f.precision : f.string_limit;
        if (limit > 0 && limit < length)
            length = limit;
        // Formatted group members are quoted around their raw, padded text.
        const bool quoted = in_group && !f.print;
        if (quoted)
            out += '"';
        pad(out, std::string(text, static_cast<std::size_t>(length)), f.width);
        if (quoted)
            out += '"';
        return true;
    }
    case symbol_boolean:
        pad(out, v.get_boolean_value() ? "true" : "false", f.literal ? 0 : f.width);
        return true;
    case symbol_date:
        if (f.literal)
            return false;
        pad(out, kex_date_text(v.get_date_value()), f.width);
        return true;
    case symbol_object: {
        if (f.literal)
            return false;
        Kex_object_type* type = v.get_object_type();
        // A type's own printer writes the text as it likes, and the width is not applied to it.
        if (!f.print && type && type->printer) {
            Kex_dyn_textline line;
            type->printer(&v, &line);
            out += line.read();
            return true;
        }
        // Eight hexadecimal digits in ten places leave two spaces after the type's name. Only the
        // low 32 bits of the address are shown.
        std::snprintf(buffer, sizeof buffer, "%10.8x",
                      static_cast<unsigned>(reinterpret_cast<uintptr_t>(v.get_object_value())));
        pad(out, std::string(type ? type->name : "object") + buffer, f.width);
        return true;
    }
    case symbol_group: {
        auto* rep = v.group_rep();
        out += "{ ";
        for (std::size_t i = 0; i < rep->size(); ++i) {
            if (i > 0)
                out += ", ";
            // The options go down unchanged, so the width pads each member and not the group, and
            // one member without a text fails the whole group. An empty group comes out as "{  }".
            if (!format(rep->at(i), f, out, true, depth + 1))
                return false;
        }
        out += " }";
        return true;
    }
    case symbol_procvar: {
        if (f.literal)
            return false;
        auto* proc = v.proc_rep();
        pad(out, std::string("procedure ") + (proc->function ? proc->function->name : ""), f.width);
        return true;
    }
    case symbol_method: {
        if (f.literal)
            return false;
        auto* m = v.method_rep();
        pad(out, std::string("method ") + (m->method ? m->method->name : ""), f.width);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool kex_format_value(const Kex_symbol_rec& value, const Kex_format& options, std::string& out)
{
    // Text already in out is kept: success appends to it, and failure cuts back to this length.
    std::size_t mark = out.size();
    if (format(value, options, out, false, 0))
        return true;
    out.resize(mark);
    return false;
}

int runtime_round(double value)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    double r = value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
    // Written as a negated range so that a NaN, for which both comparisons are false, lands here
    // too. After the report a NaN gives 0 and other values the nearest end of the int range.
    if (!(r > -2147483648.0 && r < 2147483647.0)) {
        kex_report_runtime_error("convert float to int : number too big", nullptr);
        if (std::isnan(value))
            return 0;
        return value < 0 ? -2147483647 - 1 : 2147483647;
    }
    return static_cast<int>(r);
}
