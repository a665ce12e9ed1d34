#pragma once

// A column of a table that may contain nested tables, named by a path of
// column names and a link to a row selection object ("tab_instance"): the
// first name names a column of the selection's table; while a name names
// a nested-table column, the next one names a column of its nested table;
// the last name names the column whose value is meant. The line at each
// deeper level is the nested line that the line above refers to.
//
// Script form: the list of the names, level 0 first.
// Record (model file, node version 0): count (4-byte), count strings of at
// most 31 characters, a byte 1 and an object reference of the linked
// object, or a byte 0.

#include "d23bs_values/v_d23bs_value.h"
#include "d23bs_values/v_table_rec.h"
#include "basic_records/v_pattern.h"

#include <array>
#include <cstdint>
#include <vector>

class Zor_object;
class D23bs_tab_instance_rec;

class D23bs_column_index : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_column_index);
    D23bs_column_index(const D23bs_column_index& other);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    int32_t get_count() const { return static_cast<int32_t>(names_.size()); }
    // None when the level is negative or not below the count.
    const char* get_name(int32_t level) const;
    void append_name(const char* name);
    // 0 for no or an empty name, or a level above the count; the count
    // appends, a lower level replaces that name and drops the deeper ones.
    int set_name(const char* name, int32_t level);
    // The names of the text split at the separator (runs count as one);
    // 0 for no or an empty text or a zero separator.
    int set_path(const char* text, char separator);

    Zor_object* get_table_instance() const { return table_instance_; }
    void set_table_instance(Zor_object* object) { table_instance_ = object; }
    // The linked object's selection; none when not linked.
    D23bs_tab_instance_rec* selection() const;

    // Level `level` in the table: -1 a negative level, -3 a level at or past
    // the count, -2 no such column, 1 a plain column, -4 a nested-table
    // column without nested table, 0 a nested-table column (its nested
    // table object, evaluated and its own nested tables refreshed, goes to
    // `nested`).
    int resolve_level(const D23bs_table_rec* table, int32_t level, Zor_object** nested) const;
    // The whole path against the tables: 0 consistent; -4 a name that is no
    // column of its table (also the nested column of a link), -5 a link
    // without nested table, -6 a name before the last that is no
    // nested-table column, -7 a link whose nested column has another type.
    // The record must be linked to a selection with a table object.
    int check() const;
    // The parent and child table the path shows and the level of the
    // parent: -1 when the selection has no table.
    int find_display_tables(D23bs_table_rec** parent, D23bs_table_rec** child, int32_t* level) const;

private:
    std::vector<std::array<char, 32>> names_;
    Zor_object* table_instance_ = nullptr;
};

// The cell the selection and the path reach, `levels` names deep: 0
// reached (table, line, column and its type given), 3 the path holds fewer
// names than the levels, 2 or 4 from the row lookup, 1 a nested link
// without matching line, and the negative codes of resolve_level. The
// table and line reached so far are given in every case; a line of -1 is
// never to be read.
int d23bs_find_cell(const D23bs_tab_instance_rec& selection, const D23bs_column_index& path, int32_t levels,
                    D23bs_table_rec** table, int32_t* line, coltyp* type, int32_t* column);
