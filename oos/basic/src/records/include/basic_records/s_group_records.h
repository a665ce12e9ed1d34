#pragma once

// The parts that the files of menus and object groups share: the group's
// icon, the list of its entries' node references ended by the word 0, and
// the definition of a group (attributes, name, the group and the group
// before it) that configuration files carry.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <functional>

class Zor_mif_buffer_class;

// The has-icon byte and, when the group's bitmap index is not 0, its icon.
zor_boolean basic_write_group_icon(Zor_mif_buffer_class* out, const zor_node_rec* group);
// Reads them from the stream into the group (a group of none drops the icon).
zor_boolean basic_read_group_icon(Zor_mif_buffer_class* in, zor_node_rec* group);

// Node references up to the word 0; `each` gets the node (none when not
// loaded) and its number, and stops the read with false.
zor_boolean basic_read_entries(Zor_mif_buffer_class* in,
                               const std::function<bool(zor_node_rec* node, int32_t number)>& each);

// The definition: the attribute word, the name, the group, the previous.
void basic_write_group_definition(Zor_mif_buffer_class* out, const zor_node_rec* group, const zor_node_rec* previous);
// Reads a definition of a group of the kind; without an attribute word the
// attributes are `user`. A predefined group takes the stored attributes, a
// user group keeps its own; a user group that does not exist is made under
// its stored number behind the previous (or first in the list). False for
// a group reference of another kind and a record cut short.
zor_boolean basic_read_group_definition(Zor_mif_buffer_class* in, int16_t kind, uint32_t user, bool with_attributes,
                                        zor_node_rec** group, zor_node_rec** previous);
