#pragma once

// Installs an interface for a scope and puts the previous one back.

#include "runtime/zor_interfaces.h"

// An interface installed for the lifetime of this object; the one
// installed before comes back at its end (a test's stand-in).
template <class Interface>
class Zor_scoped_interface {
public:
    Zor_scoped_interface(Interface* installed, const char* owner)
        : owner_(owner), previous_(zor_interface_slot<Interface>().install(installed, owner))
    {
    }
    ~Zor_scoped_interface() { zor_interface_slot<Interface>().install(previous_, owner_); }
    Zor_scoped_interface(const Zor_scoped_interface&) = delete;
    Zor_scoped_interface& operator=(const Zor_scoped_interface&) = delete;

private:
    const char* owner_;
    Interface* previous_;
};
