#pragma once

// What the tests need of user definitions until the commands that load and
// save them exist: the file layer's side of definition files, and three
// script functions of the runner: ud_install(record) attaches a copy of a
// definition to its node and answers the node, ud_save(node, path) writes
// the definition's file, ud_load(path) reads one and answers its node,
// ud_definition(node) answers the record a definition node carries,
// ud_embed(node, path) writes a model file that carries the definition
// embedded, ud_read_model(path) reads a model file into a new model, and
// ud_load_rule(flag) sets the rule of which copy of a definition wins,
// ud_begin(udot) and ud_end() stand for a define command around a
// definition (a definition model of its own, current and active).

void rec_connect_userdefs();

#include <cstdint>
#include <vector>

class Zor_value;
struct zor_node_rec;

// The types derived from "user" now.
std::vector<zor_node_rec*> rec_user_types();
// Frees the definition nodes of those values that no one installed and
// that are not among `kept` (the types there were before the values were
// made or read): a definition read or made from its script form and then
// dropped leaves its nodes to whoever made it, so that the next reading of
// the same numbers finds the process as before.
void rec_drop_made_definitions(const std::vector<Zor_value*>& values, const std::vector<zor_node_rec*>& kept);
// The same without freeing the nodes: the records let them go (a type
// leaves its base's derived types), and the nodes they let go are answered
// for whoever puts the schema back (Rec_schema_state), since other nodes
// may name them.
std::vector<zor_node_rec*> rec_detach_made_definitions(const std::vector<Zor_value*>& values,
                                                       const std::vector<zor_node_rec*>& kept);
// The numbers of the module's user definitions loaded now.
std::vector<int32_t> rec_user_definition_numbers();
// Unloads the module's user definitions that can be unloaded (as the
// command "ud_unload_all" does) but those of the numbers kept (the ones
// loaded before a case), so that the cases after a case that installed or
// read definitions find the schema it found.
void rec_unload_user_definitions(const std::vector<int32_t>& kept);
