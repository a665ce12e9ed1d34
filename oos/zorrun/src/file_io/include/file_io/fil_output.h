#pragma once

// The model file writer.
//
// A writer turns a basket into the byte stream of a model file: the header
// (magic, header length, application lines, build line, file history,
// version line), the file identification, the preview image and, for a
// model, its user record; then the body: the objects and actions it decides
// belong into the file, in an order that lets a reader rebuild every
// reference, and the optional values of models and configurations; and the
// end word.
//
// On a file the bytes go to a temporary file made exclusively beside the
// target and written through the descriptor that made it; every write is
// checked and the file is synced, then renamed over the target, and the
// directory is synced. When anything failed the target is left as it was and the
// failure is reported (ok() is then false after finish()). In memory mode
// the caller takes the block (take_memory_block) before the writer ends.
//
// Value records write their data from WRITE_TO_FILE into the stream of the
// writer they are handed (buffer()); the services below (references,
// sessions, nested values) write into the current writer's.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class Fut_replacement;

class fil_buffer_class;
class Fil_ud_file_table;
class Fil_type_table;
class Zor_mif_buffer_class;

// Reasons given to WRITE_TO_FILE and to the PRE_ACTION / POST_ACTION of
// actions written (compared by address).
extern const Dbm_reason dbm_read_write_for_free_object;
extern const Dbm_reason dbm_read_write_for_created_object;
extern const Dbm_reason dbm_read_write_for_action_par;
extern const Dbm_reason dbm_read_write_for_sequence_par;
extern const Dbm_reason dbm_read_write_for_file_value;
extern const Dbm_reason dbm_read_write_for_optional;
extern const Dbm_reason dbm_pre_or_post_for_io;

class Zor_fil_model_output_class {
public:
    static constexpr int mode_file = 1;
    static constexpr int mode_memory = 2;
    // A file in a folder that other users write in too (a lock file, the
    // shared list of reservations): a symbolic link there is refused, never
    // written through, and no temporary file stays in the folder. The
    // writer reports only the refused link; the caller reports a failure.
    static constexpr int mode_shared_file = 3;

    Zor_fil_model_output_class(zor_node_rec* kind, Zor_basket_rec* basket, uint32_t identification,
                               const char* path, uint8_t save_evaluated, uint8_t inherited_only,
                               int mode, uint8_t application_byte);
    Zor_fil_model_output_class(const Zor_fil_model_output_class&) = delete;
    Zor_fil_model_output_class& operator=(const Zor_fil_model_output_class&) = delete;
    // Ends the stream and finishes the file (when finish was not called).
    virtual ~Zor_fil_model_output_class();

    // Writes the body. Nothing happens when ok is clear.
    virtual void write_contents();
    // Ends the stream, finishes the file and restores the writer context;
    // answers whether the whole file was written and is in place.
    zor_boolean finish();

    // Objects to write although the root filter leaves them out (the list
    // must outlive the write); null for none.
    void keep_objects(const std::vector<Zor_object*>* kept);

    zor_boolean ok() const noexcept { return ok_; }
    // A shared file whose name is a symbolic link (reported): nothing written.
    zor_boolean link_refused() const noexcept { return link_refused_; }
    // Whether the user stopped the save (a model written to a file): the
    // target is then left as it was.
    zor_boolean stopped() const noexcept { return stopped_; }
    const Zor_dynstring& file_name() const noexcept { return file_name_; }
    const Zor_dynstring& temporary_name() const noexcept { return temporary_name_; }
    // Memory mode: the bytes written so far (the caller owns them; call
    // after finish()).
    char* take_memory_block(int32_t* length);
    // The stream the writer's bytes go to: the value records' WRITE_TO_FILE
    // write into it. None once the writer finished, and for a writer that
    // could not begin.
    Zor_mif_buffer_class* buffer() const noexcept;
    // A writer of single values into the caller's stream: no file, no
    // header, nothing of its own is written, and the current writer stays
    // what it was (fil_value_to_buffer, the record tests).
    explicit Zor_fil_model_output_class(fil_buffer_class* values);

protected:
    // The steps of write_contents, for the derived writers.
    void collect_basket_objects(Zor_basket_rec* basket, zor_node_rec* only_type);
    void write_session_preamble(zor_boolean with_table);
    void write_all_objects(Zor_basket_rec* basket);
    void write_all_actions(Zor_basket_rec* basket);
    void print_progress() const;
    void call_save_file(int phase) const;
    void mark_owner(Zor_object* owner);

    Zor_dynstring file_name_;
    Zor_dynstring temporary_name_;
    zor_boolean ok_ = false;
    zor_boolean finished_ = false;
    zor_boolean stopped_ = false;
    zor_boolean shared_ = false;
    zor_boolean link_refused_ = false;
    int mode_;
    int fd_ = -1;
    std::unique_ptr<Fut_replacement> replacement_;
    char* memory_block_ = nullptr;
    int32_t memory_length_ = 0;

private:
    // The writer context of an enclosing writer, given back at the end.
    struct Saved;
    std::unique_ptr<Saved> saved_;
    std::unique_ptr<Fil_ud_file_table> ud_table_;
    std::unique_ptr<Fil_type_table> types_;
    std::unique_ptr<fil_buffer_class> buffer_;
    // The stream of buffer(): the own buffer, or a value writer's.
    fil_buffer_class* stream_ = nullptr;
    zor_boolean context_installed_ = false;
    // The basket that takes the target's name, with the name and flag it
    // had: a stopped save gives them back.
    Zor_basket_rec* named_basket_ = nullptr;
    Zor_dynstring previous_file_name_;
    zor_boolean previous_saved_evaluated_ = false;
    // The objects of the basket the collection pass walked, in its order,
    // for the session preamble that follows it.
    std::vector<Zor_object*> objects_;
    Zor_basket_rec* objects_basket_ = nullptr;
    // The numbers whose sessions those objects announce (in the pass's
    // short form), and the basket's count of changes before the pass.
    std::vector<int32_t> session_numbers_;
    uint64_t objects_changes_ = 0;
    void restore_context();
};

class Zor_external_layer_output_class : public Zor_fil_model_output_class {
public:
    Zor_external_layer_output_class(Zor_object* top_owner, Zor_object* layer, const char* path,
                                    uint8_t save_evaluated);
    void write_contents() override;

private:
    Zor_object* layer_;
};

class Zor_config_model_output_class : public Zor_fil_model_output_class {
public:
    using Zor_fil_model_output_class::Zor_fil_model_output_class;
    void write_contents() override;
};

zor_boolean fil_write_external_layer(Zor_object* layer, const char* path, uint8_t save_evaluated);

// Lets a writer run while another one writes (the lock files and the lock
// information written during a save); answers the permission as it was.
zor_boolean fil_set_nested_write(zor_boolean on);

// The instance of a user-defined object type being dissolved, set by the
// dissolve command around its in-memory copy (none otherwise): the writer
// then writes the instance's parts in full, and the reader keeps the
// numbers of the parts of every other instance. Answers the previous one.
Zor_object* fil_set_dissolved_object(Zor_object* instance);
Zor_object* fil_get_dissolved_object();

// ---- the header -------------------------------------------------------------------
void fil_write_header(const char* file_name, zor_node_rec* kind);
// Writes a header string: the text, a NUL and NULs up to a multiple of 4
// bytes (the largest multiple of 4 not above its length plus 4); answers the
// bytes written.
int32_t fil_write_header_string(const char* text, int32_t length);

// ---- services for WRITE_TO_FILE and other writers -------------------------------------
Zor_mif_buffer_class* fil_output_buffer();
fil_buffer_class* fil_get_output_buffer();
zor_boolean fil_save_evaluated();
zor_boolean fil_get_complete_values();
Zor_basket_rec* fil_get_basket();
zor_node_rec* fil_get_blob_kind();
// The reason of the WRITE_TO_FILE running now.
const Dbm_reason* fil_get_write_reason();
Fil_ud_file_table* fil_get_ud_table();
// A session record when the number's session has none in this file yet.
void fil_write_session_record(int32_t number);
// The number in file form (bit 27 kept for node numbers).
uint32_t fil_file_number(int32_t number);
void fil_write_session_numbers(Zor_object* object);
void fil_write_node_number(int32_t number, uint32_t tag);
void fil_write_node_version(const zor_node_rec* node);
void fil_write_value_version(const Zor_value* value);
void fil_write_unique_number(int32_t number);
void fil_write_reference(Zor_object* object, uint32_t tag);
void fil_write_object_reference(Zor_object* object);
void fil_write_optional_object_reference(Zor_object* object);
void fil_write_action_reference(Zor_action* action);
void fil_write_node_reference(int32_t number);
void fil_write_node_reference_of(const zor_node_rec* node);
void fil_write_optional_node_reference(const zor_node_rec* node);
void fil_write_value(Zor_value* value, zor_node_rec* node, uint32_t tag, const Dbm_reason* reason);
void fil_write_file_value(Zor_value* value);
void fil_write_par_list(Zor_par* first, Zor_action* action, zor_node_rec* node);
void fil_write_optional(zor_node_rec* par_node, zor_node_rec* kind);
// A nested basket: its objects and actions and the word 0. The objects a
// record carrying the basket refers to (`referring`'s FIND_OBJECT) go into
// it too, also those nothing else of the basket would take along.
void fil_write_basket(Zor_basket_rec* basket, Zor_value* referring = nullptr);
void fil_write_user_basket(Zor_basket_rec* user_record);
void fil_collect_referenced_object(Zor_object** object, void* data);
void fil_write_object(Zor_object* object);
// A single value's WRITE_TO_FILE bytes (no frame, no header) in a new
// block (delete[]).
zor_boolean fil_value_to_buffer(Zor_value* value, char** block, int32_t* length);

// The names of the stored-file kinds this layer tests by name.
zor_boolean fil_kind_is(const zor_node_rec* kind, const char* name);
