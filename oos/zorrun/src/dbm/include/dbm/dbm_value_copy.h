#pragma once

// Value kinds whose copy is complete: COPY from a value of the kind sets
// every part of the target that its writing, reading and comparison look
// at, so a value set by COPY from a fresh one is as good as a fresh one.
// A caller that fills a value of such a kind for each of many records (the
// model writer, a property for each object) keeps one and resets it by
// COPY instead of making and freeing one each time.
//
// A kind is named by its factory (the spec's make_inst), which lives as long
// as the program: schemas made and freed at run time (the tests') leave no
// stale entry behind. Kinds made by make_inst_of_node are never named.

#include "dbm/zor_node.h"

// Declared once, where the kind's factory is registered.
void dbm_declare_complete_copy(zor_fref_make_value_instance make);
// Whether values of the kind this spec makes have a complete copy.
bool dbm_copy_is_complete(const Zor_value_node_spec* spec);
