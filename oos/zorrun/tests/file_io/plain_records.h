#pragma once

// The yardstick of the model file figures: a plain serializer of the same
// records. Every point of a benchmark model is one fixed-size record of its
// number, node number, coordinates and properties, with its creating
// action's number, node number, offset and the number of the point it
// starts from; records are copied into large blocks, written, and the file
// synced. Reading makes an object record and an action record of its own
// for every point (one allocation each) and resolves the starting points
// through a hash map of numbers. It knows nothing of sessions, optionals,
// evaluation, properties as parameters or damaged files.

#include "dbm/zor_basket.h"

#include <cstddef>

// False when the file could not be written or synced.
bool plain_save(Zor_basket_rec* basket, const char* file);
// The number of points read (0 for a file that cannot be read); the
// records stay until the process ends.
std::size_t plain_load(const char* file);
