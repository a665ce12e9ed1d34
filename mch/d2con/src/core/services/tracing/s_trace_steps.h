#pragma once

// The steps of the tracing walk that the closed and the open contour share.

#include "d2con_core/s_trace_records.h"

namespace d2con_trace_steps {

struct Walk {
    MakeContSemantics& s;
    MakeContObjectList* all;
    bool overlap;
    int level = 0;  // of build_branches

    bool direction() const { return (s.flags & MakeContSemantics::directionFlag) != 0; }
};

void set_flag(MakeContSemantics& s, uint8_t flag, bool on);
MakeContResult* result_after(const MakeContResult* r);
void build_branches(Walk& w, MakeContResultList* l, int depth, bool first);
// The first fork from q on; false when there is none (firstBranchPoint is
// then the last result of q's list).
bool search_for_contours(Walk& w, MakeContResult* q);
// The walk up to the fork into the final path; true when it ends on a
// target node.
bool finish_walk(MakeContSemantics& s);
// Status returnToStart with the code's message; false.
bool fail(MakeContSemantics& s, int32_t code);

// Open contours: the results at the two ends of an element (the first
// with directionForCircle clear, the second with it set), and the result
// at the end element's free end that closes the path through cut point k
// (none when there is none).
void make_open_ends(MakeContSemantics& s, MakeContObject* element);
MakeContResult* close_open_end(MakeContSemantics& s, MakeContCutPoint* k);
// The end results made for the open contour that the path did not take.
void drop_open_ends(MakeContSemantics& s);
// An open contour whose start element meets several others: the way
// chosen at the fork (sc) decides from which end of the start element the
// contour starts, the one on the other side of it from the start pick.
void switch_open_start(MakeContSemantics& s, MakeContResult* sc);

}  // namespace d2con_trace_steps

// The open contour reached its end element: the closing end result goes
// onto the path (or the contour is its start element alone); false when
// there is none.
bool d2con_trace_open_close(MakeContSemantics& s);
