// The parser of formulas.

#include "v3_base/v3_formula.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_formula_parse", __DATE__, __TIME__);
} // namespace

namespace {

constexpr double pi = 3.141592653589793;
constexpr double euler = 2.718281828459045;

bool word_char(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u > 127;
}
bool word_start(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || c == '_' || u > 127;
}

struct Function {
    const char* name;
    v3_formula_op op;
};
constexpr Function one_argument[] = {
    {"sin", v3_formula_op::sin},   {"cos", v3_formula_op::cos},   {"tan", v3_formula_op::tan},
    {"asin", v3_formula_op::asin}, {"acos", v3_formula_op::acos}, {"atan", v3_formula_op::atan},
    {"abs", v3_formula_op::abs},   {"sqrt", v3_formula_op::sqrt}, {"exp", v3_formula_op::exp},
    {"int", v3_formula_op::integer}, {"log", v3_formula_op::log}, {"ln", v3_formula_op::ln},
};

struct Failed {};

class Parser {
public:
    Parser(const char* text, v3_formula_variable** variables, bool allowed, v3_formula_pools* pools)
        : text_(text ? text : ""), variables_(variables), allowed_(allowed), pools_(pools)
    {
    }

    v3_formula_node* parse(v3_formula_error* error)
    {
        for (v3_formula_variable* v = *variables_; v; v = v->next)
            v->used = false;
        try {
            skip();
            v3_formula_node* root = or_expression();
            if (comparison_at())
                fail(10);
            if (at() != '\0')
                fail(1);
            *error = {};
            return root;
        } catch (const Failed&) {
            *error = {static_cast<int16_t>(error_position_), static_cast<int16_t>(error_code_)};
            return nullptr;
        }
    }

private:
    char at(std::size_t ahead = 0) const
    {
        for (std::size_t i = 0; i < ahead; ++i)
            if (text_[pos_ + i] == '\0')
                return '\0';
        return text_[pos_ + ahead];
    }
    void skip()
    {
        while (text_[pos_] == ' ' || text_[pos_] == '\t')
            ++pos_;
    }
    [[noreturn]] void fail(int code) { fail_at(code, pos_); }
    [[noreturn]] void fail_at(int code, std::size_t position)
    {
        error_code_ = code;
        error_position_ = position;
        throw Failed{};
    }

    // The position after the second character of a two-character symbol
    // whose characters may have blanks between them; 0 when it is not there.
    std::size_t pair_at(char a, char b) const
    {
        if (text_[pos_] != a)
            return 0;
        std::size_t p = pos_ + 1;
        while (text_[p] == ' ' || text_[p] == '\t')
            ++p;
        return text_[p] == b ? p + 1 : 0;
    }

    // A word (case ignored) at the position, with a word boundary after it.
    bool word_at(const char* word) const
    {
        const std::size_t n = std::strlen(word);
        for (std::size_t i = 0; i < n; ++i) {
            const char c = text_[pos_ + i];
            if (c == '\0' || std::tolower(static_cast<unsigned char>(c)) != word[i])
                return false;
        }
        return !word_char(text_[pos_ + n]);
    }
    bool take_word(const char* word)
    {
        if (!word_at(word))
            return false;
        pos_ += std::strlen(word);
        skip();
        return true;
    }

    // The comparison operator at the position, with its length; none: 0.
    v3_formula_op comparison(std::size_t* end) const
    {
        if (std::size_t e = pair_at('<', '=')) {
            *end = e;
            return v3_formula_op::less_equal;
        }
        if (std::size_t e = pair_at('>', '=')) {
            *end = e;
            return v3_formula_op::greater_equal;
        }
        if (std::size_t e = pair_at('!', '=')) {
            *end = e;
            return v3_formula_op::not_equal;
        }
        *end = pos_ + 1;
        switch (text_[pos_]) {
        case '<': return v3_formula_op::less;
        case '>': return v3_formula_op::greater;
        case '=': return v3_formula_op::equal;
        default: *end = 0; return v3_formula_op::constant;
        }
    }
    bool comparison_at() const
    {
        std::size_t end;
        comparison(&end);
        return end != 0;
    }

    v3_formula_node* node(v3_formula_op op, std::size_t position, v3_formula_node* first = nullptr,
                          v3_formula_node* second = nullptr)
    {
        // Evaluation walks the tree recursively: a tree deeper than this (a
        // long chain of operators, or deep parentheses) from a damaged or
        // hostile descriptor would run it off the stack.
        const int32_t depth = 1 + std::max(first ? first->depth : 0, second ? second->depth : 0);
        if (depth > max_depth)
            fail_at(1, position);
        auto* n = new (v3_record_pool_alloc(&pools_->nodes)) v3_formula_node;
        n->depth = depth;
        n->op = op;
        n->position = static_cast<int32_t>(position);
        n->first = first;
        n->second = second;
        return n;
    }
    v3_formula_node* constant(double value, std::size_t position)
    {
        v3_formula_node* n = node(v3_formula_op::constant, position);
        n->value = value;
        return n;
    }

    char* copy_text(const char* begin, std::size_t n)
    {
        char* t = static_cast<char*>(v3_chunk_pool_alloc(&pools_->texts, n + 1));
        std::memcpy(t, begin, n);
        t[n] = '\0';
        return t;
    }

    v3_formula_node* or_expression()
    {
        // Each parenthesis and argument list parses through here: its
        // nesting is bounded before the recursion can exhaust the stack.
        if (nesting_ >= max_depth)
            fail(1);
        const Nesting inside(nesting_);
        v3_formula_node* left = and_expression();
        for (;;) {
            const std::size_t p = pos_;
            if (!take_word("or"))
                return left;
            left = node(v3_formula_op::logical_or, p, left, and_expression());
        }
    }
    v3_formula_node* and_expression()
    {
        v3_formula_node* left = comparison_expression();
        for (;;) {
            const std::size_t p = pos_;
            if (!take_word("and"))
                return left;
            left = node(v3_formula_op::logical_and, p, left, comparison_expression());
        }
    }
    v3_formula_node* comparison_expression()
    {
        v3_formula_node* left = sum();
        std::size_t end;
        const v3_formula_op op = comparison(&end);
        if (end == 0)
            return left;
        const std::size_t p = pos_;
        pos_ = end;
        skip();
        v3_formula_node* result = node(op, p, left, sum());
        if (comparison_at())
            fail(10);
        return result;
    }
    v3_formula_node* sum()
    {
        v3_formula_node* left = term();
        for (;;) {
            const char c = at();
            if (c != '+' && c != '-')
                return left;
            const std::size_t p = pos_++;
            skip();
            left = node(c == '+' ? v3_formula_op::add : v3_formula_op::subtract, p, left, term());
        }
    }
    v3_formula_node* term()
    {
        v3_formula_node* left = power();
        for (;;) {
            const std::size_t p = pos_;
            v3_formula_op op;
            if (at() == '*' && !pair_at('*', '*')) {
                op = v3_formula_op::multiply;
                ++pos_;
                skip();
            } else if (at() == '/') {
                op = v3_formula_op::divide;
                ++pos_;
                skip();
            } else if (take_word("mod")) {
                op = v3_formula_op::modulo;
            } else {
                return left;
            }
            left = node(op, p, left, power());
        }
    }
    v3_formula_node* power()
    {
        v3_formula_node* left = unary();
        while (std::size_t end = pair_at('*', '*')) {
            const std::size_t p = pos_;
            pos_ = end;
            skip();
            left = node(v3_formula_op::power, p, left, unary());
        }
        return left;
    }
    v3_formula_node* unary()
    {
        const std::size_t p = pos_;
        if (at() == '+') {
            ++pos_;
            skip();
            return operand();
        }
        if (at() == '-') {
            ++pos_;
            skip();
            return node(v3_formula_op::negate, p, operand());
        }
        if (take_word("not"))
            return node(v3_formula_op::logical_not, p, operand());
        return operand();
    }

    bool number_at() const
    {
        const char c = at();
        return std::isdigit(static_cast<unsigned char>(c)) ||
               ((c == '.' || c == ',') && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])));
    }
    v3_formula_node* number()
    {
        const std::size_t start = pos_;
        std::string digits;
        std::size_t before = 0;
        while (std::isdigit(static_cast<unsigned char>(at()))) {
            digits += at();
            ++pos_;
            ++before;
        }
        if ((at() == '.' && (before > 0 || std::isdigit(static_cast<unsigned char>(at(1))))) ||
            (at() == ',' && std::isdigit(static_cast<unsigned char>(at(1))))) {
            digits += '.';
            ++pos_;
            while (std::isdigit(static_cast<unsigned char>(at()))) {
                digits += at();
                ++pos_;
            }
        }
        // An exponent may follow after blanks; without digits the "e" is
        // not part of the number.
        std::size_t p = pos_;
        while (text_[p] == ' ' || text_[p] == '\t')
            ++p;
        if (text_[p] == 'e' || text_[p] == 'E') {
            std::size_t q = p + 1;
            bool negative = false;
            if (text_[q] == '+' || text_[q] == '-')
                negative = text_[q++] == '-';
            if (std::isdigit(static_cast<unsigned char>(text_[q]))) {
                long exponent = 0;
                while (std::isdigit(static_cast<unsigned char>(text_[q]))) {
                    if (exponent < 100000)
                        exponent = exponent * 10 + (text_[q] - '0');
                    ++q;
                }
                pos_ = q;
                skip();
                if (!negative && exponent + static_cast<long>(before) > 300)
                    return constant(1e300, start);
                digits += 'e';
                digits += negative ? '-' : '+';
                digits += std::to_string(exponent);
                return constant(std::strtod(digits.c_str(), nullptr), start);
            }
        }
        skip();
        return constant(std::strtod(digits.c_str(), nullptr), start);
    }

    // A name at the position (a word), consumed with the blanks after it.
    std::string name()
    {
        const std::size_t start = pos_;
        while (word_char(at()))
            ++pos_;
        std::string n(text_ + start, pos_ - start);
        skip();
        return n;
    }

    v3_formula_variable* variable(const std::string& n, int kind, std::size_t position)
    {
        v3_formula_variable** last = variables_;
        for (v3_formula_variable* v = *variables_; v; v = v->next) {
            if (n == v->name) {
                if (v->kind != kind)
                    fail_at(v->kind == 1 ? 13 : 14, position);
                v->used = true;
                return v;
            }
            last = &v->next;
        }
        auto* v = new (v3_record_pool_alloc(&pools_->variables)) v3_formula_variable;
        v->name = copy_text(n.data(), n.size());
        v->kind = kind;
        v->used = true;
        *last = v;
        return v;
    }

    void expect_close()
    {
        if (comparison_at())
            fail(10);
        if (at() != ')')
            fail(7);
        ++pos_;
        skip();
    }

    // A text argument: a literal (copied) or a text variable.
    struct Text_argument {
        const char* literal = nullptr;
        v3_formula_variable* variable = nullptr;
    };
    Text_argument text_argument(int code)
    {
        if (at() == '"') {
            const std::size_t start = ++pos_;
            while (at() != '"' && at() != '\0')
                ++pos_;
            if (at() == '\0')
                fail(9);
            const char* literal = copy_text(text_ + start, pos_ - start);
            ++pos_;
            skip();
            return {literal, nullptr};
        }
        if (word_start(at())) {
            const std::size_t p = pos_;
            if (!allowed_)
                fail_at(12, p);
            const std::string n = name();
            return {nullptr, variable(n, 1, p)};
        }
        fail(code);
    }

    v3_formula_node* function_call(std::size_t start, const std::string& n)
    {
        if (at() != '(')
            fail(4);
        ++pos_;
        skip();
        for (const Function& f : one_argument)
            if (n == f.name) {
                v3_formula_node* result = node(f.op, start, or_expression());
                expect_close();
                return result;
            }
        if (n == "min" || n == "max") {
            const v3_formula_op op = n == "min" ? v3_formula_op::min : v3_formula_op::max;
            v3_formula_node* left = node(op, start, or_expression());
            while (at() == ',') {
                ++pos_;
                skip();
                if (!left->second)
                    left->second = or_expression();
                else
                    left = node(op, start, left, or_expression());
            }
            expect_close();
            return left;
        }
        if (n == "pos") {
            v3_formula_node* result = node(v3_formula_op::position, start);
            for (int k = 0; k < 2; ++k) {
                if (k == 1) {
                    if (at() != ',')
                        fail(16);
                    ++pos_;
                    skip();
                }
                const Text_argument a = text_argument(15);
                result->literal[k] = a.literal;
                result->text_variable[k] = a.variable;
            }
            expect_close();
            return result;
        }
        // len
        if (at() == '"') {
            const Text_argument a = text_argument(11);
            if (at() != ')')
                fail(6);
            ++pos_;
            skip();
            return constant(static_cast<double>(std::strlen(a.literal)), start);
        }
        if (!word_start(at()) || !allowed_)
            fail_at(allowed_ ? 5 : 12, pos_);
        const std::size_t p = pos_;
        v3_formula_node* result = node(v3_formula_op::text_length, start);
        result->variable = variable(name(), 1, p);
        if (at() != ')')
            fail(5);
        ++pos_;
        skip();
        return result;
    }

    bool function_name(std::string* lowered) const
    {
        static const char* const names[] = {"sin", "cos", "tan", "asin", "acos", "atan", "abs", "sqrt",
                                            "exp", "int", "log", "ln",  "min", "max",  "pos",  "len"};
        for (const char* f : names)
            if (word_at(f)) {
                *lowered = f;
                return true;
            }
        return false;
    }

    v3_formula_node* operand()
    {
        const std::size_t start = pos_;
        const char c = at();
        if (c == '\0')
            fail(8);
        if (number_at())
            return number();
        if (c == ')')
            fail(3);
        if (std::strchr("*+-/<=>", c))
            fail(2);
        if (c == '(') {
            ++pos_;
            skip();
            v3_formula_node* inner = or_expression();
            expect_close();
            return inner;
        }
        if (!word_start(c))
            fail(11);
        if (take_word("pi"))
            return constant(pi, start);
        if (take_word("e"))
            return constant(euler, start);
        if (std::string f; function_name(&f)) {
            pos_ += f.size();
            skip();
            return function_call(start, f);
        }
        if (!allowed_)
            fail(12);
        const std::string n = name();
        v3_formula_node* result = node(v3_formula_op::variable, start);
        result->variable = variable(n, 0, start);
        return result;
    }

    static constexpr int32_t max_depth = 1000;
    struct Nesting {
        explicit Nesting(int32_t& level) : level_(level) { ++level_; }
        ~Nesting() { --level_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        int32_t& level_;
    };

    const char* text_;
    int32_t nesting_ = 0;
    std::size_t pos_ = 0;
    v3_formula_variable** variables_;
    bool allowed_;
    v3_formula_pools* pools_;
    int error_code_ = 0;
    std::size_t error_position_ = 0;
};

v3_formula_pools own_pools;
bool own_pools_made = false;

} // namespace

void v3_formula_init_pools(v3_formula_pools* pools)
{
    v3_record_pool_init(&pools->nodes, static_cast<int32_t>(sizeof(v3_formula_node)), 30, "formula nodes");
    v3_chunk_pool_init(&pools->texts, 100, "formula texts");
    v3_record_pool_init(&pools->variables, static_cast<int32_t>(sizeof(v3_formula_variable)), 30, "formula variables");
}

void v3_formula_release_pools(v3_formula_pools* pools)
{
    v3_record_pool_release(&pools->nodes);
    v3_chunk_pool_release(&pools->texts);
    v3_record_pool_release(&pools->variables);
}

void formula_parse(const char* text, v3_formula_variable** variables, v3_formula_node** root, bool variables_allowed,
                   v3_formula_error* error, v3_formula_pools* pools)
{
    v3_formula_variable* none = nullptr;
    Parser parser(text, variables ? variables : &none, variables_allowed, pools);
    *root = parser.parse(error);
}

void formula_parse_own(const char* text, v3_formula_variable** variables, v3_formula_node** root,
                       bool variables_allowed, v3_formula_error* error)
{
    if (own_pools_made)
        v3_formula_release_pools(&own_pools);
    v3_formula_init_pools(&own_pools);
    own_pools_made = true;
    v3_formula_variable* none = nullptr;
    v3_formula_variable** list = variables ? variables : &none;
    // The variables that the parse appends lie in its pools: on an error
    // they leave the caller's list before the pools go.
    v3_formula_variable** end = list;
    while (*end)
        end = &(*end)->next;
    formula_parse(text, list, root, variables_allowed, error, &own_pools);
    if (error->code != 0) {
        *end = nullptr;
        v3_formula_release_pools(&own_pools);
        own_pools_made = false;
    }
}

double formula_evaluate_and_free(const v3_formula_node* root, v3_formula_error* error)
{
    const double value = formula_evaluate(root, error);
    if (own_pools_made) {
        v3_formula_release_pools(&own_pools);
        own_pools_made = false;
    }
    return value;
}

int formula_text_position(const char* text, const char* pattern)
{
    if (!text || !pattern || !*pattern)
        return 0;
    const char* at = std::strstr(text, pattern);
    return at ? static_cast<int>(at - text) + 1 : 0;
}
