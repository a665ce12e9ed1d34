// The pending error message of the kernel.

#include "v3_geo/g2d_errors.h"

#include "runtime/mes_print.h"

namespace {
// Keeps the number of the latest drawing error until it is taken; a newer message replaces an
// untaken one.
g2d_error_text_function error_texts = nullptr;
int pending_error = 0;
} // namespace

void g2d_set_error_texts(g2d_error_text_function texts)
{
    error_texts = texts;
}

void g2d_error_message(int entry, std::uint8_t* ok)
{
    // Stays null both without a table and when the table has no text, so either case prints the
    // number.
    const char* text = error_texts != nullptr ? error_texts(entry) : nullptr;
    if (text != nullptr) {
        mes_printf("%s\n", text);
    } else {
        mes_printf("drawing error %d\n", entry);
    }
    pending_error = entry;
    if (ok != nullptr) {
        *ok = 0;
    }
}

int g2d_take_pending_error()
{
    const int entry = pending_error;
    pending_error = 0;
    return entry;
}
