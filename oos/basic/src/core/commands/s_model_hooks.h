#pragma once

// The parameter hooks that the save, save-as and close commands share: the
// "eval" default, the file name preset from the model, the backup choices,
// the comment's history entry and the completion hook that lets a file name
// be asked again.

#include "dbm/dbm_defs.h"

namespace basic_cmd {

// With the setting to save models unevaluated, "eval" takes its SKIP
// default and is not asked.
void skip_eval_when_unevaluated(Zor_action* action, zor_node_rec& eval_node);
// "eval" (interactive): the model's stored flag when it has a file, else true.
void preset_eval(Zor_action* action, const Dbm_reason* reason, zor_node_rec& model_node, zor_node_rec& eval_node);
// SKIP of "eval": true unless models are saved unevaluated.
void skip_eval(Zor_par* eval);
// PRE_ACTION of a save's file name: interactive, the model extension and the
// model's name; in both contexts the model's own file when it has one.
void preset_save_file(Zor_action* action, const Dbm_reason* reason, zor_node_rec& model_node,
                      zor_node_rec& file_node);
// POST_ACTION of a save's file name (interactive, set): the model extension.
void complete_save_file(Zor_action* action, const Dbm_reason* reason, zor_node_rec& file_node);
// The backup choices of the file name from the model's file (the POST_ACTION
// of save's "model" and of close's "save").
void prepare_backup_choices(Zor_action* action, zor_node_rec& model_node, zor_node_rec& file_node);
// The same from the file of a basket (a definition's master).
void prepare_backup_choices_of(Zor_action* action, Zor_basket_rec* basket, zor_node_rec& file_node);
// PRE_ACTION of a comment: the file history's pending entry starts from the
// model's file.
void start_history(Zor_action* action, zor_node_rec& model_node);
// SKIP of a comment: the fixed text.
void skip_comment(Zor_par* comment, const char* text);
// The model is refused when its file is not reserved (message 173).
void check_writable(Zor_par* model, const Dbm_reason* reason, zor_boolean& ok);
// The completion hook: after the dialog completed the command, the file
// name is asked again next time.
void ask_file_again(const Dbm_reason* reason, zor_node_rec& file_node);

} // namespace basic_cmd
