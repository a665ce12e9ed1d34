#pragma once

// The dialog's state that the interpreter's program object reads: the
// element mode (0 create, 1 edit, 2 delete, -1 none), the replay choice
// made when the model was opened, the product name of the drawing settings
// and the command node being executed. Kept here so that the dialog and
// the applications' command runs below the interpreter can set it.

#include "v3_tables/v3_rule_node.h"

#include <string>

struct V3_program_state {
    int mode = -1;
    bool replay = false;
    std::string product_name;
    v3_rule_node* executing = nullptr;
};
V3_program_state& v3_program_state();

// Marks a command as executing for its lifetime; the one it interrupted
// (a command run from a command) is executing again afterwards.
class V3_executing_command {
public:
    explicit V3_executing_command(v3_rule_node* command) : previous_(v3_program_state().executing)
    {
        v3_program_state().executing = command;
    }
    ~V3_executing_command() { v3_program_state().executing = previous_; }
    V3_executing_command(const V3_executing_command&) = delete;
    V3_executing_command& operator=(const V3_executing_command&) = delete;

private:
    v3_rule_node* previous_;
};
