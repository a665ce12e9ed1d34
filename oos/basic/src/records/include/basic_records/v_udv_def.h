#pragma once

// User-defined value types (UDV): value types a user makes at run time, a
// record of named members, each holding a value of an existing value type.
// Each UDV is a value node of the module made at run time; its values are
// Basic_udv_rec records, its definition a Basic_udv_def hung on the node.
//
// Invariants:
// - A UDV node shares the node spec of "udv_rec" (its values are Basic_udv_rec,
//   made through the spec's factory that is told the node), carries
//   att_value_user and a number with the mark of user definitions, and
//   lies right after the module's first value node.
// - The node owns the definition hung on it: a definition read or made
//   elsewhere is attached as a copy, and a definition that replaces it
//   frees the one before.
// - Members go in front: a definition read back (from a file, a script
//   group or a copy) lists them in the reverse order of its source, and a
//   value lists them in the reverse order of its definition. Look-up is by
//   name.
// - Names in files are at most 31 characters.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/zor_dynstring.h"

#include <string>
#include <vector>

struct Basic_udv_def_member {
    zor_node_rec* node = nullptr;
    Zor_dynstring name;
};

class Basic_udv_def : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_udv_def);

    // Puts a member in front.
    void add_member(zor_node_rec* member_node, const char* name);
    // The old node takes over the new one's data and stays in its place,
    // so that everything that refers to it keeps doing so; the new node
    // record goes.
    void take_over_node(zor_node_rec* old_node);
    // Writes the form program into its file beside the definition's file
    // (the form text, which then lives there, or the generator's program
    // when there is no text); an existing file is replaced only when
    // allowed, and one that holds the program already stays when there is
    // no text. False when there is no definition file or the program could
    // not be written.
    bool write_form_file(bool may_overwrite);

    zor_node_rec* node = nullptr;
    uint8_t read_only = 0;
    Zor_dynstring file_name;
    Zor_dynstring form_text;
    std::vector<Basic_udv_def_member> members;

private:
    // The member pairs of the script form from `at` on, each put in front;
    // false at the first that is not {name, value node}.
    bool read_members(element_pointer at);
};

// A member or type name as files keep it: at most 31 characters.
Zor_dynstring basic_udv_stored_name(const char* name);
constexpr int basic_udv_name_size = 32;

// A new UDV node of that name and number (a new marked number for 0).
zor_node_rec* basic_udv_create_node(const char* name, int32_t number);
// The definition hung on a UDV node; none.
Basic_udv_def* basic_udv_definition(const zor_node_rec* node);
// Hangs the definition on its node, which takes it over (the one before
// is freed).
void basic_udv_attach(zor_node_rec* node, Basic_udv_def* definition);

// The file of the form program beside the definition's file (its
// extension "kex"); empty for an internal definition.
std::string basic_udv_form_file(const Basic_udv_def& definition);
// Runs the installation's generator of form programs for the type, writing
// to `output`; false when the generator could not be run or wrote nothing.
bool basic_udv_generate_form(zor_node_rec* node, const char* output);
// The program file that builds the form of a value of the type: the file
// beside an external definition's file (generated when it is not there),
// or, for an internal definition, a temporary file holding its form text,
// which is generated and kept in the definition the first time. A
// temporary goes with the record.
struct Basic_udv_form_program {
    Basic_udv_form_program() = default;
    ~Basic_udv_form_program();
    Basic_udv_form_program(const Basic_udv_form_program&) = delete;
    Basic_udv_form_program& operator=(const Basic_udv_form_program&) = delete;
    std::string path;
    bool temporary = false;
};
// False when there is no program and none could be generated.
bool basic_udv_form_program(Basic_udv_def& definition, Basic_udv_form_program* program);
// The script symbol "this_value_node" (the type whose form program is
// being generated).
void basic_udv_find_symbol(const char* name, Kex_symbol_rec* result);

// A ".udv" file: a model file of the kind "udv" whose body is the
// definition as one top-level value.
class udv_model_output_class : public Zor_fil_model_output_class {
public:
    udv_model_output_class(Basic_udv_def* definition, const char* path);
    void write_contents() override;

private:
    Basic_udv_def* definition_;
};

// The body of a ".udv" file that the file layer's reader has opened: the
// definition read is hung on its node with `path` as its file name; the
// node, or none.
zor_node_rec* basic_udv_read_body(const char* path);
