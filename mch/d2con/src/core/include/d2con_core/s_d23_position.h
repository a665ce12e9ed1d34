#pragma once
// The 3D position an object keeps for the link to a 3D module: a user
// attribute "D23Position" naming the position object by four numbers,
// "model|object|semantic|owner" (the model's and the object's unique
// numbers, then the semantic and owner numbers of the object's id, 0 when it
// has none). While the link is off nothing is stored or found.

class Zor_object;

// The object named by the attribute, in the object's model; none without
// the link, without the attribute, or when it names no object of that model
// with those numbers. A malformed attribute is reported.
Zor_object* globals_d2con_get_d23_position(Zor_object* object);
// With the link on: names `position` in the attribute, or removes the
// attribute for none.
void globals_d2con_set_d23_position(Zor_object* object, Zor_object* position);
