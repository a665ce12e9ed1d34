/*
 * Holds two object references and carries them to and from files and symbols. A symbol may give
 * the two objects directly, which is the form written here, or describe one by a kind word, a
 * 28-character id and two numbers. For the latter, d2con_object_number_of_id turns the id into an
 * object number, and the active basket is searched for it. Both references then name the same
 * object, or none if it is not found.
 */
#include "d2con_values/v_id_rec.h"

#include "s_record_io.h"

#include "dbm/zor_basket.h"
#include "kex/kex_symbol.h"
#include "runtime/id_manager.h"
#include "runtime/zor_version.h"

#include <cctype>
#include <cstring>

BASIC_DEFINE_POOL(D2con_id_rec, "id_rec")

D2con_id_rec::D2con_id_rec() = default;
D2con_id_rec::~D2con_id_rec() = default;

D2con_id_rec& D2con_id_rec::operator=(const D2con_id_rec&) = default;

BASIC_MEMBER_COPY(D2con_id_rec)

void D2con_id_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (first != nullptr)
        function(&first, data);
    if (second != nullptr)
        function(&second, data);
}

zor_boolean D2con_id_rec::handle_node_event(zor_node_rec*, void*)
{
    return false;
}

D2CON_NODE_OF(D2con_id_rec, d2con_node_index::id_rec)

D2CON_COMPARISON(D2con_id_rec, first == o.first && second == o.second)

zor_boolean D2con_id_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    return d2con_put_optional_reference(out, first) && d2con_put_optional_reference(out, second);
}

zor_boolean D2con_id_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    Zor_object** a = &first;
    Zor_object** b = &second;
    // Version 0 stores plain references and version 1 optional ones, so each needs its own read
    // function. The members are filled directly: if the second read fails, the first has already
    // been done.
    switch (d2con_record_version(input)) {
    case 0:
        if (!d2con_get_plain_reference(in, a) || !d2con_get_plain_reference(in, b))
            return false;
        break;
    case 1:
        if (!d2con_get_optional_reference(in, a) || !d2con_get_optional_reference(in, b))
            return false;
        break;
    default:
        // A later form is not known here: nothing is read.
        return true;
    }
    return true;
}

void D2con_id_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_object(cell, first);
    basic_store_object(cell, second);
}

bool d2con_object_number_of_id(const char* id, uint32_t* number)
{
    // An id is 28 hexadecimal digits: three session words of 8 digits each and an object part of
    // 4. Length and digits are checked before anything is converted, and `number` is set only when
    // a session matches.
    if (id == nullptr || std::strlen(id) != 28)
        return false;
    for (const char* c = id; *c != 0; ++c)
        if (!std::isxdigit(static_cast<unsigned char>(*c)))
            return false;
    uint32_t words[4] = {};
    for (int piece = 0; piece < 4; ++piece) {
        const int digits = piece < 3 ? 8 : 4;
        for (int k = 0; k < digits; ++k) {
            const char c = id[piece * 8 + k];
            const uint32_t v = std::isdigit(static_cast<unsigned char>(c))
                                   ? static_cast<uint32_t>(c - '0')
                                   : static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
            // Each digit moves the earlier ones up by four bits: "1a" gives 1, then 16 + 10 = 26.
            // Eight digits just fill the 32 bits of a word.
            words[piece] = (words[piece] << 4) | v;
        }
    }
    // The session is looked up, never added: an id of a session that this
    // run does not know names no object.
    for (int index = 0; index < glob_id_manager.session_count(); ++index) {
        // All three words must match. The result has the session's index in the upper 16 bits and
        // the object part in the lower: index 2 with the digits 001f gives 0x2001f.
        int32_t a = 0, b = 0, c = 0;
        if (glob_id_manager.get_session_words(index, &a, &b, &c) && static_cast<uint32_t>(a) == words[0] &&
            static_cast<uint32_t>(b) == words[1] && static_cast<uint32_t>(c) == words[2]) {
            *number = (static_cast<uint32_t>(index) << 16) | (words[3] & 0xffffu);
            return true;
        }
    }
    return false;
}

namespace {

// An object or none: a null object, or the "nothing" of a journal (a cell
// without value).
bool read_object_or_none(Kex_symbol_rec* cell, Zor_object** object)
{
    // The type is tested behind any reference the cell holds, so a variable without value also
    // counts as none. Other cells, and a null one, go on to d2con_read_object_or_null.
    const Kex_symbol_rec* c = cell != nullptr ? cell->deref() : nullptr;
    if (c != nullptr && c->type() == symbol_invalid) {
        *object = nullptr;
        return true;
    }
    return d2con_read_object_or_null(cell, object);
}

}  // namespace

zor_boolean D2con_id_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group || !items.more())
        return false;
    // Two objects, either of them none: the form the value writes, also
    // when it names no element.
    Zor_object* object = nullptr;
    // Only peeked at: if the first item is no object, it must still be there to be read as the
    // kind word below.
    if (read_object_or_none(items.peek(), &object)) {
        items.next();
        // Stored before the second item is read, so a wrong second item leaves the new `first`
        // beside the old `second`.
        first = object;
        Zor_object* other = nullptr;
        if (!read_object_or_none(items.next(), &other))
            return false;
        second = other;
        return !items.more();
    }
    const char* kind = nullptr;
    if (!kex_read_string(items.next(), &kind))
        return false;
    bool known = false;
    // The kind is checked against these words but not kept. An unknown one is refused in the test
    // below.
    for (const char* name : {"copy", "part_copy", "between", "part_between"})
        known = known || std::strcmp(kind, name) == 0;
    const char* id = nullptr;
    int32_t dropped = 0;
    Kex_symbol_rec* id_cell = items.next();
    // Order matters here, as each next() takes one item: the id, then two integers that are read
    // only to check the form. Both land in the same variable and are dropped.
    if (!known || id_cell == nullptr || !kex_read_string(id_cell, &id) || std::strlen(id) != 28 ||
        !d2con_read_integer(items.next(), &dropped) || !d2con_read_integer(items.next(), &dropped) || items.more())
        return false;
    uint32_t number = 0;
    Zor_object* found = nullptr;
    // A failure has two causes that must be told apart. Wrong digits refuse the symbol, while a
    // well-formed id of an unknown session is accepted and leaves `found` null.
    if (!d2con_object_number_of_id(id, &number)) {
        // 28 characters that are not all hexadecimal digits are no id.
        for (const char* c = id; *c != 0; ++c)
            if (!std::isxdigit(static_cast<unsigned char>(*c)))
                return false;
    } else if (Zor_basket_rec* basket = dbm_get_active_basket()) {
        found = basket->find_object_by_id(number);
    }
    // Reached also when no object was found or no basket is active; both references are then null
    // and the read still succeeds.
    first = second = found;
    return true;
}

void D2con_id_rec::register_class()
{
    basic_record_pool<D2con_id_rec>("id_rec");
    basic_register_script_type("D2con_id_rec", {});
    static const Zor_version stamp("mch/d2con/src/v_id_rec", __DATE__, __TIME__);
}
