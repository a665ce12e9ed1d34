#pragma once

// One table or view of a database: its name, the wildcard of the dialog
// that lists the database's tables ("*" at first), and the database record
// and the table record that the table action puts in (neither owned nor
// stored). Only the name is in the model file; the script form is the name
// and the wildcard.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

class D23bs_database_rec;
class D23bs_table_rec;

class D23bs_tablelist : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_tablelist);
    D23bs_tablelist(const D23bs_tablelist& other);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    // Its references are values, not objects: nothing to hand on.
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    char table_name[32] = {};
    char wildcard[32] = "*";
    D23bs_database_rec* database = nullptr;
    D23bs_table_rec* table = nullptr;
};
