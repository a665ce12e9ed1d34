// The table record's model-file form, script form and script attributes.

#include "d23bs_values/v_table_rec.h"

#include "d23bs_values/s_table_file.h"
#include "s_record_io.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/loc_blob.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Size of the buffer that READ_FROM_FILE reads the table's name into.
constexpr int32_t max_name = 8192;

// A column's length as the record or a script gives it: a text cell needs
// at least one byte.
bool valid_length(int32_t length) { return length >= 1 && length <= SHRT_MAX; }

// Bytes one line takes in the cell block, the sum of the columns' cell widths. It is 0 without
// columns, a case both readers check for, since no number of lines would then need any memory.
std::size_t line_width_of(const std::vector<table_column>& columns)
{
    std::size_t width = 0;
    for (const table_column& c : columns)
        width += static_cast<std::size_t>(c.cell_width());
    return width;
}

// Puts the counts, then the column descriptions, then the cells. read_contents takes them back in
// exactly this order, so a change here needs the same change there.
bool write_contents(const D23bs_table_rec& t, Zor_mif_buffer_class* out)
{
    const int32_t lines = t.get_lines();
    const int32_t colnum = t.get_colnum();
    // The first put that fails clears ok, and every loop below tests ok before its next step, so
    // nothing more is written after a failure.
    bool ok = out->put_int(lines) && out->put_int(colnum);
    for (int32_t c = 0; ok && c < colnum; ++c) {
        const table_column& col = t.get_columns()[c];
        ok = out->put_string(col.name) && out->put_int(col.typ) && out->put_int(col.length);
        // Only a nested-table column carries the second name and type. Its table is not written
        // here: WRITE_TO_FILE puts the references after the whole block.
        if (ok && col.typ == ttab)
            ok = out->put_string(col.uname) && out->put_int(col.utyp);
    }
    // Cells go out column by column, although memory holds them line by line. Columns A and B with
    // three lines give A0 A1 A2 B0 B1 B2.
    for (int32_t c = 0; ok && c < colnum; ++c)
        for (int32_t l = 0; ok && l < lines; ++l) {
            switch (t.get_columns()[c].effective_type()) {
            case tint: {
                int32_t n = 0;
                t.get_int_cell(l, c, &n);
                ok = out->put_int(n);
                break;
            }
            case tflt: {
                double d = 0.0;
                t.get_flt_cell(l, c, &d);
                ok = out->put_double(d);
                break;
            }
            default: ok = out->put_string(t.get_str_cell(l, c).c_str()); break;
            }
        }
    return ok;
}

// The contents of an intern table, every count and text checked against
// the buffer; nothing is kept unless the whole block was read.
bool read_contents(Zor_mif_buffer_class* in, table_contents* into)
{
    int32_t lines = 0, colnum = 0;
    // The column count is kept as int16_t, hence the limit. It also keeps the product below small:
    // 9 * 32767 is 294903, far from overflowing.
    if (!d23bs_get_int(in, &lines) || !d23bs_get_int(in, &colnum) || lines < 0 || colnum < 0 || colnum > SHRT_MAX)
        return false;
    // Every column takes at least 9 bytes (a name's end, type and length).
    if (in->would_pass_end(9 * colnum))
        return false;
    // Allocated only after the buffer was found long enough for that many descriptions, so a wrong
    // count cannot ask for a large block.
    std::vector<table_column> columns(static_cast<std::size_t>(colnum));
    for (table_column& col : columns) {
        int32_t typ = 0, length = 0;
        // The type is range-checked as a plain number before it is cast to the enumeration, and
        // the length before it is narrowed to int16_t. The range test relies on tint being the
        // first and ttab the last of the column types.
        if (!d23bs_get_text(in, col.name, sizeof col.name) || !d23bs_get_int(in, &typ) ||
            !d23bs_get_int(in, &length) || typ < tint || typ > ttab || !valid_length(length))
            return false;
        col.typ = static_cast<coltyp>(typ);
        // An ordinary column has its own type as utyp. For a nested table the value is replaced
        // below, where the limit tstr keeps utyp from being ttab again.
        col.utyp = col.typ;
        col.length = static_cast<int16_t>(length);
        if (col.typ == ttab) {
            int32_t utyp = 0;
            if (!d23bs_get_text(in, col.uname, sizeof col.uname) || !d23bs_get_int(in, &utyp) || utyp < tint ||
                utyp > tstr)
                return false;
            col.utyp = static_cast<coltyp>(utyp);
        }
    }
    // Every cell takes at least one byte: the counts cannot ask for more
    // memory than the record holds.
    const std::size_t width = line_width_of(columns);
    // Without columns the product of the counts is 0 and the test below would accept any number of
    // lines.
    if (colnum == 0 && lines != 0)
        return false;
    // The product is first formed in 64 bits: 100000 lines of 30000 columns make 3000000000, which
    // is over INT_MAX and refused. Only then is the 32-bit product on the right evaluated, so the
    // order of the two tests matters.
    if (static_cast<int64_t>(lines) * colnum > INT_MAX || in->would_pass_end(lines * colnum))
        return false;
    table_contents t;
    t.lines = lines;
    t.colnum = static_cast<int16_t>(colnum);
    t.cells.assign(static_cast<std::size_t>(lines) * width, 0);
    std::size_t offset = 0;
    std::vector<char> text;
    for (const table_column& col : columns) {
        for (int32_t l = 0; l < lines; ++l) {
            uint8_t* cell = t.cells.data() + static_cast<std::size_t>(l) * width + offset;
            switch (col.effective_type()) {
            case tint: {
                int32_t n = 0;
                if (!d23bs_get_int(in, &n))
                    return false;
                // Cells are packed without padding, so a number may lie at an unaligned address.
                // It is copied bytewise, not stored through a typed pointer.
                std::memcpy(cell, &n, 4);
                break;
            }
            case tflt: {
                double d = 0.0;
                if (!d23bs_get_double(in, &d))
                    return false;
                std::memcpy(cell, &d, 8);
                break;
            }
            default:
                // The buffer has one byte more than the column for the ending zero, but only the
                // column's length is copied, so a text that fills the column reaches the cell
                // without a zero. Assigning anew clears what a longer text before left behind.
                text.assign(static_cast<std::size_t>(col.length) + 1, 0);
                if (!d23bs_get_text(in, text.data(), col.length + 1))
                    return false;
                std::memcpy(cell, text.data(), static_cast<std::size_t>(col.length));
                break;
            }
        }
        offset += static_cast<std::size_t>(col.cell_width());
    }
    // Moved last because the loop above still reads the descriptions. The caller's table is
    // assigned only after this, when no read can fail any more.
    t.columns = std::move(columns);
    *into = std::move(t);
    return true;
}

// The file of a marked table: the named file when it carries the id,
// else the file the location table knows for the id.
bool locate_marked_file(const std::string& name, const std::array<uint32_t, 4>& id, std::string* path)
{
    std::array<uint32_t, 4> found = {0, 0, 0, 0};
    // A typed table file at the recorded name is not enough: with another id it is passed over and
    // the location table is asked.
    if (d23bs_is_typed_table_file(name.c_str(), &found) && found == id) {
        *path = name;
        return true;
    }
    zor_node_rec* kind = d23bs_table_kind();
    Zor_value* handle = nullptr;
    if (kind == nullptr || !loc_string_to_symb_name(&handle, name.c_str(), kind) || handle == nullptr)
        return false;
    // Owns the handle from here on, so each return below releases it.
    std::unique_ptr<Zor_value> held(handle);
    Zor_dynstring located;
    if (!loc_preread_zor_blob(false, handle, d23bs_table_id_number(id), &located, kind))
        return false;
    // Follows a successful preread only; the failed one has already returned.
    loc_postread_zor_blob(located, handle, kind);
    *path = located.content();
    // An empty path counts as not found, even though the lookup itself succeeded.
    return !path->empty();
}

}  // namespace

// Writes the four id words, the storage kind and the name, then what the kind needs. An intern
// table puts its contents into the record; extern and marked tables leave theirs in their own
// file. The nested-table references come last.
zor_boolean D23bs_table_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    if (out == nullptr)
        return false;
    bool ok = true;
    // The words pass through int32_t only because the buffer takes signed integers; the reader
    // casts them back to the same bits.
    for (uint32_t word : id_)
        ok = ok && out->put_int(static_cast<int32_t>(word));
    ok = ok && out->put_char(static_cast<char>(storage_type_)) && out->put_string(name_.c_str());
    // A database table's record ends with the name. READ_FROM_FILE stops at the same place for
    // these kinds.
    if (!ok || is_database(storage_type_))
        return ok;
    if (storage_type_ == intern_storage && !write_contents(*this, out))
        return false;
    // Done for extern and marked tables too. One reference follows for each ttab column, in column
    // order and without a count, so the reader must know the columns before it can take them.
    for (int32_t c = 0; c < get_colnum(); ++c)
        if (get_columns()[c].typ == ttab) {
            if (!d23bs_put_optional_reference(out, get_columns()[c].subtab))
                return false;
        }
    return true;
}

// Reads record versions 0 and 1, which differ only in the id: version 1 begins with its four
// words, version 0 has none and starts with the id at zero. Everything after that is common to
// both.
zor_boolean D23bs_table_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    const int version = basic_record_version(input);
    // An unsupported version is turned away before a byte is consumed.
    if (in == nullptr || version < 0 || version > 1)
        return false;
    const D23bs_read_start start(in);
    std::array<uint32_t, 4> id = {0, 0, 0, 0};
    for (int i = 0; version == 1 && i < 4; ++i) {
        int32_t word = 0;
        if (!d23bs_get_int(in, &word))
            return start.refuse();
        id[i] = static_cast<uint32_t>(word);
    }
    uint8_t kind = 0;
    std::vector<char> name(max_name, 0);
    // A kind without a storage name is unknown and refuses the record, because the kind decides
    // what is read next.
    if (!d23bs_get_byte(in, &kind) || storage_name(kind) == nullptr || !d23bs_get_text(in, name.data(), max_name))
        return start.refuse();
    // Contents are collected in a local until the checks are through, so a refusal up to here
    // leaves the table's members as they were.
    table_contents read;
    if (kind == intern_storage) {
        if (!read_contents(in, &read))
            return start.refuse();
        // The nested-table bytes follow: a record without them is refused
        // before anything is taken.
        int32_t nested = 0;
        for (const table_column& col : read.columns)
            nested += col.typ == ttab ? 1 : 0;
        if (in->would_pass_end(nested))
            return start.refuse();
    }
    // The record is taken: what follows names the file's contents.
    id_ = id;
    storage_type_ = kind;
    name_ = name.data();
    // These are reset whatever the kind, so a database table, or a file table without a name, ends
    // up with empty own contents and not those it had before.
    editor_.reset();
    store_index_ = 0;
    own_ = table_contents{};
    if (kind == intern_storage) {
        own_ = std::move(read);
    } else if ((kind == extern_storage || kind == marked_storage) && !name_.empty()) {
        // (A table without a name has no file yet: it reads as empty.)
        if (kind == marked_storage) {
            // A marked file is found by its id: where the name says, else
            // through the location table.
            d23bs_table_located() = false;
            // When the search fails, name_ keeps the recorded name and loading is still tried with
            // it; only the located flag stays false.
            std::string path;
            if (locate_marked_file(name_, id, &path)) {
                name_ = path;
                d23bs_table_located() = true;
            }
        }
        // Results below 3 are accepted here. From 3 upwards the table counts as not read: the flag
        // is cleared again, the fault reported and the read fails.
        if (std::string fault; load_table_file(nullptr, &fault) >= 3) {
            d23bs_table_located() = false;
            d23bs_report_table_not_read(name_.c_str(), fault);
            return false;
        }
        // The file's kind decides the storage kind; the record's id stays
        // where the file named none.
        if (storage_type_ == extern_storage && kind == marked_storage)
            storage_type_ = kind;
        // Loading may have set id_ from the file. Only an id still all zero afterwards gets the
        // record's words.
        if (id_ == std::array<uint32_t, 4>{0, 0, 0, 0})
            id_ = id;
    }
    if (is_database(kind))
        return true;
    // The number of references comes from the columns, which for extern and marked tables are
    // those of the file just loaded. The loading therefore has to come before this loop.
    for (int32_t c = 0; c < get_colnum(); ++c)
        if (get_columns()[c].typ == ttab) {
            if (!d23bs_get_optional_reference(in, &contents().columns[c].subtab))
                return false;
        }
    // A last look at the buffer's own error state, which catches a failure that no single read
    // above reported.
    return !in->read_error();
}

// ---- script form --------------------------------------------------------------------------------

namespace {
// A nested table that a table action of this session made from its file,
// while the action has no journal variable yet: its creation statement is
// being written.
bool made_by_unjournalled_action(const table_column& col)
{
    // An ordinary column, an empty nested one and a table that is not an action's effect all give
    // false. So does a table whose action is already in the journal or need not go there.
    if (col.typ != ttab || col.subtab == nullptr || !col.subtab->is_effect())
        return false;
    const Zor_action* maker = col.subtab->get_is_created_by();
    return maker != nullptr && maker->get_flag(flag_must_be_protocolled) &&
           !maker->get_flag(flag_already_protocolled);
}
}  // namespace

// The script form is a group: first the group of column descriptions, then one group for each
// line, so its length is the number of lines plus one. READ_FROM_SYMBOL derives the line count
// from that.
void D23bs_table_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // In the journal such a file table is "NULL", the table of its file: the
    // replay reads the same files and its action makes the same nested
    // tables, which no earlier statement could name.
    if (dbm_writing_journal_value && (storage_type_ == extern_storage || storage_type_ == marked_storage))
        for (const table_column& col : get_columns())
            if (made_by_unjournalled_action(col)) {
                // A single such column is enough: the whole table is then written as this word,
                // without descriptions or cells.
                kex_return_string(cell, "NULL");
                return;
            }
    kex_init_group_return(cell);
    Kex_symbol_rec header;
    kex_init_group_return(&header);
    for (const table_column& col : get_columns()) {
        Kex_symbol_rec description;
        kex_init_group_return(&description);
        const char* word = d23bs_coltyp_word(col.typ);
        // A type without a word is written as "int", in step with type_of_word, which falls back
        // to tint.
        basic_store_string(&description, word != nullptr ? word : "int");
        basic_store_string(&description, col.name);
        basic_store_integer(&description, col.length);
        // The three further items must keep this order after the length, because read_column takes
        // them by position.
        if (col.typ == ttab) {
            basic_store_string(&description, d23bs_coltyp_word(col.utyp));
            basic_store_object(&description, col.subtab);
            basic_store_string(&description, col.uname);
        }
        kex_store_group_symbol(&header, &description);
    }
    kex_store_group_symbol(cell, &header);
    // Cells go out line by line here, unlike the model file, which stores them by column.
    for (int32_t l = 0; l < get_lines(); ++l) {
        Kex_symbol_rec line;
        kex_init_group_return(&line);
        for (int32_t c = 0; c < get_colnum(); ++c)
            switch (get_columns()[c].effective_type()) {
            case tint: {
                int32_t n = 0;
                get_int_cell(l, c, &n);
                basic_store_integer(&line, n);
                break;
            }
            case tflt: {
                double d = 0.0;
                get_flt_cell(l, c, &d);
                basic_store_real(&line, d);
                break;
            }
            default: basic_store_string(&line, get_str_cell(l, c).c_str()); break;
            }
        kex_store_group_symbol(cell, &line);
    }
}

namespace {
// A missing or unknown word gives tint and no error. A caller that must tell the two apart has to
// test the word itself, as read_column does for the nested type.
coltyp type_of_word(const char* word)
{
    for (coltyp t : {tint, tflt, tstr, ttab})
        if (word != nullptr && std::strcmp(word, d23bs_coltyp_word(t)) == 0)
            return t;
    return tint;
}

// One column description: type word, name[, length[, utyp, table, uname]].
bool read_column(const Kex_symbol_rec* cell, table_column* col)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell, &at))
        return false;
    col->typ = type_of_word(kex_get_string_readonly(at->deref()));
    col->utyp = col->typ;
    if (!kex_group_next(&at))
        return false;
    const char* name = kex_get_string_readonly(at->deref());
    if (name == nullptr)
        return false;
    // Copies at most all but the last byte of the field and cuts longer names. The ending zero is
    // not written here, so the column must come in zeroed, as the value-initialised vector of
    // READ_FROM_SYMBOL provides it.
    std::strncpy(col->name, name, sizeof col->name - 1);
    // Length used when a description has only type and name. That short form is allowed for
    // ordinary columns; a nested table needs all six items.
    col->length = 20;
    if (!kex_group_next(&at))
        return col->typ != ttab;
    int32_t length = 0;
    if (!kex_read_integer(at->deref(), length) || !valid_length(length))
        return false;
    col->length = static_cast<int16_t>(length);
    if (col->typ != ttab)
        return true;
    if (!kex_group_next(&at))
        return false;
    const char* utyp = kex_get_string_readonly(at->deref());
    col->utyp = type_of_word(utyp);
    // utyp is tested for null because type_of_word would turn it into tint. A nested table inside
    // a nested one is refused, and so is a column whose table is missing.
    if (utyp == nullptr || col->utyp == ttab || !kex_group_next(&at) || !basic_read_object(at->deref(), &col->subtab) ||
        col->subtab == nullptr || !kex_group_next(&at))
        return false;
    const char* uname = kex_get_string_readonly(at->deref());
    if (uname == nullptr)
        return false;
    std::strncpy(col->uname, uname, sizeof col->uname - 1);
    return true;
}
}  // namespace

// Accepts two forms: the text "NULL", whose meaning depends on the storage kind, and the group
// that WRITE_TO_SYMBOL makes. Any other text is refused.
zor_boolean D23bs_table_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* value = cell != nullptr ? cell->deref() : nullptr;
    if (value == nullptr)
        return false;
    if (const char* text = kex_get_string_readonly(value)) {
        if (std::strcmp(text, "NULL") != 0)
            return false;
        switch (storage_type_) {
        // The table of the absolute-table action of the same name.
        case intern_storage: return d23bs_find_absolute_table(get_tabname(), this);
        // The table's file as it is: a typed table file, or a plain one
        // that reads as a table.
        case extern_storage: {
            if (d23bs_is_typed_table_file(get_tabname()))
                return true;
            // The trial read goes into a scratch record, so this table's contents are not replaced
            // by the check.
            D23bs_table_rec probe;
            probe.set_tabname(get_tabname());
            return get_tabname() != nullptr && probe.read_table_file(nullptr) == 0;
        }
        // Marked and database tables take "NULL" without looking for anything.
        default: return true;
        }
    }
    const int count = kex_group_length(value);
    element_pointer at = nullptr;
    if (count < 1 || !kex_group_get_first(value, &at) || kex_group_length(at->deref()) < 0 ||
        kex_group_length(at->deref()) > SHRT_MAX)
        return false;
    std::vector<table_column> columns(static_cast<std::size_t>(kex_group_length(at->deref())));
    element_pointer column = nullptr;
    // The result can be ignored: with an empty header the vector is empty as well, and the loop
    // below does not run.
    kex_group_get_first(at->deref(), &column);
    for (table_column& col : columns) {
        if (!read_column(column->deref(), &col))
            return false;
        kex_group_next(&column);
    }
    const std::size_t width = line_width_of(columns);
    const int32_t lines = count - 1;
    if (width == 0 ? lines != 0 : static_cast<std::size_t>(lines) > (std::size_t{1} << 30) / width)
        return false;
    // The descriptions and the size were checked before this point, so refusing them leaves the
    // old contents in place. The cells are checked only while they are set in the new table.
    own_ = table_contents{};
    store_index_ = 0;
    own_.columns = std::move(columns);
    own_.colnum = static_cast<int16_t>(own_.columns.size());
    own_.lines = lines;
    // The block must have its full size before the loop, since the cell setters work on lines and
    // columns that already exist.
    own_.cells.assign(static_cast<std::size_t>(lines) * width, 0);
    drop_line_clipboard();
    touch();
    for (int32_t l = 0; l < lines; ++l) {
        kex_group_next(&at);
        element_pointer item = nullptr;
        if (!kex_group_get_first(at->deref(), &item))
            return false;
        for (int32_t c = 0; c < own_.colnum; ++c) {
            // A missing item refuses the value. Items beyond the last column are not looked at.
            const Kex_symbol_rec* v = item != nullptr ? item->deref() : nullptr;
            bool ok = v != nullptr;
            switch (own_.columns[c].effective_type()) {
            case tint: {
                int32_t n = 0;
                ok = ok && kex_read_integer(v, n) && set_int_cell(l, c, n);
                break;
            }
            case tflt: {
                double d = 0.0;
                ok = ok && kex_read_real(v, &d) && set_flt_cell(l, c, d);
                break;
            }
            default: {
                const char* text = ok ? kex_get_string_readonly(v) : nullptr;
                ok = text != nullptr && set_str_cell(l, c, text);
                break;
            }
            }
            if (!ok)
                return false;
            kex_group_next(&item);
        }
    }
    // An extern table with a file keeps its file in step with its contents.
    if (int written = 0; storage_type_ == extern_storage && !name_.empty() &&
                         (written = write_table_file(d23bs_udt_header(this).c_str(), nullptr)) != 0) {
        // A failed write does not refuse the value. It is reported, the own contents are dropped,
        // share_contents(false) is called, and the method still returns true.
        d23bs_report_table_not_written(name_.c_str(), written);
        own_ = table_contents{};
        share_contents(false);
    }
    return true;
}

// ---- attributes ---------------------------------------------------------------------------------

namespace {
void attr_get_tabname(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* t = basic_value_of<D23bs_table_rec>(object))
        kex_return_string(result, t->get_tabname() != nullptr ? t->get_tabname() : "");
}

// A value that cannot be read as text leaves the name unchanged, and the setter returns true all
// the same.
zor_boolean attr_set_tabname(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Zor_dynstring text;
    if (auto* t = basic_value_of<D23bs_table_rec>(object); t != nullptr && kex_read_string(value, &text))
        t->set_tabname(static_cast<const char*>(text));
    return true;
}

// Gives one text for each column, the type word, a space and the name; four spaces stand in for a
// type without a word.
void attr_get_col_tn(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* t = basic_value_of<D23bs_table_rec>(object);
    if (t == nullptr)
        return;
    kex_init_group_return(result);
    for (const table_column& col : t->get_columns()) {
        const char* word = d23bs_coltyp_word(col.typ);
        const std::string text = (word != nullptr ? std::string(word) + " " : std::string("    ")) + col.name;
        basic_store_string(result, text.c_str());
    }
}

// Gives a pair of column name and table for each nested-table column, and an empty group when
// there is none.
void attr_get_ex_tab(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* t = basic_value_of<D23bs_table_rec>(object);
    if (t == nullptr)
        return;
    kex_init_group_return(result);
    for (const table_column& col : t->get_columns())
        if (col.typ == ttab) {
            Kex_symbol_rec pair;
            kex_init_group_return(&pair);
            basic_store_string(&pair, col.name);
            basic_store_object(&pair, col.subtab);
            kex_store_group_symbol(result, &pair);
        }
}

void attr_get_intern(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* t = basic_value_of<D23bs_table_rec>(object))
        kex_return_boolean(result, t->get_storage_type() == D23bs_table_rec::intern_storage);
}

// Only prints the message; the table is not touched and the return value is true.
zor_boolean attr_set_intern(Kex_symbol_rec*, const char*, Kex_symbol_rec*)
{
    mes_printf("ERROR: KEX attribute 'table_rec.intern' is read-only.\n");
    return true;
}

void attr_get_storage_type(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* t = basic_value_of<D23bs_table_rec>(object);
    if (t == nullptr)
        return;
    const char* name = D23bs_table_rec::storage_name(t->get_storage_type());
    // An unknown kind is reported but still gives a text, so the attribute has a result for every
    // table it is asked of.
    if (name == nullptr) {
        mes_printf("ERROR: D23bs_table_rec_storage_type_get_func - value has unexpected storage type '%d'.\n",
                   t->get_storage_type());
        name = "(UNKNOWN)";
    }
    kex_return_static_string(result, name);
}

zor_boolean attr_set_storage_type(Kex_symbol_rec*, const char*, Kex_symbol_rec*)
{
    mes_printf("ERROR: KEX attribute 'table_rec.storage_type' is read-only.\n");
    return true;
}
}  // namespace

void D23bs_table_rec::register_class()
{
    basic_record_pool<D23bs_table_rec>("table_rec");
    // The two setters for intern and storage_type exist only to print their own message; the other
    // read-only attributes share basic_read_only.
    basic_register_script_type("D23bs_table_rec", {{"tabname", attr_get_tabname, attr_set_tabname},
                                                   {"col_tn", attr_get_col_tn, basic_read_only},
                                                   {"ex_tab", attr_get_ex_tab, basic_read_only},
                                                   {"intern", attr_get_intern, attr_set_intern},
                                                   {"storage_type", attr_get_storage_type, attr_set_storage_type}});
    static const Zor_version stamp("mch/d23bs/src/v_table_rec", __DATE__, __TIME__);
}
