#pragma once

// What the popups of a file name, a colour and a language need of the basic
// module's values: the file-name value of the node "filename" (defaults,
// access reason, path, directory, name filter, extension, full name) and
// the language table. The popups make the free value themselves (the
// node's factory) and run the value dialog on it; these operations fill it
// before and read it after.
//
// The base is a program without the basic module: available() is false and
// the popups refuse as in batch mode (message 224). The basic module
// installs its implementation once at start-up.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"

class Pcl_popup_values_interface {
public:
    static constexpr const char* interface_name = "pcl popup values";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Pcl_popup_values_interface() = default;

    virtual zor_boolean available() { return false; }

    // A value of the node "filename": its defaults (directory ".", name
    // filter "*", everything else empty); the reason of the access ("r",
    // "w", "a", "o"); a whole path split into directory, base name and
    // extension; the directory alone; the extension (without the dot); the
    // name filter of the dialog; the full name (directory, "/", name and,
    // with an extension, "." and the extension).
    virtual void filename_set_defaults(Zor_value*) {}
    virtual void filename_set_io_reason(Zor_value*, const char*) {}
    virtual void filename_set_path(Zor_value*, const char*) {}
    virtual void filename_set_directory(Zor_value*, const char*) {}
    virtual Zor_dynstring filename_extension(Zor_value*) { return Zor_dynstring(); }
    virtual void filename_set_extension(Zor_value*, const char*) {}
    virtual void filename_set_name_filter(Zor_value*, const char*) {}
    virtual Zor_dynstring filename_get_full_name(Zor_value*) { return Zor_dynstring(); }

    // The language table: the code of the first pair with exactly this
    // language name; empty when there is none.
    virtual Zor_dynstring language_code_of_name(const char*) { return Zor_dynstring(); }
};

Pcl_popup_values_interface& pcl_popup_values();
// Null puts the base back; answers the one installed before.
Pcl_popup_values_interface* pcl_install_popup_values(Pcl_popup_values_interface* values, const char* owner);
