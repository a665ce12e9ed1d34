#pragma once

// What a sketch made is drawn as it is made, as the dialog draws what a
// closed action made: the sketch makes and executes its constructions
// itself, so the dialog's drawing at the command's end finds none of
// them, and an object never drawn a first time is left out of every
// redraw (and so of every pick).

class Zor_object;

// The construction of the result with what depends on it, and the
// drawable objects it was made from that nothing drew yet: the point of
// a first position, the points a reference line or an element end gave.
// Nothing in batch.
void ske_draw_made(Zor_object* result);
