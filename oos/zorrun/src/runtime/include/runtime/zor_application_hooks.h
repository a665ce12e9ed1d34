#pragma once

// The interface of the running application.

#include "runtime/zor_interfaces.h"

#include <cstdint>

class Zor_application;

// What the runtime needs to know about an application, which the object
// system defines above it and installs at start-up. The base answers as
// before that: an application has no name (its messages come from the
// runtime's own catalogue), number 0 and no message-set list.
class Zor_application_interface {
public:
    static constexpr const char* interface_name = "zor application";
    // The object system installs it with the first application it makes.
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Zor_application_interface() = default;
    // The catalogue name of the application ("basic", "d2con" ...).
    virtual const char* name(const Zor_application*) { return nullptr; }
    virtual int32_t number(const Zor_application*) { return 0; }
    // The zero-terminated message-set list.
    virtual const int32_t* message_sets(const Zor_application*) { return nullptr; }
};

Zor_application_interface& zor_application_interface();
// Null puts the base back; answers the one installed before.
Zor_application_interface* zor_install_application_interface(Zor_application_interface* application,
                                                             const char* owner);
