#pragma once

// The module's default objects of every new model, each under its fixed
// number n within the module (the same in every model and every run):
//   1 an object of "nilprim"
//   2 "zero_angle", the result of an action "angle_horizontalplus"
//   3 "length1_1" and 4 "length2_1", lengths of 1.0, marked deleted
//   5 "one_prop", the result of an action "prop_one"
//   6 "empty_string", the empty text
//   7 "zero_coord", the coordinate (0, 0, 0)
//   8 "number_1", the number 1.0, marked deleted
// An object (or action) the model holds already under its number is kept,
// neither made, marked nor named again; the values of 3, 4, 6, 7 and 8 are
// set back to the defaults in any case. None of it goes into the journal.

#include "dbm/dbm_defs.h"

#include <cstdint>

class Zor_application;

void d23bs_make_default_objects(Zor_basket_rec* model, Zor_application* application);

// The fixed unique number of the default object n.
uint32_t d23bs_default_object_number(Zor_application* application, int32_t n);
