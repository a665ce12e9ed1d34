// The script form of a node's message record (runtime/mes_io.h).

#include "runtime/mes_io.h"

#include "kex/kex_symbol.h"

#include <vector>

// The group holds the application, the number, the class and then the texts, in that order.
// read_from_symbol finds the fields by position alone, so the two methods must change together.
void message_io_rec::write_to_symbol(Kex_symbol_rec* cell) const
{
    if (cell == nullptr)
        return;
    kex_init_group_return(cell);
    Kex_symbol_rec part;
    part.set_string(application.content());
    kex_store_group_symbol(cell, &part);
    part.set_integer(number);
    kex_store_group_symbol(cell, &part);
    part.set_integer(mes_class);
    kex_store_group_symbol(cell, &part);
    for (const Zor_dynstring& text : texts) {
        part.set_string(text.content());
        kex_store_group_symbol(cell, &part);
    }
}

// Each check comes before the first assignment, so a false return leaves the record as it was.
zor_boolean message_io_rec::read_from_symbol(const Kex_symbol_rec* cell)
{
    const Kex_symbol_rec* group = cell != nullptr ? cell->deref() : nullptr;
    if (group == nullptr || group->type() != symbol_group || kex_group_length(group) != 3 + text_count)
        return false;
    std::vector<const Kex_symbol_rec*> parts;
    element_pointer at = nullptr;
    // Members are dereferenced as they are gathered, so the type checks and the reads below see
    // the value a member refers to.
    for (bool more = kex_group_get_first(group, &at); more; more = kex_group_next(&at))
        parts.push_back(at->deref());
    auto is = [&](std::size_t i, int type) { return parts[i]->type() == type; };
    if (!is(0, symbol_string) || !is(1, symbol_integer) || !is(2, symbol_integer))
        return false;
    // Text i is member 3 + i, after the three head fields; the length test above guarantees that
    // it is there.
    for (int i = 0; i < text_count; ++i)
        if (!is(3 + i, symbol_string))
            return false;
    application = parts[0]->get_string_value();
    number = parts[1]->get_integer_value();
    mes_class = parts[2]->get_integer_value();
    for (int i = 0; i < text_count; ++i)
        texts[i] = parts[3 + i]->get_string_value();
    return true;
}
