#pragma once

// The module's defaults of file-name parameters: the default extension
// pattern ("*" until changed) and the default list of file types offered by
// the file dialog, what a new file-name value receives from them, and the
// saving and restoring of both around one action (the bitmap loader pushes
// its image pattern while its file dialog runs).

class Basic_filename;
class Zor_action;
class file_type_list;

const char* d23bs_get_default_pattern();
// A copy of the text; none sets "*".
void d23bs_set_default_pattern(const char* pattern);
file_type_list& d23bs_get_default_file_types();
// A copy of the list; none empties it.
void d23bs_set_default_file_types(const file_type_list* types);

// Keyed by the action and its unique number; a pop without a push does
// nothing, a second pop of one push nothing more.
void d23bs_push_default_pattern(Zor_action* action, const char* pattern);
void d23bs_push_default_file_types(Zor_action* action, const file_type_list* types);
void d23bs_pop_default_pattern(Zor_action* action);
void d23bs_pop_default_file_types(Zor_action* action);

// A never-executed action's new file name: "." for an empty directory,
// "std" for an empty name, the default pattern for an empty extension and
// a copy of the default types; the preview is turned on in every case.
void d23bs_set_filename_defaults(Basic_filename* value, const Zor_action* action);
