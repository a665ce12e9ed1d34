#pragma once

// Where an object's drawing lies in a 2D viewport: the box in view
// coordinates that holds what it shows, plain or highlighted, with a margin
// for what reaches beyond its geometry (the direction arrow of a
// highlighted element, arrowheads, thick pens, the dots of its end points).
// A redraw of that box alone puts back what the drawing covered or took off.

class D2con_d2_viewport;
class Zor_object;
struct D2con_index_box;

enum class D2con_place {
    nothing,   // it shows nothing in the viewport
    boxed,     // within the box
    anywhere,  // of a kind whose place is not known
};

// Without `evaluate` the object is not asked to evaluate: its records as
// they are give the place of its last values, where an object that no
// longer evaluates was drawn last.
D2con_place d2con_shown_place(Zor_object* object, D2con_d2_viewport* viewport, D2con_index_box* box,
                              bool evaluate = true);
