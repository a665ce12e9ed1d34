#pragma once

// Steps that the table commands share: the connection to the database of a
// database table (messages 79 and 66), and making an internal table
// ("tab_absolute") from a table record without the dialog.

#include <string>

class D23bs_table_rec;
class Zor_action;
struct Zor_basket_rec;

// Splits the record's name "server::database::table", starts the server of
// the kind and opens the database; false after message 79 (a malformed
// name) or 66 (no connection).
bool d23bs_connect_table_database(const D23bs_table_rec& table);

// The base name of a table file: the text after the last '/' or '\', up to
// its last '.'.
std::string d23bs_table_base_name(const char* path);

// A closed "tab_absolute" action in the basket holding a copy of the table
// under the name; none (and nothing left behind) when it fails.
Zor_action* d23bs_make_internal_table(Zor_basket_rec* basket, const D23bs_table_rec& table, const std::string& name);
