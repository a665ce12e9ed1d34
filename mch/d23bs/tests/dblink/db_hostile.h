#pragma once

// The link's requests on a database file from outside, for the hostile
// tests and the fuzz target.

#include <string>

// Writes the image as the database "h" of the server "srv" in a folder of
// its own, connects it through the link and asks every request of every
// table; true when everything answered. Nothing is reported.
bool db_hostile_run(const std::string& image);
// Runs SQL text on an SQLite database file (made when missing); false
// when it fails.
bool write_sqlite_file(const std::string& path, const std::string& sql);
