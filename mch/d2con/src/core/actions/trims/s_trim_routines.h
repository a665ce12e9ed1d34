#pragma once

// The routines of the trims' parameter nodes that no parameter class
// carries: the post-action of the element to cut of `trim_cutelement`,
// which finds the limits from the pick. Installed once at start-up.

void d2con_install_trim_routines();
