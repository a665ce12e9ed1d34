#pragma once

// The Motif dialog parts of the module's records: the digits setting (two
// lists: the places and the trailing zeros), the fill style (three hatch
// buttons showing their hatch, and "hide"), the font and the output format
// (a list of the names the output drivers know), the attribute list (a list
// of its object's attributes) and the line style type (style and thickness
// samples and the typed thickness), the database record (kind, user,
// server and its databases) and the table list (the database's tables
// through a wildcard). Each part edits a working copy of the
// record, never the record it was given; the confirm button posts a copy of
// the working copy as a value event on the program's own queue.

#include <X11/Intrinsic.h>

class Zor_value;

// The part of the record under the parent; none for a record without a
// part here, or when there is nothing to choose from (no font, no format,
// no attribute).
Widget d23bs_records_combinable_form(Zor_value* value, Widget parent, Widget confirm);

// Installs the display side of the module's records
// (D23bs_value_display_interface), which builds these parts (once).
void d23bs_records_x_install();
