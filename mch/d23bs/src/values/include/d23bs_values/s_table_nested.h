#pragma once

// The nested tables of a table kept current: a nested table object that is
// marked as in evaluation (object flag 512) loses the mark and is
// evaluated afresh, and so are its own nested tables, at any depth.

class D23bs_table_rec;
class Zor_object;
class Zor_value;

// The record that the object's first object value holds, when it is of the
// class; none otherwise (and for no object).
Zor_value* d23bs_first_value_of_object(Zor_object* object);
template <class Record>
Record* d23bs_record_of_object(Zor_object* object)
{
    return dynamic_cast<Record*>(d23bs_first_value_of_object(object));
}

// The object is a table object (its value is a table record).
bool d23bs_is_table_object(Zor_object* object);

// For each ttab column with a nested table object, in column order: an
// object that is no side result and carries the mark loses it and is
// un-evaluated; then it is evaluated and its own table is refreshed.
void d23bs_refresh_nested_tables(D23bs_table_rec* table);
// The object un-marked and un-evaluated as above, and with `evaluate`
// evaluated again.
void d23bs_refresh_table_object(Zor_object* object, bool evaluate);
