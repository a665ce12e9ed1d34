#pragma once

// What the fillet and chamfer commands share: the kept ends of the two
// lines, the lines shortened to a point, the selector's booleans and the
// writing of both shortened lines at once.

#include "d2con_core/o_line.h"
#include "d2con_values/v_choice_records.h"

#include "gdglib/gdg_records.h"

// The end of the line that stays: its end point when `forward`, else its
// start point.
inline GDGVector d2con_kept_end(const GDGLine& line, bool forward)
{
    return forward ? line.end_point() : line.start_point();
}

// The line shortened to t: from t to its end when `forward`, else from its
// start to t. False when the two ends coincide.
inline bool d2con_trimmed_line(const GDGLine& line, bool forward, const GDGVector& t, GDGLine& out)
{
    out = line;
    return forward ? out.set_two_points(t, line.end_point()) : out.set_two_points(line.start_point(), t);
}

// A failure with its message when `report`, silent otherwise.
void d2con_report_if(bool report, int number, const char* text, zor_boolean& ok);

// The selector's booleans; both true when it holds none.
void d2con_read_sides(Zor_action* action, zor_node_rec* node, D2con_doubleboolean& sides);

// Both lines take their new geometry; called only once both are known.
void d2con_write_lines(D2con_line* o1, const GDGLine& n1, D2con_line* o2, const GDGLine& n2);

// The chamfer line of the sketch input: the second leg as long as the
// first, both kept ends farther from the crossing than the first leg.
// Messages only when `report`.
void d2con_chamfer_line(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& l1,
                        const D2con_line_rec& l2, double leg, const D2con_doubleboolean& which, zor_boolean& ok,
                        bool report);
