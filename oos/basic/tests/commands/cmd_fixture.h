#pragma once

// The model commands seen from outside: models built and read back in this
// process with the basic module registered, and KEX programs run by the
// engine in batch mode in the case's directory.

#include "engine_process.h"

#include <cstdint>
#include <string>
#include <vector>

// Registers the basic module and connects the model files with the
// module's file side, definition records included (once).
void cmd_register();

// One object of a model file as this process reads it.
struct Cmd_object {
    std::string name;
    std::string type;
    bool layer = false;
    uint32_t number = 0;
    std::vector<std::string> inside; // names of the objects of a layer's content
    // The objects the creating action's object parameters name, each as
    // "layer/name" ("/name" for one at the top of the model).
    std::vector<std::string> uses;
};
// The objects of a model file read by the model-file reader; `ok` tells
// whether the read succeeded.
std::vector<Cmd_object> cmd_read_model(const std::string& path, bool* ok);
// Whether the file says its model was saved with its evaluated results.
bool cmd_saved_evaluated(const std::string& path);
const Cmd_object* cmd_find(const std::vector<Cmd_object>& objects, const std::string& name);

// Writes a model with a scalar "top" and a layer "upper" holding a scalar
// "inside", saved by the "model_save" command while "upper" is the active
// layer.
bool cmd_make_layered_model(const std::string& path);

// Runs the KEX program text with `engine -batch -start`; extra arguments
// come before "-start".
Engine_result cmd_run_kex(const std::string& name, const std::string& program,
                          const std::vector<std::string>& options = {}, const std::function<void()>& in_child = {});
