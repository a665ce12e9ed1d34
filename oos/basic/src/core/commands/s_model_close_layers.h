#pragma once

// The location table knows an external layer's file by the layer object
// (the name hung on it) and by the layer's number (the file table). When a
// model closes, its layers are freed: what the table holds for them goes,
// or a layer made later at the same address, or under a number the table
// still lists, would answer the closed layer's file. An entry under a
// number by which a layer of another open model still finds its file stays.

#include "dbm/zor_basket.h"

// Forgets the external layers of the model's basket (nested layers too);
// the model is already marked deleted, so that it does not count among the
// open ones.
void basic_close_forget_external_layers(Zor_basket_rec* closed);
