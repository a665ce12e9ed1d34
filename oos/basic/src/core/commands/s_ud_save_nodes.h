#pragma once

// The parameter nodes of the four saves of user definitions (a save-as has
// no "keep_write_access"), and the definition such a save names.

#include "dbm/dbm_defs.h"

class Basic_ud_definition;

namespace basic_cmd {

struct Ud_save_nodes {
    bool udot;
    zor_node_rec& name;
    zor_node_rec* keep_write_access;  // none for a save-as
    zor_node_rec& eval;
    zor_node_rec& fname;
    zor_node_rec& comment;
};

extern const Ud_save_nodes uda_save_nodes, udo_save_nodes, uda_save_as_nodes, udo_save_as_nodes;

// The stored-file kind "uda" or "udot".
zor_node_rec* ud_kind_of(bool udot);
// The loaded definition that "name" names; none without one or without its
// master basket.
Basic_ud_definition* named_definition(const Zor_action* action, const Ud_save_nodes& nodes);

} // namespace basic_cmd
