#pragma once

// The pieces the records of user definitions share in their script and
// model-file forms: node numbers as four integers, attribute groups, icons,
// counted texts, objects with their unique-number words, the syntax trace,
// and which definition a parameter node belongs to.

#include "dbm/dbm_defs.h"
#include "kex/kex_types.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstdint>

class Kex_symbol_rec;
class Zor_mif_buffer_class;

// ---- the syntax trace ----------------------------------------------------------------
// Prints " ++> message \n" (with the extra text after the message) when the
// step failed and no earlier failure asked to stay silent; then the
// silence becomes `suppress_next`.
void basic_ud_trace(bool ok, bool suppress_next, const char* message, const char* extra = nullptr);
void basic_ud_trace_reset();

// ---- script forms -----------------------------------------------------------------------
// A group of four integers: the three words of the number's session and its
// 16-bit counter; the reverse finds or adds the session.
void basic_ud_number_to_group(Kex_symbol_rec* group, int32_t number);
bool basic_ud_read_number(const Kex_symbol_rec* element, int32_t* number);
// The node's attributes as a group of names; reading sets each name (an
// empty group leaves the attributes).
void basic_ud_attributes_to_group(Kex_symbol_rec* group, const zor_node_rec* node);
bool basic_ud_read_attributes(zor_node_rec* node, const Kex_symbol_rec* element);
// The icon group: "no_icon", "std_icon" and the source node, or "user_icon".
void basic_ud_icon_to_group(Kex_symbol_rec* group, const zor_node_rec* node);
bool basic_ud_icon_from_group(zor_node_rec* node, const Kex_symbol_rec* element);

// ---- model-file forms ---------------------------------------------------------------------
// A text: a 32-bit length and the bytes, without terminator.
void basic_ud_write_text(Zor_mif_buffer_class* out, const char* text);
// Read from the stream: false when the length is negative, above `max` or
// past the record.
bool basic_ud_read_text(Zor_mif_buffer_class* in, Zor_dynstring* text, int32_t max = 1 << 20);
// An object: its unique-number word (unless `with_number` is false), then
// its object reference.
void basic_ud_write_object(Zor_object* object, bool with_number = true);
Zor_object* basic_ud_read_object(bool with_number);
void basic_ud_write_action(Zor_action* action);
Zor_action* basic_ud_read_action(bool with_number);
// A node reference, with the number given in place of the node's own (a
// save under a new name writes fresh numbers).
void basic_ud_write_node(const zor_node_rec* node, bool renumber);
// The icon: 1 none, 3 a standard icon and its source node, 0 a user icon.
void basic_ud_write_icon(Zor_mif_buffer_class* out, const zor_node_rec* node);
bool basic_ud_read_icon(Zor_mif_buffer_class* in, zor_node_rec* node);
bool basic_ud_skip_icon(Zor_mif_buffer_class* in);
// Reads an attribute word into a node, keeping the node's five
// optional-parameter attributes.
void basic_ud_read_attribute_word(Zor_mif_buffer_class* in, zor_node_rec* node);

// ---- parameter nodes and their definitions ------------------------------------------------------
// Which definition node (UDA or UDOT) a parameter, property or tree node
// belongs to.
void basic_ud_map_par_node(const zor_node_rec* par_node, zor_node_rec* definition);
zor_node_rec* basic_udot_node_of_prop_node(const zor_node_rec* par_node);
void basic_ud_unmap_par_node(const zor_node_rec* par_node);
// The node whose standard icon a node shows.
void basic_ud_register_icon_source(const zor_node_rec* node, zor_node_rec* source);
zor_node_rec* basic_ud_icon_source(const zor_node_rec* node);
void basic_ud_unregister_icon_source(const zor_node_rec* node);
// The icon of another node, its source registered when it is a standard one.
void basic_ud_take_icon(zor_node_rec* node, zor_node_rec* from);

// A new section (an anonymous list header) below a node.
zor_node_rec* basic_ud_new_section(zor_node_rec* parent);
// Takes a definition node and every node of its sections (parameters,
// properties, trees) out of the node index, so that a definition of the
// same numbers can be read; the nodes themselves stay.
void basic_ud_take_tree_out(zor_node_rec* node);
// Enters a tree taken out again (the nodes not in the index).
void basic_ud_put_tree_back(zor_node_rec* node);
// Frees a definition node's sections and every node below them with what
// they carry (descriptions, result records), and the node itself; the
// definition's record is its owner's. For a definition no one holds any
// more (one taken out of the node index, or read and never installed).
void basic_ud_free_tree(zor_node_rec* node);
// The same for the sections alone (the node stays).
void basic_ud_free_tree_below(zor_node_rec* node);
// A tree that a complex parameter's read made and no parameter took (its
// anonymous root section and what hangs on it).
void basic_ud_free_loose_tree(zor_node_rec* root);
// The last member of a section (the section itself when empty).
zor_node_rec* basic_ud_last_of(zor_node_rec* section);
