#pragma once

// What the symbol commands share: the script argument after a
// parameter's own, the start fraction of a comment on its element, the
// text properties a copy takes from its source and the current balloon
// command.

#include "dbm/dbm_defs.h"

class Kex_symbol_rec;
class Zor_action;
class Zor_object;
struct GDGVector;

// The script call's argument after the parameter's own, consumed; none at
// the end of the call. Without the call's arguments the text `missing` is
// printed.
const Kex_symbol_rec* v2uru_next_script_argument(Zor_action* action, const char* missing);

// The fraction of a position (internal coordinates) on a comment's start
// element: 0 on a point, the projection parameter on a line (not bounded),
// the angle's share of a full circle or of an arc's sweep.
double v2uru_fraction_on_start(Zor_object* start, const GDGVector& q);

// Which of the text properties font, italic, modus and height a copy or
// mirror image of a symbol takes from its source.
struct V2uru_symbol_takeover {
    bool font = true;
    bool italic = true;
    bool modus = true;
    bool height = true;
};
V2uru_symbol_takeover& v2uru_symbol_copy_take_property();

// The balloon command whose PRE_ACTION ran last (none once it is freed).
Zor_action* v2uru_current_balloon_action();
// The balloon command becomes the current one (with its result).
void v2uru_set_current_balloon_action(Zor_action* action);
// A freed balloon takes its command off the current place.
void v2uru_forget_balloon_result(const Zor_object* result);
// A copied balloon takes the numbering objects and the optional attributes
// of its source (symbol_balcopy); false when an attribute would make a loop.
bool v2uru_balcopy_take_numbers_from(Zor_action* action, Zor_object* source, bool given);

// The offsets of a section's label and text at the point p of the line (q
// in internal coordinates; next and previous: the points beside p, none at
// an end; world: p's world): the label's along and across the line, the
// across part mirrored at the last point; the text's from the label, its
// components swapped (across first).
GDGVector v2uru_section_label_offset(const GDGVector& q, const GDGVector& p, const GDGVector* next,
                                     const GDGVector* previous, Zor_object* world);
GDGVector v2uru_section_text_offset(const GDGVector& q, const GDGVector& p, const GDGVector* next,
                                    const GDGVector* previous, Zor_object* world, double lx, double ly);
