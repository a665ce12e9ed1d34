#pragma once

// What the version operations of the image value need of the basic module's
// file name value (Basic_filename): its parts by their script property
// names, its node, and the two services that only the module has (the value
// behind a symbolic name, and the look-up of the file in the location
// tables). The module installs its subclass; the base knows no file name
// value, so every operation that needs one does nothing.

#include "basic_values/v_basic_value.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

struct Basic_filename_parts {
    Zor_dynstring dir_name;
    Zor_dynstring file_name;
    Zor_dynstring file_ext;
    // The wanted version number as text, or empty.
    Zor_dynstring version;
    // Keep the file that a save overwrites as a stored version.
    zor_boolean store_backup = false;
    // Stored versions to drop, numbers separated by "|".
    Zor_dynstring remove_backup;

    // dir_name "/" file_name and, when there is one, "." file_ext, expanded.
    Zor_dynstring full_path() const;
    // Splits a path into directory, base name and extension.
    void set_path(const char* path);
};

class Basic_filename_interface {
public:
    static constexpr const char* interface_name = "basic filename";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_filename_interface() = default;

    // The file name node; a value of another node is no file name.
    virtual zor_node_rec* filename_node() { return nullptr; }
    // The file name value behind a symbolic name value (the value itself for
    // a file name), null when there is none.
    virtual Zor_value* extract_from_symbolic_name(Zor_value*) { return nullptr; }
    // The parts of a file name value; false for anything else.
    virtual zor_boolean get_parts(const Zor_value*, Basic_filename_parts*) { return false; }
    // Gives the value new parts (its path and version).
    virtual void set_parts(Zor_value*, const Basic_filename_parts&) {}
    // Resolves the location: a name without extension is looked up in the
    // location tables. The base leaves the parts as they are.
    virtual void resolve_location(Basic_filename_parts&) {}
};

Basic_filename_interface& basic_filename();
// Null puts the base back; answers the one installed before.
Basic_filename_interface* basic_install_filename(Basic_filename_interface* filename, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> basic_image_interfaces();
