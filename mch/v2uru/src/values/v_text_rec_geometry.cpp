// The geometry of a text: its metrics, the wrapping of frame columns, the
// points of its block, the layout of its rows and the location of one of
// its characters (see v2uru_values/v_text_rec.h).

#include "v2uru_values/v_text_rec.h"

#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_prop_rec.h"
#include "d2con_values/s_contour_parts.h"
#include "gdglib/gdg_tolerance.h"
#include "grs/grs_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Computes where a text lies from its position, angle, height, mirror and columns. Sizes come
// first: the font gives widths for height 1, which are scaled by height and width factor, and
// frame columns are wrapped to find their rows. From these block_point derives the nine named
// points, along the carrier curve if there is one, and corners, box and distance build on it.
// Locating a character starts at the block's top and steps through rows and columns, or follows
// the carrier. Wrapping with insertion changes a column's text for a while, and locate_character
// puts the blanks back.
bool mirrored_rows(int32_t mirror)
{
    return mirror == v2uru_mir::mx || mirror == v2uru_mir::mxy;
}

// Independent of the row test: mxy answers yes to both, so rows and reading direction are then
// both reversed.
bool mirrored_direction(int32_t mirror)
{
    return mirror == v2uru_mir::my || mirror == v2uru_mir::mxy;
}

// The column (0 beginning, 1 middle, 2 end) and row (0 top, 1 middle,
// 2 bottom) factors of a kind.
double column_factor(int32_t kind)
{
    // The integer division is intended: kinds 0 to 2 give 0, 3 to 5 give 0.5 and 6 to 8 give 1.
    return (kind / 3) * 0.5;
}

double row_factor(int32_t kind)
{
    // Measured upwards from the bottom, so top gives 1 and bottom 0. Kind 7 has column factor 1
    // and row factor 0.5, the middle of the end side.
    return 1.0 - (kind % 3) * 0.5;
}

// The rows of a text: cut at every line feed and every carriage return.
template <class Row>
void for_each_row(const char* text, Row&& row)
{
    const char* start = text;
    // The closing zero ends a row as well, so the callback runs at least once, with an empty row
    // for an empty text. A return followed by a feed gives an empty row between them.
    for (const char* c = text;; ++c)
        if (*c == '\n' || *c == '\r' || *c == '\0') {
            row(std::string(start, static_cast<std::size_t>(c - start)));
            if (*c == '\0')
                return;
            start = c + 1;
        }
}

double segment_distance(const GDGVector& p, const GDGVector& a, const GDGVector& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // t is the foot of the perpendicular as a share of the segment. Two equal ends would divide by
    // zero, so t is 0 there and the distance is the one to a.
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    // Beyond the ends the nearest end counts. For a segment from (0, 0) to (10, 0), the point (13,
    // 4) gives t = 1.3, cut to 1, and the distance 5; (3, 4) gives 4.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

// ---- metrics ----------------------------------------------------------------------------------------

const grs_font_rec* V2uru_text_rec::font() const
{
    return grs_font_rec_find(get_font());
}

double V2uru_text_rec::width_factor() const
{
    const auto* p = d23bs_record_of_object<D23bs_prop_rec>(mode);
    // A missing or vanishing factor counts as 1, so widths do not collapse to zero.
    if (p == nullptr || std::fabs(p->get_prop()) <= 0.00001)
        return 1.0;
    return p->get_prop();
}

double V2uru_text_rec::italic_slope() const
{
    const auto* a = d23bs_record_of_object<D23bs_an_rec>(italic);
    if (a == nullptr)
        return 0.0;
    // Brings the angle into the range from 0 to a full turn: minus an eighth turn becomes seven
    // eighths, with the same slope of -1.
    const double v = a->get_value() - std::floor(a->get_value() / (2.0 * M_PI)) * 2.0 * M_PI;
    // The tangent has no finite value at a quarter or three quarter turn, so a large fixed slope
    // stands in for it.
    if (gdg_is_equal_angle(v, M_PI / 2.0) || gdg_is_equal_angle(v, 3.0 * M_PI / 2.0))
        return 32767.0;
    if (gdg_is_equal_angle(v, -M_PI / 2.0) || gdg_is_equal_angle(v, -3.0 * M_PI / 2.0))
        return -32767.0;
    return std::tan(v);
}

// Looks only at the first column's text. The widths are compared at height 1 and scaled once at
// the end.
double V2uru_text_rec::widest_row_width() const
{
    if (lines == nullptr)
        return 0.0;
    const grs_font_rec* f = font();
    double widest = 0.0;
    for_each_row(lines->text, [&](const std::string& row) {
        if (!row.empty())
            widest = std::max(widest, f->text_width(row.c_str()));
    });
    return widest * height * width_factor();
}

// The length of the first column's text laid out in one run, as the carrier needs it. With three
// advances of 0.5, height 2, factor 1 and spacing 0.1 it is 3 * 1.1 - 0.1 = 3.2.
double V2uru_text_rec::run_length() const
{
    const grs_font_rec* f = font();
    const double k = height * width_factor();
    const char* text = first_text();
    const std::size_t n = std::strlen(text);
    double length = 0.0;
    for (std::size_t i = 0; i < n;) {
        int32_t bytes = 1;
        const double advance = f->char_width(text + i, &bytes);
        // At least one byte is consumed, otherwise a font that reports none would keep the loop in
        // place.
        bytes = std::max<int32_t>(bytes, 1);
        // Line feeds add neither an advance nor spacing.
        if (!(bytes == 1 && text[i] == '\n'))
            length += advance * k + char_spacing;
        i += static_cast<std::size_t>(bytes);
    }
    // Spacing stands between characters, so the one added after the last is taken off.
    return length - char_spacing;
}

double V2uru_text_rec::block_width() const
{
    // A frame is as wide as its columns, whatever their texts need.
    if (framed) {
        double w = 0.0;
        for (const stringframe_rec* c = lines; c != nullptr; c = c->next)
            w += c->width;
        return w;
    }
    // A slanted row reaches sideways by slope times height, to either side, hence the absolute
    // value.
    return widest_row_width() + std::fabs(italic_slope() * height);
}

// Breaks a column's text at blanks, filling each row as far as it goes, and returns the number of
// rows. With insert the chosen blanks become line feeds in the column itself; without it the same
// rows are only counted. The width of the widest row, slant included, goes to widest if that is
// given.
int32_t V2uru_text_rec::wrap_column(stringframe_rec& column, bool insert, double* widest) const
{
    const grs_font_rec* f = font();
    const double t = italic_slope();
    const double c = width_factor() * height;
    double w_out = f->text_width(column.text) * c;
    // The room for text is the column less the slant and one text height, half of it for the
    // margin on each side. Width 20, height 2 and no slant leave 18.
    const double room = column.width - height * (std::fabs(t) + 1.0);
    int32_t rows = 1;
    if (w_out > room) {
        // The full width was needed only to see that the text does not fit; from here on the
        // widest single row is collected.
        w_out = 0.0;
        double w = 0.0;
        std::string text(static_cast<const char*>(column.text));
        std::size_t start = 0;
        bool first = true;
        bool changed = false;
        while (start < text.size()) {
            // A piece runs from its start (a blank, or the text's first
            // character) to the next blank after it.
            std::size_t end = text.find(' ', start + 1);
            if (end == std::string::npos)
                end = text.size();
            const double p = w;
            w += f->text_width(text.substr(start, end - start).c_str()) * c;
            // The first piece stays where it is even if it is too wide, since no blank stands
            // before it. With room 18 and pieces of 8, 9 and 9 the sum reaches 26 at the third, so
            // a row of 17 is closed and the next one starts with 9.
            if (w > room && !first) {
                if (insert && text[start] == ' ') {
                    text[start] = '\n';
                    changed = true;
                }
                ++rows;
                // What remains is the width of the piece that did not fit; it opens the new row.
                w -= p;
                w_out = std::max(w_out, p);
            }
            first = false;
            start = end;
        }
        // The last row is not closed inside the loop and is counted here.
        w_out = std::max(w_out, w);
        if (changed)
            column.text = text.c_str();
    }
    if (widest != nullptr)
        *widest = w_out + std::fabs(t) * height;
    return rows;
}

int32_t V2uru_text_rec::wrap_column(const stringframe_rec& column, double* widest) const
{
    // Casting the const away is acceptable because the column is written only when insert is true.
    return wrap_column(const_cast<stringframe_rec&>(column), false, widest);
}

int32_t V2uru_text_rec::frame_rows() const
{
    int32_t rows = 1;
    // The column with the most rows sets the number for the whole frame.
    for (const stringframe_rec* c = lines; c != nullptr; c = c->next)
        rows = std::max(rows, wrap_column(*c, nullptr));
    return rows;
}

double V2uru_text_rec::block_height() const
{
    const int32_t n = row_count();
    // Rows are 1.5 heights apart and the last adds one height: three rows of height 2 give 8.
    double h = ((n - 1) * 1.5 + 1.0) * height;
    // In a frame the wrapped rows count with the frame's own spacing. One row of text wrapped to
    // three, at spacing 2 and height 2, gives 2 * 2 * 3 = 12.
    if (framed)
        h *= line_spacing * frame_rows();
    return h;
}

// ---- geometry ---------------------------------------------------------------------------------------

GDGVector V2uru_text_rec::row_step() const
{
    const double s = framed ? line_spacing : 1.5;
    // Square to the reading direction and downwards: at angle 0 this is (0, -s * height). Mirrored
    // rows run the other way.
    GDGVector v(std::sin(angle) * s * height, -std::cos(angle) * s * height, 0.0);
    return mirrored_rows(mirror) ? v.negated() : v;
}

GDGVector V2uru_text_rec::direction() const
{
    // A unit vector, so callers can multiply it by lengths directly.
    GDGVector u(std::cos(angle), std::sin(angle), 0.0);
    return mirrored_direction(mirror) ? u.negated() : u;
}

// The way from the beginning of the bottom, kind 2, to the point of the kind, turned by the angle
// whose cosine and sine are c and s. With width 10, height 4 and angle 0, kind 6 gives (10, 4).
// Mirroring changes the sign of the width or the height.
GDGVector V2uru_text_rec::block_offset(int32_t kind, double c, double s, double w, double h) const
{
    const double wm = mirrored_direction(mirror) ? -w : w;
    const double hm = mirrored_rows(mirror) ? -h : h;
    const double a = column_factor(kind) * wm;
    const double b = row_factor(kind) * hm;
    return {a * c - b * s, a * s + b * c, 0.0};
}

// Leads from the row of the kind to the bottom, so its sign is opposite to the row part of
// block_offset. At angle 0 and height 2 a top kind gives (0, -2).
GDGVector V2uru_text_rec::baseline_offset(int32_t kind, double c, double s, double h) const
{
    const double hm = mirrored_rows(mirror) ? -h : h;
    const double b = row_factor(kind) * hm;
    return {b * s, -b * c, 0.0};
}

GDGVector V2uru_text_rec::block_point(int32_t kind) const
{
    if (carrier != nullptr)
        return carrier_point(kind);
    // The text's own point is returned as stored, without measuring and without rounding.
    if (kind == textpos)
        return position;
    const double c = std::cos(angle), s = std::sin(angle);
    const double w = block_width(), h = block_height();
    // Goes back from the position to kind 2 and from there to the wanted kind. With textpos 4 at
    // (0, 0), width 10, height 4 and angle 0, kind 0 lies at (0, 0) - (5, 2) + (0, 4) = (-5, 2).
    return position - block_offset(textpos, c, s, w, h) + block_offset(kind, c, s, w, h);
}

GDGVector V2uru_text_rec::carrier_point(int32_t kind) const
{
    if (kind == textpos || carrier == nullptr)
        return position;
    const double h = mirrored_rows(mirror) ? -block_height() : block_height();
    const double l = mirrored_direction(mirror) ? -run_length() : run_length();
    double u = carrier->parameter_of_point(position);
    const int from_column = textpos / 3, to_column = kind / 3;
    // Neighbouring columns lie half a run apart along the curve: from the middle to the end is
    // half of l, from the end to the beginning is -l. A mirrored direction makes l negative.
    const double shift = (to_column - from_column) * 0.5 * l;
    if (shift != 0.0)
        u += carrier->parameter_step_for_length(u, shift);
    const GDGVector p = carrier->point_at(u, 1);
    // The tangent is taken at the shifted place, so the rows stand square to the curve where the
    // point ends up.
    const double phi = GDGVectorAngleXY(carrier->tangent_at(u, 1));
    const GDGVector n(-std::sin(phi), std::cos(phi), 0.0);
    // From the row of textpos to the row of kind: up is towards the top.
    const double rows = (row_factor(kind) - row_factor(textpos)) * h;
    return p + n * rows;
}

// The parameters go bottom before top for each side, not round the block, so a caller that needs
// the sides must pair them itself.
void V2uru_text_rec::corners(GDGVector* c2, GDGVector* c0, GDGVector* c8, GDGVector* c6) const
{
    *c2 = block_point(2);
    *c0 = block_point(0);
    *c8 = block_point(8);
    *c6 = block_point(6);
}

// The distance to the block's four straight sides, and 0 inside it.
double V2uru_text_rec::distance(const GDGVector& q) const
{
    GDGVector c2, c0, c8, c6;
    corners(&c2, &c0, &c8, &c6);
    const double d1 = segment_distance(q, c2, c0);
    const double d2 = segment_distance(q, c0, c6);
    const double d3 = segment_distance(q, c6, c8);
    const double d4 = segment_distance(q, c8, c2);
    const double bottom = gdg_point_distance(c8, c2);
    const double side = gdg_point_distance(c2, c0);
    // Inside, the distances to two opposite sides add up to the span between them; outside, one
    // pair adds up to more. In a block of 10 by 4, the point (3, 1) gives 3 + 7 and 3 + 1, while
    // (12, 1) gives 12 + 2 and is outside. The small margin absorbs rounding.
    if (d1 + d3 <= bottom + 1e-9 && d2 + d4 <= side + 1e-9)
        return 0.0;
    return std::min({d1, d2, d3, d4});
}

void V2uru_text_rec::box(GDGVector* min, GDGVector* max) const
{
    GDGVector c[4];
    corners(&c[0], &c[1], &c[2], &c[3]);
    *min = c[0];
    *max = c[0];
    // A turned block has its extremes at any corner, so all four are taken in.
    for (const GDGVector& p : c) {
        min->x = std::min(min->x, p.x);
        min->y = std::min(min->y, p.y);
        max->x = std::max(max->x, p.x);
        max->y = std::max(max->y, p.y);
    }
    min->z = max->z = 0.0;
}

void V2uru_text_rec::box(boxing_rec* b) const
{
    box(&b->min, &b->max);
}

// ---- frame layout -----------------------------------------------------------------------------------

GDGVector V2uru_text_rec::first_row_start(const GDGVector& p, const GDGVector& u, const GDGVector& v) const
{
    GDGVector s;
    if (!framed) {
        // An unframed row step is 1.5 heights long, so two thirds of it lead one height down, to
        // the baseline of the first row.
        s = p + v * (2.0 / 3.0);
    } else {
        const double len = v.length();
        // Only the direction of the step is wanted here; a step of length zero would otherwise
        // divide by zero.
        const GDGVector unit = len > 0.0 ? v * (1.0 / len) : GDGVector();
        s = p + unit * (height * ((line_spacing - 1.27) * 0.5 + 1.0));
    }
    const auto* a = d23bs_record_of_object<D23bs_an_rec>(italic);
    if (a != nullptr) {
        const double phi = a->get_value() - std::floor(a->get_value() / (2.0 * M_PI)) * 2.0 * M_PI;
        // In these two quadrants the slope is negative and the characters lean back past the
        // start. Subtracting the negative slope moves the row forward: slope -1 and height 2 shift
        // it by 2.
        if ((phi > M_PI / 2.0 && phi < M_PI) || phi > 3.0 * M_PI / 2.0)
            s = s - u * (italic_slope() * height);
    }
    return s;
}

void V2uru_text_rec::column_start(const grs_font_rec* f, stringframe_rec& column, const GDGVector& u, int32_t* rows,
                                  int32_t* max_rows, GDGVector* start)
{
    // Unframed columns are neither wrapped nor aligned, so the caller's start values for rows and
    // start must already be right.
    if (!framed)
        return;
    double w = 0.0;
    *rows = wrap_column(column, true, &w);
    if (*max_rows < *rows)
        *max_rows = *rows;
    // The margin is half a text height, the same that wrap_column keeps free on each side. With
    // width 20, row width 8 and height 2, left starts at 1, middle at 6 and right at 11.
    const double m = height * 0.5;
    switch (column.align) {
    case v2uru_frame_align::text_left: *start = *start + u * m; break;
    case v2uru_frame_align::text_middle: *start = *start + u * ((column.width - w) * 0.5); break;
    case v2uru_frame_align::text_right: *start = *start + u * (column.width - w - m); break;
    default: {
        if (column.align < v2uru_frame_align::text_right1 || column.align > v2uru_frame_align::text_right5)
            break;
        // The number of decimals to leave room for, 1 for text_right1 up to 5 for text_right5.
        const int k = column.align - v2uru_frame_align::text_right1 + 1;
        std::string whole(static_cast<const char*>(column.text));
        // Whichever of comma and point comes first ends the integer part; without one the whole
        // text is the integer part.
        const std::size_t cut = whole.find_first_of(",.");
        const std::string integer = cut == std::string::npos ? whole : whole.substr(0, cut);
        const double wi = integer.empty() ? 0.0 : f->text_width(integer.c_str());
        // Room is kept for k zeros, not for the decimals really present, so separators line up
        // across texts. With digits of 0.6, a point of 0.3, k = 2, height 2, width 20 and no
        // slant, "12.5" starts at 13.6 and "3" at 14.8, and both integer parts end at 16.
        const double x = wi + f->text_width(".") + k * f->text_width("0") + italic_slope();
        const double d = x * height * width_factor();
        *start = *start + u * (column.width - d - m);
        break;
    }
    }
}

// ---- the location of a character ---------------------------------------------------------------------

bool V2uru_text_rec::locate_character(int32_t n, const grs_font_rec* f, double* angle_io, GDGVector* point,
                                      std::size_t* offset, const stringframe_rec** column)
{
    // Positions count from 1: below that there is no character (the text
    // before its first one is never read).
    if (n < 1 || lines == nullptr || f == nullptr)
        return false;
    const double k = height * width_factor();
    const double sign = mirrored_direction(mirror) ? -1.0 : 1.0;
    if (carrier == nullptr) {
        const GDGVector u = direction();
        const GDGVector v = row_step();
        const GDGVector s = first_row_start(block_point(0), u, v);
        GDGVector origin = s;
        // Counts what earlier rows and columns have used up, so positions run on from one column
        // to the next.
        int32_t p = 0;
        for (stringframe_rec* c = lines; c != nullptr; c = c->next) {
            GDGVector row = origin;
            int32_t rows = 1, max_rows = 1;
            column_start(f, *c, u, &rows, &max_rows, &row);
            // The copy must be taken after column_start, so that it shows the line feeds just
            // inserted.
            const std::string text(static_cast<const char*>(c->text));
            std::size_t row_begin = 0;
            bool found = false;
            for (std::size_t i = 0;; ++i) {
                if (i < text.size() && text[i] != '\n' && text[i] != '\r')
                    continue;
                const int32_t length = static_cast<int32_t>(i - row_begin);
                // Row ends take no position of their own. In "ab\ncd" position 3 passes the first
                // row, which uses up 2, and falls on "c" with no characters left to step over.
                if (length > 0 && n <= p + length) {
                    double d = 0.0;
                    std::size_t at = row_begin;
                    for (int32_t j = 0; j < n - p - 1 && at < i; ++j) {
                        int32_t bytes = 1;
                        d += f->char_width(text.c_str() + at, &bytes) * k;
                        at += static_cast<std::size_t>(std::max<int32_t>(bytes, 1));
                    }
                    // Without a carrier the caller's angle is used as given and not changed.
                    const double a = *angle_io;
                    *point = row + GDGVector(std::cos(a), std::sin(a), 0.0) * (sign * d);
                    point->z = 0.0;
                    *offset = std::min(at, text.size());
                    if (column != nullptr)
                        *column = c;
                    found = true;
                    break;
                }
                if (length > 0)
                    p += length;
                // An empty row uses up no position but still moves the start down.
                row = row + v;
                if (i >= text.size())
                    break;
                row_begin = i + 1;
            }
            // The wrapped text is restored in place. This must come before the return below, or a
            // found character would leave the line feeds in the column.
            if (rows > 1)
                for (char* ch = const_cast<char*>(static_cast<const char*>(c->text)); *ch != '\0'; ++ch)
                    if (*ch == '\n')
                        *ch = ' ';
            if (found)
                return true;
            // The next column starts from the unaligned origin, since row has been shifted by the
            // alignment and the rows passed.
            origin = origin + u * c->width;
        }
        return false;
    }
    // On the carrier: only the first column's text counts.
    const std::string text(static_cast<const char*>(lines->text));
    // The run begins at the beginning of the bottom row, and u then follows the curve by arc
    // length.
    double u = carrier->parameter_of_point(block_point(2));
    std::size_t i = 0;
    int32_t feeds = 0;
    double w = 0.0;
    // Line feeds take no position, so each one passed extends the limit.
    while (i < text.size() && static_cast<int64_t>(i) < static_cast<int64_t>(n) + feeds) {
        int32_t bytes = 1;
        w = f->char_width(text.c_str() + i, &bytes) * k;
        bytes = std::max<int32_t>(bytes, 1);
        if (bytes == 1 && text[i] == '\n') {
            ++feeds;
        } else {
            u += carrier->parameter_step_for_length(u, sign * (w + char_spacing));
        }
        i += static_cast<std::size_t>(bytes);
    }
    // The position lies beyond the text; nothing has been written to the caller's variables yet.
    if (static_cast<int64_t>(n) + feeds > static_cast<int64_t>(text.size()))
        return false;
    *offset = i > 0 ? i - 1 : 0;
    if (column != nullptr)
        *column = lines;
    // The loop has stepped past the character and its spacing, so this returns to its middle,
    // where the tangent gives its angle. With width 2 and spacing 0.5 the first character leaves
    // the loop at length 2.5 and its middle is at 1.
    u += carrier->parameter_step_for_length(u, -sign * (w / 2.0 + char_spacing));
    const double a = GDGVectorAngleXY(carrier->tangent_at(u, 1));
    *angle_io = a;
    // Leads from the curve, which runs through the row of textpos, to the baseline for one row of
    // text; the next step then goes back half the width to the character's start.
    const GDGVector base = baseline_offset(textpos, std::cos(a), std::sin(a), height);
    *point = carrier->point_at(u, 1) + base - GDGVector(std::cos(a), std::sin(a), 0.0) * (sign * w / 2.0);
    point->z = 0.0;
    return true;
}
