#pragma once

// The limiting elements of a cut trim found from the pick on the element
// to trim (the dialog's first execution with `inputparam` off and neither
// limit chosen yet): the element met nearest before the pick along it
// becomes el2, the one nearest after it el3 (one element serves both on a
// line), and `sel` names the intersection with el2. What is not found is
// asked.

class Zor_action;

void d2con_trim_find_cutting_elements(Zor_action* action);
