// Model texts evaluated in a restricted program area.

#include "d23bs_core/s_evaluate.h"

#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"

namespace {

// A text that compiles as a program but not as a restricted expression
// calls something a model's text may not call. Compiling runs nothing.
bool refused(const char* text)
{
    Kex_program_area open;
    return open.kex_precompile_expression(text, kex_precompile_evaluate, nullptr, 0) != nullptr;
}

}  // namespace

D23bs_evaluated d23bs_evaluate_text(const char* text, bool decimal_comma)
{
    D23bs_evaluated result;
    if (text == nullptr)
        return result;
    Kex_program_area area;
    area.set_restricted(true);
    Kex_symbol_rec cell;
    if (area.kex_evaluate_expression(text, &cell, decimal_comma ? 1 : 0, 0, 1) != 0) {
        if (refused(text))
            mes_printf("ERROR: d23bs_evaluate_text - a text of the model may not call this: %s\n", text);
        return result;
    }
    int32_t whole = 0;
    const char* chars = nullptr;
    if (kex_read_integer(&cell, whole)) {
        result.kind = D23bs_evaluated::Kind::number;
        result.integer = true;
        result.number = whole;
    } else if (kex_read_real(&cell, result.number)) {
        result.kind = D23bs_evaluated::Kind::number;
    } else if (kex_read_string(&cell, &chars)) {
        result.kind = D23bs_evaluated::Kind::text;
        result.text = chars ? chars : "";
    } else {
        result.kind = D23bs_evaluated::Kind::other;
    }
    return result;
}
