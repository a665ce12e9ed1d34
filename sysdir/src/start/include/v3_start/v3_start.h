#pragma once

// The start of the V3 system: v3_main, the dialog's start-up with its
// display, applications, languages and model, the interactive loop with
// its stop question, and the save at the end.

#include "v3_dialog/v3_dialog_args.h"

#include <string>

// Keeps the arguments (at most 20, program first), starts the V3 system
// and answers 0 when a model was opened, 1 when the start-up stopped
// before (no display, no language files, a refused option) after its
// message. An interactive run ends the process from inside.
int v3_main(int count, const char* const* args);

// The start-up on the kept arguments; true when a model was opened.
bool dialog_start();
// The converter's flag that forces batch mode.
extern bool v3_converter_batch;
// The name the model was opened under.
const std::string& dialog_model_name();
// The options the last start-up read.
const V3_start_options& dialog_start_options();

// Leaves in the current event one whose class the running level accepts
// (v3_accepted_classes); redraws the dialog on a window command.
void dialog_main_loop_step();
// Draws the fixed windows and the columns again.
void dialog_redraw_all();

struct V3_hook_table;
// The basic application's hook table ("basic_2.1"), registered at start-up.
const V3_hook_table* dialog_basic_hook_table();

// The interactive loop: answers events until the stop question is
// confirmed.
void dialog_interactive_loop();
// 1 when the current event is a click on STOP and the user confirms.
int dialog_ask_stop();

// Line input on the text window: `buffer` holds the prompt, optionally
// "|" and a default answer, and on return the answer. True when Return
// accepted it; false when another event ended it (left unconsumed).
bool dialog_read_text_line(std::string& buffer);

// The status window: the model's text from a character position (from
// 1), and its scrolling by the current event's key (Begin, End, Left,
// Right), which uses the event up.
void dialog_show_model_text(int position);
void dialog_scroll_status();

// A message at (50, 250) that waits for one event (used up when it hit
// the popup): the field clicked, else -1; in batch nothing is shown.
int dialog_popup_message(const std::string& text);

// The dialog's interactive questions (installed by the start-up unless in
// batch mode).
void dialog_install_interactive();

// The file selection form ("basic_rsc", form 3) for the file questions:
// false when it could not be read.
bool dialog_load_file_form();
// Asks for a model file (proposed: a model name without ".top") in the
// file mode of v3_file_names.h: through the form when it runs here, else
// on the text line with the title as prompt. The chosen name without
// ".top"; false (empty) when cancelled or refused.
bool dialog_choose_model_file(const std::string& title, const std::string& proposed, int mode,
                              std::string* chosen);

// Saves the model at the end of an interactive run: asks for the file
// name (the model's own as default) until one is given or the user
// declines. True when the model was written.
bool dialog_save_at_exit();
