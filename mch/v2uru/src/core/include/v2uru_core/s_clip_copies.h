#pragma once

// The annotations of a model clip. While the 2D module's clip manager runs
// a model clip, each dimension, symbol and text that the window draws is
// made once more in the manager's target model: the record is copied, the
// objects that carry its texts and text properties are copied by value
// into the target model, and every point, length and angle of the record is
// taken from the source record's world into the manager's target world.

#include "gdglib/gdg_vector.h"

class V2uru_measure_rec;
class V2uru_symbol_rec;
class V2uru_text_rec;
class Zor_object;

// An angle of the source taken into a world of that angle: the difference
// reduced by 2 pi with the floating-point remainder (it keeps the sign of
// the difference; the source world's angle takes no part).
double v2uru_clip_angle_into(double angle, double target_world_angle);
// The same against the clip manager's target world (its angle 0 without one).
double v2uru_clip_angle(double angle);
// A point of the record's world in the target world's internal frame.
GDGVector v2uru_clip_point(double x, double y, double z, Zor_object* source_world);

// The record conversions: `copy` holds a copy of `source` whose world is the
// target world already; its points, lengths and angles are converted.
void v2uru_clip_convert_measure(const V2uru_measure_rec& source, V2uru_measure_rec& copy);
void v2uru_clip_convert_symbol(const V2uru_symbol_rec& source, V2uru_symbol_rec& copy);
void v2uru_clip_convert_text(const V2uru_text_rec& source, V2uru_text_rec& copy);

// One copy in the target model, closed and drawn; nothing outside a model
// clip, and nothing for an annotation of the target model itself.
void v2uru_copy_measure_to_clip_model(Zor_object* source);
void v2uru_copy_symbol_to_clip_model(Zor_object* source);
void v2uru_copy_text_to_clip_model(Zor_object* source);
