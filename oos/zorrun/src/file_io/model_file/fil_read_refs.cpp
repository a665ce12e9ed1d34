// Reading numbers, sessions and references: the current word, session
// records, the translation of stored numbers, references within and between
// baskets, references that point forward, node references and the small
// reading operations that value records use.

#include "model_file/fil_buffer.h"
#include "model_file/fil_fixups.h"
#include "model_file/fil_format.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "model_file/fil_read_internal.h"
#include "model_file/fil_state.h"
#include "file_io/fil_translators.h"
#include "file_io/fil_ud_table.h"
#include "file_io/loc_symb_name.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <optional>
#include <cstring>

// ---- the current input ----------------------------------------------------------------------

Zor_mif_buffer_class* fil_input_buffer() { return fil_rs().buffer; }
fil_buffer_class* fil_get_input_buffer() { return fil_rs().buffer; }
Zor_fil_model_input_class* fil_current_input() { return fil_rs().reader; }
uint32_t fil_current_word() { return fil_rs().word; }
void fil_set_current_word(uint32_t word) { fil_rs().word = word; }
int32_t fil_io_version() { return fil_rs().file_version; }
zor_boolean fil_get_overwrite() { return fil_rs().overwrite; }
zor_boolean fil_get_keep_numbers() { return fil_rs().keep_numbers; }
Zor_basket_rec* fil_get_current_basket() { return fil_rs().basket; }
zor_node_rec* fil_get_current_kind() { return fil_rs().kind; }
uint32_t fil_get_file_number() { return fil_rs().file_number; }
session_translator* fil_get_session_translator() { return fil_rs().sessions; }
number_translator* fil_get_number_translator() { return fil_rs().numbers; }
zor_boolean fil_tracing() { return fut_trace_on; }

uint32_t fil_read_next_word()
{
    return fil_next_word();
}

zor_boolean fil_position_ok(int64_t position)
{
    const fil_buffer_class* buffer = fil_rs().buffer;
    return buffer != nullptr && position >= 0 && position <= buffer->size();
}

// ---- sessions and numbers -----------------------------------------------------------------------

void fil_read_session_record(uint32_t tag_word)
{
    Fil_read_state& rs = fil_rs();
    const auto a = static_cast<int32_t>(rs.buffer->get_int());
    const auto b = static_cast<int32_t>(rs.buffer->get_int());
    const auto c = static_cast<int32_t>(rs.buffer->get_int());
    if (rs.buffer->read_error())
        return;
    const uint32_t file_session = tag_word & fil_low28;
    // File session numbers have twelve bits and start at 1; anything else
    // is damage, and the read stops.
    if (file_session == 0 || file_session > static_cast<uint32_t>(fil_max_file_session) || rs.sessions == nullptr) {
        mes_printf("ERROR: invalid session record %u at file position %d\n", file_session, rs.buffer->get_position());
        mes_flush();
        rs.buffer->mark_read_error();
        return;
    }
    const int index = glob_id_manager.get_session_index(a, b, c);
    const int32_t session = index < 0 ? 0 : index;
    // Stored numbers of a session mapped anew may name other objects; a
    // session announced again as it was changes none.
    if (rs.sessions->get(static_cast<int>(file_session)) != session)
        rs.found = {};
    rs.sessions->set(static_cast<int>(file_session), session);
}

namespace {
// Out of the way of every number read: the report of a session the file
// never announced.
[[gnu::cold, gnu::noinline]] void report_unknown_session(uint32_t s, int highest)
{
    const Fil_read_state& rs = fil_rs();
    mes_printf("\nSYSTEM ERROR: current session:        %ld\n", static_cast<long>(s));
    mes_printf("              max. session available: %ld\n", static_cast<long>(highest));
    mes_printf("              Please inform your service organisation, if this message still appears\n");
    mes_printf("              after next 'save'-operation. File position: %d\n",
                rs.buffer != nullptr ? rs.buffer->get_position() : 0);
    mes_flush();
}
}  // namespace

uint32_t fil_translate_number(uint32_t number, zor_boolean keep, zor_boolean create)
{
    Fil_read_state& rs = fil_rs();
    uint32_t n = number;
    const uint32_t s = n >> 16;
    const int highest = rs.sessions != nullptr ? rs.sessions->highest() : -1;
    if (static_cast<int64_t>(s) > highest) [[unlikely]] {
        report_unknown_session(s, highest);
        n = 0;
    }
    const uint32_t session = rs.sessions != nullptr ? static_cast<uint32_t>(rs.sessions->get(static_cast<int>(n >> 16))) : 0;
    const uint32_t m = (session << 16) | (n & 0xffff);
    if (keep || rs.numbers == nullptr)
        return m;
    return rs.numbers->translate(m, create);
}

zor_boolean fil_read_number_word(uint32_t* out, uint32_t word, zor_boolean create)
{
    Fil_read_state& rs = fil_rs();
    if (fil_code(word) == fil_code_session) {
        fil_read_session_record(word);
        word = fil_next_word();
    }
    if (fil_code(word) != fil_code_number)
        return false;
    uint32_t n = fil_translate_number(word & fil_low28, rs.keep_numbers, create);
    if (n == 0 && !rs.keep_numbers)
        n = fil_translate_number(word & fil_low28, true, false);
    if (out != nullptr)
        *out = n;
    return true;
}

zor_boolean fil_read_number(uint32_t* out, zor_boolean create)
{
    return fil_read_number_word(out, fil_next_word(), create);
}

zor_boolean fil_read_next_number(uint32_t* out, zor_boolean create)
{
    return fil_read_number(out, create);
}

zor_boolean fil_read_object_number(uint32_t* out, uint32_t word, zor_boolean create, uint32_t* out_session_only)
{
    Fil_read_state& rs = fil_rs();
    if (fil_code(word) == fil_code_session) {
        fil_read_session_record(word);
        word = fil_next_word();
    }
    if (fil_code(word) != fil_code_number)
        return false;
    const uint32_t stored = word & fil_low28;
    if (out_session_only != nullptr)
        *out_session_only = fil_translate_number(stored, true, false);
    // With numbers kept both are the same translation; it is made twice
    // only where it reports an unknown session, as it did.
    if (out != nullptr && out_session_only != nullptr && rs.keep_numbers && rs.sessions != nullptr &&
        static_cast<int64_t>(stored >> 16) <= rs.sessions->highest())
        *out = *out_session_only;
    else if (out != nullptr)
        *out = fil_translate_number(stored, rs.keep_numbers, create);
    return true;
}

zor_boolean fil_read_type_number(uint32_t* out, uint32_t word)
{
    if (fil_code(word) == fil_code_session) {
        fil_read_session_record(word);
        word = fil_next_word();
    }
    uint32_t n = word & fil_low28;
    if ((n & fil_marked) != 0)
        n = fil_translate_number(n & ~fil_marked, true, false) | fil_marked;
    if (out != nullptr)
        *out = n;
    return true;
}

zor_boolean fil_keep_numbers_for(Zor_basket_rec* basket, zor_boolean keep)
{
    // Every rule below keeps numbers: kept already, nothing to ask (a
    // reference of a load that keeps numbers walks no basket chain).
    if (keep || basket == nullptr || basket->get_owner() == nullptr)
        return true;
    if (fil_wc().auxiliary)
        return true;
    // A model being made into a user definition keeps the numbers its
    // definition will refer to.
    if (Zor_object* top = dbm_get_top_model_object(basket))
        if (Zor_basket_rec* model = top->get_user_rec(); model != nullptr && model->under_definition)
            return true;
    // While one instance of a user-defined object type is dissolved, the
    // parts of the other instances stay what they are.
    Zor_object* owner = basket->get_owner();
    Zor_object* dissolved = fil_wc().dissolved;
    if (dissolved != nullptr && owner != dissolved &&
        dbm_node_has_attribute(owner->get_main_type(), att_object_user))
        return true;
    return keep;
}

void fil_take_file_number(uint32_t number)
{
    Fil_read_state& rs = fil_rs();
    if (rs.basket != nullptr && rs.basket->get_owner() != nullptr && number != 0)
        rs.basket->get_owner()->set_unique_number(number);
}

// ---- small reading operations -----------------------------------------------------------------

uint8_t fil_read_version_byte()
{
    return fil_version_byte();
}

int8_t fil_read_node_version()
{
    return static_cast<int8_t>(fil_read_version_byte());
}

int32_t fil_get_version_position() { return fil_rs().version_position; }
int32_t fil_get_value_position() { return fil_rs().value_position; }
uint8_t fil_read_value_version() { return fil_rs().value_version; }

void fil_read_three_words(uint32_t* a, uint32_t* b, uint32_t* c)
{
    Zor_mif_buffer_class* buffer = fil_rs().buffer;
    const auto x = static_cast<uint32_t>(buffer->get_int());
    const auto y = static_cast<uint32_t>(buffer->get_int());
    const auto z = static_cast<uint32_t>(buffer->get_int());
    if (a != nullptr)
        *a = x;
    if (b != nullptr)
        *b = y;
    if (c != nullptr)
        *c = z;
}

void fil_set_loading_basket(Zor_basket_rec* basket)
{
    fil_loading_basket() = basket;
}

Zor_basket_rec* fil_get_loading_basket()
{
    return fil_loading_basket();
}

Zor_basket_rec*& fil_loading_basket()
{
    static Zor_basket_rec* basket = nullptr;
    return basket;
}

// ---- node references -----------------------------------------------------------------------------

// Reads a node reference starting with the current word; the current word
// is then its last word.
namespace {
// The number of the node that a path word names, after the session record
// standing before it; none when the word is no path.
std::optional<uint32_t> path_number(uint32_t word)
{
    if (fil_code(word) == fil_code_session) {
        fil_read_session_record(word);
        word = fil_next_word();
    }
    if (fil_code(word) != fil_code_path)
        return std::nullopt;
    return fil_record_type_number(word);
}

// The name of a user definition written as a value record before a node
// reference (the current word announces it); false when none was read.
bool read_definition_name(Zor_dynstring& name)
{
    fil_next_word();
    Zor_value* value = nullptr;
    const bool read = fil_read_value_record(nullptr, value, false) && value != nullptr;
    if (read)
        name = loc_symbolic_name_text(value);
    delete value;
    return read;
}

// A node reference after the name of its user definition (a value record or
// a string): the name is kept for the number read.
[[gnu::noinline]] zor_node_rec* read_named_node()
{
    Fil_read_state& rs = fil_rs();
    Zor_dynstring prefix;
    const bool has_prefix = fil_mark(rs.word) == fil_mark(fil_definition_prefix) ? read_definition_name(prefix)
                                                                                 : rs.buffer->get_string(prefix);
    const std::optional<uint32_t> number = path_number(fil_next_word());
    if (!number)
        return nullptr;
    if (has_prefix && !prefix.is_empty())
        fil_global_ud_table().store(*number, nullptr, prefix);
    return nod_find_node(static_cast<int32_t>(*number));
}
}  // namespace

zor_node_rec* fil_read_node_from_current()
{
    const uint32_t word = fil_rs().word;
    if (fil_code(word) == fil_code_value) [[unlikely]]
        return read_named_node();
    const std::optional<uint32_t> number = path_number(word);
    return number ? nod_find_node(static_cast<int32_t>(*number)) : nullptr;
}

zor_node_rec* fil_read_node()
{
    fil_next_word();
    return fil_read_node_from_current();
}

zor_node_rec* fil_read_node_reference()
{
    return fil_read_node();
}

zor_node_rec* fil_read_optional_node()
{
    Fil_read_state& rs = fil_rs();
    if (rs.buffer->get_char() == 0)
        return nullptr;
    return fil_read_node();
}

zor_node_rec* fil_find_alternative_by_index(zor_node_rec* alternative, int32_t number)
{
    for (zor_node_rec* c = cdl_get_pars_of_alt(alternative); c != nullptr; c = c->right)
        if ((c->number & 0xffff) == (number & 0xffff))
            return c;
    return nullptr;
}

zor_boolean fil_is_enum_field(zor_node_rec* node, zor_node_rec* candidate)
{
    if (node == nullptr || candidate == nullptr)
        return false;
    zor_node_rec* enumeration = node->typ == appl_enums_of_application ? node : node->down;
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enumeration); f != nullptr; f = f->right)
        if (f == candidate)
            return true;
    return false;
}

zor_boolean fil_next_record_readable()
{
    const uint32_t word = fil_rs().word;
    const uint32_t code = fil_code(word);
    if (code == fil_code_end)
        return true;
    if (code != fil_code_action && code != fil_code_object)
        return false;
    uint32_t number = word & fil_low28;
    if ((number & fil_marked) != 0) {
        const uint32_t s = (number & ~fil_marked) >> 16;
        const session_translator* sessions = fil_rs().sessions;
        if (sessions == nullptr || static_cast<int>(s) > sessions->highest())
            return false;
        number = ((static_cast<uint32_t>(sessions->get(static_cast<int>(s))) << 16) | (number & 0xffff)) | fil_marked;
    }
    const zor_node_rec* node = nod_find_node(static_cast<int32_t>(number));
    if (node == nullptr)
        return false;
    return code == fil_code_action ? node->typ == appl_actions_of_application : node->typ == appl_objects_of_application;
}

// ---- references ------------------------------------------------------------------------------------

namespace {
// The number a nested step names. A loaded definition's model carries the
// definition's number, marked in bit 27 with its session in bits 16 to 26;
// that number is the same in every run and is never renumbered.
uint32_t step_number(uint32_t stored, bool keep)
{
    if ((stored & fil_marked) != 0)
        return fil_translate_number(stored & ~fil_marked, true, false) | fil_marked;
    return fil_translate_number(stored, keep, false);
}
}  // namespace

Zor_basket_rec* fil_descend_nested(Zor_basket_rec* basket, zor_boolean retry, zor_boolean* keep)
{
    Fil_read_state& rs = fil_rs();
    bool kept = keep != nullptr ? *keep : rs.keep_numbers;
    while (fil_code(rs.word) == fil_code_path) {
        const uint32_t stored = rs.word & fil_low28;
        Zor_object* found = nullptr;
        if (basket != nullptr) {
            const bool rule = fil_keep_numbers_for(basket, kept);
            found = basket->find_object_by_id(step_number(stored, rule), false);
            if (found == nullptr && retry && !kept && !rule)
                found = basket->find_object_by_id(step_number(stored, true), false);
            kept = rule;
        }
        if (found == nullptr) {
            Zor_object* global = dbm_global_basket()->find_object_by_id(step_number(stored, true), true);
            if (global != nullptr && global->get_basket() == dbm_global_basket()) {
                found = global;
                kept = true;
            }
        }
        if (found != nullptr && found->get_flag(flag_user_type) && found->get_user_rec() != nullptr) {
            basket = found->get_user_rec();
        } else {
            if (found != nullptr)
                fau_severe_error("nested object not found in file");
            basket = nullptr;
        }
        if (fut_trace_on) {
            mes_printf(" usernest/search: inp %x  obj ", rs.word);
            if (found != nullptr)
                mes_printf("%d %d \n", found->get_unique_nr() >> 16, found->get_unique_nr() & 0xffff);
            else
                mes_printf(" NULL \n");
        }
        fil_next_word();
        if (fut_trace_on) {
            mes_printf(" usernest/next  : inp %x  obj ", rs.word);
            if (found != nullptr)
                mes_printf("%d %d \n", found->get_unique_nr() >> 16, found->get_unique_nr() & 0xffff);
            else
                mes_printf(" NULL \n");
            mes_flush();
        }
        if (rs.buffer->read_error())
            break;
    }
    if (keep != nullptr)
        *keep = kept;
    return basket;
}

namespace {
struct Reference {
    Zor_object* object = nullptr;
    uint32_t number = 0;
    Zor_basket_rec* basket = nullptr;
    bool kept = true;
    bool zero = false;
    // The writer's form of no object: a number 0 in the reference's basket.
    bool none = false;
};

// Reads the words of a reference from the current word on; the current word
// is then its last word.
Reference read_reference_words(bool intern)
{
    Fil_read_state& rs = fil_rs();
    Reference ref;
    Zor_basket_rec* basket = rs.basket;
    if (fil_mark(rs.word) == fil_mark(fil_level_mark)) {
        uint32_t levels = rs.word & fil_level_mask;
        while (levels > 0) {
            Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
            if (owner == nullptr || owner->get_basket() == nullptr) {
                if (intern) {
                    mes_printf("INTERNAL ERROR: fil_read_reference_intern - levels_up %u failed\n", levels);
                    mes_flush();
                }
                break;
            }
            basket = owner->get_basket();
            --levels;
        }
        fil_next_word();
    }
    bool kept = rs.keep_numbers;
    if (fil_code(rs.word) == fil_code_path)
        basket = fil_descend_nested(basket, intern, &kept);
    if (fil_code(rs.word) == fil_code_session) {
        fil_read_session_record(rs.word);
        fil_next_word();
    }
    ref.basket = basket;
    if (basket == nullptr)
        return ref;
    const uint32_t stored = rs.word & fil_low28;
    ref.none = stored == 0;
    // A plain number into the basket read into while numbers are kept: its
    // object depends only on the session table and the basket's objects.
    const bool plain = basket == rs.basket && rs.keep_numbers;
    Fil_read_state::Found_reference* found = nullptr;
    if (plain) {
        found = &rs.found[(stored ^ (stored >> 16)) % Fil_read_state::found_references];
        if (found->basket == basket && found->stored == stored && found->changes == Dbm_object_table::answer_changes) {
            ref.number = found->number;
            ref.object = found->object;
            return ref;
        }
    }
    // (Numbers kept already are kept by every rule.)
    const bool rule = kept || fil_keep_numbers_for(basket, kept);
    ref.kept = rule;
    ref.number = fil_translate_number(stored, rule, false);
    ref.zero = ref.number == 0;
    // The place guessed in the order is the read basket's: a reference
    // into another basket neither uses nor moves it.
    if (ref.number != 0)
        ref.object = basket == rs.basket ? basket->find_object_in_order(ref.number, rs.next_order_place)
                                         : basket->find_object_by_id(ref.number, true);
    // Kept only for an object of the basket's own table (found under its
    // own number), whose answer changes only with that table.
    // (A number of a session past the table's, answered with a message, is
    // never kept: its message comes with every read.)
    if (found != nullptr && ref.object != nullptr && rs.sessions != nullptr &&
        static_cast<int64_t>(stored >> 16) <= rs.sessions->highest() && ref.object->get_basket() == basket &&
        ref.object->get_unique_nr() == ref.number && ref.object->get_flag(flag_in_basket))
        *found = {basket, stored, ref.number, ref.object, Dbm_object_table::answer_changes};
    if (ref.object == nullptr && intern && !rs.keep_numbers && !rule) {
        ref.number = fil_translate_number(stored, true, false);
        if (ref.number != 0)
            ref.object = basket->find_object_by_id(ref.number, true);
    }
    return ref;
}
// Whether a reference into `basket` points out of the copy whose unresolved
// outside references stay empty.
bool leaves_copy(Zor_basket_rec* basket)
{
    Zor_basket_rec* root = fil_rs().unresolved_outside_empty;
    if (root == nullptr)
        return false;
    for (Zor_basket_rec* b = basket; b != nullptr;) {
        if (b == root)
            return false;
        Zor_object* owner = b->get_owner();
        b = owner != nullptr ? owner->get_basket() : nullptr;
    }
    return true;
}
}  // namespace

Fil_reference_read fil_read_reference_at(const Zor_object* previous, zor_boolean no_queue)
{
    Fil_read_state& rs = fil_rs();
    Fil_reference_read read;
    read.position = rs.buffer->get_position();
    fil_next_word();
    const Reference ref = read_reference_words(false);
    read.object = ref.object;
    if (ref.object != nullptr || no_queue || rs.buffer->read_error())
        return read;
    if (fut_repair_model && ref.kept && ref.zero)
        return read;
    // A place written empty stays empty: nothing later can fill it, and
    // waiting for it would count as a reference left unresolved. (A place
    // that held an object before the read keeps it, as before.)
    if (ref.none && previous == nullptr)
        return read;
    // Read again at the end of the read, when later objects are there.
    read.wait = true;
    return read;
}

void fil_queue_reference(Fil_unresolved place, int32_t position)
{
    place.position = position;
    place.basket = fil_rs().basket;
    fil_queue_unresolved(std::move(place));
}

Zor_object* fil_read_reference_into(const Fil_unresolved& place, zor_boolean no_queue)
{
    const Fil_reference_read read = fil_read_reference_at(place.previous, no_queue);
    if (read.wait)
        fil_queue_reference(place, read.position);
    return read.object;
}

void fil_read_reference(Zor_object** slot, zor_boolean no_queue)
{
    if (slot == nullptr)
        return;
    const Fil_reference_read read = fil_read_reference_at(*slot, no_queue);
    if (read.wait) {
        Fil_unresolved place;
        place.kind = Fil_unresolved::slot;
        place.place = slot;
        place.previous = *slot;
        place.value = fil_rs().value;
        fil_queue_reference(std::move(place), read.position);
    }
    *slot = read.object;
}

void fil_read_optional_reference(Zor_object** slot, zor_boolean no_queue)
{
    Fil_read_state& rs = fil_rs();
    if (rs.buffer->get_char() != 0)
        fil_read_reference(slot, no_queue);
}

Zor_object* fil_read_reference_intern(zor_node_rec* type, Zor_action* action, Zor_object*)
{
    fil_rs().reference_left_empty = false;
    const Reference ref = read_reference_words(true);
    // A reference cut off by the end of the file gets no replacement.
    if (ref.basket == nullptr || fil_rs().buffer->read_error())
        return nullptr;
    // Nearly every reference finds an object of the type asked for, which
    // the check would answer.
    if (ref.object != nullptr && (type == nullptr || ref.object->is_of_type(type)))
        return ref.object;
    if (ref.object == nullptr && leaves_copy(ref.basket)) {
        fil_rs().reference_left_empty = true;
        return nullptr;
    }
    return fil_check_reference(ref.object, ref.number, ref.basket, type, action);
}

Zor_action* fil_read_action_reference()
{
    Fil_read_state& rs = fil_rs();
    fil_next_word();
    Zor_basket_rec* basket = rs.basket;
    if (fil_mark(rs.word) == fil_mark(fil_level_mark)) {
        uint32_t levels = rs.word & fil_level_mask;
        while (levels > 0) {
            Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
            if (owner == nullptr || owner->get_basket() == nullptr)
                break;
            basket = owner->get_basket();
            --levels;
        }
        fil_next_word();
    }
    bool kept = rs.keep_numbers;
    if (fil_code(rs.word) == fil_code_path)
        basket = fil_descend_nested(basket, false, &kept);
    fil_last_action_basket() = basket;
    if (basket == nullptr) {
        if (fil_code(rs.word) == fil_code_session) {
            fil_read_session_record(rs.word);
            fil_next_word();
        }
        return nullptr;
    }
    const zor_boolean saved = rs.keep_numbers;
    rs.keep_numbers = fil_keep_numbers_for(basket, kept);
    uint32_t number = 0;
    Zor_action* action = nullptr;
    if (fil_read_number_word(&number, rs.word, false) && number != 0)
        action = basket->find_action_by_id(number);
    rs.keep_numbers = saved;
    return action;
}

Zor_basket_rec*& fil_last_action_basket()
{
    static Zor_basket_rec* basket = nullptr;
    return basket;
}

zor_boolean fil_read_user_definition_reference(uint32_t* number)
{
    Fil_read_state& rs = fil_rs();
    uint32_t word = fil_next_word();
    Zor_dynstring name;
    bool named = false;
    if (fil_code(word) == fil_code_value) {
        if (fil_mark(word) == fil_mark(fil_definition_prefix)) {
            named = read_definition_name(name);
        } else {
            Zor_dynstring text;
            if (rs.buffer->get_string(text)) {
                name = loc_string_to_symb_name_text(text);
                named = true;
            }
        }
        word = fil_next_word();
    }
    const std::optional<uint32_t> n = path_number(word);
    if (!n)
        return false;
    if (number != nullptr)
        *number = *n;
    if (named && !name.is_empty())
        fil_global_ud_table().store(*n, nullptr, name);
    return true;
}
