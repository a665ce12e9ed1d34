#pragma once

// The value with which every command names a file to open or to save:
// directory, base name and extension, the settings of the file selection
// dialog (a script form: its script properties are the dialog's interface)
// and the file types the dialog offers. Its record (version 1) is the three
// texts.
//
// The file layer names files through its symbolic name; a file name is
// one, so the locator's operations work on it directly. Its directory,
// base name, extension and reason of access are the symbolic name's
// `directory`, `basename`, `extension` and `reason` (the dialog's
// dir_name, file_name, file_ext and io_reason). Like the group value it is
// the one value class of its kind that is not a Basic_value.
//
// While a command's dialog runs, a new file name starts as the one its
// command used last, and a file name that goes is remembered for it.

#include "basic_records/v_filename_types.h"
#include "basic_records/v_pattern.h"
#include "file_io/loc_symb_name.h"
#include "runtime/zor_dynstring.h"

class Basic_filename : public Zor_symbolic_name {
public:
    BASIC_VALUE_CLASS(Basic_filename);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    void set_defaults();
    // Sets the defaults, then every text given (non-null) and the flag;
    // answers the flag.
    zor_boolean set_all(const char* dir, const char* name, const char* ext, const char* file_filter,
                        const char* dir_filter, const char* io_reason, zor_boolean preview);
    // Directory before the last '/' or '\' ("." without one, "/" when it is
    // the first character); extension after the base name's last '.' unless
    // that is its first character.
    void set_path(const char* path);
    Zor_dynstring get_name_with_ext() const;
    // dir "/" name and, with an extension, "." ext.
    Zor_dynstring full_path() const;
    using Zor_symbolic_name::get_full_name;
    // Appends the full path to the text.
    void get_full_name(Zor_dynstring& text) const;
    Zor_dynstring get_extended_name() const;
    // The value itself when it is a file name; otherwise a warning and none.
    static Basic_filename* extract_from_symbolic_name(Zor_value* value);

    void add_file_type(const char* description, const char* extension, zor_node_rec* action, zor_node_rec* par);
    void remove_file_type(const char* description);
    // Asks the applications for the file types they open (or save), then
    // adds the system's; true when the list grew.
    zor_boolean collect_file_types(zor_boolean for_open);
    zor_boolean is_for_model_save_as();
    zor_boolean is_for_model_load();
    zor_boolean save_with_file_type();
    // True when the file is of a type an application opens itself; whether
    // it really opened it is `opened_by_application` afterwards.
    zor_boolean open_with_file_type();
    // Sets a known extension on a name the locator does not know.
    void complete_extension();

    Zor_dynstring& dir_name() { return directory; }
    Zor_dynstring& file_name() { return basename; }
    Zor_dynstring& file_ext() { return extension; }
    Zor_dynstring& io_reason() { return reason; }

    Zor_dynstring file_filter{"*"};
    Zor_dynstring dir_filter{"*"};
    bool preview = false;
    bool store_backup_button = false;
    bool store_backup = false;
    bool remove_backup_button = false;
    Zor_dynstring remove_backup;
    bool version_button = false;
    Zor_dynstring version;
    bool backuponly = false;
    Zor_dynstring file_desc;
    file_type_list file_types;
    // Left by open_with_file_type: its type's action ran to its end, or its
    // user definition was found. Neither stored nor copied.
    bool opened_by_application = false;
};

// The save and load variants: the applications open or save a file of a
// type they own; false when the caller is to save or load a model. With
// `opened`, the load variant tells whether the file taken was really opened
// (an application's action may fail on it).
zor_boolean basic_open_application_specific_file_for_save(Zor_value* value);
zor_boolean basic_open_application_specific_file_for_load(Zor_value* value, zor_boolean* opened = nullptr);
// The wrapper for any value: true for values that are no file names.
zor_boolean basic_is_for_model_save_as(Zor_value* value);
// The image value's side of file names (Basic_filename_interface).
void basic_install_filename_interface();
