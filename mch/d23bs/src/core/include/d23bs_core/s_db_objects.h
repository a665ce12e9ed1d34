#pragma once

// The database side of the module's table objects: a row selection of a
// database table looks its value up through the database link, and a
// database table object loads its columns or rows from the table list of
// the "tab_db" action that made it. Installed into the table services by
// the module's start-up.

void d23bs_install_database_services();
