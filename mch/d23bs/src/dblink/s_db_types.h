#pragma once

// The link's type of a column from what a database's catalogue says of it.

#include <cstdint>

// A declared type of SQLite, by SQLite's own rules of affinity: "INT"
// anywhere an integer; "CHAR", "CLOB" or "TEXT" a text, whose width is the
// first number in parentheses (none: 0); "REAL", "FLOA", "DOUB" and every
// other type but "BLOB" and none a real; "BLOB" and no type 0.
int32_t d23bs_db_sqlite_type(const char* declared, int32_t* width);
// A data type of PostgreSQL's information schema: "smallint", "integer"
// and "bigint" an integer; "real", "double precision" and "numeric" a real;
// "character varying", "character" and "text" a text; any other 0.
int32_t d23bs_db_postgres_type(const char* data_type);
