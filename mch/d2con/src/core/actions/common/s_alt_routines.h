#pragma once

// The routines that alternative parameter nodes carry themselves (no
// parameter class does): the dialog calls them before it asks for the
// alternative and after it was given, the script path and the model-file
// reader with their own reasons. They act only for the dialog's reason.
// Each family installs its own once at start-up.

// trim_cutelement's el1 finds the limits from the pick; trim_elemonelem's
// el1 and el2 keep a pick for the selectors.
void d2con_install_trim_routines();
// macro_flute's el: a re-picked element takes over the groove.
void d2con_install_flute_routines();
// The position alternatives of point_pointonelement and
// vector_on_curve_2D preselect the proportion.
void d2con_install_position_routines();
// variable_rule's argwert: the prompt, and the end of the arguments once
// every name of the formula has a value.
void d2con_install_rule_routines();
