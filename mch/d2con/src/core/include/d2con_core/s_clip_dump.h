#pragma once

// Dumps of the clip manager's lists and areas on standard output, for
// debugging. Every level indents what it passes on by four more blanks.

class clip_list;
struct clip_list_elem;
struct curve_part_rec;
struct curve_rec;

void d2con_clip_dump_list(const clip_list& list, const char* prefix, const char* label);
void d2con_clip_dump_elem(const clip_list_elem& element, const char* prefix, const char* label);
void d2con_clip_dump_curve(const curve_rec& area, const char* prefix, const char* label);
// The part, its first inner contour and its curve; siblings are not followed.
void d2con_clip_dump_curve_part(const curve_part_rec& part, const char* prefix, const char* label);
void d2con_clip_dump_vector(double x, double y, double z, const char* prefix, const char* label);
