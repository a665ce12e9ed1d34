#pragma once

// The user definitions that live only inside models (their basket has no
// file of its own), written into the model or configuration file being
// written: each after the definitions it uses, each once. With the
// model-save flag only the definitions of types that the basket holds.

#include "dbm/dbm_defs.h"

class Basic_ud_definition;
class Basic_udv_def;

void basic_save_internal_definitions(const char* path, Zor_basket_rec* basket, bool model_save);
// One definition; nothing for one that has its own file.
void basic_save_internal_ud(Basic_ud_definition* definition, const char* path);
void basic_save_internal_udv(Basic_udv_def* definition, const char* path);
