// The evaluator of formulas.

#include "v3_base/v3_formula.h"

#include <cmath>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_formula_eval", __DATE__, __TIME__);
} // namespace

namespace {

constexpr double degree = 3.141592653589793 / 180.0;

class Evaluator {
public:
    double run(const v3_formula_node* root, v3_formula_error* error)
    {
        const double value = root ? eval(root) : 0.0;
        *error = {static_cast<int16_t>(position_), static_cast<int16_t>(code_)};
        return code_ != 0 ? position_ : value;
    }

private:
    // The first error stays; the value of a failed operation is 0 and the
    // whole evaluation then answers the error's position.
    double failed(const v3_formula_node* n, int code)
    {
        if (code_ == 0) {
            code_ = code;
            position_ = n->position;
        }
        return 0.0;
    }

    static const char* text_of(const v3_formula_node* n, int k)
    {
        if (n->text_variable[k]) {
            const auto* cell = static_cast<const char* const*>(n->text_variable[k]->value_cell);
            return cell && *cell ? *cell : "";
        }
        return n->literal[k] ? n->literal[k] : "";
    }

    double eval(const v3_formula_node* n)
    {
        using op = v3_formula_op;
        switch (n->op) {
        case op::constant: return n->value;
        case op::variable: {
            const auto* cell = static_cast<const double*>(n->variable->value_cell);
            return cell ? *cell : 0.0;
        }
        case op::text_length: {
            const auto* cell = static_cast<const char* const*>(n->variable->value_cell);
            return cell && *cell ? static_cast<double>(std::strlen(*cell)) : 0.0;
        }
        case op::negate: return -eval(n->first);
        case op::logical_not: return eval(n->first) == 0.0 ? 1.0 : 0.0;
        case op::logical_or: return eval(n->first) != 0.0 ? 1.0 : (eval(n->second) != 0.0 ? 1.0 : 0.0);
        case op::logical_and: return eval(n->first) == 0.0 ? 0.0 : (eval(n->second) != 0.0 ? 1.0 : 0.0);
        case op::position: return formula_text_position(text_of(n, 0), text_of(n, 1));
        default: break;
        }
        if (n->op == op::min || n->op == op::max) {
            const double a = eval(n->first);
            if (!n->second)
                return a;
            const double b = eval(n->second);
            return n->op == op::min ? (b < a ? b : a) : (b > a ? b : a);
        }
        if (!n->second)
            return function(n, eval(n->first));
        const double a = eval(n->first);
        const double b = eval(n->second);
        switch (n->op) {
        case op::less: return a < b;
        case op::greater: return a > b;
        case op::equal: return std::fabs(a - b) < 1e-10;
        case op::less_equal: return a <= b;
        case op::greater_equal: return a >= b;
        case op::not_equal: return a != b;
        case op::add: return a + b;
        case op::subtract: return a - b;
        case op::multiply: return a * b;
        case op::divide: return std::fabs(b) <= 1e-300 ? failed(n, 1) : a / b;
        case op::modulo: {
            const double r = std::fmod(a, b);
            return std::fabs(r - b) < 1e-10 ? 0.0 : r;
        }
        case op::power:
            if (a > 0)
                return std::pow(a, b);
            if (a < 0)
                return b == std::trunc(b) ? std::pow(a, b) : failed(n, 6);
            return b >= 0 ? 0.0 : failed(n, 8);
        default: return 0.0;
        }
    }

    double function(const v3_formula_node* n, double x)
    {
        using op = v3_formula_op;
        switch (n->op) {
        case op::sin: return std::sin(x * degree);
        case op::cos: return std::cos(x * degree);
        case op::tan:
            return std::fabs(std::cos(x * degree)) < 1e-10 ? failed(n, 2) : std::tan(x * degree);
        case op::asin: return x < -1 || x > 1 ? failed(n, 3) : std::asin(x) / degree;
        case op::acos: return x < -1 || x > 1 ? failed(n, 4) : std::acos(x) / degree;
        case op::atan: return std::atan(x) / degree;
        case op::abs: return std::fabs(x);
        case op::sqrt: return x < 0 ? failed(n, 5) : std::sqrt(x);
        case op::exp: return std::exp(x);
        case op::integer: return std::trunc(x);
        case op::log: return x <= 0 ? failed(n, 7) : std::log10(x);
        case op::ln: return x <= 0 ? failed(n, 7) : std::log(x);
        default: return 0.0;
        }
    }

    int code_ = 0;
    double position_ = 0;
};

} // namespace

double formula_evaluate(const v3_formula_node* root, v3_formula_error* error)
{
    Evaluator e;
    return e.run(root, error);
}
