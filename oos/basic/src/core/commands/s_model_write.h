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

struct Basic_model_write {
    Zor_object* model = nullptr;
    const char* path = nullptr;    // the file written
    Zor_value* file = nullptr;     // its file-name value (backup settings), may be none
    bool evaluated = false;        // the writer's "evaluated" flag
    const char* comment = nullptr; // the history entry's comment
    const char* message = nullptr; // names the command in the history's questions
    // Runs once the history allowed the write; false stops it unwritten.
    std::function<bool()> prepare;
};

Fil_save_result basic_write_model(const Basic_model_write& write);

// The views of the model that go unwritten (no name, made by no action,
// manipulated and used by nothing, shown in no viewport) are marked deleted;
// those that a viewport shows and "view_f5" to "view_f9" are kept.
void basic_views_before_writing(Zor_basket_rec* model);
