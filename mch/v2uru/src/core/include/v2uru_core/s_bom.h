#pragma once

// The services of the parts lists: which symbols are part balloons, the
// order of balloons by their Position and Identification texts (a text
// that reads as one number compares by value, after every other text), the
// line and header user-definition files of a list, and the name of the
// program that writes a list as a file.

#include "dbm/dbm_defs.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Basic_filename;

struct bom_balloon_key {
    bool pos_is_number = false;
    bool ident_is_number = false;
    std::string pos_text;
    std::string ident_text;
    double pos_value = 0.0;
    double ident_value = 0.0;
};

// Whether the text reads as exactly one real number (blanks around it
// allowed, nothing else), and the number.
bool v2uru_bom_text_is_number(const char* text, double* value);
bom_balloon_key v2uru_bom_key(const char* position, const char* identification);
// Negative, 0 (the same part) or positive.
int v2uru_compare_bom_keys(const bom_balloon_key& a, const bom_balloon_key& b);

// The balloons of a sorted list summed into the line of balloon `first`:
// `first` itself and the following ones of the same part, as long as each
// has a Quantity that is a number. Returns the index after the run (first
// + 1 when nothing is summed, also when the first Quantity is no number)
// and the sum of the run's quantities (0 when nothing is summed).
struct V2uru_bom_run {
    std::size_t end = 0;
    double quantity = 0.0;
};
V2uru_bom_run v2uru_bom_sum_run(const std::vector<bom_balloon_key>& keys, const std::vector<std::string>& quantities,
                                std::size_t first);

// A balloon symbol without creating action, or a symbol made by
// "symbol_balloon" or "symbol_balcopy".
bool v2uru_is_part_balloon(Zor_object* object);
// The balloons' keys compared; an object that is no balloon has empty texts.
int v2uru_compare_balloons(Zor_object* a, Zor_object* b);

// The balloons in the list's order (ascending, or descending when asked;
// equal ones keep the order they came in) with their keys and Quantity
// texts, each read once.
struct V2uru_bom_order {
    std::vector<Zor_object*> balloons;
    std::vector<bom_balloon_key> keys;
    std::vector<std::string> quantities;
};
V2uru_bom_order v2uru_order_balloons(const std::vector<Zor_object*>& balloons, bool descending);

// What a parts list takes of the picked objects: the part balloons among
// them and inside the user objects picked (a content marked excluded
// gives none), each once, in the order met; the drawing frame, a user
// object whose type name ends in "land" or "port" (the last one met).
struct V2uru_bom_parts {
    std::vector<Zor_object*> balloons;
    Zor_object* frame = nullptr;
};
V2uru_bom_parts v2uru_collect_bom_parts(const std::vector<Zor_object*>& picked);
// The objects of a command's repetition of picks, each element a balloon
// or a user object, in order.
std::vector<Zor_object*> v2uru_bom_picks(Zor_action* command, zor_node_rec* picks, const zor_node_rec* balloon,
                                         const zor_node_rec* user);

// The file's full path, "#/" (the installation) and "~/" expanded.
std::string v2uru_bom_path(const Basic_filename& file);
// Whether the file can be opened for reading; when not, "File  %s  cannot
// be opened for read access" (message 3) is reported with its path.
bool v2uru_bom_file_readable(const std::string& path);

// The header file's name for a line file's name: the name without its
// trailing "line" and "header"; false when the name does not end in "line".
bool v2uru_bom_header_name(const std::string& line_name, std::string* header_name);
// The full paths of the line file and of its header file; false (with its
// message) when either cannot be opened for reading or the line file's
// name does not end in "line".
bool v2uru_bom_file_names(const Basic_filename& line_file, std::string* line_path, std::string* header_path);
// The user-defined action of a definition file, loaded once: the file is
// reached through the location service, and a definition already loaded
// (by the identity its file holds) is taken as it is; a definition loaded
// here is marked as accessed while it is read and keeps its symbolic
// name. None, with "File  %s\nis not an UDA" (message 7), when the file is
// no model file or cannot be loaded.
zor_node_rec* v2uru_load_uda_node(const std::string& path);
// The program of a list written as a file: "sum" appended to its name in
// the summing mode, the extension "kex".
void v2uru_bom_program_name(const zor_node_rec* mode, Basic_filename& program);

// The balloon a summed line lists for a run of equal balloons (as
// v2uru_bom_sum_run finds it, in order): the run's only balloon itself, or
// a new balloon copy of the last one at the place whose quantity is the
// sum of the run's Quantity texts, made by constructions (each a
// sub-action of the command numbered from `sub_nr` on), with the last
// balloon's "$_" attributes and one "$_balloon_intern_" attribute for
// every other balloon of the run. None, and ok cleared, when a step fails
// or an attribute would make a loop.
Zor_object* v2uru_sum_balloons(Zor_action* command, const std::vector<Zor_object*>& run, Zor_object* place,
                               int16_t& sub_nr, zor_boolean& ok);

// The description of a user-defined action's parameter: the text of the
// string (without creating action) it stands for in the definition's
// model; none otherwise.
const char* v2uru_bom_description(const zor_node_rec* par_node);
// Each object parameter of the text source's creating action that has a
// description stored into every parameter of the header whose description
// begins with the same three characters; nothing without a creating action.
void v2uru_fill_bom_header(Zor_action* header, Zor_object* text_source);

// The parameters a line or header action of a parts list still lacks,
// named in one text ("The parts list's line "colline" lacks the
// parameters: note"); empty when all are set.
std::string v2uru_bom_missing_text(Zor_action* entry, bool header);
// Asks for what the action lacks, each parameter in the dialog; a
// cancelled one stops the list. When `journalled`, the answers go into the
// journal for the replay. Without a dialog the answers a replayed journal
// gave are taken, and what is still missing is reported. True when every
// parameter is set.
bool v2uru_complete_bom_entry(Zor_action* entry, bool header, bool journalled = false);
// The KEX function a journal's replay gives the answers by.
void v2uru_register_bom_journal();
// At the end of a parts-list command: the answers its rows took go into
// the journal when `journal` (the command succeeded); those a replay gave
// and it did not take are forgotten.
void v2uru_end_bom_answers(bool journal);
