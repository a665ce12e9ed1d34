// The value records every value goes through, the check of a file's table
// of user definitions, and the damage report.

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "model_file/fil_read_internal.h"
#include "model_file/fil_repair.h"
#include "model_file/fil_state.h"
#include "file_io/fil_translators.h"
#include "file_io/fil_ud_table.h"
#include "file_io/loc_blob.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdio>

namespace {
// Value records are read here through one routine: the current word names the type, a frame head
// gives a version and an end position, and the value's own READ_FROM_FILE takes the bytes between.
// The other readers only prepare the current word, the number keeping or the version around that
// call. All share the one read state, so whatever is set for a value is saved first and put back
// afterwards, because values nest. The rest loads the definitions a file's table names and words
// the report of a failed read.
int32_t position()
{
    return fil_rs().buffer->get_position();
}
}  // namespace

// The mark is taken off before translating because it lies within the bits read as the session.
// With file session 3 mapped to 7, 0x8030005 becomes 0x0030005, then 0x0070005, and 0x8070005 once
// marked again. Keeping is forced, so the number is never renumbered.
uint32_t fil_user_type_number(uint32_t number)
{
    return fil_translate_number(number & ~fil_marked, true, false) | fil_marked;
}

zor_node_rec* fil_node_of_kind(uint32_t number, int16_t kind)
{
    zor_node_rec* node = nod_find_node(static_cast<int32_t>(number));
    return node != nullptr && node->typ == kind ? node : nullptr;
}

// ---- values --------------------------------------------------------------------------------------

namespace {
// The paths a sound file never takes, out of the way of every value read
// (each point of a model has a few).

// The settings name their files with the file-name value they know; a file
// may hold another kind of file name there.
[[gnu::cold, gnu::noinline]] zor_boolean read_other_file_name(Zor_value* value)
{
    // With neither type nor value given, the record's own type decides what is created, and the
    // type check that led here cannot be met again.
    Zor_value* other = nullptr;
    const zor_boolean read = dbm_load_value_type(nullptr, other, false);
    const zor_boolean copied = read && other != nullptr && loc_copy_symb_name(other, value);
    if (other != nullptr) {
        // References queued while reading may point into this temporary value, so they are dropped
        // before it is deleted.
        fil_forget_unresolved(other);
        delete other;
    }
    return copied;
}

[[gnu::cold, gnu::noinline]] void trace_unknown_type(uint32_t stored)
{
    // The mask clears the user mark from the upper half: 0x8030005 is printed as 3 5.
    if (fut_trace_on)
        mes_printf(" ===> dbm_load_value_type: type not found  %d %d \n", (stored >> 16) & 0xf7ff, stored & 0xffff);
}

// The frame cannot be where its end says: the bytes that follow cannot be
// trusted either.
[[gnu::cold, gnu::noinline]] void report_frame_outside(uint32_t end)
{
    // The frame head is already read, so the position is taken back to where it began.
    mes_printf("ERROR: value record at file position %d ends at %u, outside its bytes\n", position() - 5, end);
    mes_flush();
    fil_rs().buffer->mark_read_error();
}

[[gnu::cold, gnu::noinline]] void report_unread(zor_node_rec* type_node)
{
    mes_printf("file input : errors in reading value '%s'.\n", dbm_node_name(type_node));
    mes_flush();
}

// A positive difference means bytes left unread: end 500 and reached 492 give 8.
[[gnu::cold, gnu::noinline]] void report_size(zor_node_rec* type_node, int32_t end, int32_t reached)
{
    mes_printf("file input : value %s %s has not the expected size\n             expected adr %12d (file position: %d)\n"
                "             existing adr %12d (file_position: %d)\n             difference %d bytes\n",
                dbm_node_name(type_node), "", end, end, reached, reached, end - reached);
    mes_flush();
}
}  // namespace

// The current word must be the first of the record. A record of another type or of an unknown one
// is passed over and answered with false, while a value whose own reading fails is reported and
// still answered with true. When no value is passed in, a new one is left to the caller.
zor_boolean dbm_load_value_type(zor_node_rec* type_node, Zor_value*& value, zor_boolean skip)
{
    Fil_read_state& rs = fil_rs();
    if (rs.buffer == nullptr)
        return false;
    // A value that exists already settles the type, whatever type was asked for.
    if (value != nullptr)
        type_node = value->get_node();
    uint32_t word = rs.word;
    if (fil_code(word) == fil_code_session) [[unlikely]] {
        fil_read_session_record(word);
        word = fil_next_word();
    }
    const uint32_t stored = fil_record_type_number(word);
    zor_boolean result = true;
    if (type_node != nullptr && static_cast<uint32_t>(type_node->number) != stored) [[unlikely]] {
        if (value != nullptr && !skip && type_node == fil_get_settings_node())
            return read_other_file_name(value);
        skip = true;
        result = false;
    }
    if (type_node == nullptr && !skip) {
        // Nodes already known come first; only a marked number may have its definition loaded.
        type_node = fil_node_of_kind(stored, appl_values_of_application);
        if (type_node == nullptr && (stored & fil_marked) != 0)
            type_node = dbm_find_and_load_udv(stored);
        if (type_node == nullptr || dbm_value_spec(type_node) == nullptr) [[unlikely]] {
            trace_unknown_type(stored);
            skip = true;
            result = false;
        }
    }
    rs.record_version_position = position();
    uint8_t version = 0;
    uint32_t end = 0;
    rs.buffer->get_frame_head(version, end);
    // The end must lie from the current position up to the buffer's size. At position 120 of 1000,
    // ends 90 and 1200 are refused, while 120 is an empty value.
    if (!rs.buffer->read_error() && (end > static_cast<uint32_t>(rs.buffer->size()) ||
                                     end < static_cast<uint32_t>(position()))) [[unlikely]]
        report_frame_outside(end);
    if (rs.buffer->read_error())
        return false;
    if (skip) {
        rs.buffer->set_position(static_cast<int32_t>(end));
        return result;
    }
    if (value == nullptr) {
        value = dbm_new_value(type_node);
        if (value == nullptr) {
            rs.buffer->set_position(static_cast<int32_t>(end));
            return false;
        }
    }
    // The outer limit is kept because this record may itself lie inside another value's frame.
    const int32_t outer = rs.buffer->limit(static_cast<int32_t>(end));
    const int32_t saved_value_position = rs.value_position;
    const uint8_t saved_version = rs.value_version;
    const Zor_value* saved_value = rs.value;
    rs.value_position = position();
    rs.value_version = version;
    rs.value = value;
    const uint8_t reader_version = rs.reader != nullptr ? rs.reader->set_record_version(version) : 0;
    const zor_boolean read = value->READ_FROM_FILE(rs.reader);
    if (rs.reader != nullptr)
        rs.reader->set_record_version(reader_version);
    rs.value = saved_value;
    rs.value_position = saved_value_position;
    rs.value_version = saved_version;
    // Taken before the position is moved to the end, or the size check below would compare the end
    // with itself.
    const int32_t reached = position();
    rs.buffer->restore_limit(outer);
    // An error inside the frame concerns this value alone: the end is known, so the next record
    // can still be read.
    rs.buffer->clear_read_error();
    rs.buffer->set_position(static_cast<int32_t>(end));
    if (!read) [[unlikely]] {
        report_unread(type_node);
        return result;
    }
    if (reached != static_cast<int32_t>(end) && !fil_load_aborted()) [[unlikely]]
        report_size(type_node, static_cast<int32_t>(end), reached);
    return result;
}

zor_boolean fil_read_value_record(zor_node_rec* type_node, Zor_value*& value, zor_boolean skip)
{
    return dbm_load_value_type(type_node, value, skip);
}

// Leaves the current word on the one after the record, whether or not the value was read. Numbers
// are kept as stored for its duration.
zor_boolean fil_read_value_in_place(zor_node_rec* type_node, Zor_value*& value)
{
    Fil_read_state& rs = fil_rs();
    const zor_boolean saved = rs.keep_numbers;
    rs.keep_numbers = true;
    // Several session records may stand in a row, while the value reader takes only one. The error
    // test ends the loop when the input fails.
    while (fil_code(rs.word) == fil_code_session && !rs.buffer->read_error()) {
        fil_read_session_record(rs.word);
        fil_next_word();
    }
    const zor_boolean ok = dbm_load_value_type(type_node, value, false);
    fil_next_word();
    rs.keep_numbers = saved;
    return ok;
}

zor_boolean fil_read_next_value(zor_node_rec* type_node, Zor_value*& value)
{
    fil_next_word();
    return fil_read_value_in_place(type_node, value);
}

// An inner value has no type word or frame of its own here, so the caller supplies the version. A
// read error is left standing for the caller to see.
zor_boolean fil_read_inner_value(Zor_fil_model_input_class* input, Zor_value* value, uint8_t version)
{
    Fil_read_state& rs = fil_rs();
    if (value == nullptr || input == nullptr || input->buffer() == nullptr)
        return false;
    const uint8_t saved = rs.value_version;
    rs.value_version = version;
    const uint8_t reader_version = input->set_record_version(version);
    // References the inner value queued point into it; its caller drops a
    // value whose read failed, so they must not be resolved into it later.
    const std::size_t queued = rs.unresolved != nullptr ? rs.unresolved->size() : 0;
    const zor_boolean read = value->READ_FROM_FILE(input) && !input->buffer()->read_error();
    input->set_record_version(reader_version);
    rs.value_version = saved;
    // With 12 entries queued before and 15 after, a failed read removes entries 12 to 14 and
    // leaves the earlier ones.
    if (!read && rs.unresolved != nullptr && rs.unresolved->size() > queued)
        rs.unresolved->erase(rs.unresolved->begin() + static_cast<std::ptrdiff_t>(queued), rs.unresolved->end());
    return read;
}

zor_node_rec* fil_get_settings_node()
{
    return fil_basic().settings_node();
}

// False only when a marked definition that is not yet known cannot be loaded; having nothing to
// check counts as true.
zor_boolean fil_check_user_definition_table(Zor_value* table)
{
    if (id_repair)
        return true;
    Fil_ud_file_table entries;
    if (table == nullptr || !fil_basic().ud_table_from_value(table, &entries))
        return true;
    if (dbm_loading_user_definition)
        return true;
    Fil_read_state& rs = fil_rs();
    Zor_basket_rec* remembered = rs.basket;
    for (const Fil_ud_file_table::Entry& entry : entries.entries()) {
        const uint32_t number = entry.number;
        // Stored before the node is looked up, so names of nodes already known are recorded too.
        fil_global_ud_table().store(number, entry.kind, entry.name.c_str());
        if (nod_find_node(static_cast<int32_t>(number)) != nullptr)
            continue;
        // Only user-defined nodes can be loaded from their files.
        if ((number & fil_marked) == 0)
            continue;
        zor_node_rec* loaded = dbm_load_user_definition(number);
        // Loading a definition may change the current basket, so it is put back even when the load
        // failed.
        rs.basket = remembered;
        if (loaded == nullptr)
            return false;
    }
    return true;
}

Zor_dynstring fil_read_report(zor_boolean try_again)
{
    Fil_read_state& rs = fil_rs();
    char line[600];
    Zor_dynstring text("\nERROR: error in model file format.\n");
    std::snprintf(line, sizeof line, "Current file position: %d\n", rs.buffer != nullptr ? position() : 0);
    text += line;
    Zor_basket_rec* model = rs.basket != nullptr ? rs.basket->get_model() : nullptr;
    const char* file = model != nullptr && !model->file_name.is_empty() ? model->file_name.content() : " - ";
    // The name is cut at 500 characters so that it fits the line together with its label.
    std::snprintf(line, sizeof line, "Current file         : %.500s\n", file);
    text += line;
    const char* layer = " - ";
    // The model itself is shown by its file name, a nested basket by its owner's name. The null
    // test matters because without a basket the model is null as well and the two would compare
    // equal.
    if (rs.basket != nullptr && rs.basket == model)
        layer = file;
    else if (rs.basket != nullptr && rs.basket->get_owner() != nullptr && rs.basket->get_owner()->get_name() != nullptr)
        layer = rs.basket->get_owner()->get_name();
    std::snprintf(line, sizeof line, "Current layer        : %.500s\n", layer);
    text += line;
    text += try_again ? "Try to find next valid position on file.\n\n" : "Reading this file failed.\n";
    return text;
}
