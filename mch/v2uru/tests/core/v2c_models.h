#pragma once

// Models that hold the drawing module's objects and records: one object of
// every annotation class with its record filled, and the commands whose
// value parameters hold the module's small records, so that a model file
// carries every record the module writes. The model-file tests save them,
// and the model fuzz target takes them as its seeds.

#include "dbm/dbm_defs.h"

#include <string>
#include <vector>

// Fills the basket (the active model) with the module's objects and
// commands; false when one could not be made.
bool v2c_fill_model(Zor_basket_rec* basket);

// Every file written for a seed: "<dir>/<name>.mod".
std::vector<std::string> v2c_write_seed_models(const std::string& directory);
