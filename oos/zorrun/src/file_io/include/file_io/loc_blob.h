#pragma once

// The blob access layer: every typed file (model, user definition, external
// layer, script, menu, group, configuration, table, help) is named by a
// symbolic file name and reached through these operations. Each step
// (pre-read, post-read, check-out, check-in, un-check-out, create, delete)
// may be vetoed by the site's access program (option "-access"), which is
// run with five arguments: its own name, the path, the number as
// "{ 0x........, ... }", the type name and the reason. The operations go
// through a table of 22 entries that modules may replace at start-up.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>

class Zor_application;

// The reasons of an access (stored in the file name as "r", "w", "a", "o",
// "").
struct Loc_reason {
    const char* text;
};
extern const Loc_reason loc_reason_read;
extern const Loc_reason loc_reason_write;
extern const Loc_reason loc_reason_append;
extern const Loc_reason loc_reason_overwrite;
extern const Loc_reason loc_reason_none;

struct Loc_operations {
    zor_boolean (*checkout_zor_blob)(zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                                     zor_node_rec* type, void* context, void* context2);
    zor_boolean (*checkin_zor_blob)(const char* path, Zor_value* file_name, zor_node_rec* type, void* context);
    zor_boolean (*uncheckout_zor_blob)(const char* path, Zor_value* file_name, zor_node_rec* type, void* context);
    zor_boolean (*preread_zor_blob)(zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                                    zor_node_rec* type, uint8_t quiet, void* context);
    zor_boolean (*postread_zor_blob)(const char* path, Zor_value* file_name, zor_node_rec* type, void* context);
    zor_boolean (*create_zor_blob)(Zor_value* file_name, Zor_dynstring* path, zor_node_rec* type,
                                   zor_node_rec* owner);
    zor_boolean (*delete_zor_blob)(Zor_value* file_name, zor_node_rec* type, void* context);
    zor_boolean (*exists_zor_blob)(zor_boolean direct, Zor_value* file_name, int32_t number, zor_node_rec* type,
                                   void* context);
    zor_boolean (*string_to_symb_name)(Zor_value** file_name, const char* text, zor_node_rec* type, void* context);
    zor_boolean (*symb_name_to_string)(Zor_value* file_name, Zor_dynstring* text, zor_node_rec* type, void* context);
    void (*set_blob_extension)(Zor_value* file_name, zor_node_rec* type, zor_boolean force, void* context);
    void (*set_blob_name)(Zor_value* file_name, zor_node_rec* type, const char* name, zor_boolean force, void* context);
    void (*set_blob_directory)(Zor_value* file_name, zor_node_rec* type, const char* directory, zor_boolean force,
                               void* context);
    void (*get_node_symb_name)(Zor_value** file_name, int32_t node_number, zor_node_rec* type, void* action_record);
    void (*set_blob_io_reason)(Zor_value* file_name, zor_node_rec* type, const Loc_reason* reason, void* context);
    const Loc_reason* (*get_blob_io_reason)(Zor_value* file_name, void* context, void* context2);
    void (*set_symb_name)(Zor_value* file_name, zor_node_rec* type, const void* owner);
    Zor_value* (*get_symb_name)(zor_node_rec* type, const void* owner);
    int (*set_access)(Zor_value* file_name, zor_node_rec* type, void* context, int flag);
    int (*unset_access)(Zor_value* file_name, zor_node_rec* type, int flag);
    zor_boolean (*copy_symb_name)(const Zor_value* source, Zor_value* target);
    Zor_dynstring (*get_blob_name)(Zor_value* file_name, void* context);
};
// The table in force (the defaults until a module replaces entries).
Loc_operations& loc_operations();
const Loc_operations& loc_default_operations();

zor_boolean loc_checkout_zor_blob(zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                                  zor_node_rec* type, void* context = nullptr, void* context2 = nullptr);
zor_boolean loc_checkin_zor_blob(const char* path, Zor_value* file_name, zor_node_rec* type, void* context = nullptr);
zor_boolean loc_uncheckout_zor_blob(const char* path, Zor_value* file_name, zor_node_rec* type, void* context = nullptr);
zor_boolean loc_preread_zor_blob(zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                                 zor_node_rec* type, uint8_t quiet = 0, void* context = nullptr);
zor_boolean loc_postread_zor_blob(const char* path, Zor_value* file_name, zor_node_rec* type, void* context = nullptr);
zor_boolean loc_create_zor_blob(Zor_value* file_name, Zor_dynstring* path, zor_node_rec* type,
                                zor_node_rec* owner = nullptr);
zor_boolean loc_delete_zor_blob(Zor_value* file_name, zor_node_rec* type, void* context = nullptr);
zor_boolean loc_exists_zor_blob(zor_boolean direct, Zor_value* file_name, int32_t number, zor_node_rec* type,
                                void* context = nullptr);
zor_boolean loc_string_to_symb_name(Zor_value** file_name, const char* text, zor_node_rec* type,
                                    void* context = nullptr);
zor_boolean loc_symb_name_to_string(Zor_value* file_name, Zor_dynstring* text, zor_node_rec* type,
                                    void* context = nullptr);
void loc_set_blob_extension(Zor_value* file_name, zor_node_rec* type, zor_boolean force, void* context = nullptr);
void loc_set_blob_name(Zor_value* file_name, zor_node_rec* type, const char* name, zor_boolean force,
                       void* context = nullptr);
void loc_set_blob_directory(Zor_value* file_name, zor_node_rec* type, const char* directory, zor_boolean force,
                            void* context = nullptr);
void loc_get_node_symb_name(Zor_value** file_name, int32_t node_number, zor_node_rec* type, void* action_record);
void loc_set_blob_io_reason(Zor_value* file_name, zor_node_rec* type, const Loc_reason* reason, void* context = nullptr);
const Loc_reason* loc_get_blob_io_reason(Zor_value* file_name, void* context = nullptr, void* context2 = nullptr);
void loc_set_symb_name(Zor_value* file_name, zor_node_rec* type, const void* owner);
Zor_value* loc_get_symb_name(zor_node_rec* type, const void* owner);
int loc_set_access(Zor_value* file_name, zor_node_rec* type, void* context, int flag);
int loc_unset_access(Zor_value* file_name, zor_node_rec* type, int flag);
zor_boolean loc_copy_symb_name(const Zor_value* source, Zor_value* target);
Zor_dynstring loc_get_blob_name(Zor_value* file_name, void* context = nullptr);

// ---- supporting operations ---------------------------------------------------------------------------
// 'r' read, 'w' write, 'c' write or create, 'e' exists; with report the
// failure is reported (errors 1, 110, 3).
zor_boolean loc_check_file_access(const char* path, char mode, zor_boolean report);
zor_boolean loc_run_access_program(int mode, int32_t number, const char* path, const char* type_name,
                                   const char* reason);
// Reports outside the script error handling.
void loc_report_message(Zor_application* application, int number, int mes_class, const char* text,
                        const char* argument = nullptr);
// The same for an argument of any length.
void loc_report_long_message(Zor_application* application, int number, int mes_class, const char* text,
                             const char* argument);
zor_node_rec* loc_find_typed_file(const char* path, Zor_dynstring* full_name);
// Where a referenced file was last seen; empty when nowhere.
Zor_dynstring loc_get_remembered_filename(int32_t number, const char* file_name);
// The number to look an external layer's file up by: `own`, or the number
// the file remembered for it now carries when the location table pairs
// that number with the file (the layer was renumbered, or the file was
// written by a renumbered copy of the layer).
int32_t loc_external_layer_number_of_file(int32_t own, const Zor_value* file_name);
// Held over a load of an external layer looked up by `number`. Seeing the
// file remembered for it, the lookup teaches the location table's memory
// the number that file carries; when that is another number, unknown for
// the file before, a load that fails (not kept) takes the pairing back:
// otherwise a later try would take another layer's file put in its place
// for a file this layer was written to under that number.
class Loc_external_layer_lookup {
public:
    Loc_external_layer_lookup(int32_t number, const Zor_value* file_name);
    ~Loc_external_layer_lookup();
    Loc_external_layer_lookup(const Loc_external_layer_lookup&) = delete;
    Loc_external_layer_lookup& operator=(const Loc_external_layer_lookup&) = delete;
    // The load succeeded: what the lookup learnt stays.
    void keep() noexcept { kept_ = true; }

private:
    Zor_dynstring path_;
    int32_t words_[4] = {0, 0, 0, 0};
    bool unpaired_ = false;
    bool kept_ = false;
};
zor_node_rec* loc_type_of_extension(const char* extension);
const char* loc_extension_of_type(const zor_node_rec* type);
zor_boolean loc_search_missing_file(int32_t number, Zor_value* file_name, zor_node_rec* expected, char access,
                                    Zor_dynstring* path);
zor_boolean loc_is_in_scope(const char* path);
zor_boolean loc_check_applications(const char* model_path, zor_boolean report);
Zor_dynstring loc_shorten_name(const char* name, zor_boolean* unusable);
Zor_dynstring loc_search_description(const char* name, int32_t number, zor_node_rec* expected);
// The access state of a layer stored in a file of its own, for display
// (catalogue labels: "not yet saved", "not loaded", "File not found", "no
// read access", "Read_only", "Write access", "no write access"); empty for
// any other object.
void loc_get_file_access_text(const Zor_object* layer, Zor_dynstring& text);
// The mode the access program was run in (for the script attributes).
int loc_access_mode();
// The model file extension of the system settings ("mod" unless set).
void loc_set_model_extension(const char* extension);

// Registers the KEX function table "loc_standard_functions" (once).
void loc_register_functions();
