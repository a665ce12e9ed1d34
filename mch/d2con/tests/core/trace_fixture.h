#pragma once

// Lines, circles and ellipses made directly in the active model, wrapped as
// candidate elements of contour tracing.

#include "d2con_core/s_trace_records.h"

#include <vector>

class Zor_object;

Zor_object* trace_line(double x1, double y1, double x2, double y2, int16_t limit = 1);
// Angles in radians; a sweep of 2 pi makes a full circle.
Zor_object* trace_circle(double cx, double cy, double r, double start = 0.0, double sweep = 6.283185307179586);
Zor_object* trace_ellips(double cx, double cy, double a, double b, double start = 0.0,
                         double sweep = 6.283185307179586);

// The candidate list of the objects, destroyed with its elements.
struct trace_candidates {
    MakeContObjectList* list = new MakeContObjectList;
    std::vector<MakeContObject*> elements;

    explicit trace_candidates(std::initializer_list<Zor_object*> objects);
    ~trace_candidates();
    trace_candidates(const trace_candidates&) = delete;
    trace_candidates& operator=(const trace_candidates&) = delete;
    MakeContObject* operator[](std::size_t i) const { return elements[i]; }
    void fill_all();
};

// The cut points of an element in list order.
std::vector<MakeContCutPoint*> trace_cuts(const MakeContObject* e);
