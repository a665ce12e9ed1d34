#pragma once

// Relinking after the contents of one basket were copied into another:
// every reference that still points into the source is bent to the
// corresponding object of the destination (same unique number, else same
// id), with retries for references into baskets that are still being
// copied. Copies nest (a layer copy inside a model copy); the context in
// force is process-wide.

#include "dbm/dbm_defs.h"

// Context of Zor_object::prepare_in_basket.
struct Dbm_prepare_context {
    Zor_basket_rec* target = nullptr;
    zor_boolean copy_values = false;
    zor_boolean find_only = false;
    zor_boolean only_inherited = false;
    int marker = dbm_invalid_marker;
};

struct Dbm_relink_context {
    Zor_group_rec* pending = nullptr;
    Zor_object* current = nullptr;
    Zor_basket_rec* source = nullptr;
    Zor_basket_rec* destination = nullptr;
    zor_boolean retry = false;
    int marker = dbm_invalid_marker;
};

void dbm_relink_copied_basket(Zor_basket_rec* destination, Zor_basket_rec* source, zor_boolean copy_values,
                              zor_boolean find_only, zor_boolean only_inherited, int marker);
void dbm_relink_object(Zor_object* object, Dbm_relink_context* context);
// A freed object leaves the copies whose properties wait to be checked.
void dbm_relink_forget_object(Zor_object* object);
void dbm_relink_reference(Zor_object** reference, Dbm_relink_context* context);
