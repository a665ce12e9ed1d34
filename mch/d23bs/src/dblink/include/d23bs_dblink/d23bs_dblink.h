#pragma once

// The face of the database link of the parametric tables.

#include "d23bs_dblink/db_link.h" // IWYU pragma: export
#include "d23bs_dblink/db_site.h" // IWYU pragma: export
