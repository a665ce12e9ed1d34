#pragma once

// After a command changed one of the pieces that a contour or plane
// construction made: the contour or plane of that construction ordered and
// installed again from its pieces.

class Zor_object;

// Nothing unless the object is a piece (an effect object) of an action
// whose result is a contour or a plane. Only the first execution of a
// result that was not just loaded asks about open chains and refuses
// crossing boundaries. The result's record is closed again on every path;
// when the check passed and `redraw` is set, the result's family is
// evaluated and drawn again. False when the check failed.
bool d2con_recheck_effect_result(Zor_object* object, bool redraw);
