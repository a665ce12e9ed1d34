#pragma once

// The question for an object's name that inrect_givename asks when it does
// not make the names itself. The display side installs the dialog's
// question, with the object highlighted while it is asked; without it (in
// batch) no name is given.

#include "runtime/zor_interfaces.h"

#include <string>

class Zor_object;

class V2uru_name_prompt {
public:
    static constexpr const char* interface_name = "v2uru name prompt";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V2uru_name_prompt() = default;

    // The name typed for the object ("Name: ", at most 255 characters);
    // false when none was given or the question was cancelled.
    virtual bool ask(Zor_object* /*object*/, std::string& /*name*/) { return false; }
};

V2uru_name_prompt& v2uru_name_prompt();
V2uru_name_prompt* v2uru_install_name_prompt(V2uru_name_prompt* prompt, const char* owner);
