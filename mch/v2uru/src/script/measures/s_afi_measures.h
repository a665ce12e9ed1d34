#pragma once

// The position conversion that the dimension functions share with the
// script function posmeas_length.

class Kex_symbol_rec;

// posmeas_length of one argument: a group {true, L} or a value runs the
// action "posmeas_length", a group {false, {x, y, z}} makes a "posmeas"
// object; any other group is the argument error "(group) or (real)" of the
// called function. The result cell gets the position object; false when
// none was made.
bool afi_posmeas_length(Kex_symbol_rec* self, const Kex_symbol_rec& value, Kex_symbol_rec* result);
