#pragma once

// Where a model made of a selection is saved: it has no file yet, and its
// name with the model extension is remembered as the place of its file, so
// that a save without a file name writes it there.

#include <string>

class Zor_object;

// The file name a model of that name is saved to: the name with ".mod"
// unless it ends so already.
std::string dupl3_new_model_file_name(const std::string& model_name);
// Makes the model writable, clears its file name and remembers its place;
// false when the place cannot be made a file name.
bool dupl3_register_new_model_location(Zor_object* model_object, const std::string& model_name);
// The remembered place goes with a model that is freed.
void dupl3_forget_new_model_location(Zor_object* model_object);
