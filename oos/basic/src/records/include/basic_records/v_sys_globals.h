#pragma once

// The settings of a running program that belong to no model: where the
// configuration files live, the language, the standard library directory,
// the model extension, the colour schemes, the function keys, the layout
// switches of the main window and the file types the file dialogs offer.
// There is one process-wide instance, glob_system_globals().
//
// It is also the value of the configuration files: writing its record
// writes the running program's state (much of it the frame's, through the
// display side); reading one replaces the process's settings with what the
// record holds, taking from the process what a record does not carry
// (the configuration names, the file-type lists, the chosen scheme).
//
// The function-key definitions belong to glob_system_globals(): another
// instance refers to them, and makes new ones only when there are none.

#include "basic_values/v_basic_value.h"
#include "basic_records/s_color_schemes.h"
#include "basic_records/v_filename_types.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

class Basic_filename;
class Basic_fun_key_defs_val;
class Forms_Menu;

class Basic_sys_globals : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_sys_globals);

    // The system (user false) or user configuration directory, made when
    // missing; "~" and "#" stay unexpanded in the text.
    zor_boolean get_config_dir(Zor_dynstring& out, zor_boolean user);
    // Its name alone: nothing is made.
    Zor_dynstring config_dir_text(zor_boolean user) const;
    zor_boolean get_config_file(Zor_dynstring& out, zor_boolean user);
    void get_config_file_name(Zor_dynstring& out) const { out = config_file_name; }
    void set_config_dir_name(const char* name) { config_dir_name = name; }
    void set_config_file_name(const char* name) { config_file_name = name; }
    void set_model_ext(const char* ext) { model_ext = ext; }
    const Zor_dynstring& get_model_ext() const { return model_ext; }
    const Zor_dynstring& get_library() const { return library; }
    void set_library(const char* directory);
    const Zor_dynstring& get_language() const { return language; }
    const Zor_dynstring& get_language_name() const { return language_name; }
    // With check, a code the language table does not hold gives "En",
    // "english"; otherwise the code and the table's name for it.
    void set_language(const char* code, zor_boolean check);
    zor_node_rec* get_default_vptype() const { return default_vptype; }
    void set_default_vptype(zor_node_rec* node) { default_vptype = node; }
    zor_node_rec* get_filename_node() const { return filename_node; }
    // Values of "symbolic_name" are then made by that node's factory.
    void set_filename_node(zor_node_rec* node);
    Basic_fun_key_defs_val* get_glob_fun_key_defs();
    Basic_fun_key_defs_val* get_hard_coded_fun_keys();
    void add_hard_coded_fun_keys(const char* key, const char* modifier, const char* target, Forms_Menu* menu);
    void add_file_type(const file_type_entry* entry, zor_boolean for_open);
    void remove_file_type(const char* description, zor_boolean for_open);

    // "geometry.cfg" in the user configuration directory (asked once).
    const Zor_dynstring& get_geometry_filename();
    void read_geometry();
    void store_geometry();

    zor_boolean get_save_unevaluated() const { return save_unevaluated; }
    void set_save_unevaluated(zor_boolean on) { save_unevaluated = on; }
    zor_boolean get_cursor_icon_on() const { return cursor_icon_on; }
    void set_cursor_icon_on(zor_boolean on) { cursor_icon_on = on; }
    zor_boolean get_execcursor_on() const { return execcursor_on; }
    void set_execcursor_on(zor_boolean on) { execcursor_on = on; }
    zor_boolean get_first_entry_default() const { return first_entry_default; }
    void set_first_entry_default(zor_boolean on) { first_entry_default = on; }
    zor_boolean get_protocol_mode() const { return protocol_mode; }
    void set_protocol_mode(zor_boolean on) { protocol_mode = on; }
    static zor_boolean get_status_win_at_bottom() { return status_win_at_bottom; }
    static void set_status_win_at_bottom(zor_boolean on) { status_win_at_bottom = on; }
    static zor_boolean get_store_geometry() { return store_geometry_on; }
    static void set_store_geometry(zor_boolean on) { store_geometry_on = on; }
    static void set_viewport_types(zor_node_rec* a, zor_node_rec* b, zor_node_rec* c, zor_node_rec* d);
    static void get_viewport_types(zor_node_rec** a, zor_node_rec** b, zor_node_rec** c, zor_node_rec** d);
    static void set_default_vp_scheme(zor_node_rec* field) { default_vp_scheme = field; }
    static zor_node_rec* get_default_vp_scheme() { return default_vp_scheme; }

    Zor_dynstring config_dir_name;
    Zor_dynstring config_file_name;
    Zor_dynstring model_ext;
    Zor_dynstring library{"#"};
    bool first_entry_default = false;
    bool save_unevaluated = false;
    bool cursor_icon_on = false;
    bool execcursor_on = true;
    bool protocol_mode = false;
    Zor_dynstring language{"En"};
    Zor_dynstring language_name{"english"};
    zor_node_rec* default_vptype = nullptr;
    zor_node_rec* filename_node = nullptr;
    Basic_fun_key_defs_val* glob_fun_key_defs = nullptr;
    Basic_fun_key_defs_val* hard_coded_fun_keys = nullptr;
    void* color_table = nullptr;
    options_class options;
    bool ruler_on = false;
    bool ruler2_on = false;
    file_type_list file_types_open;
    file_type_list file_types_save;
    Basic_filename* opening_filename = nullptr;

    static inline zor_node_rec* viewport_types[4] = {};
    static inline zor_node_rec* default_vp_scheme = nullptr;
    static inline bool store_geometry_on = true;
    static inline bool status_win_at_bottom = true;
    static inline bool set_temporary_directory = true;

private:
    zor_boolean read_record(Zor_mif_buffer_class* in, int version);
    void write_record(Zor_fil_model_output_class* output);
};

Basic_sys_globals& glob_system_globals();
