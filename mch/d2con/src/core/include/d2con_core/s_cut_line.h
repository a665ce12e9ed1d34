#pragma once

// The simple construction of a line whose construction is cut: a line
// through two points, the first relative to the cut world's origin and
// the second relative to the first, or through the request's given
// points (its reverse flag starts the line at the saved end). New points
// go into the request's collect group, and both points into its first
// group when the line was made; the request's result is the new line, or
// the line itself when none could be made. Lines do not answer a cut
// themselves yet: the rebuilding of contours and planes calls this for
// their line elements.

class D2con_line;
class cut_request;

void d2con_line_simple_creact(D2con_line* line, cut_request* request);
