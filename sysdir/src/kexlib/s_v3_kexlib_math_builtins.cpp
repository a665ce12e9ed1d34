// Mathematical built-ins: strict argument kinds, angles in degrees, and
// silent failures where the computation has no value.

#include "s_v3_kexlib_args.h"
#include "s_v3_kexlib_builtins.h"

#include "v3_kexlib/v3_kexlib_math.h"

#include "kex/psr.h"

#include <cerrno>
#include <cmath>

namespace {

// One real argument (an integer is no real here).
bool one_real(int count, const v3_kex_symbol* args) { return count == 1 && args[0].kind == v3_kex_real; }

void set_finite(v3_kex_symbol* result, double value)
{
    if (std::isfinite(value))
        v3_kex_set_real(result, value);
}

using Real_function = double (*)(double);

void real_function(v3_kex_symbol* args, int count, v3_kex_symbol* result, Real_function f, const char* refusal,
                   bool (*accept)(double) = nullptr)
{
    if (!one_real(count, args) || (accept && !accept(args[0].real)))
        return v3_kexlib_refuse(refusal);
    set_finite(result, f(args[0].real));
}

// The number a string begins with; nothing when it begins with none.
std::optional<double> string_number(const char* text)
{
    errno = 0;
    const double value = my_strtod(text);
    if (errno == -1)
        return std::nullopt;
    return value;
}

// The value of "int" and "round": a real, or the number a string begins
// with; an integer is refused.
bool real_or_string(int count, const v3_kex_symbol* args, std::optional<double>* value)
{
    if (count != 1)
        return false;
    if (args[0].kind == v3_kex_real)
        *value = args[0].real;
    else if (args[0].kind == v3_kex_string)
        *value = string_number(args[0].text);
    else
        return false;
    return true;
}

void set_converted(v3_kex_symbol* result, std::optional<int32_t> value)
{
    if (value)
        v3_kex_set_integer(result, *value);
    else
        v3_kex_runtime_error("convert float to int : number too big");
}

void extremum(v3_kex_symbol* args, int count, v3_kex_symbol* result, bool greatest, const char* refusal)
{
    double kept = 0;
    for (int i = 0; i < count; ++i) {
        if (args[i].kind != v3_kex_real)
            return v3_kexlib_refuse(refusal);
        const double value = args[i].real;
        if (i == 0 || (greatest ? value > kept : value < kept))
            kept = value;
    }
    if (count > 0)
        v3_kex_set_real(result, kept);
}

} // namespace

V3_KEXLIB_BUILTIN(v3_kexlib_sqrt)
{
    real_function(args, count, result, [](double x) { return std::sqrt(x); }, "invalid argument to sqrt",
                  [](double x) { return x >= 0; });
}
V3_KEXLIB_BUILTIN(v3_kexlib_exp)
{
    real_function(args, count, result, [](double x) { return std::exp(x); }, "invalid argument to exp");
}
V3_KEXLIB_BUILTIN(v3_kexlib_ln)
{
    real_function(args, count, result, [](double x) { return std::log(x); }, "invalid argument to ln",
                  [](double x) { return x > 0; });
}
V3_KEXLIB_BUILTIN(v3_kexlib_log)
{
    real_function(args, count, result, [](double x) { return std::log10(x); }, "invalid argument to log",
                  [](double x) { return x > 0; });
}
V3_KEXLIB_BUILTIN(v3_kexlib_sin) { real_function(args, count, result, v3_kexlib_sin_degrees, "invalid argument to sin"); }
V3_KEXLIB_BUILTIN(v3_kexlib_cos) { real_function(args, count, result, v3_kexlib_cos_degrees, "invalid argument to cos"); }
V3_KEXLIB_BUILTIN(v3_kexlib_tan)
{
    if (!one_real(count, args))
        return v3_kexlib_refuse("invalid argument to tan");
    if (const auto value = v3_kexlib_tan_degrees(args[0].real))
        v3_kex_set_real(result, *value);
}
V3_KEXLIB_BUILTIN(v3_kexlib_asin)
{
    real_function(args, count, result, v3_kexlib_asin_degrees, "invalid argument to asin",
                  [](double x) { return x >= -1 && x <= 1; });
}
V3_KEXLIB_BUILTIN(v3_kexlib_acos)
{
    real_function(args, count, result, v3_kexlib_acos_degrees, "invalid argument to acos",
                  [](double x) { return x >= -1 && x <= 1; });
}
V3_KEXLIB_BUILTIN(v3_kexlib_atan) { real_function(args, count, result, v3_kexlib_atan_degrees, "invalid argument to atan"); }
V3_KEXLIB_BUILTIN(v3_kexlib_atan2)
{
    if (count != 2 || args[0].kind != v3_kex_real || args[1].kind != v3_kex_real)
        return v3_kexlib_refuse("invalid argument to atan2");
    set_finite(result, v3_kexlib_atan2_degrees(args[0].real, args[1].real));
}

V3_KEXLIB_BUILTIN(v3_kexlib_abs)
{
    if (count == 1 && args[0].kind == v3_kex_integer) {
        const int32_t value = args[0].integer;
        // The least integer has no positive counterpart and stays as it is.
        return (void)v3_kex_set_integer(result, value < 0 && value != INT32_MIN ? -value : value);
    }
    if (count == 1 && args[0].kind == v3_kex_real)
        return v3_kex_set_real(result, std::fabs(args[0].real));
    v3_kexlib_refuse("invalid argument to abs");
}

V3_KEXLIB_BUILTIN(v3_kexlib_max) { extremum(args, count, result, true, "invalid argument to max"); }
V3_KEXLIB_BUILTIN(v3_kexlib_min) { extremum(args, count, result, false, "invalid argument to min"); }

V3_KEXLIB_BUILTIN(v3_kexlib_real)
{
    if (count == 1 && args[0].kind == v3_kex_integer)
        return v3_kex_set_real(result, args[0].integer);
    if (count == 1 && args[0].kind == v3_kex_string) {
        if (const auto value = string_number(args[0].text))
            v3_kex_set_real(result, *value);
        return;
    }
    v3_kexlib_refuse("invalid argument to real");
}

V3_KEXLIB_BUILTIN(v3_kexlib_int)
{
    std::optional<double> value;
    if (!real_or_string(count, args, &value))
        return v3_kexlib_refuse("invalid argument to int");
    if (value)
        set_converted(result, v3_kexlib_int(*value));
}

V3_KEXLIB_BUILTIN(v3_kexlib_round)
{
    std::optional<double> value;
    if (!real_or_string(count, args, &value))
        return v3_kexlib_refuse("invalid argument to round");
    if (value)
        set_converted(result, v3_kexlib_round(*value));
}

V3_KEXLIB_BUILTIN(v3_kexlib_mod)
{
    if (count != 2 || !v3_kexlib_is_number(args[0]) || !v3_kexlib_is_number(args[1]))
        return v3_kexlib_refuse("invalid argument to mod");
    if (args[0].kind == v3_kex_integer && args[1].kind == v3_kex_integer) {
        if (const auto value = v3_kexlib_mod(args[0].integer, args[1].integer))
            v3_kex_set_integer(result, *value);
        return;
    }
    if (const auto value = v3_kexlib_mod(v3_kexlib_number(args[0]), v3_kexlib_number(args[1])))
        v3_kex_set_real(result, *value);
}
