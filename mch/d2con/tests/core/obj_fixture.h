#pragma once

// The modules "basic", "d23bs", the structure view and "d2con" registered
// in the test's process, the module's start-up run and a first model made
// (with the module's global objects).

#include "dbm/dbm_defs.h"

#include <string>
#include <vector>

void obj_register();
// What a call printed on standard output.
template <class F>
std::string obj_printed(F call);
// The messages reported (number and text) while a collection is open;
// obj_collect_messages opens one (emptying the list), obj_stop_collecting
// puts the visualiser back.
std::vector<std::string>& obj_reported();
void obj_collect_messages();
void obj_stop_collecting();
// A new length object of the active model.
Zor_object* obj_length(double value);
// The closed contour of the lines between the corners in their order (the
// last back to the first); none when it cannot be made.
Zor_object* obj_closed_contour(const std::vector<Zor_object*>& corners);
// A square plane record in the first world bounded by four new line objects
// (0.7 thick) from (x0, y0), its fill hiding what lies below it or not;
// the caller owns the record, the model the lines.
class D2con_plane_rec;
D2con_plane_rec* obj_square_plane(double x0, double y0, double side, bool hidden);
// A spline object of the exact NURBS of the line from (x1, y1) to (x2, y2).
Zor_object* obj_straight_spline(double x1, double y1, double x2, double y2);
// Another action (a transformation in place) turns the object about
// (x, y) by the angle; false when it could not be made.
bool obj_turn_in_place(Zor_object* object, double x, double y, double angle);
// Another action moves the objects together by the transformation `set`
// gives its vector's record; false when it could not be made.
class D2con_copy_rec;
bool obj_manipulate_in_place(const std::vector<Zor_object*>& objects, void (*set)(D2con_copy_rec&, void*),
                             void* data);
// The crossing point of two lines (its first), as the point command makes
// it, the test of the elements on or off; none when it could not be made.
Zor_object* obj_crossing(Zor_object* l1, Zor_object* l2, bool test_elements = false);

#include <gtest/gtest.h>

template <class F>
std::string obj_printed(F call)
{
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}
