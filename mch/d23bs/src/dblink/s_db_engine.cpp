/*
 * Answers lookups and whole-table reads on one open database, while steps that depend on the
 * engine go through calls such as open, list_tables, run and lookup. A request turns its table
 * name into a cached entry through table_of, which lists the tables and loads the columns on first
 * need. SQL is then built from the catalogue's names, and whole rows are packed into fixed-width
 * bytes. The cache lives until disconnect, so a table added or altered meanwhile is not noticed
 * before the next connect. A false answer leaves its reason in the db_failure.
 */
#include "s_db_engine.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What the link takes of one table's rows at most.
constexpr std::size_t max_row_bytes = std::size_t{1} << 30;

// The limit of 31 leaves room for the NUL in a 32-byte slot; load_columns copies names relying on
// it.
bool fits_slot(const std::string& name)
{
    return !name.empty() && name.size() <= 31 && d23bs_db_plain_text(name.c_str());
}

// A whole text as a real ("3.75", " 2 ", "1e3"); false for anything else.
bool text_to_real(const std::string& text, double* value)
{
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    if (*begin == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(begin, &end);
    while (*end == ' ')
        ++end;
    // Anything but blanks after the number refuses the text, as does a number outside the range of
    // a double such as "1e999"; the caller's value is then unchanged.
    if (*end != '\0' || errno == ERANGE)
        return false;
    *value = d;
    return true;
}

// Fifteen digits keep the binary tail out of the text: 0.1 reads "0.1", where 17 digits would show
// 0.10000000000000001.
std::string real_text(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// A value of an integer column as 32 bits; false when it is none.
bool as_int32(const db_value& v, int32_t* out)
{
    switch (v.kind) {
    // SQL NULL becomes 0, so in packed rows it cannot be told from a stored zero.
    case db_value::Kind::null: *out = 0; return true;
    case db_value::Kind::integer:
        if (v.integer < INT32_MIN || v.integer > INT32_MAX)
            return false;
        *out = static_cast<int32_t>(v.integer);
        return true;
    case db_value::Kind::real:
        // The range test is negated so that NaN, which fails every comparison, is refused too. The
        // floor test then takes 3.0 and refuses 3.5.
        if (!(v.real >= INT32_MIN && v.real <= INT32_MAX) || std::floor(v.real) != v.real)
            return false;
        *out = static_cast<int32_t>(v.real);
        return true;
    case db_value::Kind::text: {
        double d = 0.0;
        if (!text_to_real(v.text, &d) || !(d >= INT32_MIN && d <= INT32_MAX) || std::floor(d) != d)
            return false;
        *out = static_cast<int32_t>(d);
        return true;
    }
    }
    return false;
}

bool as_real(const db_value& v, double* out)
{
    switch (v.kind) {
    case db_value::Kind::null: *out = 0.0; return true;
    case db_value::Kind::integer: *out = static_cast<double>(v.integer); return true;
    case db_value::Kind::real: *out = v.real; return true;
    case db_value::Kind::text: return text_to_real(v.text, out);
    }
    return false;
}

std::string as_text(const db_value& v)
{
    switch (v.kind) {
    case db_value::Kind::integer: return std::to_string(v.integer);
    case db_value::Kind::real: return real_text(v.real);
    case db_value::Kind::text: return v.text;
    case db_value::Kind::null: break;
    }
    return {};
}

}  // namespace

D23bs_db_engine::~D23bs_db_engine() = default;

// A quote inside a name is doubled, so a"b becomes "a""b" and the name cannot end its own quoting
// early.
std::string D23bs_db_engine::quoted(const std::string& name)
{
    std::string q = "\"";
    for (char c : name) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + '"';
}

bool D23bs_db_engine::connect(const std::string& server, const std::string& database, const std::string& user,
                              db_failure* failure)
{
    // Closing first means that a failed open leaves the engine closed, with nothing cached from
    // the previous database.
    disconnect();
    if (!open(server, database, user, failure))
        return false;
    opened_ = true;
    // Without a database name there is only the server's catalogue, and tables() refuses, which
    // stops the requests that go through table_of as well.
    catalogue_only_ = database.empty();
    return true;
}

void D23bs_db_engine::disconnect()
{
    if (opened_)
        close();
    opened_ = false;
    catalogue_only_ = false;
    tables_known_ = false;
    tables_.clear();
    table_order_.clear();
}

bool D23bs_db_engine::databases(std::vector<std::string>* names, db_failure* failure)
{
    std::vector<std::string> all;
    if (!list_databases(&all, failure))
        return false;
    names->clear();
    // A name that fits no slot is left out without a failure, since no request could carry it.
    for (std::string& n : all)
        if (fits_slot(n))
            names->push_back(std::move(n));
    return true;
}

bool D23bs_db_engine::tables(std::vector<std::string>* names, db_failure* failure)
{
    if (catalogue_only_) {
        *failure = {db_message::no_database, ""};
        return false;
    }
    if (!tables_known_) {
        std::vector<std::string> all;
        if (!list_tables(&all, failure))
            return false;
        for (std::string& n : all)
            if (fits_slot(n) && tables_.count(n) == 0) {
                // Creates the empty entry whose columns table_of loads later. It must come before
                // the move below, which may empty n.
                tables_[n];
                table_order_.push_back(std::move(n));
            }
        // Set only after a complete listing, so a failed one is tried again by the next request.
        tables_known_ = true;
    }
    *names = table_order_;
    return true;
}

// The pointer leads into tables_, so it must not be kept across a disconnect.
D23bs_db_engine::Table* D23bs_db_engine::table_of(const char* table, db_failure* failure)
{
    std::vector<std::string> ignored;
    // Called to fill the cache; the names themselves are not needed.
    if (!tables_known_ && !tables(&ignored, failure))
        return nullptr;
    const auto found = tables_.find(table);
    if (found == tables_.end()) {
        *failure = {db_message::no_table, table};
        return nullptr;
    }
    if (!found->second.columns_known && !load_columns(found->first, &found->second, failure))
        return nullptr;
    return &found->second;
}

bool D23bs_db_engine::load_columns(const std::string& name, Table* table, db_failure* failure)
{
    std::vector<db_catalogue_column> listed;
    if (!list_columns(name, &listed, failure))
        return false;
    std::vector<d23bs_db_column> columns;
    for (const db_catalogue_column& c : listed) {
        if (c.type == 0 || !fits_slot(c.name))
            continue;
        d23bs_db_column d;
        // No NUL is copied: the slot starts as zeros and fits_slot allows at most 31 bytes, so one
        // always remains.
        std::memcpy(d.name, c.name.c_str(), c.name.size());
        d.type = c.type;
        if (c.type == d23bs_db_integer) {
            d.width = 4;
        } else if (c.type == d23bs_db_real) {
            d.width = 8;
        } else if (c.declared_width > 0) {
            // A wide declaration is cut to the link's limit; a value that exceeds this width later
            // fails in pack_row rather than being shortened.
            d.width = std::min(c.declared_width, db_max_text_width);
        } else {
            // No declared width: the longest value, in bytes.
            int64_t longest = 0;
            const std::string sql = "SELECT max(" + byte_length(quoted(c.name)) + ") FROM " + quoted(name);
            if (!run(sql, {}, [&](const std::vector<db_value>& row) {
                    if (!row.empty() && row[0].kind == db_value::Kind::integer)
                        longest = row[0].integer;
                    else if (!row.empty() && row[0].kind == db_value::Kind::real)
                        longest = static_cast<int64_t>(row[0].real);
                }, failure))
                return false;
            // An empty table, or one with only NULLs, has no maximum, so longest stays 0 and the
            // width becomes 1. The measured width is kept with the cached columns, and a longer
            // value stored afterwards is refused as too wide.
            d.width = static_cast<int32_t>(std::clamp<int64_t>(longest, 1, db_max_text_width));
        }
        columns.push_back(d);
    }
    // Stored only once every column has succeeded, so a failure halfway leaves the entry unloaded
    // and the next request starts over.
    table->columns = std::move(columns);
    table->columns_known = true;
    return true;
}

const d23bs_db_column* D23bs_db_engine::column_of(Table& table, const std::string& table_name, const char* column,
                                                  db_failure* failure)
{
    for (const d23bs_db_column& c : table.columns)
        if (std::strcmp(c.name, column) == 0)
            return &c;
    *failure = {db_message::no_column, std::string(column) + "' of table '" + table_name};
    return nullptr;
}

bool D23bs_db_engine::columns(const char* table, std::vector<d23bs_db_column>* columns, db_failure* failure)
{
    Table* t = table_of(table, failure);
    if (t == nullptr)
        return false;
    *columns = t->columns;
    return true;
}

// The row buffer must hold the sum of the column widths, and the values must come in the order of
// the columns.
bool D23bs_db_engine::pack_row(const std::vector<d23bs_db_column>& columns, const std::vector<db_value>& values,
                               uint8_t* row, db_failure* failure) const
{
    if (values.size() != columns.size()) {
        *failure = {db_message::server_text, "The database answered a row of another shape"};
        return false;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const d23bs_db_column& c = columns[i];
        if (c.type == d23bs_db_integer) {
            int32_t n = 0;
            if (!as_int32(values[i], &n)) {
                *failure = {db_message::out_of_range, c.name};
                return false;
            }
            // Copied bytewise because fields are not aligned: after a text of width 5 the integer
            // starts at offset 5.
            std::memcpy(row, &n, 4);
        } else if (c.type == d23bs_db_real) {
            double d = 0.0;
            if (!as_real(values[i], &d)) {
                *failure = {db_message::out_of_range, c.name};
                return false;
            }
            std::memcpy(row, &d, 8);
        } else {
            const std::string text = as_text(values[i]);
            if (text.size() > static_cast<std::size_t>(c.width)) {
                *failure = {db_message::wider, c.name};
                return false;
            }
            // The buffer is reused for each row, so without clearing, a short text would keep the
            // end of a longer one before it. A text as long as the width fills the field and has
            // no NUL.
            std::memset(row, 0, static_cast<std::size_t>(c.width));
            std::memcpy(row, text.data(), text.size());
        }
        row += c.width;
    }
    return true;
}

bool D23bs_db_engine::read_rows(const char* table, const std::vector<d23bs_db_column>& columns, int32_t* count,
                                std::vector<uint8_t>* bytes, db_failure* failure)
{
    std::string list;
    std::size_t width = 0;
    for (const d23bs_db_column& c : columns) {
        list += list.empty() ? "" : ", ";
        list += c.type == d23bs_db_text ? text_of(quoted(c.name)) : quoted(c.name);
        width += static_cast<std::size_t>(c.width);
    }
    *count = 0;
    bytes->clear();
    // With no usable column there is nothing to select, and the answer is zero rows and success.
    if (columns.empty())
        return true;
    bool packed = true;
    std::vector<uint8_t> row(width);
    const bool ran = run("SELECT " + list + " FROM " + quoted(table), {}, [&](const std::vector<db_value>& values) {
        // The callback has no way to stop the query, so rows after the first failure are passed
        // over, which keeps that failure's reason.
        if (!packed)
            return;
        // Checked before the row is added, so the limit is never passed: with rows of 100 bytes,
        // 10737418 fit into the 2^30 bytes.
        if (bytes->size() + width > max_row_bytes || *count == INT32_MAX) {
            *failure = {db_message::too_big, table};
            packed = false;
            return;
        }
        packed = pack_row(columns, values, row.data(), failure);
        if (packed) {
            bytes->insert(bytes->end(), row.begin(), row.end());
            ++*count;
        }
    }, failure);
    // The query can run to its end although a row was refused, so both results count.
    return ran && packed;
}

bool D23bs_db_engine::all_rows(const char* table, d23bs_db_rows* rows, db_failure* failure)
{
    Table* t = table_of(table, failure);
    if (t == nullptr)
        return false;
    // Filled apart from the caller's record, which therefore stays unchanged on any failure.
    d23bs_db_rows answer;
    answer.columns = t->columns;
    for (const d23bs_db_column& c : t->columns)
        answer.row_length += c.width;
    if (!read_rows(table, answer.columns, &answer.row_count, &answer.rows, failure))
        return false;
    *rows = std::move(answer);
    return true;
}

bool D23bs_db_engine::column_data(const char* table, const char* column, d23bs_db_column_data* data,
                                  db_failure* failure)
{
    Table* t = table_of(table, failure);
    if (t == nullptr)
        return false;
    const d23bs_db_column* c = column_of(*t, table, column, failure);
    if (c == nullptr)
        return false;
    d23bs_db_column_data answer;
    answer.element_length = c->width;
    if (!read_rows(table, {*c}, &answer.count, &answer.elements, failure))
        return false;
    *data = std::move(answer);
    return true;
}

bool D23bs_db_engine::names_of(const std::string& sql, const std::vector<db_value>& parameters,
                               std::vector<std::string>* names, db_failure* failure)
{
    names->clear();
    // Rows that are not exactly one text are skipped. A query that fails midway can leave the
    // names gathered so far.
    return run(sql, parameters, [&](const std::vector<db_value>& row) {
        if (row.size() == 1 && row[0].kind == db_value::Kind::text)
            names->push_back(row[0].text);
    }, failure);
}

// Checks the request, binds the key in the key column's type, then runs a cached statement for one
// row. The item is cleared first, so true with type 0 means that nothing matched or the value was
// NULL.
bool D23bs_db_engine::item(const d23bs_db_item_request& request, d23bs_db_item* item, db_failure* failure)
{
    *item = {};
    // The slots come from outside the link too: a slot without its NUL is
    // no name.
    for (const char* slot : {request.table, request.result_column, request.key_column})
        if (std::memchr(slot, 0, 32) == nullptr) {
            *failure = {db_message::too_long, "request"};
            return false;
        }
    const char* comparison = d23bs_db_comparison_text(request.comparison);
    if (comparison == nullptr) {
        *failure = {db_message::server_text, "Unknown comparison of a lookup"};
        return false;
    }
    Table* t = table_of(request.table, failure);
    if (t == nullptr)
        return false;
    const d23bs_db_column* result = column_of(*t, request.table, request.result_column, failure);
    // Skipped when the result column is missing, so one null check serves both columns and the
    // first failure's reason survives.
    const d23bs_db_column* key = result != nullptr ? column_of(*t, request.table, request.key_column, failure) : nullptr;
    if (key == nullptr)
        return false;

    // The key takes the key column's type: a number for a numeric column
    // (a text that is no number matches nothing), a text for a text column.
    db_value bound;
    if (key->type == d23bs_db_text) {
        bound.kind = db_value::Kind::text;
        switch (request.key_type) {
        case d23bs_db_integer: bound.text = std::to_string(request.key_integer); break;
        case d23bs_db_real: bound.text = real_text(request.key_real); break;
        case d23bs_db_text:
            if (std::memchr(request.key_text, 0, 32) == nullptr) {
                *failure = {db_message::too_long, "key"};
                return false;
            }
            bound.text = request.key_text;
            break;
        default: return true;
        }
    } else {
        bound.kind = db_value::Kind::real;
        switch (request.key_type) {
        case d23bs_db_integer: bound.real = request.key_integer; break;
        case d23bs_db_real: bound.real = request.key_real; break;
        case d23bs_db_text:
            if (std::memchr(request.key_text, 0, 32) == nullptr || !text_to_real(request.key_text, &bound.real))
                return true;
            break;
        default: return true;
        }
        // A whole number compares with an integer column as an integer,
        // which lets the database use the column's index.
        if (key->type == d23bs_db_integer && std::floor(bound.real) == bound.real && bound.real >= -9.0e15 &&
            bound.real <= 9.0e15) {
            // Below 2^53, about 9.007e15, a double holds every whole number exactly, so the
            // conversion loses nothing. A key of 5.5 stays real, and ">" then finds 6 in an
            // integer column.
            bound.kind = db_value::Kind::integer;
            bound.integer = static_cast<int64_t>(bound.real);
        }
    }

    // One statement is kept for each pair of columns and comparison. The newline cannot occur in a
    // name that passed fits_slot, so two different pairs never share an entry. A new entry starts
    // as an empty string, which means not built yet.
    std::string& sql = t->lookups[std::string(request.result_column) + '\n' + request.key_column + '\n' +
                                  comparison];
    if (sql.empty()) {
        const std::string k = key->type == d23bs_db_text ? text_key(quoted(key->name)) : quoted(key->name);
        const std::string r = result->type == d23bs_db_text ? text_of(quoted(result->name)) : quoted(result->name);
        sql = "SELECT " + r + " FROM " + quoted(request.table) + " WHERE " + k + " " + comparison + " " +
              placeholder(1);
        // The order puts the nearest key first for LIMIT 1. With keys 10, 20 and 30, ">=" 15 sorts
        // upwards and finds 20, and "<=" 25 sorts downwards and finds 20.
        if (request.comparison == d23bs_db_greateq || request.comparison == d23bs_db_greater)
            sql += " ORDER BY " + k + " ASC";
        else if (request.comparison == d23bs_db_smaleq || request.comparison == d23bs_db_smaller)
            sql += " ORDER BY " + k + " DESC";
        sql += " LIMIT 1";
    }
    db_value found;
    if (!lookup(sql, bound, &found, failure))
        return false;
    if (found.kind == db_value::Kind::null)
        return true;
    switch (result->type) {
    case d23bs_db_integer:
        // The type is set only after the conversion succeeds, so a refused value leaves the item
        // at type 0.
        if (!as_int32(found, &item->integer)) {
            *failure = {db_message::out_of_range, result->name};
            return false;
        }
        item->type = d23bs_db_integer;
        item->length = 4;
        break;
    case d23bs_db_real:
        if (!as_real(found, &item->real)) {
            *failure = {db_message::out_of_range, result->name};
            return false;
        }
        item->type = d23bs_db_real;
        item->length = 8;
        break;
    default:
        item->text = as_text(found);
        item->type = d23bs_db_text;
        // The length is that of the value found, not the column's width, and the text is not cut
        // to that width.
        item->length = static_cast<int32_t>(std::min<std::size_t>(item->text.size(), INT32_MAX));
        break;
    }
    return true;
}
