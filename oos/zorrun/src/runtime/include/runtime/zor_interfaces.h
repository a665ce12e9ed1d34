#pragma once

// Interfaces installed at start-up by the modules that provide them.

#include <span>
#include <string>
#include <type_traits>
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

// Whether a program with a display must install an interface. `display`:
// its base is the batch behaviour, and an interactive program that leaves it
// there lacks part of what it shows, asks or writes. `optional`: the base
// serves an interactive program too (or the display installs it by itself
// as it is first needed). Each interface class says which in `need`.
enum class Zor_interface_need { optional, display };

// An interface as its library declares it.
struct Zor_interface_declaration {
    const char* name;
    Zor_interface_need need;
};
template <class Interface>
constexpr Zor_interface_declaration zor_declaration()
{
    return {Interface::interface_name, Interface::need};
}

// Each library lists the interfaces it declares (runtime_interfaces(),
// dbm_interfaces(), ...); a program's start-up enters the lists of the
// libraries it has, each name once, and checks once everything is installed
// that nothing required was left out.
void zor_declare_interfaces(std::span<const Zor_interface_declaration> declarations);
std::vector<Zor_interface_declaration> zor_declared_interfaces();
// The declared interfaces a program with a display must install that
// nothing installed, in the order they were declared.
std::vector<std::string> zor_missing_interfaces();
// Reports each of them through the print service
// ("WARNING: the interface  %s  is not installed"); answers how many.
int zor_report_missing_interfaces();

// The runtime's own interfaces.
std::span<const Zor_interface_declaration> runtime_interfaces();

// Enters (owner given) or removes (owner null) an installed interface.
void zor_register_interface(const char* name, const char* owner);
// The interfaces installed now, in the order they were installed.
std::vector<Zor_installed_interface> zor_installed_interfaces();

// The slot of one interface: the installed object, or the batch default.
// Each interface class names itself in `interface_name`.
template <class Interface>
class Zor_interface_slot {
    static_assert(std::is_same_v<std::remove_cv_t<decltype(Interface::need)>, Zor_interface_need>,
                  "an interface says in `need` whether a program with a display must install it");

public:
    Zor_interface_slot() : name_(Interface::interface_name) {}
    Interface& get() { return installed_ != nullptr ? *installed_ : default_; }
    bool installed() const { return installed_ != nullptr; }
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
