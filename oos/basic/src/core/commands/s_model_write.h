#pragma once

// The write of a model that the save, save-as and close commands share:
// through the file layer's one save call (the file history's check first),
// the command's reservation step, the views that are not written, the mark
// of the active layer, the backup of the file on disk and the preview, and
// the model's basket active while it is written. A write that fails leaves
// the model's file name and stored flags as they were.

#include "dbm/dbm_defs.h"
#include "file_io/fil_save.h"

#include <functional>
#include <vector>

struct Basic_model_write {
    Basic_model_write(Zor_object* model_in, const char* path_in, Zor_value* file_in, bool evaluated_in,
                      const char* comment_in)
        : model(model_in), path(path_in), file(file_in), evaluated(evaluated_in), comment(comment_in)
    {
    }
    Zor_object* model = nullptr;
    const char* path = nullptr;    // the file written
    Zor_value* file = nullptr;     // its file-name value (backup settings), may be none
    // The backup settings when another value than `file` carries them (a
    // close's file of a model that has its file).
    Zor_value* backup = nullptr;
    bool evaluated = false;        // the writer's "evaluated" flag
    const char* comment = nullptr; // the history entry's comment
    const char* message = nullptr; // names the command in the history's questions
    // Runs once the history allowed the write; false stops it unwritten.
    std::function<bool()> prepare;
};

Fil_save_result basic_write_model(const Basic_model_write& write);

// The file step before a save: a model that has its file tells the access
// program ("prewrite"), a new file is created (`created` then set); while
// "close_all" runs, the remembered optionals of "model_close"'s model and
// keep_write_access are switched off for the model. False stops the save.
bool basic_prepare_model_file(Zor_object* model, bool has_file, const char* path, Zor_value* file, bool* created);

// After a save that gave the file back: reserves it again by the value's
// name (the model's file name becomes the path, the access program hears
// "postread"); when that fails the model is read-only.
void basic_reserve_again(Zor_object* model, Zor_value* file);

// The views of the model that go unwritten (no name, made by no action,
// manipulated and used by nothing, shown in no viewport) are marked deleted;
// those that a viewport shows and "view_f5" to "view_f9" are kept, and go
// into `kept` (when given) for the writer.
void basic_views_before_writing(Zor_basket_rec* model, std::vector<Zor_object*>* kept = nullptr);
