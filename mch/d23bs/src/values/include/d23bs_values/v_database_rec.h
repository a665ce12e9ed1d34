#pragma once

// Where the tables of a database come from: the database server's name,
// the storage kind (3 or 4; the site chooses the engine of each kind), the
// host user, the database user and the chosen database (empty when none is
// chosen). A new record takes the values last typed into any database
// dialog of the run (the remembered values, in memory only).
//
// No password is ever kept: the engines authenticate by their own means.
// The model-file and script forms keep the places of the two passwords,
// written as empty strings; a password that an older file or a script
// gives there is read and dropped.
//
// Record (model file): server name, kind (4-byte), host user, host
// password (empty), database user, database password (empty), database
// name; each string at most 31 characters.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class D23bs_database_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_database_rec);
    D23bs_database_rec(const D23bs_database_rec& other);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;

    char server[32] = {};
    int32_t kind = 3;
    char host_user[32] = {};
    char db_user[32] = {};
    char database[32] = {};

    // Copies a text into one of the fields, cut to 31 characters.
    static void set_field(char (&field)[32], const char* text);
    // The server key of the record's server, database and kind; false when
    // it does not fit.
    bool server_key(char (&key)[64]) const;
};

// The values last typed into a database dialog.
struct d23bs_database_remembered {
    char server[32] = {};
    int32_t kind = 3;
    char host_user[32] = {};
    char db_user[32] = {};
};
d23bs_database_remembered& d23bs_database_remembered_values();
