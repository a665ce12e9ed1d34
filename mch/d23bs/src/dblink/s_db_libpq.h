#pragma once

// libpq, loaded when the first PostgreSQL session opens: most runs never
// reach a server of kind 4, and linking libpq with its encryption and
// directory libraries at start-up costs every run of the program several
// milliseconds of mapping and relocation. The functions are those of
// libpq-fe.h, called through the table.

#include <libpq-fe.h>

#include <string>

struct Db_libpq {
    decltype(&::PQconnectdbParams) connectdb_params;
    decltype(&::PQstatus) status;
    decltype(&::PQerrorMessage) error_message;
    decltype(&::PQfinish) finish;
    decltype(&::PQexecParams) exec_params;
    decltype(&::PQprepare) prepare;
    decltype(&::PQexecPrepared) exec_prepared;
    decltype(&::PQresultStatus) result_status;
    decltype(&::PQntuples) ntuples;
    decltype(&::PQnfields) nfields;
    decltype(&::PQgetisnull) getisnull;
    decltype(&::PQgetvalue) getvalue;
    decltype(&::PQgetlength) getlength;
    decltype(&::PQftype) ftype;
    decltype(&::PQclear) clear;
};

// The table once libpq is loaded, else null with the loader's reason in
// *why. A library that cannot be loaded is tried again at the next call.
const Db_libpq* db_libpq(std::string* why);
