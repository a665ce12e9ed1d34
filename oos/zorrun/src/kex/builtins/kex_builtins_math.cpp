/*
 * Computes the numeric functions of the language on cells. Arguments of the wrong number or type
 * are refused with a message that carries the built-in's own name, while a calculation without a
 * usable result generally leaves the result cell untouched. Strings and reals reach int and round
 * through real_or_text, and to_integer guards the step down to 32 bits. kex_is_math_builtin
 * answers from its own list of names, which has to be kept in step with the functions.
 */
#include "builtins/kex_builtin_names.h"
#include "builtins/kex_builtins.h"
#include "kex/psr.h"

#include <cerrno>
#include <cmath>
#include <cstring>

// The mathematical built-ins. Angles are in degrees. The argument rules are
// strict: sqrt takes a real only, real an integer or a string, int and
// round a real or a string.

namespace {

constexpr double pi = 3.141592653589793;

bool one_real(int argc, const Kex_symbol_rec* args, double& x)
{
    // An integer is not converted: a call with 4 is refused where 4.0 is accepted.
    if (argc != 1 || args[0].type() != symbol_real)
        return false;
    x = args[0].get_real_value();
    return true;
}

void refuse_named(const char* name)
{
    std::string text = "invalid argument to ";
    text += name;
    kex_refuse(text.c_str());
}

// A real from the argument: itself, or the number at the start of a string.
// A string without a number at its start gives no result; the interactive
// program (which reads decimal commas) reports it as an invalid argument.
bool real_or_text(const Kex_symbol_rec& arg, double& x, const char* name)
{
    // Callers must have made sure that the argument is a real or a string, as anything but a real
    // is read as a string here.
    if (arg.type() == symbol_real) {
        x = arg.get_real_value();
        return true;
    }
    // Failure of my_strtod is seen through errno, so a value left by an earlier call must be
    // cleared first.
    errno = 0;
    x = my_strtod(arg.get_string_value());
    if (errno == 0)
        return true;
    if (my_strtod_decimal_comma())
        refuse_named(name);
    return false;
}

// Half away from zero, within the open range of 32-bit integers.
bool to_integer(double r, int32_t& out)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    // Converting a value outside the range would be undefined. Both limits are themselves refused.
    if (!(r > -2147483648.0 && r < 2147483647.0)) {
        kex_report_runtime_error("convert float to int : number too big", nullptr);
        return false;
    }
    out = static_cast<int32_t>(r);
    return true;
}

// 2.5 gives 3 and -2.5 gives -3; floor alone would turn -2.5 into -2.
double round_half_away(double x) { return x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5); }

} // namespace

KEX_BUILTIN(kex_sqrt_func)
{
    double x;
    if (!one_real(argc, args, x) || x < 0)
        return refuse_named(kex_builtin_name(self));
    result->set_real(std::sqrt(x));
}

KEX_BUILTIN(kex_exp_func)
{
    double x;
    if (!one_real(argc, args, x))
        return refuse_named(kex_builtin_name(self));
    double r = std::exp(x);
    // A large argument such as 1000.0 overflows to infinity and gives no result instead of an
    // infinite one.
    if (std::isfinite(r))
        result->set_real(r);
}

KEX_BUILTIN(kex_ln_func)
{
    double x;
    // Zero, negative numbers and NaN all fail this form of the test.
    if (!one_real(argc, args, x) || !(x > 0))
        return refuse_named(kex_builtin_name(self));
    result->set_real(std::log(x));
}

KEX_BUILTIN(kex_log_func)
{
    double x;
    if (!one_real(argc, args, x) || !(x > 0))
        return refuse_named(kex_builtin_name(self));
    result->set_real(std::log10(x));
}

KEX_BUILTIN(kex_sin_func)
{
    double x;
    if (!one_real(argc, args, x))
        return refuse_named(kex_builtin_name(self));
    result->set_real(std::sin(x * pi / 180));
}

KEX_BUILTIN(kex_cos_func)
{
    double x;
    if (!one_real(argc, args, x))
        return refuse_named(kex_builtin_name(self));
    result->set_real(std::cos(x * pi / 180));
}

KEX_BUILTIN(kex_tan_func)
{
    double x;
    if (!one_real(argc, args, x))
        return refuse_named(kex_builtin_name(self));
    errno = 0;
    double r = std::tan(x * pi / 180);
    // 90 degrees cannot be met exactly in binary, so tan returns a huge finite number there. The
    // limits turn that into no result.
    if (errno == 0 && r > -1e10 && r < 1e10)
        result->set_real(r);
}

KEX_BUILTIN(kex_asin_func)
{
    double x;
    // Outside -1 to 1 there is no angle. 1.0 gives 90.
    if (!one_real(argc, args, x) || x < -1 || x > 1)
        return refuse_named(kex_builtin_name(self));
    result->set_real(std::asin(x) * 180 / pi);
}

KEX_BUILTIN(kex_acos_func)
{
    double x;
    if (!one_real(argc, args, x) || x < -1 || x > 1)
        return refuse_named(kex_builtin_name(self));
    result->set_real(std::acos(x) * 180 / pi);
}

KEX_BUILTIN(kex_atan_func)
{
    double x;
    if (!one_real(argc, args, x))
        return refuse_named(kex_builtin_name(self));
    result->set_real(std::atan(x) * 180 / pi);
}

KEX_BUILTIN(kex_atan2_func)
{
    if (argc != 2 || args[0].type() != symbol_real || args[1].type() != symbol_real)
        return refuse_named(kex_builtin_name(self));
    // The signs of both arguments choose the quadrant: 1.0 and -1.0 give 135, where atan of the
    // quotient would give -45.
    result->set_real(std::atan2(args[0].get_real_value(), args[1].get_real_value()) * 180 / pi);
}

KEX_BUILTIN(kex_abs_func)
{
    if (argc != 1 || !kex_is_number(args[0]))
        return refuse_named(kex_builtin_name(self));
    if (args[0].type() == symbol_integer) {
        int32_t v = args[0].get_integer_value();
        // The smallest integer has no positive counterpart in 32 bits, and negating it would
        // overflow, so it is returned as it is.
        result->set_integer(v == INT32_MIN ? v : (v < 0 ? -v : v));
    } else {
        result->set_real(std::fabs(args[0].get_real_value()));
    }
}

namespace {

void extreme(Kex_symbol_rec* self, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result, bool greatest)
{
    if (argc == 0)
        return;
    double kept = 0;
    for (int i = 0; i < argc; ++i) {
        // Integers are refused, also when mixed with reals. The result is set only after the loop,
        // so a bad argument at the end discards what was kept.
        if (args[i].type() != symbol_real)
            return refuse_named(kex_builtin_name(self));
        double v = args[i].get_real_value();
        // The first value is taken unconditionally; comparing it with the initial 0 would make the
        // greatest of -5.0 and -3.0 come out as 0.
        if (i == 0 || (greatest ? v > kept : v < kept))
            kept = v;
    }
    result->set_real(kept);
}

} // namespace

KEX_BUILTIN(kex_max_func) { extreme(self, args, argc, result, true); }
KEX_BUILTIN(kex_min_func) { extreme(self, args, argc, result, false); }

KEX_BUILTIN(kex_real_func)
{
    if (argc != 1 || (args[0].type() != symbol_integer && args[0].type() != symbol_string))
        return refuse_named(kex_builtin_name(self));
    if (args[0].type() == symbol_integer) {
        // A double holds any 32-bit integer exactly.
        result->set_real(args[0].get_integer_value());
        return;
    }
    double x;
    if (real_or_text(args[0], x, kex_builtin_name(self)))
        result->set_real(x);
}

KEX_BUILTIN(kex_round_func)
{
    if (argc != 1 || (args[0].type() != symbol_real && args[0].type() != symbol_string))
        return refuse_named(kex_builtin_name(self));
    double x;
    int32_t v;
    // The order matters: x has a value only if the first call succeeded, and v only if the second
    // did.
    if (real_or_text(args[0], x, kex_builtin_name(self)) && to_integer(round_half_away(x), v))
        result->set_integer(v);
}

KEX_BUILTIN(kex_int_func)
{
    if (argc != 1 || (args[0].type() != symbol_real && args[0].type() != symbol_string))
        return refuse_named(kex_builtin_name(self));
    double x;
    if (!real_or_text(args[0], x, kex_builtin_name(self)))
        return;
    // Values within 1e-13 of an integer give that integer; others are truncated.
    double r = round_half_away(x);
    // 2.9999999999999996 lies close enough to 3 and gives 3. For 2.7 the distance to 3 is 0.3, so
    // it is cut to 2, and -2.7 is cut to -2.
    if (std::fabs(r - x) > 1e-13)
        r = std::trunc(x);
    int32_t v;
    if (to_integer(r, v))
        result->set_integer(v);
}

KEX_BUILTIN(kex_mod_func)
{
    if (argc != 2 || !kex_is_number(args[0]) || !kex_is_number(args[1]))
        return refuse_named(kex_builtin_name(self));
    if (args[0].type() == symbol_integer && args[1].type() == symbol_integer) {
        // Done in 64 bits because the smallest 32-bit integer modulo -1 overflows in 32. The sign
        // follows the first argument: -7 and 3 give -1. A zero divisor gives no result.
        int64_t a = args[0].get_integer_value();
        int64_t b = args[1].get_integer_value();
        if (b != 0)
            result->set_integer(static_cast<int32_t>(a % b));
        return;
    }
    double a = args[0].get_real_value();
    double b = args[1].get_real_value();
    if (b == 0)
        return;
    // Cleared so that only an error of fmod itself counts, such as an infinite first argument.
    errno = 0;
    double r = std::fmod(a, b);
    if (errno != 0 || std::isnan(r))
        return;
    // A remainder almost as large as the divisor is a rounding leftover of an exact division: 1.0
    // and 0.1 give about 0.09999999999999995, which becomes 0.
    if (std::fabs(std::fabs(r) - std::fabs(b)) < 1e-12)
        r = 0;
    result->set_real(r);
}

bool kex_is_math_builtin(const char* name)
{
    static const char* const names[] = {"sqrt", "exp", "ln", "log", "sin", "cos", "tan", "asin", "acos",
                                        "atan", "atan2", "abs", "max", "min", "real", "int", "round", "mod"};
    // The comparison is exact, including case. A built-in missing from the list is not recognized
    // as mathematical, even if it is defined above.
    for (const char* n : names)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}
