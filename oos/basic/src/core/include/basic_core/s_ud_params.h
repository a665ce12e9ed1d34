#pragma once

// The parameters and properties of a definition in the model-file form and
// the script form, and the trees of complex parameters (alternatives,
// repetitions, sequences and class parameters).

#include "dbm/dbm_defs.h"
#include "kex/kex_symbol.h"

#include <cstdint>

class Basic_ud_definition;
class Zor_mif_buffer_class;

// The entries of every parameter or property node, in order.
void basic_ud_write_par_entries(Zor_mif_buffer_class* out, Basic_ud_definition* definition);
// Reads `count` entries from the stream; `numbered`: objects and actions
// carry their unique-number words; `skip`: the definition is known already
// (read and dropped). False on a reading error.
bool basic_ud_read_par_entries(Zor_mif_buffer_class* in, Basic_ud_definition* definition, int32_t count,
                               bool numbered, bool skip, bool* missing);
// The script form: a group of parameter groups.
void basic_ud_write_par_list(Kex_symbol_rec* result, Basic_ud_definition* definition);
bool basic_ud_read_par_list(const Kex_symbol_rec* group, Basic_ud_definition* definition, bool remake);

// A parameter node's tree: appended to the script group (file_form false)
// or written into the model file.
void write_complex_uda_par(zor_node_rec* node, Kex_symbol_rec* target, bool nested, Zor_mif_buffer_class* file,
                           bool renumber);
// Reads one level of a tree and gives the node made (or, reloading, the
// existing one); at the top the tree root or the class node. `at` is the
// script cursor (on the content), unused in the file form; `in` the
// stream of the file form (unused in the script form).
zor_node_rec* read_complex_uda_par(Zor_mif_buffer_class* in, zor_node_rec* uda_node, int32_t kind, element_pointer* at, zor_node_rec* after,
                                   bool nested, bool reloading, bool file_form, bool* ok, bool class_kind,
                                   bool* missing, bool skip, int32_t number);
// The complex kind of a node by its node kind (0 for a plain one).
int32_t basic_ud_complex_kind(const zor_node_rec* node);

// Stand-ins for template objects and actions that a definition refers to
// but that cannot be found: an object of exactly the class in the basket
// (the active model when none is given), found or made; a new closed
// action of the node whose parameters hold such stand-ins (given back
// unclosed when a parameter could not be filled).
Zor_object* udx_create_dummy_object(zor_node_rec* class_node, Zor_basket_rec* basket);
Zor_action* udx_create_dummy_action(zor_node_rec* action_node, Zor_basket_rec* basket);
// An action that has a parameter for a parameter node: in the basket given
// (that of the action reference read last), the active model or the global
// basket; failing that a stand-in of the user-defined action whose
// parameter tree holds the node.
Zor_action* basic_uda_find_action_of_par(zor_node_rec* par_node, Zor_basket_rec* basket);
