#pragma once

// The selector values the dialog tries for the intersection a trim cuts at.

#include <vector>

// With `count` intersections, from the current value (0 counts as 1):
// upwards and round from count to 1, or for a negative one downwards and
// round from -count to -1; `count` values in all.
std::vector<int> d2con_trim_selector_trials(int current, int count);
