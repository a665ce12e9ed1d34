#pragma once

#include <string>
#include <vector>

// The seams to the layers above a module. A lower module declares one
// interface class per upper layer (display, dialog, model files, basic
// module, script interpreter); the base class is the batch behaviour, so a
// program without that layer still runs. An upper layer installs its
// subclass once at start-up and keeps ownership of it; every install is
// entered here under the interface's name, so the start-up can list what a
// program has connected.

struct Zor_installed_interface {
    std::string name;   // "dbm file", "pcl frame" ...
    std::string owner;  // who installed it ("file_io", "frame" ...)
};

// Enters (owner given) or removes (owner null) an installed interface.
void zor_register_interface(const char* name, const char* owner);
// The interfaces installed now, in the order they were installed.
std::vector<Zor_installed_interface> zor_installed_interfaces();

// The slot of one interface: the installed object, or the batch default.
// Each interface class names itself in `interface_name`.
template <class Interface>
class Zor_interface_slot {
public:
    Zor_interface_slot() : name_(Interface::interface_name) {}
    Interface& get() { return installed_ != nullptr ? *installed_ : default_; }
    // Null puts the default back; answers the one installed before.
    Interface* install(Interface* installed, const char* owner)
    {
        Interface* previous = installed_;
        installed_ = installed;
        zor_register_interface(name_, installed != nullptr ? owner : nullptr);
        return previous;
    }

private:
    const char* name_;
    Interface default_;
    Interface* installed_ = nullptr;
};

// The one slot of an interface, made on first use and never destroyed:
// objects freed at exit may still call through it.
template <class Interface>
Zor_interface_slot<Interface>& zor_interface_slot()
{
    static auto* slot = new Zor_interface_slot<Interface>;
    return *slot;
}
