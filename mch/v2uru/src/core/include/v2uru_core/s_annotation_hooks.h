#pragma once

// The module's answers to the construction module's questions about
// annotations (d2con_core/s_annotation_hooks.h), installed by the
// application's INIT: the profile adjustment running in the dialog, the
// name symbol, the start of a plot and the refresh of the detail views.

class Zor_action;

// Whether the dialog runs the module's "adjust_profile" now.
bool v2uru_hook_is_adjust_profile();
// Whether the action is one of the module's "symbol_name".
bool v2uru_hook_is_symbol_name(const Zor_action* action);
// Every "group_detail" of the active model evaluated again, with its
// graphics: what was drawn inside a border since it was made is copied now.
void v2uru_hook_update_details();

// Installs the answers into the construction module's slot, once.
void v2uru_install_annotation_hooks();
