#pragma once

// Lines touching two circles or ellipses, and circles through points and
// tangent to lines and circles.

#include "gdglib/gdg_object.h"

#include <cstdint>

// Lines touching two objects. kinds[i] is 1 for the segment from the touching
// point on the first object to the one on the second, 0 for a tangent at a
// point where the two objects touch each other (it starts there and runs
// 1000 tangent lengths along the common tangent). The list owns the arrays;
// the lines' geometry is released by GDGTangentLinesDestruct, not by clear.
struct GDGTangentLines {
    int32_t count = 0;
    GDGObject* lines = nullptr;
    uint8_t* kinds = nullptr;

    // Copies the object in (it keeps the ownership it had).
    void append(const GDGObject& line, uint8_t kind);
    // Frees both arrays; the list is empty again.
    void clear();
};
using GDGSolutionList = GDGTangentLines;

// Destroys every line, then clears the list.
void GDGTangentLinesDestruct(GDGTangentLines* list);

using GDGCommonTangentsFn = void (*)(const GDGObject& first, const GDGObject& second, GDGTangentLines* out);
// Indexed 3 * type of the first + type of the second (line, arc, elliptic).
extern const GDGCommonTangentsFn GDGObjectCommonTangents[9];

void GDGNoTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out);
void GDGArcArcTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out);
void GDGArcEllipseTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out);
void GDGEllipseArcTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out);
void GDGEllipseEllipseTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out);

// Unless keep_bounds is set, arcs and elliptic arcs are taken as their full
// circles and ellipses. Returns the number of lines in out (cleared first).
int GDGCommonTangentLines(const GDGObject& first, const GDGObject& second, GDGTangentLines* out, bool keep_bounds);

// The state of one common-tangent search between two conics (an arc counts
// as an ellipse with equal radii). It lives on the caller's stack, so two
// searches never share it. Parameters are those of the first object (0 at
// its start); angles of the second conic map to its parameters.
class GDGCommonTangentSearch {
public:
    static constexpr int max_parameters = 8;

    GDGCommonTangentSearch(const GDGObject& first, const GDGObject& second);

    double speed(double t) const;
    // Parameters of the second conic whose tangent is parallel to the first's at t.
    bool parallel_tangent_partners(double t, double& q1, double& q2) const;
    // Signed distances of the two partners from the tangent line at t, the
    // partner whose tangent runs the same way first.
    bool offsets(double t, double out[2]) const;
    void scan(int branch, int& count, double* params) const;
    void scan_both(int& count, double* params, int& found0, int& found1) const;
    bool refine(double ta, double tb, const double fa_in[2], const double fb_in[2], int branch, int& count,
                double* params) const;
    // The second object's parameter touched by the tangent line at t; false
    // (with a message) when neither partner lies on that line.
    bool partner(double t, double& u) const;
    int lines(int n, const double* params, GDGTangentLines* out, bool check) const;
    void contacts(int& count, double* params) const;

private:
    const GDGObject& first_;
    const GDGObject& second_;
    double k_[4] = {};
    double a1_ = 0, b1_ = 0, a2_ = 0, b2_ = 0, s1_ = 0, s2_ = 0;
    double sense1_ = 1, sense2_ = 1;
    GDGVector normal_;
};

bool gdg_is_contact_code(int32_t c);
int gdg_reverse_solutions(GDGTangentLines* list);

// ---- Circles through points and tangent to lines and circles ----------------
// Side of a circle element: +1 asks for circles whose radius is the distance
// from their centre to the element's nearest point (touching it from outside
// or lying inside it), -1 for the distance to its farthest point (enclosing
// it). Points and lines have side 0. After the touch points are computed a
// side becomes -2 where its touch point is undefined.
struct GDGTangentCircleSolution {
    int32_t side[3] = {0, 0, 0};
    GDGVector touch[3];
};

// Full circles (each object owns a GDGArc) and per circle its sides and touch points.
struct GDGTangentCircles {
    int32_t count = 0;
    GDGObject* circles = nullptr;
    GDGTangentCircleSolution* solutions = nullptr;

    void append(const GDGObject& circle, int32_t side1, int32_t side2, int32_t side3);
    // Writes the sides into every solution from `first` on; first becomes count.
    void set_sides(int32_t& first, int32_t side1, int32_t side2, int32_t side3);
    // Frees the arrays (not the circles' geometry).
    void clear();
};

// Destroys every circle, then clears the list.
void GDGTangentCirclesDestruct(GDGTangentCircles* list);

// One of the three elements: a point, or a line or arc object.
struct GDGCircleElement {
    bool is_point = true;
    GDGVector point;
    const GDGObject* object = nullptr;
};

void GDGCirclesThreePoints(const GDGVector& a, const GDGVector& b, const GDGVector& d, GDGTangentCircles* out);
using GDGCirclesPointPointCurveFn = void (*)(const GDGVector& a, const GDGVector& b, const GDGObject& curve,
                                             GDGTangentCircles* out);
using GDGCirclesPointCurveCurveFn = void (*)(const GDGVector& a, const GDGObject& c1, const GDGObject& c2,
                                             GDGTangentCircles* out);
// Indexed by the curve's type (line, arc, elliptic); ellipses give nothing.
extern const GDGCirclesPointPointCurveFn GDGCirclesPointPointCurve[3];
// Indexed 3 * type of the first curve + type of the second.
extern const GDGCirclesPointCurveCurveFn GDGCirclesPointCurveCurve[9];
void GDGCirclesCurveCurveCurve(const GDGObject& c1, const GDGObject& c2, const GDGObject& c3, GDGTangentCircles* out);

// The circles of three elements of which the last k are objects (k = 0
// three points, 3 three objects): a new array from gdg_calloc that the
// caller frees with gdg_free, and its count. True when one was found.
bool gdg_circles_of_three_elements(const GDGCircleElement& e1, const GDGCircleElement& e2,
                                   const GDGCircleElement& e3, int k, int& count, GDGArc*& circles);
