#pragma once

// The signed area of a chain of lines as its curve gives it open and
// closed (gdg_objects_signed_areas), taken one line at a time as the lines
// are read, so that a caller copying them needs no second walk. Each line
// is of a finite length that is not zero.
//
// The sums are taken about the chain's first point: about the origin the
// terms of a small loop far out are far larger than its area, and their
// rounding loses it (or its sign). About that point the chord back to the
// start adds nothing, so the open and the closed area agree.

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <vector>

// Twice the area swept by the line about r, against n. Against +z, the
// drawing plane's normal, the cross product's z alone: the same number
// (the dot product adds only zeros to it) in far fewer operations.
[[gnu::always_inline]] inline double gdg_line_area2(const GDGVector& n, const GDGLine& l, const GDGVector& r)
{
    const GDGVector d = GDGVectorSub(l.start, r);
    if (n.x == 0.0 && n.y == 0.0 && n.z == 1.0)
        return d.x * l.s_vec.y - d.y * l.s_vec.x;
    return GDGVectorDot(n, GDGVectorCross(d, l.s_vec));
}

// Twice the area of the chord from e to s about r, against n.
inline double gdg_chord_area2(const GDGVector& n, const GDGVector& e, const GDGVector& s, const GDGVector& r)
{
    return GDGVectorDot(n, GDGVectorCross(GDGVectorSub(e, r), GDGVectorSub(s, e)));
}

class GDGLinesSignedArea {
public:
    // The chords of the joints that do not meet exactly are kept in
    // `chords` (cleared here) until the sum of the lines is complete.
    GDGLinesSignedArea(const GDGVector& normal, std::vector<double>& chords) : normal_(normal), chords_(chords)
    {
        chords_.clear();
    }

    // Inline into the caller's walk (which may be compiled for another
    // processor): a call a line would cost as much as the line's terms.
    [[gnu::always_inline]] void add(const GDGLine& l)
    {
        // The start as the line's point function gives it.
        const GDGVector start = GDGVectorAdd(l.start, GDGVectorScale(l.s_vec, 0.0));
        if (count_ == 0)
            first_ = start;
        sum_ += gdg_line_area2(normal_, l, first_);
        if (count_ > 0 && (end_.x != start.x || end_.y != start.y || end_.z != start.z))
            chords_.push_back(gdg_chord_area2(normal_, end_, start, first_));
        end_ = GDGVectorAdd(l.start, l.s_vec);
        ++count_;
    }

    // The chords added after the lines, in the joints' order.
    void finish(double& open, double& closed) const
    {
        double sum = sum_;
        for (const double c : chords_)
            sum += c;
        open = closed = sum / 2.0;
    }

private:
    GDGVector normal_;
    std::vector<double>& chords_;
    double sum_ = 0.0;
    uint32_t count_ = 0;
    GDGVector first_{};
    GDGVector end_{};
};
