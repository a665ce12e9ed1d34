#pragma once
#include "grs_ps_writer.h"

// Fixed text of the prolog (re-encoding, symbol fonts, font procedures).
extern const char* const grs_ps_prolog_text;

// Writes the whole prolog; dash procedures scaled by u (units per mm).
void grs_ps_write_prolog(grs_text_writer& out, double u);
