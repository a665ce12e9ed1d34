#pragma once

// The model file reader.
//
// A reader holds the whole file (or a caller's image of it) in memory and
// reads it through one buffer. The constructor checks the magic and the
// version and reads the file identification; read() reads the body into the
// basket and runs the passes after it (forward references, property checks,
// state changes, user-attribute back references, repairs). Reads nest: a
// reader saves the whole reading state when it is made and gives it back
// when it is destroyed, so readers must be destroyed in the reverse order of
// their construction.
//
// Every length, count and offset taken from the bytes is checked against the
// bytes that are there: a damaged or hostile file gives a message and a
// failed read, never a read outside the file or an unbounded allocation.
//
// Value records read their data in READ_FROM_FILE from the stream of the
// reader they are handed (buffer()), in the record version it tells
// (record_version()); the services below (references, sessions, nodes,
// optionals) read through the current reader's.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class Zor_fut_loaded_file;
class Zor_fut_mapped_file;
class Zor_mif_buffer_class;
class fil_buffer_class;
class session_translator;
class number_translator;
struct number_pair;
struct Fil_read_state;

class Zor_fil_model_input_class {
public:
    static constexpr int source_file = 1;
    static constexpr int source_image = 2;

    // Opens and checks the file (source_file) or the caller's image of
    // `image_length` bytes; `kind` is replaced by the kind that the file's
    // identification names.
    Zor_fil_model_input_class(zor_node_rec* kind, Zor_basket_rec* basket, const char* file_name,
                              zor_boolean overwrite, int source, const char* image, zor_boolean keep_numbers,
                              int32_t image_length = 0);
    Zor_fil_model_input_class(const Zor_fil_model_input_class&) = delete;
    Zor_fil_model_input_class& operator=(const Zor_fil_model_input_class&) = delete;
    virtual ~Zor_fil_model_input_class();

    // Reads the body and finishes the read; ok() then tells the outcome.
    virtual void read(zor_boolean flag, zor_boolean reset_views);

    zor_boolean ok() const noexcept { return ok_; }
    void clear_ok() noexcept { ok_ = false; }
    uint32_t identification() const noexcept { return identification_; }
    zor_node_rec* kind() const noexcept { return kind_; }
    int32_t file_version() const noexcept { return file_version_; }
    const Zor_dynstring& file_name() const noexcept { return file_name_; }
    // The stream the value records' READ_FROM_FILE read from: the bytes of
    // the file or image, or a values reader's stream.
    Zor_mif_buffer_class* buffer() const noexcept;
    // The stored version of the record being read from buffer(); the
    // record reader sets it for each record and gives the one before back
    // (set_record_version answers it).
    uint8_t record_version() const noexcept { return record_version_; }
    uint8_t set_record_version(uint8_t version) noexcept
    {
        const uint8_t before = record_version_;
        record_version_ = version;
        return before;
    }
    // A reader of single values from the caller's stream, stored in that
    // record version: no file, no header, and the current reader stays
    // what it was (the record tests).
    Zor_fil_model_input_class(Zor_mif_buffer_class* values, uint8_t version);

protected:
    // The passes that follow the body (forward references, post-read
    // passes, the applications' end phase, repairs); for subclasses that
    // read more than the body. `held_back`: display updates were held back
    // and are carried out now.
    void finish_body(zor_boolean held_back = true);
    // A file read whole ends where its reader stopped: false (reported, the
    // read failed) when bytes follow. A subclass that reads a record after
    // the body clears body_ends_file_ and asks once that record is read.
    zor_boolean took_every_record();
    bool body_ends_file_ = true;

    zor_boolean ok_ = false;
    zor_node_rec* kind_ = nullptr;
    uint32_t identification_ = 0;
    int32_t file_version_ = -1;
    Zor_dynstring file_name_;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
    std::unique_ptr<Zor_fut_mapped_file> mapped_;
    std::unique_ptr<Zor_fut_loaded_file> loaded_;
    std::unique_ptr<fil_buffer_class> buffer_;
    std::unique_ptr<session_translator> sessions_;
    std::unique_ptr<number_translator> numbers_;
    int source_ = 0;
    // The stream of buffer(): the own buffer, or a values reader's.
    Zor_mif_buffer_class* stream_ = nullptr;
    uint8_t record_version_ = 0;
    bool state_saved_ = false;
    bool read_done_ = false;
};

// ---- the register of open readers -------------------------------------------------------
void fil_begin_load();
void fil_end_load();
void fil_abort_all_inputs();
zor_boolean fil_load_aborted();
void fil_register_input(Zor_fil_model_input_class* reader);
void fil_unregister_input(Zor_fil_model_input_class* reader);

// A model that a record made during a read and that nothing keeps (the
// template of a definition the process knows already, or of a record that
// failed): freed when the outermost read ends, once no list of the read
// can hold its objects. A model freed before that is passed over.
void fil_free_when_read_ends(Zor_object* model);

// Set around a reader's construction to read only the header and picture of
// a file newer than this program.
extern zor_boolean accept_newer_files;

// ---- embedded baskets and external layers ------------------------------------------------------
zor_boolean fil_read_embedded_basket(Zor_basket_rec* basket, zor_boolean* save_evaluated_out);
// Fits the user-attribute tables of the nested models of the basket whose
// records have layer_included set (after a read, which leaves them alone).
void fil_resize_included_attribute_tables(Zor_basket_rec* basket);
zor_boolean fil_load_external_layer(Zor_object* layer, const char* file_name);
// The number an external layer's file knows the layer by: the one it was
// written with, which a layer read into another model under a new number
// keeps.
uint32_t fil_external_layer_file_number(const Zor_object* layer);
// The layer's file was written under the layer's own number: it is found by
// that number from now on.
void fil_external_layer_written_as_own(const Zor_object* layer);

// ---- headers without loading ---------------------------------------------------------------
// The file's first header length + 41 bytes in a new block (delete[]).
zor_boolean fil_read_file_header(const char* file_name, int32_t* header_length, int32_t* size, char** block);
// Application names (a new array of new texts; free with fil_free_names),
// the program version of the build line and the file version.
zor_boolean fil_parse_header(const char* block, int32_t size, int32_t* header_length, int* count,
                             char*** applications, Zor_dynstring* program_version, int32_t* file_version);
zor_boolean fil_identify_file(const char* file_name, int32_t* header_length, int* count, char*** applications,
                              Zor_dynstring* program_version, int32_t* file_version);
void fil_free_names(char** names, int count);
// The version from the 24 bytes that end a header; -1 without a version line.
int32_t fil_header_version(const char* header_start, int32_t header_length);

// ---- the current input ---------------------------------------------------------------------
Zor_mif_buffer_class* fil_input_buffer();
fil_buffer_class* fil_get_input_buffer();
Zor_fil_model_input_class* fil_current_input();
uint32_t fil_current_word();
void fil_set_current_word(uint32_t word);
// Reads the next word into the current word and answers it.
uint32_t fil_read_next_word();
// The file-I/O version of the file being read.
int32_t fil_io_version();
zor_boolean fil_get_overwrite();
zor_boolean fil_get_keep_numbers();
Zor_basket_rec* fil_get_current_basket();
zor_node_rec* fil_get_current_kind();
uint32_t fil_get_file_number();

// ---- numbers and sessions -----------------------------------------------------------------------
void fil_read_session_record(uint32_t tag_word);
uint32_t fil_translate_number(uint32_t number, zor_boolean keep, zor_boolean create);
session_translator* fil_get_session_translator();
number_translator* fil_get_number_translator();
zor_boolean fil_read_number(uint32_t* out, zor_boolean create);
zor_boolean fil_read_number_word(uint32_t* out, uint32_t word, zor_boolean create);
zor_boolean fil_read_next_number(uint32_t* out, zor_boolean create);
zor_boolean fil_read_object_number(uint32_t* out, uint32_t word, zor_boolean create, uint32_t* out_session_only);
zor_boolean fil_read_type_number(uint32_t* out, uint32_t word);
zor_boolean fil_keep_numbers_for(Zor_basket_rec* basket, zor_boolean keep);

// ---- small reading operations ----------------------------------------------------------------
uint8_t fil_read_version_byte();
int8_t fil_read_node_version();
int32_t fil_get_version_position();
int32_t fil_get_value_position();
// The version byte of the value record being read.
uint8_t fil_read_value_version();
void fil_read_three_words(uint32_t* a, uint32_t* b, uint32_t* c);
zor_node_rec* fil_read_node();
zor_node_rec* fil_read_node_reference();
zor_node_rec* fil_read_optional_node();
zor_node_rec* fil_find_alternative_by_index(zor_node_rec* alternative, int32_t number);
zor_boolean fil_is_enum_field(zor_node_rec* node, zor_node_rec* candidate);
void fil_set_loading_basket(Zor_basket_rec* basket);
Zor_basket_rec* fil_get_loading_basket();
zor_boolean fil_next_record_readable();
void fil_take_file_number(uint32_t number);
zor_boolean fil_read_identification(zor_node_rec** kind, uint32_t* number);
zor_boolean fil_read_identification_ext(zor_node_rec** kind, int32_t* s1, int32_t* s2, int32_t* s3,
                                        uint32_t* number, int32_t* raw);

// ---- references ------------------------------------------------------------------------------------
void fil_read_reference(Zor_object** slot, zor_boolean no_queue);
void fil_read_optional_reference(Zor_object** slot, zor_boolean no_queue);
Zor_object* fil_read_reference_intern(zor_node_rec* type, Zor_action* action, Zor_object* owner);
Zor_basket_rec* fil_descend_nested(Zor_basket_rec* basket, zor_boolean retry, zor_boolean* keep);
Zor_action* fil_read_action_reference();
zor_boolean fil_read_user_definition_reference(uint32_t* number);

// ---- parameters ----------------------------------------------------------------------------------
zor_node_rec* fil_read_par_list(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner);
zor_node_rec* fil_read_par_list_next(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner);
zor_boolean fil_read_property(Zor_par* par, Zor_object* object);
void fil_read_optional(zor_node_rec* node);
void fil_set_optional_when_loaded(uint32_t number);

// ---- baskets and values --------------------------------------------------------------------------
zor_boolean fil_read_basket(Zor_basket_rec* basket);
// Reads the value record whose first word is the current word; `value` in
// (a value to read into) or out (a new value of the stored type, owned by
// the caller). False when the type could not be established.
zor_boolean dbm_load_value_type(zor_node_rec* type_node, Zor_value*& value, zor_boolean skip);
zor_boolean fil_read_value_in_place(zor_node_rec* type_node, Zor_value*& value);
zor_boolean fil_read_next_value(zor_node_rec* type_node, Zor_value*& value);
// Reads a record that stands unframed inside the record being read from
// the reader's stream (the values a value record holds) as the given record
// version of its class.
zor_boolean fil_read_inner_value(Zor_fil_model_input_class* input, Zor_value* value, uint8_t version);
zor_boolean fil_check_user_definition_table(Zor_value* table);
// Enters an object into the repair list of the running read or write
// ("-repair_model cleanup" removes it with its family when the read ends).
void fil_repair_add_object(Zor_object* object);
// The repair pass over that list with a choice of "-repair_model"
// (fut_repair_cleanup, fut_repair_resolve): the clean-up removes every
// entry with its family and empties the list; the resolve choice is the
// reader's own and leaves the list as it is.
void repair_model_pass(int choice);
// The node of the file-name value of the system settings (none without
// the basic module).
zor_node_rec* fil_get_settings_node();
// The damage report text.
Zor_dynstring fil_read_report(zor_boolean try_again);

// ---- the view-merge list ----------------------------------------------------------------------
// The views met while a file is read with new numbers (a merge), with the
// number each had in the file (sessions translated) and the number it has
// now, for the command that merges the views into its viewports. The list
// lasts until that command frees it.
struct Fil_view_merge {
    Zor_object* view = nullptr;
    uint32_t stored_number = 0;
    uint32_t number = 0;
};
// Nothing is remembered while numbers stay as stored, or for an object of
// another type than the basic module's "view".
void fil_add_view_merge(Zor_object* view, uint32_t stored_number, uint32_t number);
const std::vector<Fil_view_merge>& fil_view_merge_list();
void fil_free_view_merge_list();

// ---- trace -------------------------------------------------------------------------------------------
zor_boolean fil_tracing();

// The identification of a model file held in memory (the header and what
// follows it): kind, the three session words and the number, and the raw
// identification word. The reading state in force is left alone.
zor_boolean fil_identify_bytes(const char* bytes, int32_t size, zor_node_rec** kind, int32_t words[4],
                               int32_t* raw);
