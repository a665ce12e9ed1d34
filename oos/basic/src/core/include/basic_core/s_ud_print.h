#pragma once

// The debugging output of user definitions, through the print service.

struct prop_or_par_info_rec;

// One description under the label ("PROP" when none is given): its kind and
// what it names, ended by a blank line.
void basic_ud_print_description(const prop_or_par_info_rec* description, const char* label);
