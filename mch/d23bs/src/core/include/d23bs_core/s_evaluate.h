#pragma once

// Texts of a model (lengths typed as text, user attributes, string values)
// evaluated as one KEX expression. They always run restricted: arithmetic,
// comparisons and the mathematical built-ins only; a call of anything that
// reaches files, processes, the network or the session is refused by the
// interpreter (reported as "not allowed in a restricted expression") and
// the evaluation fails.

#include <string>

struct D23bs_evaluated {
    enum class Kind { failed, number, text, other };
    Kind kind = Kind::failed;
    bool integer = false; // a number that was an integer cell
    double number = 0.0;
    std::string text;
};

// With `decimal_comma`, a ',' not followed by a blank separates the
// decimals of a number like '.'.
D23bs_evaluated d23bs_evaluate_text(const char* text, bool decimal_comma);
