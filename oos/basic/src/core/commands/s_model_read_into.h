#pragma once

// The frame that "model_add" and "model_merge" share: the file is found and
// pre-read (never reserved for writing), read into a basket of the target
// model, and the target keeps its own file name and stored flags. What a
// failed read leaves behind is the command's to take away; the target model
// itself is never closed for it.

#include "dbm/dbm_defs.h"

struct Basic_read_into {
    Zor_value* file = nullptr;              // "from"
    Zor_object* target = nullptr;           // the model read into
    Zor_basket_rec* reading = nullptr;      // the basket the reader fills
    bool keep_numbers = false;              // merge: the file's numbers stay
    // After the file was found and before it is read: makes the reading
    // basket (add makes its layer here); false stops without reading.
    bool (*make_reading_basket)(Basic_read_into& read) = nullptr;
    const char* layer_name = nullptr;       // add: the new layer's name
    Zor_object* layer = nullptr;            // add: the new layer
};

enum class Basic_read_outcome { not_found, read, failed };

Basic_read_outcome basic_read_into_model(Basic_read_into& read);

// Removes the "$$act_bas$$" marks of the model's layers without activating.
void basic_drop_active_layer_marks(Zor_basket_rec* model);
