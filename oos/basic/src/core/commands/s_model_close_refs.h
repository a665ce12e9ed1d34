#pragma once

// A model that closes takes its objects with it. The definitions of
// user-defined actions and object types outlive it, and their template
// objects may still name objects of it (the last instance's inputs copied
// in, a group of them): every such reference is moved to an object of the
// definition's own basket before the model goes.

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

// What one pass over a definition's basket works with.
struct Basic_close_redirect {
    Zor_basket_rec* closed = nullptr;      // the basket of the model that closes
    Zor_basket_rec* definition = nullptr;  // the basket whose references move
};

// The close callback: a reference to an object of the closed model comes to
// name the object of the same unique number in the definition's basket,
// else the one of the same identification record there, else a new object
// of the same type made there with a copy of the object's values, deleted
// and closed. Other references stay. `data` is a Basic_close_redirect.
void basic_redirect_reference(Zor_object** reference, void* data);

// The objval pass of the close (a traversal callback): the object values of
// the object whose class holds object references are handed the close
// callback with the same data.
void basic_close_objval_pass(Zor_object* object, void* data);

// Moves every reference that the loaded definitions' baskets hold to an
// object of the model's basket (its layers and user objects included).
void basic_close_redirect_definitions(Zor_basket_rec* closed);
