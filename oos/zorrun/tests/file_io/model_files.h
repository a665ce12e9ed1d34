#pragma once

// Models through their files, as the modules' tests save and read them: the
// writer and the reader of model files on one model, and a file's bytes.

#include "dbm/dbm_defs.h"

#include <string>

// Writes the model of the basket into the file as a file of that kind.
bool zor_test_save_model(zor_node_rec* kind, Zor_basket_rec* basket, const std::string& file);
// A new model ("loaded") read from the file; the applications make their
// objects of a new model first when `init_applications` (as the program
// does). `ok` tells whether the reader took the file.
Zor_object* zor_test_load_model(zor_node_rec* kind, const std::string& file, bool init_applications, bool* ok);
std::string zor_test_file_bytes(const std::string& file);
// The process's resident size, kB (0 when /proc does not tell).
long zor_test_resident_kb();
