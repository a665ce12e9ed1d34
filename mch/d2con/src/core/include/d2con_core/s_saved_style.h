#pragma once

// The outline style that a shape command had when the dialog started it,
// kept by the action's unique number until the command ends. It tells a
// piece whose style the user changed by hand from one that still has the
// command's style, so that a new style reaches only the latter.

#include "dbm/dbm_defs.h"

#include <cstdint>

class D23bs_styletype_rec;

// A copy of the style saved for the action (replacing one saved before).
void d2con_save_style(uint32_t action_nr, const Zor_value* style);
// The style saved for the action, none when the command does not run.
D23bs_styletype_rec* d2con_saved_style(uint32_t action_nr);
void d2con_drop_saved_style(uint32_t action_nr);

// The working style of an existing piece takes the current spec when it
// still equals the saved style and the spec differs from it; else it stays.
void d2con_adopt_spec_if_unchanged(D23bs_styletype_rec& working, const D23bs_styletype_rec* saved,
                                   const D23bs_styletype_rec* spec);
