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
