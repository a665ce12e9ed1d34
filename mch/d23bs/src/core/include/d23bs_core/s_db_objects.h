#pragma once

// The database side of the module's table objects: a row selection of a
// database table looks its value up through the database link, and a
// database table object loads its columns or rows from the table list of
// the "tab_db" action that made it (d23bs_core/s_tables.h declares both).
