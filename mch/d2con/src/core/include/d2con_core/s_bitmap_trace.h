#pragma once

// The tracing of a bitmap into construction objects: the raster tracer
// finds the image's edges as chains of pixels, the geometry library's
// tracer fits each chain with lines and arcs within a tolerance of 1.5
// pixels (or the factor in the environment variable "tracetol"), and the
// results become lines and circles of the model: a line between two
// points, an arc through its ends and its middle, a whole circle as it
// stands. An end within 0.01 of an end made before is made with that point
// object, so that the sides and corners of an outline share their points
// and a closed outline closes on its first. The objects bear the tracer's
// names and are journalled as they are made.
//
// The objects go into the bitmap's model (the active one for a bitmap
// without owner), in the bitmap's world, at the model's zero z level with a
// default style. The traced (thinned) image becomes the bitmap's image.

class D2con_bitmap_rec;
class Zor_group_rec;
class Zor_object;

// True when at least one object was made; false, with a message, when the
// bitmap has no world, the tracer failed or found nothing to make. A
// refused tracing leaves the image and the model as they were. The group,
// when given, receives the objects made.
bool d2con_bitmap_vectorize(D2con_bitmap_rec& bitmap, Zor_group_rec* results);
bool d2con_bitmap_vectorize(D2con_bitmap_rec& bitmap);

// The end points of a traced line or arc (the points of its creating
// action); false, both outputs none, for another kind of object (a whole
// circle has none).
bool d2con_traced_end_points(Zor_object* object, Zor_object** start, Zor_object** end);
