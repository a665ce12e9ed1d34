#pragma once

// The message texts of a schema node: the catalogue entry they stand for
// (the application's name, the message number and its class) and three
// texts. Nodes of user definitions carry one (their tooltips come from it);
// it travels in the model file and between the record and a script cell.
//
// Script form: the group {application, number, class, text 1, text 2,
// text 3} of two integers and four strings. A cell of another form is
// refused and leaves the record as it was.
//
// File form: the application, the three texts as strings (characters and
// a zero byte), the number and the class as 32-bit words, in the order
// application, number, class, texts. A read that passes the end of the
// buffer fails and leaves the record as it was.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstdint>

class Kex_symbol_rec;
class Zor_mif_buffer_class;

struct message_io_rec {
    static constexpr int text_count = 3;

    Zor_dynstring application;
    int32_t number = 0;
    int32_t mes_class = 0;
    Zor_dynstring texts[text_count];

    zor_boolean write_to_file(Zor_mif_buffer_class* buffer) const;
    zor_boolean read_from_file(Zor_mif_buffer_class* buffer);
    // Defined with the script interpreter, whose cells they use.
    void write_to_symbol(Kex_symbol_rec* cell) const;
    zor_boolean read_from_symbol(const Kex_symbol_rec* cell);

    bool operator==(const message_io_rec& other) const;
};
