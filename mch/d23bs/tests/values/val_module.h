#pragma once

// The modules "basic" and "d23bs" registered as a program registers them,
// the module's value nodes with their record classes, and files of values
// in the model file layer's form.

#include "dbm/dbm_defs.h"

#include <memory>
#include <string>
#include <vector>

// Registers both modules, links the schemas and connects the file layer
// (once); registers the records as val_register does.
void val_register_modules();

struct Val_node_class {
    zor_node_rec* node;
    const char* name;  // of val_classes()
};
// The module's value nodes whose records live in the values library.
const std::vector<Val_node_class>& val_node_classes();
zor_node_rec* val_node_of(const char* name);

// The bytes of a file of the kind "tmp" holding the values in order.
std::string val_value_file(const std::vector<std::unique_ptr<Zor_value>>& values);
// The values of such a file, up to the first that fails; false when it is
// no such file or a value failed.
bool val_read_value_file(const std::string& bytes, std::vector<std::unique_ptr<Zor_value>>* values);
// A file of every value type of the module: each as it is made and each
// filled record of the byte table.
std::vector<std::unique_ptr<Zor_value>> val_every_value();
