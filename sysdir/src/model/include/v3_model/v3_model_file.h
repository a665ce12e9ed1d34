#pragma once

// The V3 model file (".top"): its writer, its reader and the model's log.

#include "v3_tables/v3_element.h"

#include <cstdint>
#include <string>
#include <vector>

// A model file is made of 32-bit words, most significant byte first; most
// words carry a record tag in their top four bits. It starts with the
// magic "01 VEK model\n", one line per application of the writing system
// ("%3d %s": number and "name_major.minor"), the identification line
// (-1 and the build identification), the closed-flag word, the
// user-element description records (tag 12), the layer records (tag 6),
// the element records (tag 4, 5 for deleted ones) in dependency order (a
// reference always names an element written before it), and the trailer
// (0, the model's user-parameter list, 0). A log file is a model file
// followed by the input events of a run.
//
// The reader takes the whole file in one read and never reads past its
// end: a file that ends early or does not hold what its words say is not a
// model file, and an empty model is started instead.
enum v3_tag : uint32_t {
    v3_rec_end = 0,
    v3_rec_value = 1,
    v3_rec_name = 2,
    v3_rec_attrib = 3,
    v3_rec_prim = 4,
    v3_rec_prim_deleted = 5,
    v3_rec_layer = 6,
    v3_rec_short = 7,
    v3_rec_color = 8,
    v3_rec_ttyp = 11,
    v3_rec_path = 12,
    v3_rec_sublist = 13,
    v3_rec_ttyp_short = 14,
    v3_rec_ref = 15,
};
constexpr uint32_t v3_tag_word(uint32_t tag, uint32_t value) { return (tag << 28) | (value & 0x0fffffffu); }
constexpr uint32_t v3_tag_of(uint32_t word) { return word >> 28; }
// The padded length of a text of n characters: 4 * (n div 4 + 1).
constexpr int32_t v3_padded(int32_t n) { return 4 * (n / 4 + 1); }

// 0 read; 1 no model read (an empty model was started: no file, a file
// that cannot be read, is not a model file or that an application
// refused); -5 at depth 15 or more, or when a user element's model had an
// element that its application flagged. A name beginning with '*' reads
// no file: the rest becomes the model's name.
int fil_read_all(v3_element* container, const char* name, int depth);
// Saves the model as "<name>.top": the file is written beside the model
// (or, when its directory cannot take it, in the per-user directory) and
// takes the model's name only once it is complete; true when written.
bool fil_write_all(v3_element* model, const char* name);

void fil_read_pars(v3_element* model, v3_element* holder, v3_value_slot** head, v3_rule_node* rule, bool in_repetition);
void fil_write_pars(v3_element* holder, v3_value_slot* list, v3_rule_node* rule, bool in_repetition);
void fil_output_prim(v3_element* element);
v3_element* fil_find_element(v3_element* container);
void fil_enter_element(v3_element* element);
void fil_init_lookup();
// The directory part of a path, with its last separator ('\', '/', '~',
// '#', '+', '^'), the second dot of "..", or a letter and ':'.
std::string fil_path_prefix(const char* path);
v3_element* v3_get_top_layer();

// The input events after a log file's trailer, for the dialog's replay.
void fil_read_log_tail(void* destination, int32_t length, bool* ok);
void fil_log_bytes(const void* data, int32_t length);
void fil_close_logfile();
void rename_and_open_logfile(const std::string& log_name, const std::string& previous_log_name, const char* buffer,
                             int32_t length);

// The identification line of the last file read, and the one the writer
// writes (empty: this build's).
const std::string& fil_read_identification();
void fil_set_write_identification(const std::string& identification);

// The model being saved: the top layer, or a layer that a command saves
// as a model of its own.
extern v3_element* fil_container_saved;
extern int32_t fil_written_elements;
// Elements of an application that is not loaded or older than the file,
// dropped by the last read, by the application's name in the file.
struct V3_dropped_elements {
    std::string application;
    int32_t count = 0;
};
const std::vector<V3_dropped_elements>& fil_dropped_elements();

// The model-event program: run at the file events while option a is set,
// never while a model is read or converted. Its codes: 1 preread,
// 2 postread, 3 prewrite, 4 postwrite, 5 newfile.
extern int32_t v3_model_event_code;
extern std::string v3_model_event_program;
void fil_run_event_program(v3_element* model, int32_t code);
