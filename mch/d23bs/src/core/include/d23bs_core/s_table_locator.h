#pragma once

// The module's hooks in the file location service (installed at the
// module's start-up, before anything else) and the services they use.
// Table files (type "table") are created, tested, reserved for reading and
// checked out here: by name a plain table file counts as soon as it is
// there (a ".tab" file has no type header); by id the service searches its
// location table. A table file name without extension gets "udt".

#include "runtime/zor_interfaces.h"

#include <string>

struct zor_node_rec;

void d23bs_install_locator_hooks();
// A table file that is not found by its id, while the dialog runs, makes
// the user update the location table or stop the search, which holds for
// the rest of the load; a new load searches again.
void d23bs_table_search_restart();

// What the not-found dialog needs of the dialog manager: its busy state
// while the user is asked, and at the end the STOP button of the running
// operation shown again unless the user stopped the search (then the busy
// state ends). The batch default does nothing.
class D23bs_locator_dialog_interface {
public:
    static constexpr const char* interface_name = "d23bs locator dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_locator_dialog_interface() = default;
    virtual void begin_busy() {}
    virtual void end_busy(bool /*stopped_by_user*/) {}
};
// Null puts the default back; answers the one installed before.
D23bs_locator_dialog_interface* d23bs_install_locator_dialog(D23bs_locator_dialog_interface* dialog,
                                                             const char* owner);

// The value of the key in "tarsel.config" (the user's "~/user_data/" copy,
// else the installation's): the first run of non-blank characters after
// the key, which is compared without regard to case at the start of a line
// (leading blanks skipped; lines beginning with "/" are comments); a later
// line wins. Empty when there is none.
std::string d23bs_config_lookup(const char* key);
// The path with an old prefix ("#", "~", "+", "^" without its "/") made a
// path and expanded; a path of "^" or "+" that is not readable is tried
// with the value of "sy^" or "li+" of "tarsel.config" in place of the
// prefix. The path is replaced by its expansion; true when it is readable.
bool d23bs_exists_vek_path(std::string* path);
// The text tried with the extension of the former generation's kind
// ("vek": ".top" appended; "uda": ".top" replaced by ".uda" or ".uda"
// appended); true (and the text replaced) when such a file exists and is
// of that kind.
bool d23bs_modify_vek_name(std::string* text, zor_node_rec* type);
// A file's base name without directory and extension (a name whose only
// "." is its first character keeps it).
std::string d23bs_table_name_from_file(const char* path);
