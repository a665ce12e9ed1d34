#pragma once

// A parametric table: typed cells under named columns, packed line by line
// (tint 4 bytes, tflt 8 bytes, tstr the column's length, a ttab column its
// key type's width). A ttab column refers to a nested table object whose
// column `uname` the keys match.
//
// Contents (lines, colnum, columns, cells) are the record's own, or, with a
// store index n >= 1, entry n of the process-wide table_data_store, so that
// every record showing one table file or one id sees one copy.
//
// Invariants: cells.size() == lines * line_width() of the same contents;
// a column name and uname are at most 31 characters; every change of
// contents or shape sets the modification time.
//
// Record (model file, node version 1; version 0 has no id): id (four 4-byte
// words), storage kind (1 byte), name (string); for intern_storage lines,
// colnum (4-byte), per column name, typ, length (ttab: then uname, utyp),
// the cells column by column; for intern, extern and marked tables one byte
// per ttab column (1 and an object reference, or 0).

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class Zor_object;

enum coltyp : int32_t { tint = 0, tflt = 1, tstr = 2, ttab = 3 };

// The word of a type ("int", "flt", "str", "tab"); none for another value.
const char* d23bs_coltyp_word(int32_t type);

struct table_column {
    char name[32] = {};
    coltyp typ = tint;
    int16_t length = 0;
    Zor_object* subtab = nullptr;
    char uname[32] = {};
    coltyp utyp = tint;

    coltyp effective_type() const { return typ == ttab ? utyp : typ; }
    int32_t cell_width() const;
};

struct table_contents {
    int32_t lines = 0;
    int16_t colnum = 0;
    std::vector<table_column> columns;
    std::vector<uint8_t> cells;

    int32_t line_width() const;
};

// The store that shares table contents; entries are numbered from 1 in the
// order of appending and never renumbered.
class table_data_store {
public:
    static table_data_store& get();
    // 0 when absent.
    uint16_t number_of(const std::string& key) const;
    // Refused (0) for an empty key, a key already present or a full store.
    uint16_t append(const std::string& key, table_contents contents);
    // None outside 1..count.
    table_contents* entry(uint16_t number);
    std::size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        table_contents contents;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
};

// What the table editor keeps beside the record it shows: the line
// clipboard and the column clipboard.
struct table_editor_state {
    std::vector<uint8_t> line_clipboard;
    struct Column_clip {
        bool filled = false;
        coltyp type = tint;
        int32_t width = 0;
        int32_t lines = 0;
        std::vector<uint8_t> cells;
    } column_clipboard;
};

// A nested table that a table file names: the column (-1 until the
// column-header line names it), the column's name, the path and, from a
// ".udt" header, the nested table's id.
struct table_reference {
    int32_t column = -1;
    std::string column_name;
    std::string path;
    bool has_id = false;
    std::array<uint32_t, 4> id = {0, 0, 0, 0};
};

class D23bs_table_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_table_rec);
    D23bs_table_rec(const D23bs_table_rec& other);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;

    static constexpr uint8_t extern_storage = 1;
    static constexpr uint8_t intern_storage = 2;
    static constexpr uint8_t ingres_storage = 3;
    static constexpr uint8_t oracle_storage = 4;
    static constexpr uint8_t marked_storage = 5;
    // The storage kind's script name; none for another value.
    static const char* storage_name(int32_t kind);
    static bool is_database(uint8_t kind) { return kind == ingres_storage || kind == oracle_storage; }

    // ---- contents
    int32_t get_lines() const { return contents().lines; }
    void set_lines(int32_t n);
    int16_t get_colnum() const { return contents().colnum; }
    void set_colnum(int16_t n);
    const std::vector<table_column>& get_columns() const { return contents().columns; }
    void set_columns(std::vector<table_column> columns);
    const std::vector<uint8_t>& get_cells() const { return contents().cells; }
    void set_cells(std::vector<uint8_t> cells);
    const char* get_tabname() const { return name_.empty() ? nullptr : name_.c_str(); }
    void set_tabname(const char* name) { name_ = name != nullptr ? name : ""; }
    uint8_t get_storage_type() const { return storage_type_; }
    void set_storage_type(uint8_t kind) { storage_type_ = kind; }
    std::array<uint32_t, 4> get_id() const { return id_; }
    void set_id(const std::array<uint32_t, 4>& id) { id_ = id; }
    uint16_t get_store_index() const { return store_index_; }
    std::time_t get_modification_time() const { return modified_; }
    void set_modification_time(std::time_t t) { modified_ = t; }
    uint8_t edit_level = 4;

    // ---- columns (index from 0)
    const table_column* get_column(int32_t index) const;
    coltyp get_column_type(int32_t index) const;
    coltyp get_utyp(int32_t index) const;
    int16_t get_column_length(int32_t index) const;
    Zor_object* get_subtab(int32_t index) const;
    const char* get_uname(int32_t index) const;
    void set_name(int32_t index, const char* text);
    void set_uname(int32_t index, const char* text);
    void set_typ(int32_t index, coltyp type);
    void set_utyp(int32_t index, coltyp type);
    void set_length(int32_t index, int16_t length);
    void set_subtab(int32_t index, Zor_object* table);
    // INT32_MIN when no column has the name.
    int32_t find_column(const char* name) const;
    // The first ttab column at or after `from`; -1 when none.
    int32_t next_ttab_column(int32_t from) const;
    // -1 outside 0..colnum-1.
    int32_t column_offset(int32_t index) const;
    int32_t line_width() const { return contents().line_width(); }

    // ---- cells (line l, column c from 0)
    // A copy: 4 bytes, 8 bytes, or a tstr cell's bytes and a zero; empty
    // outside the table.
    std::vector<uint8_t> get_cell(int32_t l, int32_t c) const;
    bool get_int_cell(int32_t l, int32_t c, int32_t* value) const;
    bool get_flt_cell(int32_t l, int32_t c, double* value) const;
    std::string get_str_cell(int32_t l, int32_t c) const;
    int set_int_cell(int32_t l, int32_t c, int32_t value);
    int set_flt_cell(int32_t l, int32_t c, double value);
    int set_str_cell(int32_t l, int32_t c, const char* text);
    int set_cell_from_text(int32_t l, int32_t c, const char* text);

    // ---- lines
    bool allocate_lines(int32_t n);
    bool insert_lines(int32_t pos, int32_t n);
    bool delete_lines(int32_t pos, int32_t n);
    bool copy_line(int32_t l);
    bool paste_line(int32_t l);
    bool add_first_column(coltyp type, int32_t length);

    // ---- structure (columns with their cells)
    bool insert_column(int32_t position, coltyp type, int32_t length);
    bool delete_column(int32_t index);
    bool copy_column(int32_t index);
    bool paste_column(int32_t index);
    int change_column_type(int32_t index, coltyp type);
    int change_column_length(int32_t index, int32_t length);
    int rename_column(int32_t index, const char* text);
    // The display text of a cell; empty (and false) outside the table.
    bool get_cell_text(int32_t l, int32_t c, std::string* text) const;
    int is_value_unique(int32_t column, int32_t line) const;

    // ---- sharing
    // The key of the store: the name of an extern table, else the id as
    // "%8X%8X%8X%4X".
    std::string store_key() const;
    int share_contents(bool move);
    int unshare_contents();
    int clear_contents();

    // Which kinds of table this one accepts as nested table.
    bool accepts_nested(uint8_t kind) const;
    // True when every ttab column has its nested table; message 112 with
    // report set otherwise.
    bool check(bool report) const;

    // ---- table files (s_table_file.cpp)
    // Writes the table's file (the table's name when no path is given)
    // with the header first when one is given: 0 written, 1 the file cannot
    // be written, 2 the disk (or the user's quota) is full, -1 a reference
    // or a cell does not fit its column. The old file stays whole until the
    // new one is complete.
    int write_table_file(const char* header, const char* path);
    // Reads the file named by the table's name into the table: 0 read, 3 not
    // a table file, 4 cannot be opened. The file's nested-table references
    // are collected in the list when one is given. Only a regular file is
    // opened (a FIFO or a device is refused before anything waits), and at
    // most 1 GiB is read. On 3 and 4 `fault`, when given, says in words
    // what is wrong with the file ("the file is empty", "it is a folder").
    int read_table_file(std::vector<table_reference>* references, std::string* fault = nullptr);
    // The same for the text of a table file (its references taken relative
    // to the table's name): 0 or 3.
    int read_table_text(const std::string& bytes, std::vector<table_reference>* references,
                        std::string* fault = nullptr);
    // Without a reference list a marked table that the load cache holds
    // takes a copy of the cached table (0) without reading; otherwise as
    // read_table_file.
    int load_table_file(std::vector<table_reference>* references, std::string* fault = nullptr);

    // ---- nested tables (s_table_nested.cpp)
    // Calls the function with the nested table object of every ttab column
    // that has one, in column order; deep descends into each right after
    // it. The walk ends when the traversal is stopped; the stop flag is
    // cleared before and has its former state again afterwards.
    using nested_visit_fn = void (*)(Zor_object* table_object, void* data);
    void walk_nested_tables(nested_visit_fn function, void* data, bool deep) const;
    // The object is a table object among the nested tables at any depth.
    bool contains_object(Zor_object* object) const;
    // The line of the nested table object's table whose column named by
    // column k's uname holds the value of cell (l, k): integers and texts
    // equal, reals equal under the nested object's precision. False when
    // there is none, the nested column is missing or of another type.
    bool find_nested_line(Zor_object* nested, int32_t l, int32_t k, int32_t* line) const;
    // The object is a table object whose table this one accepts.
    bool is_nestable_object(Zor_object* object) const;
    // Prints the record and its nested tables.
    void dump(const char* indent, const char* caption) const;

    // The editor's state; made on first use, dropped with discard.
    table_editor_state* editor_state() const { return editor_.get(); }
    table_editor_state& open_editor_state();
    void discard_editor_state() { editor_.reset(); }

private:
    const table_contents& contents() const;
    table_contents& contents();
    void touch() { modified_ = std::time(nullptr); }
    uint8_t* cell_at(int32_t l, int32_t c);
    const uint8_t* cell_at(int32_t l, int32_t c) const;
    void drop_line_clipboard();
    void assign(const D23bs_table_rec& other);

    table_contents own_;
    uint8_t storage_type_ = extern_storage;
    uint16_t store_index_ = 0;
    std::string name_;
    std::array<uint32_t, 4> id_ = {0, 0, 0, 0};
    std::unique_ptr<table_editor_state> editor_;
    std::time_t modified_ = 0;
};

// The text read as a decimal integer or as a real: 1 the whole text, 2 a
// number followed by other characters, 0 nothing (a lone sign and the
// empty text are 0 with status 1), 3 out of range.
int d23bs_table_parse_int(const char* text, int32_t* value);
int d23bs_table_parse_real(const char* text, double* value);
